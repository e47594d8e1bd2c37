#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

class DbRoutingEdge;
class DbRoutingNode;
class DbStreet;

// Splits one street of a smallest unit into its parts: connected runs of its routing edges, found by
// walking the routing graph node by node with a stack (a long street costs no stack depth). A part
// knows its border edges (where the name goes on in another unit) or, without border, the edge where
// it starts; the edges of other names that meet it; and the merged house numbers of its edges.
//
// Records are read through cursors of their own; reading through a null reference raises
// dbException. Broken invariants (a node that is no end of an edge, a part without start, an edge
// reached that the street does not hold) go to the assertion handler and the work goes on.
class StreetPartBuilder {
public:
    // A set or map of routing edges by object id, iterated in bucket order.
    using EdgeMap = WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t>;

    explicit StreetPartBuilder(dbReference<DbStreet> street);
    StreetPartBuilder(const StreetPartBuilder&) = delete;
    StreetPartBuilder& operator=(const StreetPartBuilder&) = delete;

    // Appends one part per connected run of the street's edges, started from the first edge (in map
    // order) that no part has reached yet.
    void BuildParts();
    // Walks every part again and logs "StreetChecker: Not all edges reached: DBStreet(%i)." when some
    // edge of the street is reached by no part.
    void StreetChecker();

    const dbArray<DbStreetData>& GetParts() const { return m_parts; }
    void SetParts(const dbArray<DbStreetData>& parts) { m_parts = parts; }

    // The other edges that meet the edge at its node A (atNodeA) or B, in reverse order of the node's
    // m_meetingEdges, and that node.
    void GetNeighbourEdges(dbReference<DbRoutingEdge> edge, bool atNodeA,
        dbArray<dbReference<DbRoutingEdge>>& neighbours, dbReference<DbRoutingNode>& node) const;
    // 'B' when node is the edge's node A, 'A' when it is its node B; another node is reported and
    // gives 'A'.
    char GetOppositeEnd(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node) const;
    // Whether the edge's road name holds the street's name among its official or alternate names, or
    // among its route numbers where the country files roads under them. An edge without road name is
    // logged (except on layer 7) and carries no name.
    bool CarriesStreetName(dbReference<DbRoutingEdge> edge) const;
    // Joins the house number ranges of an edge into those of a part: free edge ranges merge into part
    // ranges (the scan starts again after each merge) and those that merge nowhere are appended.
    static void MergeHouseNumbers(
        WkArrayExtL<DbHouseNumberRange>& partRanges, const dbArray<DbHouseNumberRange>& edgeRanges);

private:
    // The nodes A and B of an edge, read once per builder (the walks ask for them at every step).
    const std::pair<oid_t, oid_t>& EndsOf(dbReference<DbRoutingEdge> edge) const;
    void ResetEndFlags();
    void BuildPart(uint32_t start);
    void CreateStreetData(const EdgeMap& borders, const EdgeMap& deadEnds, const EdgeMap& intersections,
        const WkArrayExtL<DbHouseNumberRange>& houseNumbers);
    // Fills name type, number, intersection edges and house numbers from the first border edge.
    void FillFromEdge(DbStreetData& entry, uint32_t edge, const EdgeMap& intersections,
        const WkArrayExtL<DbHouseNumberRange>& houseNumbers) const;
    // The edges a part reaches, for the checker.
    void WalkPart(const DbStreetData& part, EdgeMap& reached) const;

    dbReference<DbStreet> m_street;
    dbReference<DbString> m_streetName;
    ZtString m_streetText;
    dbArray<dbReference<DbRoutingEdge>> m_streetEdges;
    dbArray<DbStreetData> m_parts;
    EdgeMap m_endFlags; // street edge -> bit 0 node A is a border, bit 1 node B is
    EdgeMap m_unvisited;
    // CarriesStreetName's answer by road name and country of the edge, and that key of each edge
    // with a road name: the walks ask it for the same edges and road names at every node.
    mutable std::unordered_map<uint64_t, bool> m_carries;
    mutable std::unordered_map<oid_t, uint64_t> m_edgeNames;
    mutable std::unordered_map<oid_t, std::pair<oid_t, oid_t>> m_ends;
};
