/*
 * Builds one guidance edge from a run of line features. CreateGuidanceEdge takes the first line
 * and sets the flags; AddLineFeature is then called for each further line and adjusts them, so the
 * result depends on the whole run. Both ask IsInsideIntersection, which moves the member proxy
 * m_intersections. The line proxy passed in must already stand on a line feature, as its cursor is
 * dereferenced at once.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/GuidanceEdgeProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"

GuidanceEdgeProxyFDTA::GuidanceEdgeProxyFDTA(DbGuidanceEdge* guidanceEdge)
    : GuidanceEdgeProxyFD(guidanceEdge)
{
}

GuidanceEdgeProxyFDTA::~GuidanceEdgeProxyFDTA() = default;

bool GuidanceEdgeProxyFDTA::IsInsideIntersection(const DbLineFeature& line, ComplexFeatureProxyFDTA& intersections)
{
    const dbArray<DbComplexFeatureUsage> usages = line.m_usedInComplexFeature;
    for (const DbComplexFeatureUsage& usage : usages) {
        // Usages of other classes are passed over before the proxy is moved; one unflagged
        // intersection is enough, even if the line also belongs to flagged ones.
        if (usage.m_featureClassCode != 4145)
            continue;
        intersections.MoveTo(usage.m_complexFeature);
        if (!intersections.IsFlaggedClass4145())
            return true;
    }
    return false;
}

DbGuidanceEdge* GuidanceEdgeProxyFDTA::CreateGuidanceEdge(
    LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    const bool along = StartGuidanceEdge(lineFeature, line, entryPoint, true);
    DbGuidanceEdge& edge = *m_guidanceEdge;
    edge.m_laneCategory = 0;
    edge.m_ramp = general.m_formOfWay == 10;
    edge.m_enclosedTrafficArea = general.m_formOfWay == 6 || general.m_formOfWay == 7;
    edge.m_passageAllowed = lineFeature.IsOpenForThroughTraffic();
    const bool positive = lineFeature.IsDNInPositiveDirection();
    const bool negative = lineFeature.IsDNInNegativeDirection();
    // The proxy answers in the line's own direction. With along false the two answers swap: a
    // limit in the positive direction only gives AB false and BA true.
    edge.m_dynamicSpeedLimitAB = along ? positive : negative;
    edge.m_dynamicSpeedLimitBA = along ? negative : positive;
    SetSpeedLimits(general.m_speedLimits);
    edge.m_intersectionInternal = IsInsideIntersection(line, m_intersections);
    if (!edge.m_intersectionInternal)
        edge.m_pluralJunction = general.m_pluralJunction != 0;
    edge.m_controlledAccess = lineFeature.IsControlledAccess();
    return &edge;
}

void GuidanceEdgeProxyFDTA::AddLineFeature(LineFeatureProxyFDTA& lineFeature, dbReference<DbPointFeature> entryPoint)
{
    DbGuidanceEdge& edge = *m_guidanceEdge;
    const DbLineFeature& line = *lineFeature.m_cursor;
    const DbGeneralAttributes& general = line.m_generalAttributes;
    AppendLineFeature(line, entryPoint, false);
    // Ramp and roundabout are only ever raised here, so one such line marks the whole edge.
    if (general.m_formOfWay == 10)
        edge.m_ramp = true;
    if (general.m_formOfWay == 4)
        edge.m_roundabout = true;
    const bool inside = IsInsideIntersection(line, m_intersections);
    // A plural-junction line outside the intersection does not end the internal state; only a line
    // that is neither does.
    if (edge.m_intersectionInternal && !inside && general.m_pluralJunction == 0)
        edge.m_intersectionInternal = false;
    // A plural edge that meets a line inside an intersection turns internal as a whole, so the two
    // flags are not both left set by this step.
    if (edge.m_pluralJunction && inside) {
        edge.m_pluralJunction = false;
        edge.m_intersectionInternal = true;
    }
    if (edge.m_pluralJunction && general.m_pluralJunction == 0)
        edge.m_pluralJunction = false;
}
