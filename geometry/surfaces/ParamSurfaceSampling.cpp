// Height lines of a parametric surface over its triangulated parameter mesh, and the regular
// sampling grid of the surface.
#include "geometry/surfaces/ParamSurface.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/PtrArray.h"
#include "geometry/domains/Domain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/TriangleMesh2D.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <new>
#include <sstream>
#include <vector>

namespace {

// Bisection ends once the bracket is this short in the parameter plane.
const double crossingPrecision = 0.0001;

// Goes by the reported type name, so null and a mesh that reports another name are refused, even
// if its class derives from TriangleMesh2D.
bool isTriangleMesh(const TriangleMesh2D* mesh)
{
    if (!mesh)
        return false;
    const C_Str name = mesh->getTypeId().getName();
    return name == C_Str("TriangleMesh2D") || name == C_Str("DelaunayMesh2D") || name == C_Str("ConstrDelMesh2D");
}

// Grid points for a length and a step such that a cell's diagonal is about the step; at least one
// interval, and few enough to be counted in an int.
int gridIntervals(double length, double step)
{
    // A square cell with diagonal step has sides of step / sqrt(2); the 0.5 rounds to the nearest
    // count. Length 1 and step 0.5 give 2.83 + 0.5, so 3 intervals and a diagonal of 0.47.
    const double q = std::sqrt(2.0) * std::fabs(length) / step + 0.5;
    // Negated so that NaN, as from zero length over zero step, ends here too.
    if (!(q >= 1.0))
        return 1;
    // Also catches the infinity of a zero step; casting a double beyond int's range is undefined.
    if (q > 1.0e6)
        return 1000000;
    return static_cast<int>(q);
}

} // namespace

// Expects in z the getPoint height of each mesh vertex, in vertex order, because the bisection
// compares these with fresh getPoint heights. A triangle yields at most one segment, a pair made
// with new[].
void ParamSurface::traceHeight(double h, TriangleMesh2D* mesh, const double* z, PtrArray* segments)
{
    const GrVertexArray* vertices = mesh->getVertexArray();
    const int n = vertices->getCount();
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        const MeshEl* triangle = mesh->getElement(i);
        if (!triangle || triangle->deleted || triangle->getNumVertices() != 3)
            continue;
        int corners[3];
        float d[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            corners[k] = triangle->getVertex(k);
            valid = valid && corners[k] >= 0 && corners[k] < n;
            d[k] = valid ? static_cast<float>(z[corners[k]] - h) : 0.0f;
        }
        if (!valid)
            continue;
        P2D crossings[2];
        int found = 0;
        for (int k = 0; k < 3 && found < 2; ++k) {
            const int a = k, b = (k + 1) % 3;
            if (!(d[a] * d[b] < 0.0f))
                continue;
            P2D endP = vertices->getPoint2(corners[a]);
            P2D endQ = vertices->getPoint2(corners[b]);
            // First guess by linear interpolation of the vertex heights.
            const double t = std::fabs(d[a]) / std::fabs(z[corners[b]] - z[corners[a]]);
            P2D o = endP + (endQ - endP) * t;
            double e = getPoint(o).z - h;
            double valueP = d[a];
            // The bracket keeps its ends on opposite sides of the height, and valueP belongs to
            // endP. If e is exactly 0 while valueP is negative, valueP becomes 0, later products
            // are 0, and endQ closes in on that point.
            if ((e > 0.0 && valueP > 0.0) || (e <= 0.0 && valueP <= 0.0)) {
                endP = o;
                valueP = e;
            } else {
                endQ = o;
            }
            while (distance(endP, endQ) > crossingPrecision) {
                o = P2D(0.5 * (endP.x + endQ.x), 0.5 * (endP.y + endQ.y));
                e = getPoint(o).z - h;
                if (e * valueP > 0.0) {
                    endP = o;
                    valueP = e;
                } else {
                    endQ = o;
                }
            }
            crossings[found++] = o;
        }
        // Nonzero signs change zero or two times around a triangle. A corner exactly on the height
        // makes both its products 0, which leaves at most one crossing and no segment.
        if (found != 2)
            continue;
        P2D* segment = new (std::nothrow) P2D[2];
        if (!segment) {
            reportError(7, "ParamSurface::intersection", "Out of memory");
            return;
        }
        segment[0] = crossings[0];
        segment[1] = crossings[1];
        if (!segments->append(segment))
            delete[] segment;
    }
}

void ParamSurface::intersection(const double* heights, int count, PtrArray* segments)
{
    // Comes before the argument checks, so an unsuitable mesh is reported even for an empty
    // request; the overload with a step relies on this when it passes null and 0.
    if (!isTriangleMesh(paramMesh)) {
        std::fputs(" Kein Triangle Mesh in Flaeche 1 -- Abbruch in intersection \n", stderr);
        return;
    }
    if (!segments || !heights || count <= 0)
        return;
    const GrVertexArray* vertices = paramMesh->getVertexArray();
    if (!vertices)
        return;
    const int n = vertices->getCount();
    std::vector<double> z(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        z[k] = getPoint(vertices->getPoint2(k)).z;
    for (int i = 0; i < count; ++i)
        traceHeight(heights[i], paramMesh, z.data(), segments);
}

void ParamSurface::intersection(double firstHeight, PtrArray* segments, double step, int count)
{
    if (count <= 0) {
        intersection(nullptr, 0, segments);
        return;
    }
    std::vector<double> heights(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        heights[i] = firstHeight + i * step;
    intersection(heights.data(), count, segments);
}

GrVertexArray* ParamSurface::getRegularNet(
    int& nx, int& ny, double& dx, double& dy, P2D& corner, double tolerance, double derivativeCap)
{
    double xmin, ymin, xmax, ymax;
    if (!domain || !paramMeshBox(xmin, ymin, xmax, ymax)) {
        reportError(4, "ParamSurface::getRegularNet", "Parameters not set");
        return nullptr;
    }
    corner = P2D(xmin, ymin);
    double duu = derivativeCap, duv = derivativeCap, dvv = derivativeCap, step = 0.0;
    getMaxDerivation(duu, duv, dvv, tolerance, step);
    // Solves step * step / 8 * (duu + 2 * duv + dvv) = tolerance, the error bound of linear
    // interpolation. Tolerance 0.01 and three derivatives of 1 give 0.141, hence 10 intervals over
    // a width of 1. Zero derivatives give an infinite step and one interval.
    step = std::sqrt(8.0 * tolerance / (2.0 * duv + duu + dvv));
    nx = gridIntervals(xmax - xmin, step);
    ny = gridIntervals(ymax - ymin, step);
    dx = std::fabs(xmax - xmin) / nx;
    dy = std::fabs(ymax - ymin) / ny;

    std::ostringstream line;
    line.imbue(std::locale::classic());
    line << "xanzahl: " << nx << "     yanzahl: " << ny << "   duu:" << duu << "   duv:" << duv << "   dvv:" << dvv
         << "\n";
    std::fputs(line.str().c_str(), stderr);

    // Widened before multiplying: two capped counts give about 1.0e12 points, too many for an int.
    const long long total = static_cast<long long>(nx + 1) * (ny + 1);
    GrVertexArray* grid
        = total <= 0x7fffffff ? new (std::nothrow) GrVertexArray(static_cast<int>(total), GRV_MD, 3) : nullptr;
    if (!grid || grid->getCount() != total) {
        reportError(7, "ParamSurface::getRegularNet", "Out of memory");
        delete grid;
        return nullptr;
    }
    // The old grid goes only once the new one has its full size, so a failure keeps it. The
    // surface holds the returned pointer, and the next successful call deletes that grid.
    delete gridArray;
    gridArray = grid;
    for (int i = 0; i <= ny; ++i) {
        for (int j = 0; j <= nx; ++j) {
            const P2D p(corner.x + j * dx, corner.y + i * dy);
            const int index = j + (nx + 1) * i;
            gridArray->setPoint(index, getPoint(p));
            gridArray->setMd(index, domain->isInside(p) ? 1 : 0);
        }
    }
    // The loops and the index need interval counts; the caller gets point counts, while dx and dy
    // still belong to the intervals: 10 intervals return as 11.
    ++nx;
    ++ny;
    return gridArray;
}
