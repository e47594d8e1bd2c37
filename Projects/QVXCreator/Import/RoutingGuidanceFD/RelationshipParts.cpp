#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbFeaturePart.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

RelationshipParts::EdgeLookup RelationshipParts::LineEdge(const DbFeaturePart& part, dbReference<DbRoutingEdge>& edge)
{
    if (!DbRoutingEdgeMap::Lookup(static_cast<int32_t>(part.m_line.getOid()), edge))
        return kNoEntry;
    return edge.isNull() ? kExcluded : kFound;
}

RelationshipParts::EdgeLookup RelationshipParts::PointNode(const DbFeaturePart& part, dbReference<DbRoutingNode>& node)
{
    if (!DbRoutingNodeMap::Lookup(static_cast<int32_t>(part.m_point.getOid()), node))
        return kNoEntry;
    return node.isNull() ? kExcluded : kFound;
}

uint64_t RelationshipParts::CombinedLineId(dbReference<DbLineFeature> line)
{
    if (line.isNull())
        return 0;
    dbCursor<DbLineFeature> lines;
    return lines.at(line)->m_combinedLineFeatureId;
}

dbReference<DbGuidanceEdge> RelationshipParts::GuidanceEdge(
    dbReference<DbRoutingEdge> edge, dbReference<DbLineFeature> line)
{
    const uint64_t combinedId = CombinedLineId(line);
    dbCursor<DbRoutingEdge> edges;
    return edges.at(edge)->FindGuidanceEdgeOfLineFeature(combinedId);
}
