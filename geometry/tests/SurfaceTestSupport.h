#pragma once

#include "DomainTestSupport.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/surfaces/ParamSurface.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <gtest/gtest.h>

#include <cmath>

// Surfaces with known derivatives for the surface, height-line and approximation tests.
namespace surfacetest {

using domaintest::captureReports;

// The graph z = a u^2 + b u v + c v^2 + d u^3 over the parameter plane, with its exact derivatives
// for comparison with the numeric ones.
// Outside the box set by poisonOutside the surface answers NaN, so that a sample taken outside
// the domain shows in every result computed from it.
class PolynomialSurface : public ParamSurface {
public:
    PolynomialSurface(double a_, double b_, double c_, double d_ = 0.0)
        : a(a_)
        , b(b_)
        , c(c_)
        , d(d_)
    {
    }

    P3D getPoint(const P2D& p) const override
    {
        ++evaluations;
        if (poison && !poisonBox.contains(p))
            return P3D(NAN, NAN, NAN);
        return P3D(p.x, p.y, height(p.x, p.y));
    }
    void poisonOutside(const P2D& lo, const P2D& hi)
    {
        poison = true;
        poisonBox = BBox2D(lo, hi);
    }
    double height(double u, double v) const { return a * u * u + b * u * v + c * v * v + d * u * u * u; }
    V3D exactU(const P2D& p) const { return V3D(1.0, 0.0, 2.0 * a * p.x + b * p.y + 3.0 * d * p.x * p.x); }
    V3D exactV(const P2D& p) const { return V3D(0.0, 1.0, b * p.x + 2.0 * c * p.y); }
    V3D exactUU(const P2D& p) const { return V3D(0.0, 0.0, 2.0 * a + 6.0 * d * p.x); }
    V3D exactUV() const { return V3D(0.0, 0.0, b); }
    V3D exactVV() const { return V3D(0.0, 0.0, 2.0 * c); }

    double a, b, c, d;
    mutable long evaluations = 0;
    bool poison = false;
    BBox2D poisonBox;
};

// Gives the surface the rectangle domain from a to b (handed over).
inline void giveRectangle(ParamSurface& surface, const P2D& a, const P2D& b)
{
    surface.setDomain(new RectangleDomain2D(a, b));
}

// Gives the surface a Delaunay grid of rows x columns parameters from a to b (handed over).
inline void giveGrid(ParamSurface& surface, const P2D& a, const P2D& b, int rows, int columns)
{
    surface.setParamMesh(new DelaunayMesh2D(a, b, rows, columns, 2));
}

inline void expectNear(const V3D& actual, const V3D& expected, double tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline void expectNear(const P3D& actual, const P3D& expected, double tolerance, const char* what = "")
{
    expectNear(V3D(actual.x, actual.y, actual.z), V3D(expected.x, expected.y, expected.z), tolerance, what);
}

} // namespace surfacetest
