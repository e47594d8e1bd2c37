#pragma once

#include "geometry/triangulation/DelaunayMesh2D.h"

#include <cstdint>
#include <vector>

class GrVertexArray;
class RefineQueue;

// The constrained Delaunay mesh of the parameter domains, surface nets and approximation: a
// Delaunay mesh whose grid form has a constrained border, with refinement by circumradius,
// removal of the triangles outside a set of boundary polygons, and replacement of border edges.
class ConstrDelMesh2D : public DelaunayMesh2D {
public:
    // Empty, orientation 2, walk flag 0.
    ConstrDelMesh2D();
    ConstrDelMesh2D(const TriangleMesh2D& other);
    // The grid of rows x columns vertices over the corners a and b; walk flag 1; every edge of the
    // border polygon is constrained.
    ConstrDelMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation);
    ~ConstrDelMesh2D() override = default;

    Mesh* newInstance() const override { return new ConstrDelMesh2D(); }
    MeshTypeId getTypeId() const override;

    // Inserts points until no triangle's circumradius exceeds h; constrained and border edges in
    // the way are split instead of crossed, and vertices crowding a split are removed.
    void refine(double h);
    // Triangulates the cavity of an edge split at the given new points (kind EDGE); 1, or 0 for
    // another kind.
    int triangulateEdgeCavity(const P2D* points, const int* indices, int count, MeshCavity& cavity,
        PtrArray* created = nullptr, PtrArray* removed = nullptr);
    // Removes the triangles outside the boundary polygons (elements over indices into points):
    // a triangle is kept when its centroid lies inside an odd number of them (parityStart 0).
    void sift(const GrVertexArray& points, const PtrArray& polygons, int parityStart);
    // Moves the border edge from i to b through the new vertex a. created receives the new
    // triangles, which get the region. 1 done, 0 a forced edge failed, -1 refused.
    int replaceEdge(int i, int a, int b, PtrArray* created = nullptr, int region = 0);

    // The largest number of insertions of one refine(); a refinement that reaches it stops with a
    // report. Angles between constrained edges that are too small could otherwise refine forever.
    static constexpr int maxRefineInsertions = 2000000;

private:
    // The border polygons after sift() marked the outside triangles deleted: the kept triangles'
    // edges along removed triangles, old border polygons or nothing become the new border
    // polygons, made in the order, with the vertices and the records that establishNeighbourInfos
    // would give them; the removed triangles are dropped from the list. The links between kept
    // triangles stay as they are. constrainedKeys: the sorted keys of the constrained edges. False,
    // with nothing changed, for a mesh whose links do not pair up (establishNeighbourInfos then
    // does the whole work).
    bool relinkAroundRemoved(const std::vector<uint64_t>& constrainedKeys);
    // Removes the vertices that crowd the new points of an edge split (see the source); the
    // refinement queue is updated for every removal.
    void clearCrowdingVertices(
        const PtrArray& created, const P2D* points, int count, double subEdge, RefineQueue& queue);
    double circumradius(const MeshEl* triangle) const;
    // replaceEdge's border edge between i and b: T the triangle on its inside (edge tEdge), B the
    // border polygon on its outside (edge bEdge). False, reported, when i has no triangle or the
    // edge is not there or not on the border.
    bool findBorderEdge(int i, int b, MeshEl*& T, int& tEdge, MeshEl*& B, int& bEdge);
    // Replaces border polygon B by one that runs along the path instead of B's edge bEdge (the
    // path's vertices from that edge's start, and the outer sides of its edges), and marks the
    // cut triangles deleted. False when the memory cannot be had, nothing changed.
    bool spliceBorderPath(MeshEl* B, int bEdge, const std::vector<int>& pathVertices,
        const std::vector<NeighbourInfo>& pathInfos, const std::vector<MeshEl*>& cut);
};
