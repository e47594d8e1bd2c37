#pragma once

#include "SurfaceTestSupport.h"

#include "geometry/approximation/RegularApproxGrid.h"
#include "geometry/base/Tr2D.h"
#include "geometry/base/Tr3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// Sample grids and error measurements for the approximation tests.
namespace approxtest {

using Height = std::function<double(double, double)>;

// columns x rows samples (x, y, f(x, y)) from origin, dx and dy apart, md 1 (usable).
inline GrVertexArray* sampleGrid(int columns, int rows, double dx, double dy, const P2D& origin, const Height& f)
{
    GrVertexArray* grid = new GrVertexArray(columns * rows, GRV_MD, 3);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double x = origin.x + c * dx, y = origin.y + r * dy;
            grid->setPoint(c + r * columns, P3D(x, y, f(x, y)));
            grid->setMd(c + r * columns, 1);
        }
    }
    return grid;
}

// The grid, its samples and its rectangle domain, all owned here.
struct GridFixture {
    GridFixture(int columns_, int rows_, double dx_, double dy_, const P2D& origin_, const Height& f)
        : columns(columns_)
        , rows(rows_)
        , dx(dx_)
        , dy(dy_)
        , origin(origin_)
        , samples(sampleGrid(columns, rows, dx, dy, origin, f))
        , domain(new RectangleDomain2D(origin, P2D(origin.x + (columns - 1) * dx, origin.y + (rows - 1) * dy)))
        , grid(new RegularApproxGrid(columns, rows, dx, dy, origin, samples, domain))
    {
        grid->ownsInputs = 1;
    }
    ~GridFixture() { delete grid; }

    int columns, rows;
    double dx, dy;
    P2D origin;
    GrVertexArray* samples;
    RectangleDomain2D* domain;
    RegularApproxGrid* grid;
};

// The area of the smallest live triangle of the mesh.
inline double smallestArea(ConstrDelMesh2D& mesh)
{
    const GrVertexArray* v = mesh.getVertexArray();
    double smallest = HUGE_VAL;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* t = mesh.getElement(i);
        if (t && !t->deleted)
            smallest = std::fmin(smallest,
                std::fabs(
                    Tr2D(v->getPoint2(t->getVertex(0)), v->getPoint2(t->getVertex(1)), v->getPoint2(t->getVertex(2)))
                        .area()));
    }
    return smallest;
}

// The live triangle of the mesh that contains p, or null.
inline MeshEl* triangleAt(ConstrDelMesh2D& mesh, const P2D& p)
{
    const GrVertexArray* v = mesh.getVertexArray();
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        MeshEl* t = mesh.getElement(i);
        if (!t || t->deleted)
            continue;
        const Tr2D flat(v->getPoint2(t->getVertex(0)), v->getPoint2(t->getVertex(1)), v->getPoint2(t->getVertex(2)));
        if (flat.locate(p) != 0)
            return t;
    }
    return nullptr;
}

// The largest error of the approximation at the samples: with mode 0 the distance to the mesh's
// point at the same parameter, with mode 1 the distance to the containing triangle in space.
// interiorOnly leaves out the samples on the border of the mesh's box.
inline double largestSampleError(
    ConstrDelMesh2D& mesh, const GrVertexArray& data, const GrVertexArray& samples, int mode, bool interiorOnly = false)
{
    const GrVertexArray* v = mesh.getVertexArray();
    const BBox2D box = mesh.getBBox();
    double worst = 0.0;
    for (int i = 0; i < samples.getCount(); ++i) {
        if (samples.getMd(i) == 0)
            continue;
        const P3D s = samples.getPoint(i);
        const P2D p(s.x, s.y);
        if (interiorOnly && !box.isInterior(p))
            continue;
        MeshEl* t = triangleAt(mesh, p);
        if (!t) {
            ADD_FAILURE() << "sample (" << p.x << ", " << p.y << ") outside the mesh";
            continue;
        }
        const Tr2D flat(v->getPoint2(t->getVertex(0)), v->getPoint2(t->getVertex(1)), v->getPoint2(t->getVertex(2)));
        Tr3D space(data.getPoint(t->getVertex(0)), data.getPoint(t->getVertex(1)), data.getPoint(t->getVertex(2)));
        const P3D b = flat.Bary(p);
        const double e = mode == 0 ? distance(s, space.getPointAt(b.x, b.y, b.z)) : space.getDistance(s);
        worst = std::fmax(worst, e);
    }
    return worst;
}

} // namespace approxtest
