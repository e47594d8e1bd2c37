/*
 * Runs approximate() and getApproxGrid() on surfaces with known shape and measures how well the
 * resulting parameter mesh and net fit. Most tests start from bowl(), which has a domain but no
 * parameter mesh, so what they find afterwards was made by the call. Method 2 is judged by the
 * size of its triangles, methods 0 and 1 by the distance between net and surface. A result of 1
 * means success and 0 failure, and the calls run inside captureReports to collect their messages.
 */
#include "ApproximationTestSupport.h"

#include "geometry/domains/Domain2D.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/surfaces/SphereSurface.h"

#include <cmath>
#include <memory>

namespace surface_approximation_test {

using namespace surfacetest;
using approxtest::triangleAt;

namespace {

// The largest circumradius of the live triangles of the mesh.
double largestCircumradius(TriangleMesh2D& mesh)
{
    const GrVertexArray* v = mesh.getVertexArray();
    double largest = 0.0;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* t = mesh.getElement(i);
        // Element slots can be null or marked deleted, and neither kind may count towards the
        // maximum.
        if (t && !t->deleted)
            largest = std::fmax(largest,
                Tr2D(v->getPoint2(t->getVertex(0)), v->getPoint2(t->getVertex(1)), v->getPoint2(t->getVertex(2)))
                    .getCircumradius());
    }
    return largest;
}

// The largest distance between the surface's net and the surface, at the corners, edge midpoints
// and centroid of every triangle of the parameter mesh: to the net's point at the same parameter
// (mode 0) or to the net's triangle (mode 1).
double largestNetError(ParamSurface& surface, int mode)
{
    // The caller owns the net. Without one the function answers HUGE_VAL, so that an upper bound
    // on the error fails instead of passing with 0.
    std::unique_ptr<Mesh3D> net(surface.getNet());
    if (!net)
        return HUGE_VAL;
    const GrVertexArray* params = surface.getParamMesh()->getVertexArray();
    const GrVertexArray* points = net->getVertexArray();
    double worst = 0.0;
    // Barycentric weights: each row sums to 1, so the same row gives a point of the parameter
    // triangle and the matching point of the space triangle.
    const double weights[][3]
        = { { 1, 0, 0 }, { 0.5, 0.5, 0 }, { 0, 0.5, 0.5 }, { 0.5, 0, 0.5 }, { 1. / 3, 1. / 3, 1. / 3 } };
    for (int i = 0; i < net->getNumElements(); ++i) {
        const MeshEl* t = net->getElement(i);
        Tr3D space(
            points->getPoint(t->getVertex(0)), points->getPoint(t->getVertex(1)), points->getPoint(t->getVertex(2)));
        for (const auto& w : weights) {
            // The loop adds to p and q, so both have to start at zero for every row of weights.
            P2D p;
            P3D q;
            for (int k = 0; k < 3; ++k) {
                // The net and the parameter mesh share their vertex numbering; the net's triangle
                // indexes both arrays.
                const P2D pk = params->getPoint2(t->getVertex(k));
                const P3D qk = points->getPoint(t->getVertex(k));
                p = P2D(p.x + w[k] * pk.x, p.y + w[k] * pk.y);
                q = P3D(q.x + w[k] * qk.x, q.y + w[k] * qk.y, q.z + w[k] * qk.z);
            }
            const P3D onSurface = surface.getPoint(p);
            // Since q lies in the triangle, mode 0 is the stricter measure: it also counts a shift
            // along the triangle, which mode 1 ignores.
            worst = std::fmax(worst, mode == 0 ? distance(q, onSurface) : space.getDistance(onSurface));
        }
    }
    return worst;
}

std::unique_ptr<PolynomialSurface> bowl()
{
    // z = u^2 + v^2, lowest at the centre of the square and 2 at its corners.
    auto s = std::make_unique<PolynomialSurface>(1.0, 0.0, 1.0);
    giveRectangle(*s, P2D(-1, -1), P2D(1, 1));
    return s;
}

} // namespace

TEST(SurfaceApproximationTest, RefinementByCircumradius)
{
    // Second derivatives uu = vv = 2, uv = 0: the step for tolerance t is sqrt(8 t / 4).
    struct Case {
        double step;
        double radius;
    };
    // For t = 0.05 the bound is sqrt(8 * 0.05 / 4) = sqrt(0.1), about 0.316. A step of 0 is held
    // to sqrt(0.02), the bound that t = 0.01 would give.
    const Case cases[] = { { 0.05, std::sqrt(0.1) }, { 0.0, std::sqrt(0.02) } };
    for (const Case& c : cases) {
        auto s = bowl();
        int result = 0;
        captureReports([&] { result = s->approximate(c.step, 2, 0.0, nullptr); });
        EXPECT_EQ(result, 1) << c.step;
        ASSERT_NE(s->getParamMesh(), nullptr);
        EXPECT_LE(largestCircumradius(*s->getParamMesh()), c.radius + 1e-6) << c.step;
        EXPECT_GT(s->getParamMesh()->getNumVertices(), 8);
        // No sampling grid is made for this method.
        EXPECT_EQ(s->getGridArray(), nullptr);
        EXPECT_NE(s->getDomain()->getCachedNet(), nullptr);
    }
}

TEST(SurfaceApproximationTest, GreedyApproximationKeepsTheNetNearTheSurface)
{
    for (int method : { 0, 1 }) {
        auto s = bowl();
        int result = 0;
        // The method number is also the mode of largestNetError below: each method is checked with
        // its own kind of distance.
        captureReports([&] { result = s->approximate(0.02, method, 0.0, nullptr); });
        ASSERT_EQ(result, 1) << method;
        ASSERT_NE(s->getGridArray(), nullptr);
        EXPECT_GT(s->getParamMesh()->getNumVertices(), 20);
        // The grid follows the surface within half the step, the mesh the grid within the step.
        EXPECT_LE(largestNetError(*s, method), 1.5 * 0.02) << method;
    }
}

TEST(SurfaceApproximationTest, UnknownMethodBuildsTheGridAndFails)
{
    auto s = bowl();
    // Starts at -1 so that the 0 checked below can only come from the call.
    int result = -1;
    captureReports([&] { result = s->approximate(0.05, 7, 0.0, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(s->getGridArray(), nullptr);
}

TEST(SurfaceApproximationTest, GivenMeshReplacesTheParameterMesh)
{
    auto s = bowl();
    auto* mesh = new ConstrDelMesh2D(P2D(-1, -1), P2D(1, 1), 3, 3, 2);
    mesh->buildVertexQuadtree(1);
    int result = 0;
    captureReports([&] { result = s->approximate(0.05, 2, 0.0, mesh); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(s->getParamMesh(), mesh);
    ASSERT_NE(s->getDomain()->getCachedNet(), nullptr);
    // The cached net has the 9 vertices of the 3 x 3 start mesh, although the mesh itself has
    // gained vertices by the end of the call.
    EXPECT_EQ(s->getDomain()->getCachedNet()->getNumVertices(), 9);
    EXPECT_GT(mesh->getNumVertices(), 9);
}

TEST(SurfaceApproximationTest, ApproximationGridOverTheDomainNet)
{
    auto s = bowl();
    std::unique_ptr<RegularApproxGrid> grid;
    captureReports([&] { grid.reset(s->getApproxGrid(0.01, 0.0)); });
    ASSERT_NE(grid, nullptr);
    // bowl() sets no parameter mesh, so getApproxGrid must have made this one on the way.
    ASSERT_NE(s->getParamMesh(), nullptr);
    EXPECT_EQ(grid->getDomainBox().min, P2D(-1, -1));
    EXPECT_EQ(grid->getDomainBox().max, P2D(1, 1));
    EXPECT_EQ(grid->getDomain(), s->getDomain());
    // Its data are the surface's points.
    for (const P2D& p : { P2D(0, 0), P2D(0.5, -0.3), P2D(1, 1) })
        EXPECT_NEAR(grid->getVertexAt(p).getPoint().z, s->height(p.x, p.y), 0.01);
}

TEST(SurfaceApproximationTest, SphereNetByRefinement)
{
    SphereSurface sphere(1.0, P3D(0, 0, 0));
    // The edges v = 0 and v = pi each map to a single pole, so refinement has to cope with
    // triangles that collapse in space.
    giveRectangle(sphere, P2D(0, 0), P2D(2 * M_PI, M_PI));
    int result = 0;
    captureReports([&] { result = sphere.approximate(0.05, 2, 0.0, nullptr); });
    ASSERT_EQ(result, 1);
    std::unique_ptr<Mesh3D> net(sphere.getNet());
    ASSERT_NE(net, nullptr);
    // Only vertices are checked. They lie on the sphere to float accuracy however coarse the
    // triangles between them are.
    const GrVertexArray* v = net->getVertexArray();
    EXPECT_GT(v->getCount(), 30);
    for (int i = 0; i < v->getCount(); ++i)
        EXPECT_NEAR(distance(v->getPoint(i), P3D(0, 0, 0)), 1.0, 1e-6);
}

} // namespace surface_approximation_test
