/*
 * Checks what a parametric surface computes from its point function over a rectangular domain:
 * numeric derivatives, normals, fundamental forms, projection, line intersection, sampling steps,
 * nets and bounds. Polynomial graphs and spheres are used because their exact values are known in
 * closed form. A surface needs giveRectangle before derivatives can be taken, and giveGrid as well
 * before a net can be built. The last tests cover which parts a copied surface shares with its
 * source, and the reports of operations that the base classes leave unimplemented.
 */
#include "SurfaceTestSupport.h"
#include "geometry/base/BBox3D.h"

#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/surfaces/SphereSurface.h"

#include <cmath>
#include <memory>

namespace param_surface_test {

using namespace surfacetest;

namespace {

// A cubic graph over the unit square whose samples outside the square are NaN.
std::unique_ptr<PolynomialSurface> unitCubic()
{
    auto s = std::make_unique<PolynomialSurface>(0.7, -1.3, 0.4, 0.9);
    giveRectangle(*s, P2D(0, 0), P2D(1, 1));
    // A sample outside the square turns the derivative into NaN, which fails the comparison, so
    // straying over the border cannot go unnoticed. The slack of 1e-6 lets through samples that
    // rounding puts just past the border.
    s->poisonOutside(P2D(-1e-6, -1e-6), P2D(1 + 1e-6, 1 + 1e-6));
    return s;
}

} // namespace

// The five-point schemes are exact for cubics: central inside, one-sided within 0.02 of the
// border, never sampling outside the domain.
TEST(ParamSurfaceTest, NumericDerivativesAreExactForCubicsEverywhereInTheDomain)
{
    // (0.01, 0.5) and (0.99, 0.5) are too close to a side for the central scheme in u, (0.03,
    // 0.97) just has room for it in both directions, and the corners need one-sided schemes in u
    // and v together.
    const P2D points[]
        = { { 0.5, 0.5 }, { 0.01, 0.5 }, { 0.99, 0.5 }, { 0.03, 0.97 }, { 0.0, 0.0 }, { 1.0, 1.0 }, { 0.0, 1.0 } };
    auto s = unitCubic();
    for (const P2D& p : points) {
        SCOPED_TRACE(testing::Message() << "at (" << p.x << ", " << p.y << ")");
        expectNear(s->getuDerivation(p), s->exactU(p), 1e-6, "u");
        expectNear(s->getvDerivation(p), s->exactV(p), 1e-6, "v");
        // Second derivatives divide by the square of the step, so rounding weighs more and the
        // tolerance is ten times wider.
        expectNear(s->getuuDerivation(p), s->exactUU(p), 1e-5, "uu");
        expectNear(s->getvvDerivation(p), s->exactVV(), 1e-5, "vv");
        expectNear(s->getuvDerivation(p), s->exactUV(), 1e-5, "uv");
    }
}

TEST(ParamSurfaceTest, NarrowDomainHalvesTheOneSidedStep)
{
    // 0.03 wide: at u = 0.01 neither side has 0.02, and 0.04 ahead is outside.
    PolynomialSurface s(0.7, -1.3, 0.4, 0.9);
    giveRectangle(s, P2D(0, 0), P2D(0.03, 1));
    s.poisonOutside(P2D(-1e-6, -1e-6), P2D(0.03 + 1e-6, 1 + 1e-6));
    // Half the step reaches 0.02 ahead instead of 0.04, and 0.01 + 0.02 lands on the border at
    // 0.03. The smaller step magnifies rounding, hence the wider tolerances below.
    const P2D p(0.01, 0.5);
    expectNear(s.getuDerivation(p), s.exactU(p), 1e-5);
    expectNear(s.getuuDerivation(p), s.exactUU(p), 1e-3);
}

TEST(ParamSurfaceTest, DerivativesOutsideTheDomainAreRefused)
{
    auto s = unitCubic();
    // Pairs each derivative with the place its report must name. The member pointers let one loop
    // call all five on the same surface.
    struct Case {
        V3D (ParamSurface::*derivative)(P2D);
        const char* where;
    };
    const Case cases[] = {
        { &ParamSurface::getuDerivation, "ParamSurface:getuDerivation" },
        { &ParamSurface::getvDerivation, "ParamSurface:getvDerivation" },
        { &ParamSurface::getuuDerivation, "ParamSurface:getuuDerivation" },
        { &ParamSurface::getvvDerivation, "ParamSurface:getvvDerivation" },
        { &ParamSurface::getuvDerivation, "ParamSurface:getuvDerivation" },
    };
    for (const Case& c : cases) {
        // Starts non-zero, so that the zero vector returned by a refused call shows.
        V3D result(1, 1, 1);
        // The point is outside in u alone, yet the v derivatives must refuse it too.
        const std::string text = captureReports([&] { result = (s.get()->*c.derivative)(P2D(1.5, 0.5)); });
        EXPECT_TRUE(result.isNull()) << c.where;
        EXPECT_NE(text.find(c.where), std::string::npos) << text;
        EXPECT_NE(text.find("Point not in Domain"), std::string::npos) << text;
    }
}

// A surface whose own u-derivative vanishes everywhere, as a sphere's does at its poles.
class VanishingDerivativeSurface : public PolynomialSurface {
public:
    VanishingDerivativeSurface()
        : PolynomialSurface(0.5, 0.0, 0.0)
    {
    }
    // Makes the cross product of the surface's own derivatives zero, so the normal cannot be taken
    // from them.
    V3D getuDerivation(P2D) override { return V3D(); }
};

TEST(ParamSurfaceTest, NormalFallsBackToNumericDerivatives)
{
    VanishingDerivativeSurface s;
    giveRectangle(s, P2D(0, 0), P2D(1, 1));
    const P2D p(0.4, 0.5);
    // The graph is z = 0.5 u^2, so at u = 0.4 the exact derivatives are (1, 0, 0.4) and (0, 1, 0),
    // and the normal is (-0.4, 0, 1) scaled to length 1. An empty report text then shows that the
    // fallback is not treated as an error.
    const V3D expected = cross(s.exactU(p), s.exactV(p)).getNormalized();
    V3D normal;
    const std::string text = captureReports([&] { normal = s.getNormalP2D(p); });
    EXPECT_TRUE(text.empty()) << text;
    expectNear(normal, expected, 1e-9);
    EXPECT_NEAR(normal.length(), 1.0, 1e-12);
}

TEST(ParamSurfaceTest, FundamentalFormsOfASphere)
{
    const double r = 2.0;
    SphereSurface sphere(r, P3D(1, 2, 3));
    giveRectangle(sphere, P2D(0, 0), P2D(2 * M_PI, M_PI));
    const P2D p(0.8, 1.1);
    // The second parameter runs from pole to pole over 0..pi, so subtracting pi / 2 gives the
    // latitude, with 0 at the equator. For 1.1 its squared cosine is about 0.794, which makes E
    // about 3.18 and L about -1.59.
    const double phi = p.y - M_PI / 2;
    double E, F, G, L, M, N;
    sphere.getFirstFundamentalForm(p, E, F, G);
    sphere.getSecondFundamentalForm(p, L, M, N);
    EXPECT_NEAR(E, r * r * std::cos(phi) * std::cos(phi), 1e-8);
    EXPECT_NEAR(F, 0.0, 1e-12);
    EXPECT_NEAR(G, r * r, 1e-12);
    // L and N are negative because the sphere curves away from its outward normal. With the
    // opposite normal both would change sign.
    EXPECT_NEAR(L, -r * std::cos(phi) * std::cos(phi), 1e-8);
    EXPECT_NEAR(M, 0.0, 1e-12);
    EXPECT_NEAR(N, -r, 1e-8);
}

TEST(ParamSurfaceTest, ProjectsPointsAlongTheNormal)
{
    // Closed-form derivatives (sphere) and numeric ones (a paraboloid).
    SphereSurface sphere(1.0, P3D(0, 0, 0));
    giveRectangle(sphere, P2D(0, 0), P2D(2 * M_PI, M_PI));
    // The second argument is the parameter pair from which the search starts. The nearest point of
    // the unit sphere to (3, 0, 0) is (1, 0, 0), on the equator at u = 0.
    const P2D onSphere = sphere.projectPoint(P3D(3, 0, 0), P2D(0.2, 1.4));
    EXPECT_NEAR(onSphere.x, 0.0, 1e-3);
    EXPECT_NEAR(onSphere.y, M_PI / 2, 1e-3);

    PolynomialSurface bowl(0.5, 0.0, 0.5);
    giveRectangle(bowl, P2D(-1, -1), P2D(1, 1));
    const P2D target(0.3, -0.2);
    // The point is lifted along the normal at target, so its foot is target by construction. The
    // bowl's radius of curvature is at least 1, so a lift of 0.1 stays well short of where normals
    // begin to cross.
    const P3D above = bowl.getPoint(target) + 0.1 * bowl.getNormalP2D(target);
    const P2D projected = bowl.projectPoint(above, P2D(0.25, -0.15));
    EXPECT_NEAR(projected.x, target.x, 1e-3);
    EXPECT_NEAR(projected.y, target.y, 1e-3);
}

TEST(ParamSurfaceTest, IntersectsLines)
{
    PolynomialSurface s(0.5, 0.0, 0.25);
    giveRectangle(s, P2D(-1, -1), P2D(1, 1));
    // The three values go in as the starting guess and come out as the solution. The line rises
    // from z = -1 and the surface is 0.045 + 0.04 = 0.085 high at (0.3, -0.4), so t becomes 1.085.
    double u = 0.5, v = 0.5, t = 0.0;
    ASSERT_EQ(s.intersectLine(u, v, t, P3D(0.3, -0.4, -1.0), V3D(0, 0, 1)), 1);
    EXPECT_NEAR(u, 0.3, 1e-4);
    EXPECT_NEAR(v, -0.4, 1e-4);
    EXPECT_NEAR(t, 1.0 + s.height(0.3, -0.4), 1e-4);

    // A line parallel to a plane never meets it: the inputs stay as they were.
    PolynomialSurface plane(0.0, 0.0, 0.0);
    giveRectangle(plane, P2D(-1, -1), P2D(1, 1));
    // Three different values, so that an overwritten or swapped one would be noticed. The report
    // text is ignored, as the result code 0 is what tells the caller.
    u = 0.1;
    v = 0.2;
    t = 0.3;
    int result = -1;
    captureReports([&] { result = plane.intersectLine(u, v, t, P3D(0, 0, 1), V3D(1, 0, 0)); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(u, 0.1);
    EXPECT_EQ(v, 0.2);
    EXPECT_EQ(t, 0.3);
}

TEST(ParamSurfaceTest, MaxDerivationCapsAndStep)
{
    // Second derivatives: uu = 2, uv = 2, vv = 6 everywhere.
    struct Case {
        double cap;
        double uu, uv, vv;
    };
    const Case cases[] = {
        { 0.0, 2.0, 2.0, 6.0 }, // no cap: the sampling uses 50 and the maxima come back uncapped
        { 3.0, 2.0, 2.0, 3.0 }, // capped at the incoming duu
        { 100.0, 2.0, 2.0, 6.0 },
    };
    for (const Case& c : cases) {
        PolynomialSurface s(1.0, 2.0, 3.0);
        giveRectangle(s, P2D(0, 0), P2D(1, 1));
        giveGrid(s, P2D(0, 0), P2D(1, 1), 3, 3);
        // The first three arguments work in both directions: the caps go in and the largest second
        // derivatives come out, so they must be set anew for each call.
        double duu = c.cap, duv = c.cap, dvv = c.cap, step = 0.0;
        s.getMaxDerivation(duu, duv, dvv, 0.01, step);
        EXPECT_NEAR(duu, c.uu, 1e-5) << c.cap;
        EXPECT_NEAR(duv, c.uv, 1e-5) << c.cap;
        EXPECT_NEAR(dvv, c.vv, 1e-5) << c.cap;
        // The step follows from the returned, possibly capped values. Uncapped the sum is 4 + 2 +
        // 6 = 12 and the step sqrt(0.08 / 12) = 0.082; with vv capped at 3 the sum is 9 and the
        // step grows to 0.094.
        EXPECT_NEAR(step, std::sqrt(8 * 0.01 / (2 * c.uv + c.uu + c.vv)), 1e-6) << c.cap;
    }
}

TEST(ParamSurfaceTest, NetOverTheParameterMesh)
{
    PolynomialSurface s(0.0, 0.0, 0.0);
    giveRectangle(s, P2D(0, 0), P2D(2, 1));
    Mesh3D* missing = nullptr;
    // The surface has a rectangle but no grid, and a net needs the vertices of the parameter mesh,
    // so the result is null with a report.
    const std::string text = captureReports([&] { missing = s.getNet(); });
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(text.find("Parameters not set"), std::string::npos) << text;

    // The tilted plane z = x over a 3 x 4 grid.
    class Tilted : public ParamSurface {
    public:
        P3D getPoint(const P2D& p) const override
        {
            ++evaluations;
            return P3D(p.x, p.y, p.x);
        }
        // Mutable because getPoint is const; it counts the evaluations that the net costs.
        mutable long evaluations = 0;
    } plane;
    giveRectangle(plane, P2D(0, 0), P2D(2, 1));
    giveGrid(plane, P2D(0, 0), P2D(2, 1), 3, 4);
    std::unique_ptr<Mesh3D> net(plane.getNet());
    ASSERT_NE(net, nullptr);
    const GrVertexArray* v = net->getVertexArray();
    ASSERT_EQ(v->getCount(), 12);
    EXPECT_EQ(v->getMode(), GRV_NORMAL | GRV_TEXTURE);
    EXPECT_EQ(net->getNumElements(), plane.getParamMesh()->getNumElements());
    // Two numeric derivatives per vertex, the point itself reused from them.
    EXPECT_EQ(plane.evaluations, 10 * 12);
    const GrVertexArray* params = plane.getParamMesh()->getVertexArray();
    for (int i = 0; i < 12; ++i) {
        // Net vertex i belongs to vertex i of the parameter mesh. Its texture coordinates are the
        // parameters scaled to 0..1, so u is divided by the width 2 while v already spans 1.
        const P2D p = params->getPoint2(i);
        expectNear(v->getPoint(i), P3D(p.x, p.y, p.x), 1e-12);
        expectNear(v->getNormal(i), V3D(-1, 0, 1).getNormalized(), 1e-6);
        EXPECT_NEAR(v->getTexCoord(i).x, p.x / 2, 1e-6);
        EXPECT_NEAR(v->getTexCoord(i).y, p.y, 1e-6);
    }
}

TEST(ParamSurfaceTest, ParameterAreaAndBoundingBox)
{
    PolynomialSurface s(1.0, 0.0, 1.0);
    double u = -1, v = -1, size = -1;
    // Without a domain the area falls back to a unit square at the origin.
    s.getParamArea(u, v, size);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(size, 1.0);

    giveRectangle(s, P2D(1, 2), P2D(4, 3));
    s.getParamArea(u, v, size);
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 2.0);
    // The rectangle is 3 wide and 1 high, and size is the larger of the two.
    EXPECT_EQ(size, 3.0);

    const BBox3D box = s.getBoundingBox3D();
    // u^2 + v^2 grows with both parameters over this rectangle, so its lowest and highest points
    // are at opposite corners: 5 at (1, 2) and 25 at (4, 3).
    expectNear(box.min, P3D(1, 2, 1 + 4), 1e-9);
    expectNear(box.max, P3D(4, 3, 16 + 9), 1e-9);
}

TEST(ParamSurfaceTest, AssignmentSharesDomainAndCopiesTheSamplingGrid)
{
    // Allocated with new because it has to be deleted before b, to show that b does not depend on
    // it.
    auto* a = new SphereSurface(2.0, P3D(1, 0, 0));
    giveRectangle(*a, P2D(0, 0), P2D(2 * M_PI, M_PI));
    giveGrid(*a, P2D(0, 0), P2D(2 * M_PI, M_PI), 4, 4);
    int nx, ny;
    double dx, dy;
    P2D corner;
    // Gives the source a sampling grid, without which there would be nothing to copy. The values
    // it writes back are not used.
    captureReports([&] { ASSERT_NE(a->getRegularNet(nx, ny, dx, dy, corner, 0.5, 1.0), nullptr); });

    SphereSurface b;
    b = *a;
    EXPECT_EQ(b.getDomain(), a->getDomain());
    // The count is the number of holders beyond the first, so 1 means that a and b both hold the
    // domain.
    EXPECT_EQ(b.getDomain()->getRefCount(), 1);
    EXPECT_EQ(b.getParamMesh()->getRefCount(), 1);
    ASSERT_NE(b.getGridArray(), nullptr);
    // The sampling grid is duplicated rather than shared: another array with the same number of
    // vertices, so deleting a leaves b's grid alone.
    EXPECT_NE(b.getGridArray(), a->getGridArray());
    EXPECT_EQ(b.getGridArray()->getCount(), a->getGridArray()->getCount());
    EXPECT_EQ(b.getRadius(), 2.0);
    // Each surface releases its own references; the domain outlives the first.
    delete a;
    EXPECT_EQ(b.getDomain()->getRefCount(), 0);
    // Evaluated after a is gone: centre x = 1 plus radius 2 gives x = 3 on the equator at u = 0.
    expectNear(b.getPoint(P2D(0, M_PI / 2)), P3D(3, 0, 0), 1e-8);
}

TEST(ParamSurfaceTest, UnimplementedOperationsReport)
{
    ParamSurface s;
    // Starts away from the origin, so that the point returned by the failing call shows.
    P3D p(1, 1, 1);
    std::string text = captureReports([&] { p = s.getPoint(P2D(0, 0)); });
    EXPECT_NE(text.find("tried to call unimplemented getPoint"), std::string::npos) << text;
    EXPECT_EQ(p, P3D(0, 0, 0));

    SurfaceWithBorder base;
    // Both calls report into the same text, so each place is searched for instead of comparing the
    // whole. The projected point is ignored, as the base class has no surface to project onto.
    text = captureReports([&] {
        EXPECT_TRUE(base.getNormalP2D(P2D(0, 0)).isNull());
        base.projectPoint(P3D(1, 2, 3), P2D(4, 5));
    });
    EXPECT_NE(text.find("SurfaceWithBorder::getNormalP2D"), std::string::npos) << text;
    EXPECT_NE(text.find("SurfaceWithBorder::projectPoint startP2D"), std::string::npos) << text;
}

} // namespace param_surface_test
