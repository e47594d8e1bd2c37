/*
 * Resolves the parts of a source relationship to routing graph records and hands out relationship
 * ids by code. The part lookups go through the two map tables, keyed by the feature's object id,
 * and keep a missing entry apart from an entry with a null reference. A guidance edge is found in
 * two steps, from the line feature to its combined id and from there through the routing edge's
 * own list. The relationship ids come from a sorted list in memory that grows when a code not read
 * before is asked for.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RelationshipParts.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbFeaturePart.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <string>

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

std::vector<oid_t> RelationshipsByCode::Of(std::initializer_list<int32_t> codes)
{
    // A code that was read but has no relationships counts as read too, so it causes no second
    // select.
    const auto wasRead = [this](int32_t code) { return std::find(m_read.begin(), m_read.end(), code) != m_read.end(); };
    std::vector<int32_t> toRead;
    for (const int32_t code : codes) {
        if (!wasRead(code) && std::find(toRead.begin(), toRead.end(), code) == toRead.end())
            toRead.push_back(code);
    }
    if (!toRead.empty()) {
        // The expected codes join only a select that is needed anyway. With 7 and 9 expected, a
        // first ask for 5 selects "in (5,7,9)", and later asks for 7 or 9 are answered from
        // memory.
        for (const int32_t code : m_expected) {
            if (!wasRead(code) && std::find(toRead.begin(), toRead.end(), code) == toRead.end())
                toRead.push_back(code);
        }
        std::string condition = "m_relationshipCode in (";
        for (size_t i = 0; i < toRead.size(); i++)
            condition += (i == 0 ? "" : ",") + std::to_string(toRead[i]);
        condition += ")";
        dbCursor<DbRelationship> relationships;
        relationships.setFields("m_relationshipCode");
        for (const DbRelationship* relationship
             = relationships.select(condition.c_str()) ? relationships.get() : nullptr;
             relationship != nullptr; relationship = relationships.next())
            m_entries.emplace_back(relationship->m_relationshipCode, relationships.currentOid());
        m_read.insert(m_read.end(), toRead.begin(), toRead.end());
        // A code's ids all come from one select, in id order; a stable sort keeps that order.
        std::stable_sort(m_entries.begin(), m_entries.end(),
            [](const std::pair<int32_t, oid_t>& a, const std::pair<int32_t, oid_t>& b) { return a.first < b.first; });
    }
    std::vector<oid_t> ids;
    for (const int32_t code : codes) {
        const auto byCode = [](const std::pair<int32_t, oid_t>& entry, int32_t value) { return entry.first < value; };
        // The binary search relies on the sort by code above; a code without entries adds nothing.
        for (auto it = std::lower_bound(m_entries.begin(), m_entries.end(), code, byCode);
             it != m_entries.end() && it->first == code; ++it)
            ids.push_back(it->second);
    }
    // Ids gathered code by code are not in id order overall: 3, 9 of one code and 4 of the next
    // become 3, 4, 9. A code given twice would repeat its ids, which unique removes once they are
    // adjacent. One code's ids are already in order.
    if (codes.size() > 1) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    return ids;
}
