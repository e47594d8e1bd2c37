#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/containers/PtrQueue.h"
#include "geometry/triangulation/SearchRegion.h"
#include "geometry/triangulation/TriangulateNode.h"

#include <cstdint>

class PolygonalMesh;

// The search structure of the advancing-front triangulation: one node per boundary vertex, linked
// into closed loops (the front), the constraint edges, and the choice of the third corner of the
// triangle on a front edge. The region still to be triangulated lies to the right of every loop
// edge. Subclasses find the nodes of a part of the plane: sorted columns and rows
// (TriangulateMatrix2D) or a square cell grid (TriangulateGrid2D).
class TriangulateStructure2D {
public:
    // Construction modes: loops from the mesh's border polygons, or free points with or without
    // the constraint edges of the border polygons.
    enum { FREE_POINTS = 0, POINTS_AND_CONSTRAINTS = 1, LOOPS = 2 };

    TriangulateStructure2D();
    // Nodes for the mesh's vertices (its vertex array must be a plane or space GrVertexArray).
    TriangulateStructure2D(const PolygonalMesh& mesh, int mode);
    TriangulateStructure2D(const TriangulateStructure2D&) = delete;
    TriangulateStructure2D& operator=(const TriangulateStructure2D&) = delete;
    virtual ~TriangulateStructure2D();

    virtual int firstColumn() const { return 0; }
    virtual int firstRow() const { return 0; }
    virtual int columnEnd() const { return 1; }
    virtual int rowEnd() const { return 1; }
    virtual int getSplitSize(int direction) const = 0;
    // Whether and where to cut the structure in two; 1 with direction, other and coordinate set.
    virtual int chooseSplit(int& direction, int& other, double& coordinate) const = 0;
    // The smallest region holding the columns and rows of both nodes.
    virtual SearchRegion getRegion(const TriangulateNode* a, const TriangulateNode* b) const = 0;
    virtual SearchRegion getRegion(int colFrom, int colTo, int rowFrom, int rowTo) const = 0;
    virtual int getSeedRegions(SearchRegion& first, SearchRegion& second, int direction) const = 0;
    // Appends every node of the region but node.
    virtual void collectRegion(PtrQueue& queue, const SearchRegion& region, TriangulateNode* node) = 0;
    // Appends the nodes of the region right of the line (neither a nor b, not collinear with them).
    virtual void collectCandidates(
        PtrQueue& queue, const Line2D& line, const SearchRegion& region, TriangulateNode* a, TriangulateNode* b)
        = 0;
    // Widens the region by one step on each flagged side and appends the nodes of the new strips.
    virtual void growRegion(PtrQueue& queue, SearchRegion& region, int left, int right, int down, int up) = 0;
    // The same, appending only the nodes right of the line.
    virtual void growCandidates(PtrQueue& queue, SearchRegion& region, const Line2D& line, TriangulateNode* a,
        TriangulateNode* b, int left, int right, int down, int up)
        = 0;
    // Takes the node out of the lookup; the node itself stays alive.
    virtual void removeNode(TriangulateNode* node) = 0;
    // 1 when the segment a b properly crosses a constraint edge (and does not run along one).
    virtual int checkConstrained(const TriangulateNode* a, const TriangulateNode* b, int& onConstraint) const;
    // Whether the segment b a crosses none of the edges that block sight.
    virtual int isVisible(const TriangulateNode* a, const TriangulateNode* b) const;
    // A second node for the same vertex, entered in the lookup and appended to the nodes.
    virtual TriangulateNode* duplicateNode(const TriangulateNode* node) = 0;
    // Cuts the structure into two sub-structures sharing this one's nodes; returns second.
    virtual TriangulateStructure2D* split(
        TriangulateStructure2D*& first, TriangulateStructure2D*& second, int direction)
        = 0;
    virtual int getMinSplitSize() const { return 10; }

    // The node of a vertex, or null.
    TriangulateNode* getNode(int vertex) const { return static_cast<TriangulateNode*>(nodes.at(vertex)); }
    int getNumNodes() const { return nodes.getCount(); }
    int getNumConstraints() const { return constraints.getCount(); }
    const ConstraintEdge* getConstraint(int i) const { return static_cast<const ConstraintEdge*>(constraints.at(i)); }
    const BBox2D& getBBox() const { return bbox; }

    // The third node for the front edge a -> b: the Delaunay choice among the admissible nodes
    // right of the edge; null when there is none. unusedFlag and unusedNode are always cleared.
    TriangulateNode* getThird(
        TriangulateNode* a, TriangulateNode* b, int* unusedFlag = nullptr, TriangulateNode** unusedNode = nullptr);
    // The node of the loop at which the next triangle starts, by startRule.
    TriangulateNode* getStartNode(TriangulateNode* node) const;
    void computeAngle(TriangulateNode* node) const;
    // 1 for a loop running counter-clockwise (y up), else 2.
    int getLoopOrientation(const TriangulateNode* node) const;
    void flipAngles(TriangulateNode* node) const;
    bool inSameLoop(const TriangulateNode* a, const TriangulateNode* b) const;

    // Each moves the admissible nodes of in to out (in ends up empty) and returns out.
    PtrQueue& filterByConstraints(
        PtrQueue& out, PtrQueue& in, const TriangulateNode* a, const TriangulateNode* b) const;
    PtrQueue& filterByVisibility(PtrQueue& out, PtrQueue& in, const TriangulateNode* a, const TriangulateNode* b) const;
    PtrQueue& filterByLoop(PtrQueue& out, PtrQueue& in, const TriangulateNode* a) const;

    // Side flags for growing the region while no candidate is found; returns the sides not flagged.
    int getGrowDirections(
        const Line2D& line, const SearchRegion& region, int& left, int& right, int& down, int& up) const;
    // Side flags for covering the circle inscribed in the box; returns the sides not flagged.
    int getCoverDirections(const P2D& boxMin, const P2D& boxMax, const SearchRegion& region, int& left, int& right,
        int& down, int& up) const;

    // 0 free points; 1 a candidate must lie on the loop of the edge being closed; 2 several loops.
    int loopMode = 0;
    // Rule of getStartNode (1 to 6).
    int16_t startRule = 2;

protected:
    // Copies the parent's node and constraint arrays (shared objects) and modes; owns nothing.
    void shareFrom(const TriangulateStructure2D& parent);
    // The filters of getThird by loopMode.
    void filter(PtrQueue*& queue, PtrQueue*& spare, TriangulateNode* a, TriangulateNode* b) const;
    // Whether the loop filters (loopMode 1 or 2) keep p for the front edge a -> b.
    bool passesLoopFilters(const TriangulateNode* p, const TriangulateNode* a, const TriangulateNode* b) const;
    // The test of filterByVisibility for one node.
    bool visibleWithinCorner(const TriangulateNode* p, const TriangulateNode* a, const TriangulateNode* b) const;
    // The number of nodes a loop walk may visit before the loop counts as broken.
    int walkLimit() const { return nodes.getCount() + 1; }
    // Both are templates, so that the per-edge test inlines into the walk: through std::function
    // the call per edge cost more than the test itself.
    // The constraint test of checkConstrained over the constraint edges (u, v) that mayMeet admits.
    template<typename MayMeet>
    int checkConstraints(
        const TriangulateNode* a, const TriangulateNode* b, int& onConstraint, MayMeet&& mayMeet) const;
    // 1 when no loop edge (q, q->next) other than those at a or b blocks the sight from a to b; the
    // edges are walked along b's loop (loop mode 1) or taken from every node (loop mode 2).
    template<typename Blocks>
    int noEdgeBlocks(const TriangulateNode* a, const TriangulateNode* b, Blocks&& blocks) const;
    // Calls edge(q, q->next) for the loop edges that noEdgeBlocks(a, b, ...) walks for any a: along
    // b's loop (loop mode 1) or from every node (loop mode 2), edges at b included.
    template<typename Edge> void forEachSightEdge(const TriangulateNode* b, Edge&& edge) const;

    // The getThird call under way: its front edge and search region. The loops do not change
    // during the call, so the filters walk a loop once per call (or per region) instead of once
    // per candidate; outside a call, region is null.
    struct Search {
        const TriangulateNode* a = nullptr;
        const TriangulateNode* b = nullptr;
        const SearchRegion* region = nullptr;
        // The box of the current circle once there is a best node, else null: every candidate
        // scanned from then on lies in it, and it only shrinks.
        const BBox2D* circleBox = nullptr;
        // Counts the changes of circleBox.
        unsigned circleChanges = 0;
        // Stamp of this call, unique in the process (it wraps after 2^32 searches); the nodes of
        // a's loop carry it once aLoopStamped.
        unsigned id = 0;
        bool aLoopStamped = false;
    };
    mutable Search search;
    // The candidate lists of getThird, kept so that their nodes are reused from call to call.
    PtrQueue candidateQueues[2];

    PtrArray nodes;
    PtrArray constraints;
    int16_t ownsNodes = 1;
    BBox2D bbox;
};

template<typename MayMeet>
int TriangulateStructure2D::checkConstraints(
    const TriangulateNode* a, const TriangulateNode* b, int& onConstraint, MayMeet&& mayMeet) const
{
    onConstraint = 0;
    bool crossing = false;
    for (int i = 0; i < constraints.getCount(); ++i) {
        const ConstraintEdge* edge = getConstraint(i);
        const TriangulateNode* u = getNode(edge->first);
        const TriangulateNode* v = getNode(edge->second);
        if (!u || !v || !mayMeet(u, v))
            continue;
        const int k = LineSegment2D::intersects(u->position, v->position, a->position, b->position);
        if (k == 3 && LineSegment2D(u->position, v->position).contains(a->position)
            && LineSegment2D(u->position, v->position).contains(b->position))
            onConstraint = 1;
        if (k == 1)
            crossing = true;
    }
    if (onConstraint == 1 && crossing) {
        reportError(4, "TriangulateMatrix2D::checkConstrained", "Intersection detected");
        return 0;
    }
    return crossing && onConstraint == 0 ? 1 : 0;
}

template<typename Edge> void TriangulateStructure2D::forEachSightEdge(const TriangulateNode* b, Edge&& edge) const
{
    if (loopMode == 1) {
        int steps = 0;
        const int limit = walkLimit();
        for (const TriangulateNode* q = b->next; q && q != b && q->next && steps < limit; q = q->next, ++steps)
            edge(q, q->next);
    } else if (loopMode == 2) {
        for (int i = 0; i < nodes.getCount(); ++i) {
            const TriangulateNode* q = getNode(i);
            if (q && q->next)
                edge(q, q->next);
        }
    }
}

template<typename Blocks>
int TriangulateStructure2D::noEdgeBlocks(const TriangulateNode* a, const TriangulateNode* b, Blocks&& blocks) const
{
    if (loopMode == 1) {
        int steps = 0;
        const int limit = walkLimit();
        for (const TriangulateNode* q = b->next; q && q != b && q->next && steps < limit; q = q->next, ++steps) {
            const TriangulateNode* r = q->next;
            if (q == a || q == b || r == a || r == b)
                continue;
            if (blocks(q, r))
                return 0;
        }
        return 1;
    }
    if (loopMode == 2) {
        for (int i = 0; i < nodes.getCount(); ++i) {
            const TriangulateNode* q = getNode(i);
            if (!q || q == a || !q->next)
                continue;
            const TriangulateNode* r = q->next;
            if (r == a || q == b || r == b)
                continue;
            if (blocks(q, r))
                return 0;
        }
        return 1;
    }
    return 1;
}
