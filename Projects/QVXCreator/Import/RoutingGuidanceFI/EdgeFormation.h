#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FormationNode.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <map>

// Finds the connecting roads of one complex intersection (triangles, loops, links between two named
// carriageways) among the edges between its routing nodes, and makes their plural-junction guidance
// edges intersection-internal, so that no manoeuvre is announced on them. The plural-junction group
// step fills the node list; CollectEdges takes the edges between the nodes; DetectFormation decides
// and applies.
//
// Records are read and written through cursors of their own (dbException for references the
// databases do not hold); a long connecting edge that is left alone is logged.
class EdgeFormation {
public:
    EdgeFormation();
    virtual ~EdgeFormation();
    EdgeFormation(const EdgeFormation&) = delete;
    EdgeFormation& operator=(const EdgeFormation&) = delete;

    void AddNode(const FormationNode& node) { m_nodes.Add(node); }
    const WkArrayExtL<FormationNode>& GetNodes() const { return m_nodes; }
    const WkArrayExtL<FormationEdge>& GetEdges() const { return m_edges; }

    // Takes every meeting edge of the nodes whose two ends are nodes of the list (each once), and
    // appends to edges the taken ones that have a plural-junction or intersection-internal guidance
    // edge.
    void CollectEdges(WkArrayExtL<uint32_t>& edges);
    // Marks the connecting edges of the formation and applies the marks (ApplyMarks).
    void DetectFormation();

private:
    // The node at the other end of one passable step of entry from node (-1 when the entry does not
    // leave node that way).
    int32_t StepFrom(const FormationEdge& entry, int32_t node) const;
    // The node from which one passable step of entry arrives at node (-1 when none).
    int32_t StepTo(const FormationEdge& entry, int32_t node) const;
    // The last node, in collection order, that one passable step leads to from s and from which one
    // leads to t, the entry at except left out; -1 when none.
    int32_t FindCommonNeighbour(int32_t s, int32_t t, int32_t except) const;
    // 0 keep the edge out, 1 decide by the neighbourhood, 255 stop the search (see the .cpp).
    uint8_t CheckTriangle(int32_t s, int32_t x, int32_t t);
    // The last entry passable from s to t, -1 when none.
    int32_t FindPassable(int32_t s, int32_t t) const;
    bool SharesName(int32_t first, int32_t second) const;
    bool SharesComplexFeature(int32_t first, int32_t second) const;
    // Bits of the node's meeting edges other than entry's: 3 more than 2 meeting edges, 2 an internal
    // guidance edge, 1 a plural one, 0 a first line feature of form of way 2.
    uint8_t ClassifyOtherEdges(const FormationEdge& entry, int32_t node);
    // Another entry leaving entry's node B towards a node named like its node A (leavingB), or one
    // arriving at its node A from a node named like its node B.
    bool HasNamedNeighbour(int32_t entry, bool leavingB) const;
    // Whether entry closes a loop of at most 10 further edges of the intersection.
    bool IsPartOfLoop(const FormationEdge& entry);
    bool FindLoopPath(uint32_t node, uint32_t target, bool entryAllPlural, WkArrayExtL<uint32_t>& path);
    bool MayUseInLoop(uint32_t edge, bool entryAllPlural);
    bool HasInternalOrPluralGuidance(int32_t entry);
    void ApplyMarks();

    bool AllInternal(uint32_t edge);
    bool AllPlural(uint32_t edge);

    WkArrayExtL<FormationNode> m_nodes;
    WkArrayExtL<FormationEdge> m_edges;
    // Read once per edge: whether all its guidance edges are internal, or plural.
    std::map<uint32_t, bool> m_allInternal;
    std::map<uint32_t, bool> m_allPlural;
};
