#pragma once

#include "geometry/meshes/Mesh2D.h"

#include <cstdint>

class ConstrDelMesh2D;
class P2D;

// A plane domain given directly as polygons: element k is loop k (a list of vertex indices, -1 for
// a position not yet set) and border element k its border polygon with the same vertices in
// reverse order. Loop 0 is the outer border and runs counter-clockwise, further loops are holes
// and run clockwise. The domain is triangulated by constrained Delaunay insertion or by an
// advancing front.
class PolygonalDomain2D : public Mesh2D {
public:
    // Triangulation methods.
    enum {
        CONSTRAINED_DELAUNAY = 0,
        CONSTRAINED_DELAUNAY_QUADTREE = 1,
        ADVANCING_FRONT_GRID = 2,
        ADVANCING_FRONT_MATRIX = 3,
        PLANE_SWEEP = 4,
        DELAUNAY_WALL = 5,
    };

    PolygonalDomain2D() = default;
    ~PolygonalDomain2D() override = default;

    Mesh* newInstance() const override { return new PolygonalDomain2D(); }
    MeshTypeId getTypeId() const override;

    // Appends a loop of n unset positions and its border polygon; returns the loop's index.
    int addLoop(int n);
    // Sets the point at a loop position: an unset position gets a new vertex, a set one has its
    // vertex moved. 0 when the loop or position is out of range.
    int setLoopPoint(int loop, int position, const P2D& point);
    // Sets the vertex index at a loop position; 0 when out of range.
    int setLoopVertex(int loop, int position, int vertex);
    // The point at a loop position; (0, 0) when out of range or unset.
    P2D getLoopPoint(int loop, int position) const;
    int getNumLoops() const { return getNumElements(); }

    // Checks that every loop is set, the outer loop counter-clockwise and the holes clockwise, and
    // sets the loops' and the domain's orientations. 1 when all pass.
    int checkLoops();
    // A new triangulation owned by the caller, or null. orientation: of the triangles of the
    // advancing front (1 clockwise, 2 counter-clockwise); the Delaunay methods make
    // counter-clockwise triangles.
    ConstrDelMesh2D* triangulate(int orientation, int16_t method);
    // Thins out the border vertices, smallest alpha value first (vertices with an alpha value of
    // -100 or less stay), and triangulates the rest by the advancing front over a grid.
    ConstrDelMesh2D* triangulateReduced();

    // The most triangles an advancing front may make per vertex before it counts as lost.
    static constexpr int maxFrontTrianglesPerVertex = 4;

private:
    ConstrDelMesh2D* triangulateDelaunay(int method);
    ConstrDelMesh2D* triangulateFront(int orientation, int method);
    // Twice the signed area of a loop; false when a position or its successor is unset.
    bool loopArea(int loop, double& sum) const;
};
