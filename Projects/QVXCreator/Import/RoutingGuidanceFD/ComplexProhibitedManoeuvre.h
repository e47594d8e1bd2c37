#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <vector>

class DbRelationship;

// A prohibited manoeuvre through a sequence of roads (from a start edge over a junction through
// edges e1 ... ek into an end edge), which a node's connection matrix alone cannot forbid. It is
// implemented by a parallel chain of clone edges of e1 ... ek: traffic from the start edge is forced
// onto the clones, which turn like the cloned edges except that the last one may not turn into the
// end edge. Manoeuvres of one start edge and junction share their common prefix of clones in a tree
// of paths.
//
// Records are read and written through cursors of their own (dbException for references the
// database does not hold); violated invariants go to the assertion handler and the work goes on.
class ComplexProhibitedManoeuvre {
public:
    // A stretch of the path tree: its edges in driving order (the found edges while a manoeuvre is
    // collected, their clones once stored), the edges that its last edge may not turn into, and the
    // continuations after it.
    class Path {
    public:
        virtual ~Path();

        // Merges a new path (uncloned edges, exactly one end edge) into this stored one, sharing the
        // common prefix of clones; returns the number of clone edges created.
        int32_t InsertAnClone(Path& newPath);
        // The first clone, else the first end edge, else the first edge of the first child; 0 for an
        // empty path.
        uint32_t GetFirstEdge() const;
        // Replaces every edge of m_cloneEdges by a new clone of it; returns their number.
        int32_t CloneEdges();
        // Counts, for every edge of the tree, both of its end nodes once into counts.
        void CountEndNodes(std::vector<std::pair<uint32_t, int32_t>>& counts) const;

        WkArrayExtL<uint32_t> m_cloneEdges;
        WkArrayExtL<uint32_t> m_endEdges;
        std::vector<Path> m_paths;
    };

    ComplexProhibitedManoeuvre() = default;
    virtual ~ComplexProhibitedManoeuvre();

    // Whether no routing node is an end node of more than 15 edges of the path tree.
    bool IsImplementable() const;

    uint32_t m_startEdge = 0;
    uint32_t m_viaNode = 0;
    ComplexProhibitedManoeuvre* m_next = nullptr; // not owned: the one of the start edge's other node
    Path m_rootPath;
};

// The routing edge that a clone was made of (its m_cloneOf), 0 for an edge that is no clone.
uint32_t BaseEdgeOf(uint32_t edge);
