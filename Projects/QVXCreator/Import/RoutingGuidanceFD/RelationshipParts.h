#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbGuidanceEdge;
class DbLineFeature;
class DbRoutingEdge;
class DbRoutingNode;
struct DbFeaturePart;

// How the guidance builders find the routing graph of a relationship's parts. Records are read
// through cursors of their own (dbException).
namespace RelationshipParts {

enum EdgeLookup {
    kNoEntry, // the line feature is not part of the routing graph
    kExcluded, // it was looked at and left out (routing edge 0)
    kFound,
};

// The routing edge made from the part's line feature.
EdgeLookup LineEdge(const DbFeaturePart& part, dbReference<DbRoutingEdge>& edge);
// The routing node made from the part's point feature.
EdgeLookup PointNode(const DbFeaturePart& part, dbReference<DbRoutingNode>& node);
// The combined id of the line feature, 0 for a null reference.
uint64_t CombinedLineId(dbReference<DbLineFeature> line);
// The first guidance edge of the routing edge that lists the line feature; null when none does.
dbReference<DbGuidanceEdge> GuidanceEdge(dbReference<DbRoutingEdge> edge, dbReference<DbLineFeature> line);

} // namespace RelationshipParts
