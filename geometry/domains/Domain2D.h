#pragma once

#include "geometry/base/P2D.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/PolygonalMesh.h"

#include <vector>

class BBox2D;
class ConstrDelMesh2D;
class InPolygonGrid2D;
class ParamCurve2D;
class PolygonalDomain2D;
class TriangleMesh2D;

// A region of the parameter plane bounded by closed loops of plane curves: a polygonal mesh whose
// vertices are curves, each element one loop listing the indices of its curves in running order
// (-1 for an entry not set). Loop 0 is the outer border and runs counter-clockwise, further loops
// are holes and run clockwise. From the loops it derives its box, a polygon of its border, an
// inside test, a triangulated net and a classification of triangles. Its curves are read as the
// geometry block of a mesh file; they are not written.
class Domain2D : public PolygonalMesh {
public:
    Domain2D();
    Domain2D(const Domain2D&) = delete;
    Domain2D& operator=(const Domain2D&) = delete;
    ~Domain2D() override;

    Mesh* newInstance() const override { return new Domain2D(); }
    MeshTypeId getTypeId() const override;
    // The curve block "CURVES n" ... "ENDCURVES"; a mesh read status.
    int readGeometry(FILE* file, int binary) override;
    int getNumVertices() const override { return curves.getCount(); }
    int applyVertexMap(VertexIndexMap& map) override;
    // The first coordinate of curve i's start point; 0.0 outside the list.
    double getVertexX(int i) const override;
    // 1 when i = j or the start points of curves i and j coincide; 0 outside the list.
    int isSameVertex(int i, int j, int mode) const override;
    int areVertexIndices(int i, int j) const override;

    // Takes over the curves and faces of a curve net (a domain whose elements are faces): glues the
    // faces by the positions of their curves' start points and makes the loops from the border
    // that is left. 1 when the border closes into loops.
    virtual int setCurveNet(const Domain2D& curveNet);
    virtual BBox2D getBoundingBox2D() const;
    virtual void normalizeGeometry(const P2D& origin, double scale);
    // Takes the polygon over (without adding a reference) and drops the inside grid.
    virtual void setPolygon(PolygonalDomain2D* newPolygon);
    // The cached polygon of the border, sampled with a step of a hundredth of the box's diagonal
    // at the first call.
    virtual PolygonalDomain2D* getPolygon();
    // A new constrained Delaunay net of the domain with border points a step apart, or null.
    virtual ConstrDelMesh2D* getNet(double step);
    // 1 when p lies inside the domain (or on its border), else 0.
    virtual int isInside(const P2D& p);
    // The number of corners inside (1 to 3); else 0 when the triangle meets the domain, -1 when it
    // lies beside it.
    virtual int classifyTriangle(const P2D& a, const P2D& b, const P2D& c);
    // Replaces the net by a constrained copy of the mesh; the mesh's vertex count when it has fewer
    // than 3 vertices (nothing changes), else the result of building the copy's vertex quadtree.
    virtual int setNet(const TriangleMesh2D& mesh);

    // A new polygon sampled from the loops with border points a step apart (the caller owns it),
    // or null without loops.
    PolygonalDomain2D* getPolygon(double step);
    // The curve at a position of a loop, or null.
    ParamCurve2D* getLoopCurve(int loop, int position) const;
    ParamCurve2D* getCurve(int i) const { return static_cast<ParamCurve2D*>(curves.at(i)); }
    // Appends a curve (the domain takes over the caller's reference) and returns its index.
    int addCurve(ParamCurve2D* curve);
    ConstrDelMesh2D* getCachedNet() const { return net; }
    const P2D& getNormOrigin() const { return normOrigin; }
    double getNormScale() const { return normScale; }

protected:
    // The points of a loop, every curve's points but its last; false for a curve missing or not
    // sampled. dropSmallClosedCurve: a loop of one curve sampled into fewer than 4 points gives none.
    bool sampleLoop(const MeshEl* loop, double step, bool dropSmallClosedCurve, std::vector<P2D>& points) const;

    PtrArray curves;
    P2D normOrigin;
    double normScale = 1.0;
    ConstrDelMesh2D* net = nullptr;
    InPolygonGrid2D* inPolygonGrid = nullptr;
    PolygonalDomain2D* polygon = nullptr;
};
