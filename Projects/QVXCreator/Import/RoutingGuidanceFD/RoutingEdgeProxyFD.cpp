/*
 * Builds a routing edge record step by step from the line features of a chain. The protected
 * methods start an edge, take the properties of the first line feature, and fold in speeds and
 * lengths, where A to B is the direction in which the chain is walked. Finish then corrects the
 * speeds for ramps, has the edge finalize itself and lowers the speeds towards traffic lights.
 * These steps work on the edge behind m_routingEdge, which is either owned here or lent by the
 * caller. Node lights and guidance records handed in beforehand replace database reads and serve
 * one Finish.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoutingEdgeProxyFD.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFactoryFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingSettings.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>
#include <memory>

int32_t RoutingEdgeProxyFD::s_numRoutingLayers = 5;

namespace {

// Half away from zero, checked into a byte.
uint8_t SpeedByte(double speed)
{
    return SecureCast<uint8_t>(static_cast<int32_t>(std::round(speed)));
}

// The length-weighted harmonic mean of an old and a new speed of one direction; a closed new part
// keeps the old speed, a closed old one takes the new.
double MergedSpeed(uint8_t old, uint32_t added, double oldKm, double addedKm)
{
    // The two zero tests keep the divisions below defined; with both speeds 0 the result is 0. One
    // km at 50 and one km at 100 give 2 / (1/50 + 1/100) = 66.7, not 75, because the mean
    // preserves the travel time.
    if (added == 0)
        return old;
    if (old == 0)
        return added;
    return (oldKm + addedKm) / (oldKm / old + addedKm / added);
}

} // namespace

RoutingEdgeProxyFD::RoutingEdgeProxyFD(FeatureProxyFactoryFI* proxyFactory, DbRoutingEdge* routingEdge)
    : m_proxyFactory(proxyFactory)
    , m_routingEdge(routingEdge)
    , m_settingsManager(GetRoutingSettingsManager())
{
}

RoutingEdgeProxyFD::~RoutingEdgeProxyFD() = default;

void RoutingEdgeProxyFD::SetRoutingEdge(DbRoutingEdge* routingEdge)
{
    // This deletes the owned edge, so the argument must not be that edge, and pointers to it taken
    // through GetRoutingEdge end here.
    m_ownedRoutingEdge.reset();
    m_ownsRoutingEdge = false;
    m_routingEdge = routingEdge;
}

DbRoutingEdge& RoutingEdgeProxyFD::StartRoutingEdge()
{
    m_ownedRoutingEdge.reset(new DbRoutingEdge());
    m_routingEdge = m_ownedRoutingEdge.get();
    m_ownsRoutingEdge = true;
    m_routingEdge->m_rect = dbRectangle(0, 0, 0, 0);
    return *m_routingEdge;
}

bool RoutingEdgeProxyFD::MergeLineFeature(
    const DbLineFeature& line, dbReference<DbPointFeature> entryPoint, uint32_t speed)
{
    DbRoutingEdge& edge = *m_routingEdge;
    bool along = true;
    // A loop, whose two end points are the same, counts as entered at its from point. An entry
    // point matching neither end is reported and also leaves along true.
    if (entryPoint == line.m_toPoint && entryPoint != line.m_fromPoint)
        along = false;
    else if (entryPoint != line.m_fromPoint)
        WK_ASSERTION_FAILED();

    uint32_t speedAtoB = 0;
    uint32_t speedBtoA = 0;
    if (line.m_featureClassCode == 4110 || line.m_featureClassCode == 4130) {
        // The flow code is relative to the line's own from and to points, while the edge's speeds
        // follow the walk, so a line entered at its to point swaps them. With code 2 and speed 60
        // such a line gives 0 from A to B and 60 from B to A. Code 1 opens both directions and
        // code 4 neither.
        switch (line.m_generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow) {
        case 1:
            speedAtoB = speedBtoA = speed;
            break;
        case 2:
            (along ? speedAtoB : speedBtoA) = speed;
            break;
        case 3:
            (along ? speedBtoA : speedAtoB) = speed;
            break;
        case 4:
            break;
        default:
            WK_ASSERTION_FAILED();
            break;
        }
    } else {
        WK_ASSERTION_FAILED();
    }

    const uint32_t length = static_cast<uint32_t>(line.GetLength());
    // Length 0 means that nothing with a length has been folded in yet, so the speeds are taken as
    // they are. If the first line feature has length 0, the next one replaces its speeds.
    if (edge.m_length == 0) {
        edge.m_avgSpeedAtoB = SpeedByte(speedAtoB);
        edge.m_avgSpeedBtoA = SpeedByte(speedBtoA);
    } else if (length != 0) {
        const double oldKm = edge.m_length / 1000.0;
        const double addedKm = length / 1000.0;
        // The mean is rounded to a byte at each fold, and the next fold starts from the rounded
        // value.
        edge.m_avgSpeedAtoB = SpeedByte(MergedSpeed(edge.m_avgSpeedAtoB, speedAtoB, oldKm, addedKm));
        edge.m_avgSpeedBtoA = SpeedByte(MergedSpeed(edge.m_avgSpeedBtoA, speedBtoA, oldKm, addedKm));
    }
    // The length grows after the speeds are merged, since the mean needs the length before this
    // line feature as the old weight.
    edge.m_length += length;
    // The flag is set but not cleared here, so one line feature with TMC data marks the whole
    // edge.
    if (!line.m_generalAttributes.m_rdsTmc.empty())
        edge.m_hasTMCInfo = true;
    return along;
}

void RoutingEdgeProxyFD::TakeFirstLineFeature(
    LineFeatureProxyFI& proxy, const DbLineFeature& line, uint8_t ferryAndTrain)
{
    DbRoutingEdge& edge = *m_routingEdge;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    if (line.m_featureClassCode == 4110) {
        edge.m_uTurnPossible = general.IsUndividedTwoWay() && !general.m_ramp;
    } else if (line.m_featureClassCode == 4130) {
        const uint8_t kind = general.m_ferryType;
        if (kind == 1) {
            edge.m_ferry = true;
        } else if (kind == 2) {
            // The test of ferryAndTrain against 0 matters for a ferry type of 0: without it, a
            // caller that has no combined type would get both flags instead of a report.
            edge.m_train = true;
        } else if (ferryAndTrain != 0 && kind == ferryAndTrain) {
            edge.m_ferry = true;
            edge.m_train = true;
        } else {
            WK_ASSERTION_FAILED();
        }
        edge.m_uTurnPossible = false;
    } else {
        WK_ASSERTION_FAILED();
    }
    edge.m_specialCharge = proxy.HasSpecialCharge();
    edge.m_seasonRestricted = general.m_passengerCarFlow.m_seasonRestricted;
    edge.m_timeRestricted = general.m_passengerCarFlow.m_timeRestricted;
    edge.m_pedestrians = general.m_pedestrians;
    edge.m_fullyDigitized = general.m_fullyDigitized;
    edge.m_paved = general.m_paved;
    edge.m_tunnel = proxy.IsFollowedByClass7500();
    edge.m_motorway = proxy.IsMotorway();
    // The edge stores a pointer to the text, not the text itself, so the string lives in the
    // proxy. The pointer holds until the next first line feature is taken or the proxy is
    // destroyed.
    m_isoCountryCode = DbTextOf(line.m_isoCountryCode);
    edge.m_isoCountryCode = m_isoCountryCode.c_str();
    edge.m_exportZone = line.m_exportZone;
}

bool RoutingEdgeProxyFD::IsInComplexIntersection()
{
    const DbRoutingEdge& edge = *m_routingEdge;
    // The country code must already be in the edge, so this works after TakeFirstLineFeature or on
    // an edge that came with one.
    const RegionalSettingsFI* settings = m_settingsManager->GetSettingsByISO3(edge.m_isoCountryCode);
    if (settings == nullptr || !settings->ExaminesCombinedLineFeatures())
        return true;
    std::unique_ptr<LineFeatureProxyFI> lineProxy(m_proxyFactory->CreateLineFeatureProxy());
    std::unique_ptr<ComplexFeatureProxyFI> intersectionProxy(m_proxyFactory->CreateAreaNameProxy());
    FeatureProxyFD<DbLineFeature>* lines = AsFeatureProxy<DbLineFeature>(lineProxy.get());
    FeatureProxyFD<DbComplexFeature>* intersections = AsFeatureProxy<DbComplexFeature>(intersectionProxy.get());
    if (lines == nullptr || intersections == nullptr)
        return false;
    dbCursor<DbGuidanceEdge> guidance;
    for (size_t i = 0; i < edge.m_guidanceEdges.length(); i++) {
        // The records given by the caller run parallel to m_guidanceEdges, so one index serves
        // both sources.
        const dbArray<DbGuidanceLineFeature> lineFeatures = m_guidanceRecords != nullptr
            ? (*m_guidanceRecords)[i].m_lineFeatureList
            : guidance.at(edge.m_guidanceEdges[i])->m_lineFeatureList;
        for (const DbGuidanceLineFeature& entry : lineFeatures) {
            lines->Reset();
            // A combined id should select exactly one line feature. Any other count is reported;
            // with several the current one is still examined, with none the entry is skipped.
            if (lines->m_cursor.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(entry.m_combinedID)) != 1) {
                WK_ASSERTION_FAILED();
                if (!lines->m_cursor.hasCurrent())
                    continue;
            }
            WkArrayExtL<dbReference<DbComplexFeature>> complexes;
            lines->GetComplexFeatures(4145, complexes);
            for (int32_t i = 0; i < complexes.GetSize(); i++) {
                intersections->MoveTo(complexes[i]);
                // One flagged intersection settles the answer for the whole edge, so the search
                // ends here.
                if (intersections->IsFlaggedClass4145())
                    return true;
            }
        }
    }
    return false;
}

void RoutingEdgeProxyFD::Finish()
{
    DbRoutingEdge& edge = *m_routingEdge;
    const RegionalSettingsFI* settings = m_settingsManager->GetSettingsByISO3(edge.m_isoCountryCode);
    bool rampAdjusted = false;
    // The ramp test and the intersection search both read the guidance records, so they come
    // before Finalize, which cleans those records, and before the pointer is dropped.
    if (settings != nullptr && (m_guidanceRecords != nullptr ? edge.IsRamp(*m_guidanceRecords) : edge.IsRamp())
        && IsInComplexIntersection()) {
        // The rule depends on the edge's whole length, so it can be applied only once the last
        // line feature is merged. Finalize is told through rampAdjusted that it was.
        edge.m_avgSpeedAtoB = SecureCast<uint8_t>(settings->AdjustSpeed(edge.m_avgSpeedAtoB, edge.m_length));
        edge.m_avgSpeedBtoA = SecureCast<uint8_t>(settings->AdjustSpeed(edge.m_avgSpeedBtoA, edge.m_length));
        rampAdjusted = true;
    }
    const bool mirrorOctants = settings != nullptr && settings->m_drivingSideLeft;
    if (m_guidanceRecords != nullptr)
        edge.Finalize(mirrorOctants, rampAdjusted, *m_guidanceRecords);
    else
        edge.Finalize(mirrorOctants, rampAdjusted);
    // The records belong to the caller and count for this Finish alone; a later edge without its
    // own must read the table.
    m_guidanceRecords = nullptr;

    // The loss at a light weighs less on a longer edge: 0.9 at length 100, 0.98 at 500. Both
    // formulas meet at 100, and the fixed value for short edges also avoids dividing by a length
    // of 0.
    const double factor = edge.m_length < 100 ? 0.9 : 1.0 - 10.0 / edge.m_length;
    bool lightAtA = false;
    bool lightAtB = false;
    if (m_lightsKnown) {
        lightAtA = m_lightAtA;
        lightAtB = m_lightAtB;
        // Cleared after use, so that the lights of this edge are not applied to the next one.
        m_lightsKnown = false;
    } else {
        dbCursor<DbRoutingNode> nodes;
        nodes.setFields("m_trafficLight");
        // An end without a node counts as having no light, and the null test keeps the cursor from
        // being asked for it.
        lightAtB = !edge.m_nodeB.isNull() && nodes.at(edge.m_nodeB)->m_trafficLight;
        lightAtA = !edge.m_nodeA.isNull() && nodes.at(edge.m_nodeA)->m_trafficLight;
    }
    // A light slows the traffic arriving at it, so the one at B affects A to B and the one at A
    // affects B to A. The product is cut off, not rounded: 55 on an edge of length 500 becomes
    // 53.9 and is stored as 53.
    if (lightAtB)
        edge.m_avgSpeedAtoB = static_cast<uint8_t>(edge.m_avgSpeedAtoB * factor);
    if (lightAtA)
        edge.m_avgSpeedBtoA = static_cast<uint8_t>(edge.m_avgSpeedBtoA * factor);
}
