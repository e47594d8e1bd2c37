// The adaptive border net of a parametric surface and its approximation by a triangle mesh of the
// parameter domain.
#include "geometry/surfaces/ParamSurface.h"

#include "geometry/approximation/RegularApproxGrid.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ParamCurve2D.h"
#include "geometry/domains/Domain2D.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon2D.h"
#include "geometry/surfaces/CurveOnSurface.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <new>

namespace {

// Every entry of the loop names a curve of the domain.
bool loopIsSet(const Domain2D& domain, int loop)
{
    // A missing element, an entry of -1 or an absent curve makes the whole loop unusable; the
    // caller then skips it and goes on.
    const MeshEl* element = domain.getElement(loop);
    if (!element)
        return false;
    for (int j = 0; j < element->getNumVertices(); ++j) {
        if (element->getVertex(j) == -1 || !domain.getLoopCurve(loop, j))
            return false;
    }
    return true;
}

} // namespace

// Each plane curve is lifted onto the surface to find parameters that follow its bending in space,
// then the plane curve itself is sampled at those parameters. The points therefore stay in the
// parameter plane while their density follows the space curve.
PolygonalDomain2D* ParamSurface::getAdapBorderNet(double tolerance)
{
    const char* where = "ParamSurface::getAdapBorderNet()";
    if (!domain) {
        reportError(4, where, "Parameters not set");
        return nullptr;
    }
    PolygonalDomain2D* result = new (std::nothrow) PolygonalDomain2D();
    GrVertexArray* points = new (std::nothrow) GrVertexArray(0, GRV_ALPHA | GRV_MD, 2);
    if (!result || !points) {
        reportError(7, where, "Out of memory");
        delete result;
        delete points;
        return nullptr;
    }
    int loopsTaken = 0;
    for (int i = 0; i < domain->getNumElements(); ++i) {
        if (!loopIsSet(*domain, i)) {
            reportError(4, where, "Domain loop not correctly set");
            continue;
        }
        // Counted before the size test, so a dropped loop uses up a number: if the first loop is
        // dropped, the next one carries md 2.
        ++loopsTaken;
        const int first = points->getCount();
        const int curveCount = domain->getElement(i)->getNumVertices();
        bool dropped = false;
        for (int j = 0; j < curveCount && !dropped; ++j) {
            ParamCurve2D* planeCurve = domain->getLoopCurve(i, j);
            CurveOnSurface* spaceCurve = getCurveOnSurface(planeCurve);
            Polygon1D* params = spaceCurve ? spaceCurve->getAdapParamNet(tolerance) : nullptr;
            Polygon2D* planePoints = params ? planeCurve->getNet(params) : nullptr;
            const int n = planePoints ? planePoints->getNumVertices() : 0;
            if (!planePoints && curveCount > 1) {
                // A curve of a longer loop refused its net (too many samples for the tolerance, or
                // no memory): a border with a gap would be no border at all. A loop of one curve
                // without a net is dropped below like any loop too small for the tolerance.
                reportError(4, where, "Border curve has no net");
                delete params;
                delete spaceCurve;
                delete points;
                delete result;
                return nullptr;
            }
            // The closing point repeats the first, so 3 points leave only 2 distinct ones and
            // enclose no area. Nothing has been added for this loop yet, so no points need
            // removing.
            if (curveCount == 1 && n <= 3) {
                dropped = true;
            } else {
                const GrVertexArray* paramVertices = params->getVertexArray();
                // The last point is the next curve's first.
                for (int k = 0; k + 1 < n; ++k) {
                    points->AddVert(planePoints->getPoint(k));
                    const int index = points->getCount() - 1;
                    points->setAlpha(index, paramVertices->getAlpha(k));
                    points->setMd(index, loopsTaken);
                }
            }
            delete planePoints;
            delete params;
            delete spaceCurve;
        }
        if (dropped)
            continue;
        // Vertices of a loop are consecutive in the shared array: four curves of 5 points each
        // contribute 4 * 4 = 16, starting at first.
        const int count = points->getCount() - first;
        const int loop = result->addLoop(count);
        for (int k = 0; k < count; ++k)
            result->setLoopVertex(loop, k, first + k);
    }
    // No loop survived: the domain keeps the polygon it had.
    if (points->getCount() == 0) {
        delete points;
        delete result;
        return nullptr;
    }
    result->setVertexArray(points);
    // One reference goes to the domain through setPolygon, the other to the caller, so it must be
    // added before the handover.
    result->ref();
    domain->setPolygon(result);
    return result;
}

RegularApproxGrid* ParamSurface::getApproxGrid(double step, double derivativeCap)
{
    if (!domain) {
        reportError(4, "ParamSurface::getApproxGrid", "Parameters not set");
        return nullptr;
    }
    // getRegularNet samples over the parameter mesh's box, so a mesh is needed first. One made
    // here stays with the surface.
    if (!paramMesh)
        paramMesh = domain->getNet(step);
    int nx = 0, ny = 0;
    double dx = 0.0, dy = 0.0;
    P2D corner;
    GrVertexArray* samples = getRegularNet(nx, ny, dx, dy, corner, step, derivativeCap);
    if (!samples)
        return nullptr;
    return new (std::nothrow) RegularApproxGrid(nx, ny, dx, dy, corner, samples, domain);
}

// Sets up the parameter mesh, given or built from the border, then refines it by method. Later
// steps rely on domain and paramMesh both being set.
int ParamSurface::approximate(double step, int method, double derivativeCap, TriangleMesh2D* mesh)
{
    const char* where = "ParamSurface::approximate";
    if (!domain) {
        reportError(4, where, "Parameters not set");
        return 0;
    }
    // A zero step would leave no tolerance to work with, so 0.01 stands in.
    if (step == 0.0)
        step = 0.01;
    if (mesh) {
        setParamMesh(mesh);
        domain->setNet(*mesh);
    } else {
        // Released first, so a failure further down leaves the surface without a parameter mesh.
        // It also lets the new mesh be assigned to the field directly below.
        setParamMesh(nullptr);
        // The border is sampled at half of step, as is the grid below, while the grid's
        // approximation itself gets the full step.
        PolygonalDomain2D* border = getAdapBorderNet(step / 2.0);
        if (!border)
            return 0;
        ConstrDelMesh2D* triangulation = border->triangulate(2, PolygonalDomain2D::ADVANCING_FRONT_GRID);
        if (!triangulation) {
            border->unrefAndDelete();
            return 0;
        }
        // The border yields two triangulations: this one becomes the domain's net, the reduced one
        // is the starting mesh to refine. The border must live until both are made.
        domain->setNet(*triangulation);
        triangulation->unrefAndDelete();
        paramMesh = border->triangulateReduced();
        border->unrefAndDelete();
        if (!paramMesh)
            return 0;
    }
    // Fewer than three vertices cannot form a triangle.
    if (paramMesh->getNumVertices() < 3)
        return 0;
    // Null for any other mesh type; both branches below need the constrained type to insert
    // vertices.
    ConstrDelMesh2D* constrained = dynamic_cast<ConstrDelMesh2D*>(paramMesh);

    if (method == 2) {
        if (!constrained) {
            reportError(4, where, "Parameter mesh is not a constrained Delaunay mesh");
            return 0;
        }
        // Zeros select the default sampling density in getMaxDerivation and leave its maxima
        // uncapped, so derivativeCap plays no part in this method.
        double duu = 0.0, duv = 0.0, dvv = 0.0, refineStep = 0.0;
        getMaxDerivation(duu, duv, dvv, step, refineStep);
        constrained->refine(refineStep);
        return 1;
    }

    RegularApproxGrid* grid = getApproxGrid(step / 2.0, derivativeCap);
    if (!grid)
        return 0;
    grid->setDomain(domain);
    // Layout settings must precede approximate: three coordinates plus md per vertex.
    grid->vertexMode = GRV_MD;
    grid->vertexDim = 3;
    int result = 0;
    if (constrained)
        result = grid->approximate(step, method, constrained);
    else
        reportError(4, where, "Parameter mesh is not a constrained Delaunay mesh");
    // Reached on success and failure alike, so the grid is released in either case.
    grid->unrefAndDelete();
    return result;
}
