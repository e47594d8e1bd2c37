#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DbSupraRoutingNode;

// The turn rules of the supra nodes. A plain supra node takes them from its routing node's
// connection matrix (a border supra node forbids only the U-turns); a complex supra node gets, for
// every pair of meeting supra edges, the fastest path through its internal routing edges with its
// length and mean speed: among paths of equal time the first that a depth-first walk over the
// successors in their order meets.
//
// The walk does not try every simple path. For each arriving edge the least time to every internal
// edge is known first (and so the least time of the pair), for each leaving edge the least time left
// from every internal edge; the walk then follows the successors in the same order but drops a
// partial path that cannot end in the least time, and stops at the first path that does. It keeps
// what the exhaustive walk would keep, and a large interchange costs a few thousand steps instead of
// millions of paths (bench/routing_import, SupraInterchange).
//
// Records are read and written through cursors of their own (dbException); a complex node without any
// connection is logged (0x10002000) and reported to the assertion handler.
class SupraConnectionMatrixBuilder {
public:
    SupraConnectionMatrixBuilder();
    virtual ~SupraConnectionMatrixBuilder();
    SupraConnectionMatrixBuilder(const SupraConnectionMatrixBuilder&) = delete;
    SupraConnectionMatrixBuilder& operator=(const SupraConnectionMatrixBuilder&) = delete;

    // Every supra node that is not outside; logs the largest connection and path counts.
    void Build();
    void BuildSimpleMatrix(DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference);
    void BuildExtendedMatrix(DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference);
    // Extends the current path (ending in current, after time seconds) towards target; true when it
    // has reached target in the least time, the path then being the current path.
    bool FindPaths(const DirectedRoutingEdge& current, const DirectedRoutingEdge& target, double time);

    uint32_t GetMaxPathEdges() const { return m_maxPathEdges; }
    uint32_t GetMaxConnections() const { return m_maxConnections; }
    // The number of internal edges the walks of the last matrix pushed on a path.
    uint64_t GetSteps() const { return m_steps; }

private:
    typedef uint64_t Key; // a directed routing edge: its object id and its direction
    static Key KeyOf(const DirectedRoutingEdge& edge);
    static DirectedRoutingEdge EdgeOfKey(Key key);
    // The least times over the ways from the seeds (0 when seedsTimed, else not listed), going on
    // from an edge to its neighbours at the cost of cost(edge, neighbour).
    template<class Neighbours, class Cost>
    void LeastTimes(const std::vector<DirectedRoutingEdge>& seeds, bool seedsTimed, Neighbours neighbours, Cost cost,
        std::unordered_map<Key, double>& times);
    // The allowed continuations of the directed edge at its end node, read once per node.
    const std::vector<DirectedRoutingEdge>& Successors(const DirectedRoutingEdge& edge);
    // The seconds it takes to drive the directed edge; a closed direction takes forever.
    double TravelTime(const DirectedRoutingEdge& edge);
    bool IsInternal(const DirectedRoutingEdge& edge) const;
    // The least time from the arriving edge to each internal edge (its own time included).
    void TimesFrom(const DirectedRoutingEdge& arriving, std::unordered_map<Key, double>& times);
    // The least time left from each internal edge (the edges after it) to the leaving edge.
    void TimesTo(const DirectedRoutingEdge& leaving, std::unordered_map<Key, double>& times);

    std::unordered_set<uint32_t> m_internalEdges;
    std::unordered_map<Key, std::vector<DirectedRoutingEdge>> m_successors;
    std::unordered_map<Key, std::vector<DirectedRoutingEdge>> m_predecessors; // among internal edges
    std::unordered_map<Key, double> m_travelTimes;
    std::unordered_map<Key, double> m_timeLeft; // of the current target
    std::vector<DirectedRoutingEdge> m_path;
    double m_leastTime = 0.0; // of the current pair
    double m_tolerance = 0.0;
    uint32_t m_maxPathEdges = 0;
    uint32_t m_maxConnections = 0;
    uint64_t m_steps = 0;
};
