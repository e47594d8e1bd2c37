#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class DbSupraRoutingNode;

// The turn rules of the supra nodes. A plain supra node takes them from its routing node's
// connection matrix (a border supra node forbids only the U-turns); a complex supra node gets, for
// every pair of meeting supra edges, the fastest path through its internal routing edges with its
// length and mean speed (the first found among paths of equal time).
//
// The path search is depth first over the internal edges and gives up a partial path once it is no
// faster than the best complete one: what it keeps is the path an exhaustive search would choose, at
// a fraction of the cost at large interchanges.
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
    // Extends the current path from current towards target through internal edges.
    void FindPaths(const DirectedRoutingEdge& current, const DirectedRoutingEdge& target, double time);

    uint32_t GetMaxPathEdges() const { return m_maxPathEdges; }
    uint32_t GetMaxConnections() const { return m_maxConnections; }
    // The number of directed edges the last Build pushed on a path, for the benchmark.
    uint64_t GetSteps() const { return m_steps; }

private:
    // The seconds it takes to drive the directed edge; a closed direction takes forever.
    double TravelTime(const DirectedRoutingEdge& edge);

    std::unordered_set<uint32_t> m_internalEdges;
    std::vector<DirectedRoutingEdge> m_path;
    std::vector<DirectedRoutingEdge> m_bestPath;
    double m_bestTime = 0.0;
    bool m_found = false;
    uint32_t m_maxPathEdges = 0;
    uint32_t m_maxConnections = 0;
    uint64_t m_steps = 0;
};
