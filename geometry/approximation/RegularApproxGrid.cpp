/*
 * Supplies the refinement run with data from a regular grid of samples: a start mesh, the vertex
 * data at a point and the error at a point. The constructor checks the grid once and keeps the
 * answer in usable, which getVertexAt and getTriangles test before they read a sample. prepare
 * derives the vertex format and the bounding box from the samples. The run then takes its start
 * mesh from the domain and the data of start vertices from getVertexAt. getError also sets found,
 * by which the search knows that a triangle had something to measure.
 */
#include "geometry/approximation/RegularApproxGrid.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/domains/Domain2D.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/surfaces/ParamSurface.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <cmath>
#include <new>

namespace {

// The grid index of a coordinate, rounded down and clamped to 0..last.
int clampedIndex(double u, int last)
{
    // The negated test sends NaN to 0 as well, and both range checks precede the cast, which is
    // undefined for values an int cannot hold. With last = 4, 3.7 gives 3 and 9.2 gives 4.
    if (!(u > 0.0))
        return 0;
    if (u >= last)
        return last;
    return static_cast<int>(u);
}

} // namespace

RegularApproxGrid::RegularApproxGrid(
    int columns, int rows, double dx_, double dy_, const P2D& origin_, GrVertexArray* samples_, Domain2D* domain_)
    : maxColumn(columns - 1)
    , maxRow(rows - 1)
    , origin(origin_)
    , dx(dx_)
    , dy(dy_)
    , samples(samples_)
{
    // The product is formed in long long: 50000 x 50000 samples make 2500000000, more than a
    // 32-bit int holds.
    usable = samples && columns >= 1 && rows >= 1 && dx > 0.0 && dy > 0.0
        && static_cast<long long>(samples->getCount()) >= static_cast<long long>(columns) * rows;
    if (!usable)
        reportError(4, "RegularApproxGrid::RegularApproxGrid()", "Sample grid not usable");
    setDomain(domain_);
    prepare();
}

RegularApproxGrid::~RegularApproxGrid()
{
    if (ownsInputs) {
        delete samples;
        delete domain;
    }
}

GrVertex RegularApproxGrid::sample(int c, int r) const
{
    return samples->getVertex(sampleIndex(c, r));
}

int RegularApproxGrid::sampleMd(int c, int r) const
{
    return samples->getMd(sampleIndex(c, r));
}

void RegularApproxGrid::prepare()
{
    if (!samples)
        return;
    vertexDim = samples->getDimension();
    vertexMode = samples->getMode() | GRV_MD;
    // The box spans one step less than there are samples: 5 columns with dx 0.5 from x = 1 end at
    // x = 3.
    domainBox = BBox2D(origin, P2D(origin.x + maxColumn * dx, origin.y + maxRow * dy));
}

void RegularApproxGrid::initializeAdapMesh()
{
    const char* where = "RegularApproxGrid::initializeAdapMesh";
    if (!domain) {
        reportError(4, where, "No domain set");
        return;
    }
    if (initialRows > 2 || initialColumns > 2) {
        if (RectangleDomain2D* rectangle = dynamic_cast<RectangleDomain2D*>(domain)) {
            mesh = rectangle->getGridNet(initialRows, initialColumns);
            return;
        }
        reportError(4, where, "A start grid needs a rectangle domain");
    }
    // Also reached after the report above, so another kind of domain still yields a start mesh.
    mesh = domain->getNet(0.0);
}

GrVertex RegularApproxGrid::getVertexAt(const P2D& p)
{
    if (!usable)
        return GrVertex();
    if (!domainBox.contains(p)) {
        reportError(4, "RegularApproxGrid::getVertexAt", "Point outside the sample grid");
        return GrVertex();
    }
    double u = (p.x - origin.x) / dx;
    double v = (p.y - origin.y) / dy;
    u = std::fmin(std::fmax(u, 0.0), maxColumn);
    v = std::fmin(std::fmax(v, 0.0), maxRow);
    const int c = clampedIndex(u, maxColumn);
    const int r = clampedIndex(v, maxRow);
    // On the last column c1 falls back to c and the weight u - c is 0. Elsewhere u = 2.25 blends
    // columns 2 and 3 with the fraction 0.25.
    const int c1 = c + 1 > maxColumn ? c : c + 1;
    const int r1 = r + 1 > maxRow ? r : r + 1;
    const GrVertex lower = AffinComb(sample(c, r), u - c, sample(c1, r));
    const GrVertex upper = AffinComb(sample(c, r1), u - c, sample(c1, r1));
    return AffinComb(lower, v - r, upper);
}

PtrArray* RegularApproxGrid::getTriangles()
{
    PtrArray* list = new (std::nothrow) PtrArray();
    if (!list)
        return nullptr;
    list->setGrowthStep(300);
    if (!usable)
        return list;
    auto add = [this, list](int c0, int r0, int c1, int r1, int c2, int r2) {
        GridTriangle* t = new (std::nothrow) GridTriangle();
        if (!t || !list->append(t)) {
            delete t;
            reportError(7, "RegularApproxGrid::getTriangles", "Out of memory");
            return;
        }
        const int c[3] = { c0, c1, c2 };
        const int r[3] = { r0, r1, r2 };
        P2D points[3];
        P3D data[3];
        for (int k = 0; k < 3; ++k) {
            points[k] = P2D(origin.x + c[k] * dx, origin.y + r[k] * dy);
            t->corners[k] = sample(c[k], r[k]);
            data[k] = ParamSurface::getVertexP3D(t->corners[k]);
        }
        t->triangle2D.set(points[0], points[1], points[2]);
        t->triangle3D.set(data[0], data[1], data[2]);
        t->triangle3D.getPlane();
    };
    for (int r = 0; r < maxRow; ++r) {
        for (int c = 0; c < maxColumn; ++c) {
            // Both triangles run counter-clockwise and share the cell's diagonal; 3 x 3 samples
            // give 4 cells and 8 triangles.
            add(c, r, c + 1, r, c + 1, r + 1);
            add(c, r, c + 1, r + 1, c, r + 1);
        }
    }
    return list;
}

void RegularApproxGrid::testModeSwitch()
{
    // Fires once, on an exact match of the vertex count, and then disarms itself with -1.
    if (modeSwitchVertexCount >= 0 && mesh && mesh->getNumVertices() == modeSwitchVertexCount) {
        errorMode = modeAfterSwitch;
        modeSwitchVertexCount = -1;
    }
}

double RegularApproxGrid::getError(const P2D& p, const GrVertex& vertex)
{
    if (debug && debugMesh.getVertexArray())
        debugMesh.getVertexArray()->AddVert(p);
    const P3D b = triangle2D.Bary(p);
    // In a proper triangle the coordinates sum to 1, so three values of zero or less point to a
    // degenerate one. The slack lets a coordinate of -5e-7 still count as inside.
    if (!(b.x < -1e-6 || b.y < -1e-6 || b.z < -1e-6 || (b.x <= 0.0 && b.y <= 0.0 && b.z <= 0.0)))
        found = 1;
    testModeSwitch();
    return ApproxStruct::getError(p, vertex);
}
