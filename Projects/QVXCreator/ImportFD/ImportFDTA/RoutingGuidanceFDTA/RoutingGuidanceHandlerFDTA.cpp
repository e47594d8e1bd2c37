/*
 * Runs the road import of this data family and the steps that depend on it. ImportRoads lets the
 * RoadImportFD template work by the rules of RoadImportFamilyFDTA, then splits the plural-junction
 * edges it found into groups and finally runs the intersection corrector. CreateLaneInfo and
 * CreateThroughRouteInfo each set up a builder that reads the handler's shared
 * m_relationshipsByCode, whose codes are fixed in the constructor.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingGuidanceHandlerFDTA.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/PointFeatureProxyFDTA.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportFD.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ThroughRouteBuilderFD.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ComplexIntersectionCorrector.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/ConnectionMatrixBuilderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/GuidanceEdgeProxyFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/LaneInfoBuilderFDTA.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/PluralJunctionGrouper.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingEdgeProxyFDTA.h"

#include <new>

namespace {

const uint32_t kStepCode = 0x10000002;

// The road import rules of the family.
struct RoadImportFamilyFDTA {
    using LineProxy = LineFeatureProxyFDTA;
    using PointProxy = PointFeatureProxyFDTA;
    using RoutingEdgeProxy = RoutingEdgeProxyFDTA;
    using GuidanceEdgeProxy = GuidanceEdgeProxyFDTA;

    static bool IsRoutable(LineProxy& line) { return line.CheckRoadAttributes(); }
    // Code 2101 is also the one that ConnectionMatrixBuilderFDTA accepts only under conditions;
    // the chain ends there whether or not it is accepted.
    static bool EndsChainAt(uint16_t relationshipCode) { return relationshipCode == 2101; }
    // The family answers no for traffic lights without looking at the point, here and in
    // NodeTrafficLight.
    static bool HasTrafficLight(PointProxy&) { return false; }
    static bool RoutingEqual(LineProxy& e, LineProxy& r, dbReference<DbPointFeature> junction)
    {
        return e.EqualsForRouting(r, junction);
    }
    static bool GuidanceEqual(LineProxy& e, LineProxy& r) { return e.EqualsForLanes(r); }
    // The areas are always collected and compared.
    static bool SameOrder8Areas(LineProxy&, LineProxy&) { return false; }
    static bool NodeTrafficLight(PointProxy&) { return false; }
    // All but the speed category, the private ownership and the major road flag, which no proxy of
    // the family reads.
    static constexpr const char* kWalkedGeneralAttributes
        = "m_generalAttributes.m_functionalRoadClass,m_generalAttributes.m_laneCategory,"
          "m_generalAttributes.m_passengerCarFlow,m_generalAttributes.m_divided,"
          "m_generalAttributes.m_fullyDigitized,m_generalAttributes.m_urbanLink,m_generalAttributes.m_ramp,"
          "m_generalAttributes.m_formOfWay,m_generalAttributes.m_pluralJunction,m_generalAttributes.m_rdsTmc,"
          "m_generalAttributes.m_additionalInfo,m_generalAttributes.m_speedLimits,"
          "m_generalAttributes.m_pedestrians,m_generalAttributes.m_ferryType,m_generalAttributes.m_paved,"
          "m_generalAttributes.m_net2Class,m_generalAttributes.m_freeway,m_generalAttributes.m_backRoad";
};

} // namespace

RoutingGuidanceHandlerFDTA::RoutingGuidanceHandlerFDTA()
{
    // With the nothrow form, a failed allocation leaves this pointer null instead of throwing.
    m_connectionMatrixBuilder = new (std::nothrow) ConnectionMatrixBuilderFDTA();
    // The codes of the builders below and of the complex manoeuvres, read with one select.
    m_relationshipsByCode = RelationshipsByCode({ 2101, 2103, 2104, 9860 });
}

RoutingGuidanceHandlerFDTA::~RoutingGuidanceHandlerFDTA() = default;

void RoutingGuidanceHandlerFDTA::ImportRoads()
{
    RoadImportFD<RoadImportFamilyFDTA> import(*this);
    import.Run();
    m_importedLineFeatures = import.m_imported;
    m_excludedLineFeatures = import.m_excluded;
    // Guards the division when nothing was selected; 50 excluded out of 200 selected is printed as
    // 25%.
    if (import.m_selected != 0)
        GetLogger()->Print(kStepCode, "%u (%u%%) roads and ferries excluded for routing/guidance.",
            m_excludedLineFeatures, m_excludedLineFeatures * 100 / import.m_selected);

    m_pluralJunctionEdges.Copy(import.m_pluralJunctionEdges);
    // Sorted so that each group starts from the lowest edge id left, whatever order the import
    // found them in.
    m_pluralJunctionEdges.Sort();
    // Each pass removes one group. With edges 4, 7 and 9, a group of 4 and 9 leaves 7, which
    // starts the next pass.
    while (m_pluralJunctionEdges.GetSize() > 0) {
        const uint32_t first = m_pluralJunctionEdges[0];
        m_workList.RemoveAll();
        m_workList.Add(first);
        {
            PluralJunctionGrouper grouper;
            grouper.Run(m_workList);
        }
        // The group's first edge goes too, whatever the group held: the loop always ends.
        if (m_workList.Find(first) < 0)
            m_workList.Add(first);
        for (int32_t i = 0; i < m_workList.GetSize(); i++) {
            // A group also holds intersection-internal edges, which need not be in this list, so
            // an edge may not be found.
            const int32_t at = m_pluralJunctionEdges.Find(m_workList[i]);
            if (at >= 0)
                m_pluralJunctionEdges.RemoveAt(at);
        }
        m_workList.RemoveAll();
    }
    // Runs once, after the last group has been processed.
    ComplexIntersectionCorrector corrector;
    corrector.Run();
}

void RoutingGuidanceHandlerFDTA::CreateLaneInfo()
{
    LaneInfoBuilderFDTA builder;
    // The builder gets the address of the handler's table, not a table of its own. Both this and
    // the proxy factory are set before Run.
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    builder.SetProxyFactory(m_proxyFactory);
    builder.Run();
}

void RoutingGuidanceHandlerFDTA::CreateThroughRouteInfo()
{
    ThroughRouteBuilderFD builder;
    builder.m_relationshipsByCode = &m_relationshipsByCode;
    // This code has to be among those listed in the constructor, since the builder is given that
    // table to read from.
    builder.m_relationshipCode = 2104;
    builder.Run();
}
