/*
 * Answers questions about a routing edge by reading its guidance edges one after the other,
 * stopping at the first that settles the answer. The form of way comes instead from a lookup of
 * the line feature by its combined id.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/IntersectionFlags.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace IntersectionFlags {

// Walks the list inside the caller's record, so that record must stay loaded during the call.
bool AllInternal(const DbRoutingEdge& edge)
{
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& reference : edge.m_guidanceEdges) {
        if (!guidance.at(reference)->m_intersectionInternal)
            return false;
    }
    return true;
}

bool AllInternal(dbReference<DbRoutingEdge> edge)
{
    // The cursor owns the record passed on and lives until the other overload has returned.
    dbCursor<DbRoutingEdge> edges;
    return AllInternal(*edges.at(edge));
}

bool AllPlural(dbReference<DbRoutingEdge> edge)
{
    dbCursor<DbRoutingEdge> edges;
    const dbArray<dbReference<DbGuidanceEdge>> references = edges.at(edge)->m_guidanceEdges;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& reference : references) {
        if (!guidance.at(reference)->m_pluralJunction)
            return false;
    }
    return true;
}

bool AnyInternalOrPlural(dbReference<DbRoutingEdge> edge)
{
    dbCursor<DbRoutingEdge> edges;
    const dbArray<dbReference<DbGuidanceEdge>> references = edges.at(edge)->m_guidanceEdges;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& reference : references) {
        const DbGuidanceEdge* record = guidance.at(reference);
        if (record->m_pluralJunction || record->m_intersectionInternal)
            return true;
    }
    // Without guidance edges the answer is false, whereas the two All checks give true.
    return false;
}

uint8_t FormOfWayOf(uint64_t combinedLineFeatureId)
{
    dbCursor<DbLineFeature> lines;
    // Any count other than one is reported. 255 is returned only if the cursor then has no current
    // record; otherwise that record's value is used.
    if (lines.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(combinedLineFeatureId)) != 1) {
        WK_ASSERTION_FAILED();
        if (!lines.hasCurrent())
            return 255;
    }
    return static_cast<uint8_t>(lines->m_generalAttributes.m_formOfWay);
}

} // namespace IntersectionFlags
