#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

class DbRoutingEdge;
template<class T> class dbCursor;

// Sets of 32-bit record ids (the values are not used).
using IdSet = WkMapExtL<uint32_t, uint32_t, uint8_t, uint8_t>;

// Grows the connected intersection-internal area around a routing edge whose guidance is wholly
// intersection-internal and finds the roads that leave the area and come back into it (teardrops):
// their guidance edges become intersection-internal too. Every edge met is added to a set of handled
// edges shared with the caller, so that it is never a starting edge again.
//
// Records are read and written through cursors of their own (dbException for references the
// database does not hold); a teardrop with a second edge between its ends is logged.
class TeardropDetector {
public:
    // handledEdges is not owned and must outlive the detector.
    explicit TeardropDetector(IdSet& handledEdges);
    virtual ~TeardropDetector();
    TeardropDetector(const TeardropDetector&) = delete;
    TeardropDetector& operator=(const TeardropDetector&) = delete;

    // Explores from the cursor's current edge and finds the edges to mark; with apply their guidance
    // edges become intersection-internal.
    void Run(dbCursor<DbRoutingEdge>& startEdge, bool apply);
    bool HasEdgesToMark() const { return !m_edgesToMark.IsEmpty(); }
    const IdSet& GetEdgesToMark() const { return m_edgesToMark; }

    // Whether every guidance edge of the edge is intersection-internal.
    static bool AllGuidanceInternal(const DbRoutingEdge& edge);

private:
    void Explore(uint32_t node);
    void Examine();
    // The node where a chain of roads through nodes of exactly two edges, starting at node away from
    // edge, ends; the chain's edges are appended to chain.
    uint32_t FollowChain(uint32_t node, uint32_t edge, IdSet& chain);
    void CheckTeardrop(uint32_t first, uint32_t second, uint32_t edge);
    void Apply();

    IdSet m_boundaryEdges;
    IdSet m_insideEdges;
    IdSet m_edgesToMark;
    IdSet m_visitedNodes;
    IdSet& m_handledEdges;
};
