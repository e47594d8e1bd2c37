/*
 * Compares points, normals, derivatives and nets of SphereSurface and RotSurface with values known
 * from plain geometry. A parameter pair goes through getPoint, or a parameter mesh through getNet,
 * and the result is measured against a centre, a radius or an axis. Sphere parameters are the
 * angle about the z axis and the polar angle from the lower pole; those of a rotated curve are the
 * curve parameter and the angle of rotation.
 */
#include "SurfaceTestSupport.h"

#include "geometry/curves/Domain1D.h"
#include "geometry/curves/ParamLine.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/surfaces/RotSurface.h"
#include "geometry/surfaces/SphereSurface.h"

#include <cmath>
#include <memory>

namespace sphere_rot_surface_test {

using namespace surfacetest;

TEST(SphereRotSurfaceTest, SpherePointsPolesAndNormals)
{
    SphereSurface unit(1.0, P3D(0, 0, 0));
    // The polar constant has nine decimals, so the poles hold to about 1e-9.
    expectNear(unit.getPoint(P2D(0.3, 0.0)), P3D(0, 0, -1), 1e-9);
    expectNear(unit.getPoint(P2D(0.0, M_PI / 2)), P3D(1, 0, 0), 1e-9);
    expectNear(unit.getPoint(P2D(1.7, M_PI)), P3D(0, 0, 1), 1e-9);

    SphereSurface sphere(2.5, P3D(1, -2, 3));
    EXPECT_EQ(sphere.hasNumericDerivatives(), 0);
    const P2D params[] = { { 0.0, 0.0 }, { 1.0, 0.7 }, { 4.0, 2.9 }, { 6.2, M_PI } };
    for (const P2D& p : params) {
        // The outward unit normal is the offset from the centre divided by the radius. The first
        // and last parameters are the poles, where the cross product of the derivatives would give
        // no direction.
        const V3D expected = (1.0 / 2.5) * (sphere.getPoint(p) - P3D(1, -2, 3));
        expectNear(sphere.getNormalP2D(p), expected, 1e-12);
    }
    // No domain is needed for the closed forms; at the poles the u-derivative vanishes.
    EXPECT_LT(sphere.getuDerivation(P2D(1.0, 0.0)).length(), 1e-8);
}

TEST(SphereRotSurfaceTest, SphereDerivativesAgreeWithTheNumericOnes)
{
    // The same map with numeric derivatives.
    class NumericSphere : public ParamSurface {
    public:
        P3D getPoint(const P2D& p) const override { return closed.getPoint(p); }
        SphereSurface closed { 1.5, P3D(0.5, 0.0, -1.0) };
    } numeric;
    SphereSurface& sphere = numeric.closed;
    // Only the outer surface gets a domain. The point p = (2.0, 1.2) lies well inside it, leaving
    // room for samples on both sides.
    giveRectangle(numeric, P2D(0, 0), P2D(2 * M_PI, M_PI));
    const P2D p(2.0, 1.2);
    expectNear(sphere.getuDerivation(p), numeric.getuDerivation(p), 1e-6, "u");
    expectNear(sphere.getvDerivation(p), numeric.getvDerivation(p), 1e-6, "v");
    // Second differences lose more digits than first ones, hence the tolerance ten times wider.
    expectNear(sphere.getuuDerivation(p), numeric.getuuDerivation(p), 1e-5, "uu");
    expectNear(sphere.getvvDerivation(p), numeric.getvvDerivation(p), 1e-5, "vv");
    expectNear(sphere.getuvDerivation(p), numeric.getuvDerivation(p), 1e-5, "uv");
}

TEST(SphereRotSurfaceTest, SphereMeshOverARectangleDomain)
{
    // As the camera symbol draws it: n x n parameters over [0, 2 pi] x [0, pi].
    const int n = 8;
    SphereSurface sphere(2.0, P3D(1, 1, 1));
    auto* domain = new RectangleDomain2D(P2D(0, 0), P2D(6.28318530718, 3.14159265359));
    auto* grid = new DelaunayMesh2D(P2D(0, 0), P2D(6.28318530718, 3.14159265359), n, n, 2);
    // Each ref() is matched by an unrefAndDelete() at the end, because the test goes on reading
    // both objects after giving them to the sphere.
    domain->ref();
    grid->ref();
    sphere.setDomain(domain);
    sphere.setParamMesh(grid);
    std::unique_ptr<Mesh3D> net(sphere.getNet());
    ASSERT_NE(net, nullptr);
    const GrVertexArray* v = net->getVertexArray();
    ASSERT_EQ(v->getCount(), n * n);
    // Each of the 7 x 7 grid cells is split into two triangles, 98 in all.
    EXPECT_EQ(net->getNumElements(), 2 * (n - 1) * (n - 1));
    const GrVertexArray* params = grid->getVertexArray();
    for (int i = 0; i < v->getCount(); ++i) {
        // Vertex i of the net comes from vertex i of the parameter mesh, so one index serves both
        // arrays.
        const P2D p = params->getPoint2(i);
        EXPECT_NEAR(distance(v->getPoint(i), P3D(1, 1, 1)), 2.0, 1e-6); // floats
        expectNear(v->getNormal(i), sphere.getNormalP2D(p), 1e-6);
        EXPECT_NEAR(v->getTexCoord(i).x, p.x / 6.28318530718, 1e-6);
        EXPECT_NEAR(v->getTexCoord(i).y, p.y / 3.14159265359, 1e-6);
    }
    // The caller's references are still held.
    EXPECT_EQ(domain->getRefCount(), 1);
    domain->unrefAndDelete();
    grid->unrefAndDelete();
}

TEST(SphereRotSurfaceTest, RotatingASegmentGivesTheUnitCylinder)
{
    ParamLine profile(P3D(1, 0, 0), P3D(1, 0, 1));
    Domain1D* unit = new Domain1D(0.0, 1.0);
    profile.setDomain(unit);
    unit->unref(); // the profile becomes the only holder
    RotSurface cylinder(P3D(0, 0, 0), V3D(0, 0, 1), &profile);
    ASSERT_NE(cylinder.getDomain(), nullptr);
    const BBox2D box = cylinder.getDomain()->getBoundingBox2D();
    EXPECT_NEAR(box.min.x, 0.0, 1e-12);
    EXPECT_NEAR(box.max.x, 1.0, 1e-12);
    EXPECT_NEAR(box.min.y, 0.0, 1e-12);
    // The upper bound is a constant about 1.2e-9 below 2 pi; at this tolerance the exact 2 pi
    // would fail.
    EXPECT_NEAR(box.max.y, 6.283185306, 1e-12);

    const P2D params[] = { { 0.0, 0.0 }, { 0.5, 0.0 }, { 0.25, 1.0 }, { 1.0, 3.0 }, { 0.7, 6.0 } };
    for (const P2D& p : params) {
        const P3D q = cylinder.getPoint(p);
        EXPECT_NEAR(std::hypot(q.x, q.y), 1.0, 1e-9);
        EXPECT_NEAR(q.z, p.x, 1e-9);
        // atan2 answers within [-pi, pi], so the parameter is brought into that range first: 6.0
        // becomes about -0.283, while 3.0 stays.
        EXPECT_NEAR(std::atan2(q.y, q.x), std::remainder(p.y, 2 * M_PI), 1e-9);
    }
    expectNear(cylinder.getPoint(P2D(0.4, 0.0)), P3D(1, 0, 0.4), 1e-12);
    // Su x Sv points towards the axis; the numeric derivatives give it.
    const P2D p(0.5, 1.0);
    // Here Su = (0, 0, 1) and Sv = (-sin 1, cos 1, 0), whose cross product is (-cos 1, -sin 1, 0).
    expectNear(cylinder.getNormalP2D(p), V3D(-std::cos(1.0), -std::sin(1.0), 0), 1e-6);
}

TEST(SphereRotSurfaceTest, RotationAboutAnOffsetAxis)
{
    // A truncated cone, radius 0.5 + x / 2 about the x axis through (0, 2, 0).
    ParamLine profile(P3D(0, 2.5, 0), P3D(1, 3, 0));
    Domain1D* unit = new Domain1D(0.0, 1.0);
    profile.setDomain(unit);
    unit->unref();
    RotSurface cone(P3D(0, 2, 0), V3D(1, 0, 0), &profile);
    giveGrid(cone, P2D(0, 0), P2D(1, 6.283185306), 3, 9);
    std::unique_ptr<Mesh3D> net(cone.getNet());
    ASSERT_NE(net, nullptr);
    const GrVertexArray* v = net->getVertexArray();
    for (int i = 0; i < v->getCount(); ++i) {
        const P3D q = v->getPoint(i);
        // The axis runs at y = 2, z = 0, so the radius is taken from there: at x = 0.5 it must be
        // 0.75.
        EXPECT_NEAR(std::hypot(q.y - 2, q.z), 0.5 + 0.5 * q.x, 1e-6) << i; // floats
    }
}

} // namespace sphere_rot_surface_test
