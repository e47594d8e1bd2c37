#pragma once

#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/NeighbourInfo.h"
#include "geometry/triangulation/MeshCavity.h"
#include "geometry/triangulation/MeshLocation.h"

#include <typeinfo>
#include <vector>

class GrVertex;
class VertexQuadtreeGrid;

// A plane mesh of triangles (MeshEl3) closed off by one border polygon per outer boundary. It
// locates points (hint, vertex quadtree, walk, full scan) and inserts a vertex into a star-shaped
// cavity; the Delaunay and constrained meshes derive from it and replace the cavity rule.
//
// Conventions: edge k of an element joins vertex k and vertex k + 1; a point beyond a triangle edge
// lies on its right (side +1) for orientation 2 and on its left for orientation 1; border polygons
// carry the opposite orientation. Deleted triangles stay in the list until it is compacted.
class TriangleMesh2D : public Mesh2D {
public:
    TriangleMesh2D();
    TriangleMesh2D(const TriangleMesh2D& other);
    // A grid of rows x columns vertices over the corners a and b, two triangles per cell.
    TriangleMesh2D(const P2D& a, const P2D& b, int rows, int columns, int orientation);
    TriangleMesh2D& operator=(const TriangleMesh2D&) = delete;
    ~TriangleMesh2D() override;

    Mesh* newInstance() const override { return new TriangleMesh2D(); }
    MeshTypeId getTypeId() const override;
    // Four ints per live triangle: its vertices and -1.
    int* getElementIndices(unsigned* size, int* count) override;
    int remapVertices(VertexIndexMap& map) override;
    MeshLocation getSurroundingEl(const P2D& p, MeshEl* hint = nullptr) override;
    virtual int countCavityTriangles(const P2D& p, MeshEl* hint) { return 0; }
    virtual bool isInCircumcircle(int& i, int& j, int& k, int& l) { return false; }
    // The cavity for inserting p at its location (no circle test here).
    virtual MeshCavity computeCavity(const P2D& p, const MeshLocation& location);
    virtual void computeCavityInto(const P2D& p, const MeshLocation& location, MeshCavity& cavity) { }

    int buildVertexQuadtree(const BBox2D& box, int grid);
    int buildVertexQuadtree(int grid);
    VertexQuadtreeGrid* getVertexQuadtree() const { return vertexQuadtree; }

    MeshLocation locateByScan(const P2D& p);
    MeshLocation locateByWalk(const P2D& p, MeshEl* start, int stopAtConstrained);

    // A fan around the new vertex over the cavity's border edges; 1, or 0 for a cavity of another kind
    // than 1 or without border edges. The cavity's triangles are marked deleted.
    int triangulateCavity(int vertex, MeshCavity& cavity, PtrArray* created = nullptr, PtrArray* removed = nullptr);
    // The same, recycling the cavity's triangles; nothing is marked deleted.
    int triangulateCavityReusing(int vertex, MeshCavity& cavity);

    // Inserts a vertex of the array: its index, the index of the vertex it coincides with, or -1.
    int insert(int vertex, PtrArray* created = nullptr, PtrArray* removed = nullptr, MeshEl* hint = nullptr);
    int insertVertex(
        const GrVertex& v, PtrArray* created = nullptr, PtrArray* removed = nullptr, MeshEl* hint = nullptr);
    int insertPoint(const P2D& p, PtrArray* created = nullptr, PtrArray* removed = nullptr, MeshEl* hint = nullptr);

    int getCompactionInterval() const { return compactionInterval; }
    void setCompactionInterval(int n) { compactionInterval = n; }
    int getInsertionCounter() const { return insertionCounter; }
    short getWalkFlag() const { return walkFlag; }
    void setWalkFlag(short flag) { walkFlag = flag; }

    // The side of p against the line from a to b: -1 left, +1 right, 0 within 1e-6.
    static int side(const P2D& a, const P2D& b, const P2D& p);

protected:
    // +1 or -1: the side of a point beyond a triangle edge.
    int outsideSign() const { return orientation == 1 ? -1 : 1; }
    int borderOutsideSign() const { return -outsideSign(); }
    P2D vertexPoint(const MeshEl* e, int k) const;
    // The position of a vertex as pointOf gives it, inline for the inner loops of location and
    // insertion.
    P2D vertexPosition(int vertex) const
    {
        if (vertexArray && static_cast<unsigned>(vertex) < static_cast<unsigned>(vertexArray->getCount())
            && vertexArray->getDimension() > 1)
            return vertexArray->getPoint2Unchecked(vertex);
        return pointOf(vertex);
    }
    // The positions as vertexPosition gives them, with the vertex array's checks taken once: for
    // a loop that changes no vertex (a walk, a cavity search, a fan).
    struct PositionReader {
        const TriangleMesh2D* mesh;
        const float* values;
        long long stride;
        unsigned count;
        P2D operator()(int vertex) const
        {
            if (static_cast<unsigned>(vertex) < count) {
                const float* v = values + vertex * stride;
                return P2D(v[0], v[1]);
            }
            return mesh->pointOf(vertex);
        }
        // The raw coordinates of a vertex, or null where operator() would ask the mesh.
        const float* at(int vertex) const
        {
            return static_cast<unsigned>(vertex) < count ? values + vertex * stride : nullptr;
        }
    };
    PositionReader positions() const
    {
        const bool plane = vertexArray && vertexArray->getDimension() > 1 && vertexArray->getValues();
        return PositionReader { this, plane ? vertexArray->getValues() : nullptr, plane ? vertexArray->getStride() : 0,
            plane ? static_cast<unsigned>(vertexArray->getCount()) : 0u };
    }
    // The element as a MeshEl3, whose vertices and records the inner loops read directly, or null
    // for an element of another class (which only a damaged mesh file can put among the triangles).
    static MeshEl3* asTriangle(MeshEl* e) { return typeid(*e) == typeid(MeshEl3) ? static_cast<MeshEl3*>(e) : nullptr; }
    // Corners 0, 1 and 2 of a triangle.
    void cornerPoints(const MeshEl* e, P2D corners[3]) const
    {
        if (typeid(*e) == typeid(MeshEl3)) {
            const MeshEl3* t = static_cast<const MeshEl3*>(e);
            for (int k = 0; k < 3; ++k)
                corners[k] = vertexPosition(t->vertices[k]);
        } else {
            for (int k = 0; k < 3; ++k)
                corners[k] = vertexPoint(e, k);
        }
    }
    // Sets record k of triangle t and links the neighbour back, as setNeighbour does.
    static void glue(MeshEl3* t, int k, const NeighbourInfo& info)
    {
        t->infos[k] = info;
        if (MeshEl* n = info.element) {
            MeshEl3* n3 = asTriangle(n);
            if (n3 && static_cast<unsigned>(info.edge) < 3)
                n3->infos[info.edge].set(k, t, info.constrained);
            else
                n->initNeighbourInfo(info.edge, k, t, info.constrained);
        }
    }
    // The new border polygon when a cavity takes edges of border polygon B away (see the source).
    void replaceBorderPolygon(int vertex, MeshCavity& cavity, MeshEl3* firstTriangle, MeshEl3* lastTriangle);
    // Drops deleted triangles from the list (and frees them), resetting the insertion counter.
    void compact();
    void enterVertexElements(MeshEl* triangle);
    // Whether the vertex quadtree holds the vertex (found in the leaf list at its position).
    bool quadtreeHolds(int vertex) const;
    // A kind 0 cavity walk over the border polygon from edge c: fills first/last/count and
    // collects the edges p lies beyond in descending index (the cavity's fan order).
    void walkBorderEdges(const P2D& p, MeshEl* border, int c, std::vector<int>& edges, int& first, int& last);

    VertexQuadtreeGrid* vertexQuadtree = nullptr;
    int insertionCounter = 0;
    int compactionInterval = 1;
    short walkFlag = 0;

    // Work areas of the reusing triangulation, kept per mesh so that nothing is allocated per call.
    std::vector<NeighbourInfo> scratch;
    std::vector<MeshEl3*> fan;
    // The border edges a point outside sees, from walkBorderEdges.
    std::vector<int> borderEdgeScratch;
    // The last triangle of the latest fan that triangulateCavityReusing made, where bulk insertion
    // starts locating the next point.
    MeshEl3* lastFanTriangle = nullptr;

    // While a bulk insertion fills an empty mesh, the box around every corner that the triangles
    // of each run of listBlockLength list positions have had, so that the full scan (the last
    // resort of point location, whose answer is the first triangle in list order that holds the
    // point) passes over the runs whose corners all lie more than 1e-6 beyond the point on one
    // side: no triangle there can hold it. MeshEl::index holds each triangle's list position
    // meanwhile. Among 10^7 random points some 50 are within 1e-6 of two edges, and each scan
    // of the whole list took 2 s; now it looks at a few runs. The boxes are made at the first
    // scan and kept from then on: among 10^6 random points none needs a scan, and keeping the
    // boxes from the start cost 5 % of the instructions.
    static constexpr int listBlockLength = 256;
    void startListBlockBoxes();
    void stopListBlockBoxes();
    // Enters the triangle's corners into the box of its run.
    void noteListBlockBox(const MeshEl3* t, const PositionReader& position)
    {
        float* box = &listBlockBoxes[4 * static_cast<size_t>(t->index / listBlockLength)];
        for (int k = 0; k < 3; ++k) {
            float x, y;
            if (const float* v = position.at(t->vertices[k])) {
                x = v[0];
                y = v[1];
            } else {
                const P2D c = position(t->vertices[k]);
                x = static_cast<float>(c.x);
                y = static_cast<float>(c.y);
            }
            box[0] = x < box[0] ? x : box[0];
            box[1] = y < box[1] ? y : box[1];
            box[2] = x > box[2] ? x : box[2];
            box[3] = y > box[3] ? y : box[3];
        }
    }
    // Gives the triangle the next list position (growing the boxes) before it is appended.
    void placeInListBlock(MeshEl3* t, int position);
    // Numbers the list anew and makes every box again (after the list was compacted).
    void rebuildListBlockBoxes();
    // The scan over positions from..to-1; true with the location when a triangle holds p.
    bool scanRange(const P2D& p, int from, int to, MeshLocation& found);
    std::vector<float> listBlockBoxes;
    // Kept: a bulk insertion into an empty mesh runs; built: the boxes exist and follow every
    // triangle made or changed.
    bool listBlockBoxesKept = false;
    bool listBlockBoxesBuilt = false;
};
