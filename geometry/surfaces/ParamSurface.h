#pragma once

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/containers/RefCounter.h"
#include "geometry/surfaces/SurfaceWithBorder.h"

class BBox3D;
class CurveOnSurface;
class Domain2D;
class GrVertex;
class GrVertexArray;
class Mesh3D;
class P2D;
class ParamCurve2D;
class PolygonalDomain2D;
class PtrArray;
class RegularApproxGrid;
class TriangleMesh2D;

// A parametric surface: a map from the points (u, v) of a plane parameter domain into space. A
// subclass supplies getPoint; the first and second derivatives, the normal, the fundamental forms,
// the projection of a point, the intersection with a line, a bound on the second derivatives, the
// 3D net over a triangulated parameter mesh, height lines, regular sampling grids and the
// approximation by a triangle mesh all follow from it numerically here. A subclass with its own
// derivatives overrides them and every operation here uses them.
//
// The surface holds one reference on its domain and one on its parameter mesh; setDomain and
// setParamMesh take over a reference that the caller hands over. Every derivative refuses a
// parameter outside the domain ("Point not in Domain").
class ParamSurface : public SurfaceWithBorder, public RefCounter {
public:
    ParamSurface();
    ParamSurface(const ParamSurface&) = delete;
    // Takes the other's settings; the domain and the parameter mesh are shared (one reference
    // each), the sampling grid is copied.
    ParamSurface& operator=(const ParamSurface& other);
    ~ParamSurface() override;

    GeoObjectTypeId getTypeId() const override;
    // The unit normal Su x Sv; where a derivative of a subclass vanishes, the numeric ones of this
    // class are taken instead.
    V3D getNormalP2D(const P2D& p) override;
    // The parameter whose surface point lies nearest to point along the normal, by Newton's method
    // from startP2D: the last iterate, or startP2D when the iteration broke down.
    P2D projectPoint(const P3D& point, const P2D& startP2D) override;

    // Unimplemented here: reported, the origin.
    virtual P3D getPoint(const P2D& p) const;
    // Takes over one reference of the caller on the domain; the old one is released.
    virtual void setDomain(Domain2D* d);
    // The lower left corner of the domain's box and its larger side; (0, 0) and 1 without domain.
    virtual void getParamArea(double& uMin, double& vMin, double& size);
    // A new curve drawn on this surface by the plane curve (caller owns it).
    virtual CurveOnSurface* getCurveOnSurface(ParamCurve2D* curve);
    // duu, duv and dvv carry caps in (all 0: caps of 50) and the largest second derivatives over a
    // sample grid of the parameter mesh's box out; step receives the edge length at which linear
    // interpolation stays within tolerance.
    virtual void getMaxDerivation(double& duu, double& duv, double& dvv, double tolerance, double& step);
    // A new space mesh over the parameter mesh, with normals and texture coordinates; null
    // ("Parameters not set") without parameter mesh.
    virtual Mesh3D* getNet();
    // The domain's border loops as a polygonal domain refined where the border bends on the
    // surface; the caller receives one reference, the domain keeps another. Null without loops.
    virtual PolygonalDomain2D* getAdapBorderNet(double tolerance);
    virtual V3D getuDerivation(P2D p);
    virtual V3D getvDerivation(P2D p);
    virtual V3D getvvDerivation(P2D p);
    virtual V3D getuuDerivation(P2D p);
    virtual V3D getuvDerivation(P2D p);
    // Kept for subclasses; -1 here.
    virtual int getReserved1() const { return reserved1; }
    virtual int getReserved2() const { return reserved2; }
    // Newton's method on S(u, v) = linePoint + t lineDirection from the given u, v, t: 1 with the
    // solution in u, v, t, or 0 with them unchanged.
    virtual int intersectLine(double& u, double& v, double& t, P3D linePoint, V3D lineDirection);
    // Refines the parameter mesh so that the surface's net stays within step of the surface:
    // method 2 by circumradius, 0 and 1 by the greedy approximation in that error mode. A given
    // mesh replaces the parameter mesh (its reference is taken over); without one the mesh is made
    // from the adaptive border net. 1 on success, 0 on failure.
    virtual int approximate(double step, int method, double derivativeCap, TriangleMesh2D* mesh);
    // A new approximation grid over the regular sampling for the tolerance step (caller owns it).
    // The grid reads the surface's sampling array, which the next sampling replaces.
    virtual RegularApproxGrid* getApproxGrid(double step, double derivativeCap);
    // Height lines at each of the heights: segments of the parameter plane, each a new block of two
    // P2D appended to segments (released with delete[]).
    virtual void intersection(const double* heights, int count, PtrArray* segments);
    // Height lines at firstHeight, firstHeight + step, ... (count heights).
    virtual void intersection(double firstHeight, PtrArray* segments, double step, int count);
    // The box of the surface points at the vertices of the domain's net; empty without one.
    virtual BBox3D getBoundingBox3D();
    // Samples the surface on a regular grid over the parameter mesh's box whose cell diagonal is
    // about the step for tolerance. nx, ny: grid points per row and column; dx, dy: spacing;
    // corner: the lower left grid point. The array (md 1 inside the domain) belongs to the surface
    // and is replaced by the next sampling; null when no grid can be made.
    virtual GrVertexArray* getRegularNet(
        int& nx, int& ny, double& dx, double& dy, P2D& corner, double tolerance, double derivativeCap);

    // Takes over one reference of the caller on the mesh; the old one is released.
    void setParamMesh(TriangleMesh2D* mesh);
    Domain2D* getDomain() const { return domain; }
    TriangleMesh2D* getParamMesh() const { return paramMesh; }
    GrVertexArray* getGridArray() const { return gridArray; }
    int hasNumericDerivatives() const { return numericDerivatives; }

    void getuDerivations(P2D p, V3D& du, V3D& duu);
    void getvDerivations(P2D p, V3D& dv, V3D& dvv);
    void getDerivations(P2D p, V3D& du, V3D& duu, V3D& dv, V3D& dvv, V3D& duv);
    void getFirstFundamentalForm(P2D p, double& E, double& F, double& G);
    void getSecondFundamentalForm(P2D p, double& L, double& M, double& N);

    // A vertex record as a space point: (x, y, 0) for dimension 2, the first three coordinates for
    // more, the origin for fewer.
    static P3D getVertexP3D(const GrVertex& vertex);

    // The most halvings of the step of a one-sided derivative; a domain that narrow gives no
    // derivative (reported, the zero vector).
    static constexpr int maxStepHalvings = 40;

protected:
    // 1 when the domain accepts p; otherwise reported at where.
    bool acceptsParameter(const P2D& p, const char* where);
    // The numeric first derivative of f along the axis (0 u, 1 v) at p; sets centreSample when
    // the samples are surface points.
    template<typename F> V3D firstDerivative(const P2D& p, int axis, F&& f, const char* where, bool surfaceSamples);
    V3D secondDerivative(const P2D& p, int axis, const char* where);
    // The smallest step at most 0.01 whose fourth sample in direction sign lies in the domain; 0
    // (reported) when the halvings run out.
    double oneSidedStep(const P2D& p, int axis, double sign, const char* where);
    // The box of the parameter mesh's vertices.
    bool paramMeshBox(double& xmin, double& ymin, double& xmax, double& ymax) const;
    // The height lines at one height over the mesh, given the surface heights at its vertices.
    void traceHeight(double h, TriangleMesh2D* mesh, const double* z, PtrArray* segments);

    GrVertexArray* gridArray = nullptr;
    Domain2D* domain = nullptr;
    TriangleMesh2D* paramMesh = nullptr;
    // 1: the derivatives are the numeric ones, which evaluate S at the parameter itself.
    int numericDerivatives = 1;
    // S at the parameter of the last first-derivative call (numeric derivatives only).
    P3D centreSample;
    int reserved1 = -1;
    int reserved2 = -1;
};
