#pragma once

#include "geometry/containers/LargeBlockAllocator.h"
#include "geometry/triangulation/TriangleMesh2D.h"

#include <vector>

class GrVertexArray;

// A triangle mesh that stays Delaunay: each vertex replaces the triangles whose circumcircle
// strictly contains it by a fan around it (Bowyer-Watson); a point outside the hull is joined to
// every border edge it sees. The first three points form the starting triangle (no super-triangle).
// Constrained edges stop every cavity. Vertices can also be removed again.
class DelaunayMesh2D : public TriangleMesh2D {
public:
    // Empty, orientation 2, walk flag 1.
    DelaunayMesh2D();
    DelaunayMesh2D(const TriangleMesh2D& other);
    DelaunayMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation);
    ~DelaunayMesh2D() override = default;

    Mesh* newInstance() const override { return new DelaunayMesh2D(); }
    MeshTypeId getTypeId() const override;
    int countCavityTriangles(const P2D& p, MeshEl* hint) override;
    // True when the point of vertex k lies strictly inside the circumcircle of (i, j, l).
    bool isInCircumcircle(int& i, int& j, int& k, int& l) override;
    MeshCavity computeCavity(const P2D& p, const MeshLocation& location) override;
    void computeCavityInto(const P2D& p, const MeshLocation& location, MeshCavity& cavity) override;

    // Inserts every point of the array in a reproducible order: shuffled, then in rounds along a
    // space-filling curve (see the source). 1 when the points were processed, 0 when there were
    // none or no starting triangle could be made.
    int insert(const GrVertexArray& points);
    using TriangleMesh2D::insert;
    // The same into an empty mesh whose hull is first a frame: four corners around the points'
    // box, appended to the vertex array after the points (indices n to n + 3) and inserted
    // before them, so that no point lands outside the hull. The points go in in the order
    // insert() gives them and make the same triangles except those the frame takes the place of
    // (where the points' hull was). The frame's vertices and triangles are the caller's to
    // remove. 0 as for insert(), and for a mesh that is not empty.
    int insertInFrame(const GrVertexArray& points);
    // A cavity of kind 3 around an edge to be split at the given points (refinement).
    MeshCavity computeEdgeCavity(const P2D* points, int count, const MeshLocation& location);

    // Removes a vertex and fills the hole Delaunay-wise: 1 removed, 0 failure (reported), -1 a vertex
    // of a border polygon of three vertices, else the result of removePointOnConstrEdge.
    int removePoint(int vertex, PtrArray* created = nullptr, PtrArray* removed = nullptr, MeshEl* hint = nullptr);
    // Removes a vertex inside a straight constrained edge, keeping one constrained edge.
    int removePointOnConstrEdge(int vertex);
    // Clears the constrained flag of the edge from a to b and restores the Delaunay property around it.
    int unconstrainEdge(const P2D& a, const P2D& b, const MeshLocation* locationOfA = nullptr);
    int fillInteriorHole(MeshCavity& cavity, PtrArray& created, PtrArray& removed);
    int fillBorderHole(MeshCavity& cavity, PtrArray& created, PtrArray& removed);
    // Forces the segment from a to b into the mesh as a constrained edge; both points become
    // vertices (inserted when new). 1 when the edge is in the mesh and constrained, else 0.
    int insertEdge(const P2D& a, const P2D& b);
    // Forces the edge between two vertices into the mesh as a constrained edge: the triangles it
    // crosses are replaced, it is split at existing vertices on it and at crossings with earlier
    // constrained edges. startFan: the triangles around start, when the caller has them. 1 when the
    // edge is in the mesh and constrained, else 0.
    virtual int insertEdge(
        int start, int end, PtrArray* created = nullptr, PtrArray* removed = nullptr, PtrArray* startFan = nullptr);
    // Triangulates both sides of a forced edge over a channel cavity; 1, or 0 for another kind.
    int triangulateChannel(MeshCavity& channel, PtrArray* created, PtrArray* removed);
    // A vertex of the channel's triangles that is not on the channel's border, or -1.
    int findInteriorVertex(const MeshCavity& channel) const;

protected:
    // Brings the starting triangle's vertices to the first three places of the order; false
    // (reported) when the points are coincident or collinear.
    bool chooseStartingVertices(const GrVertexArray& points, LargeBlockVector<int>& order);
    // The starting triangle over three vertices of the array, which becomes the mesh's (n: the
    // number of points being inserted); false when the memory cannot be had, the mesh unchanged.
    bool buildStartingTriangle(GrVertexArray* vertices, int vs, int vd, int vf, int n, bool intoQuadtree = true);
    // insert() and insertInFrame().
    int insertPoints(const GrVertexArray& points, bool framed);
    // The starting triangle of bulk insertion over the first three of the order, into an empty
    // mesh in ranks (ranked set, indexMap given the vertex map to fill at the end), else in the
    // caller's indices; the mesh's vertex array becomes a copy of points. False when the memory
    // cannot be had, the mesh unchanged.
    bool buildStartingMesh(const GrVertexArray& points, const LargeBlockVector<int>& order, bool framed, bool& ranked,
        PtrArray*& indexMap);
    // Bulk insertion's loop over the order from position startAt: each point located from the
    // triangle of the one before, a point that fails deferred to the end once. offset: the vertex
    // index of the caller's point 0; entries of the order from givenCount up (the frame's corners)
    // stay out of the quadtree.
    void insertInOrder(LargeBlockVector<int>& order, int startAt, int offset, bool ranked, int givenCount);
    // Whether bulk insertion may work in ranks (see insert): a mesh without vertices, elements,
    // vertex map entries or quadtree entries.
    bool emptyForRankedInsertion() const;
    // Translates ranks back into the caller's indices: triangles, border polygons, the vertex map
    // (indexMap takes its entries), the quadtree, and the vertex array (a copy of points) gets
    // the caller's order back.
    void leaveRankedInsertion(const GrVertexArray& points, const LargeBlockVector<int>& order, PtrArray* indexMap);
    // Strictly inside (1), on (2) or outside (0) the circumcircle of the triangle.
    int inCircleOf(const MeshEl* triangle, const P2D& p) const;
    void collectCavity(const P2D& p, const MeshLocation& location, MeshCavity& cavity, const P2D* points,
        int pointCount, bool edgeCavity);

    // Walks the channel of the edge from s to e starting in triangle J (s at corner k); see the
    // source.
    int forceThroughChannel(int s, int e, MeshEl* J, int k, PtrArray* created, PtrArray* removed, int& next);

    // Work stack of the cavity search, kept per mesh.
    std::vector<NeighbourInfo*> stack;
    // Nesting of edge insertions that split their edge, bounded so that rounding can't recurse
    // without end.
    int edgeNesting = 0;
};
