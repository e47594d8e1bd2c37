#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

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

// The ids of the source's relationships by their code. The code has no index in the source, so a
// select of one code reads the whole table; the guidance builders of a routing stage each want one or
// two codes and share one of these, which reads the codes the stage expects with one select.
class RelationshipsByCode {
public:
    explicit RelationshipsByCode(std::vector<int32_t> expected = {})
        : m_expected(std::move(expected))
    {
    }

    // The ids of the relationships of the codes, in the order of their ids. An ask of a code not
    // read yet reads it with every expected code not read yet (dbException).
    std::vector<oid_t> Of(std::initializer_list<int32_t> codes);
    // The same from the stage's read when there is one (shared not null), else from a select of the
    // codes alone.
    static std::vector<oid_t> Of(RelationshipsByCode* shared, std::initializer_list<int32_t> codes)
    {
        return shared != nullptr ? shared->Of(codes) : RelationshipsByCode().Of(codes);
    }

private:
    std::vector<int32_t> m_expected;
    std::vector<int32_t> m_read; // the codes read
    std::vector<std::pair<int32_t, oid_t>> m_entries; // by code, then by id
};
