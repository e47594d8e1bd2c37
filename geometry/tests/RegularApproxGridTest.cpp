#include "ApproximationTestSupport.h"

#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/MeshEl.h"

#include <cmath>
#include <memory>
#include <vector>

namespace regular_approx_grid_test {

using namespace approxtest;
using surfacetest::captureReports;

namespace {

double bilinear(double x, double y)
{
    return 2 * x + 3 * y + x * y;
}

// A 2 x 2 grid mesh over the fixture's box, with the data of its vertices, ready for getMax.
struct StartMesh {
    explicit StartMesh(GridFixture& fixture, int rows = 2, int columns = 2)
        : mesh(fixture.origin,
            P2D(fixture.origin.x + (fixture.columns - 1) * fixture.dx,
                fixture.origin.y + (fixture.rows - 1) * fixture.dy),
            rows, columns, 2)
    {
        mesh.buildVertexQuadtree(1);
        data.reset(fixture.grid->evaluateVertices(&mesh));
        fixture.grid->setMesh(&mesh, data.get());
    }
    ConstrDelMesh2D mesh;
    std::unique_ptr<GrVertexArray> data;
};

} // namespace

TEST(RegularApproxGridTest, InterpolatesBilinearly)
{
    GridFixture f(4, 3, 0.5, 1.0, P2D(1, 2), bilinear);
    EXPECT_EQ(f.grid->vertexDim, 3);
    EXPECT_EQ(f.grid->vertexMode, GRV_MD);
    EXPECT_EQ(f.grid->getDomainBox().min, P2D(1, 2));
    EXPECT_EQ(f.grid->getDomainBox().max, P2D(2.5, 4));
    // Bilinear data are reproduced exactly, on the last column and row too.
    const P2D points[]
        = { { 1, 2 }, { 1.3, 2.7 }, { 2.2, 3.9 }, { 2.5, 3.2 }, { 1.8, 4 }, { 2.5, 4 }, { 2.5 + 5e-7, 4 } };
    for (const P2D& p : points) {
        const GrVertex g = f.grid->getVertexAt(p);
        EXPECT_EQ(g.getMode(), GRV_MD);
        EXPECT_NEAR(g.getPoint().z, bilinear(std::fmin(p.x, 2.5), p.y), 1e-5) << p.x << " " << p.y;
        EXPECT_NEAR(g.getPoint().x, std::fmin(p.x, 2.5), 1e-6);
    }
    // Outside the grid's box: reported, the default vertex.
    GrVertex outside;
    const std::string text = captureReports([&] { outside = f.grid->getVertexAt(P2D(2.6, 3)); });
    EXPECT_NE(text.find("Point outside the sample grid"), std::string::npos) << text;
    EXPECT_EQ(outside.getMode(), 0);
    EXPECT_EQ(outside.getDimension(), 3);
}

TEST(RegularApproxGridTest, TrianglesOfTheCells)
{
    GridFixture f(3, 2, 1.0, 0.5, P2D(0, 0), bilinear);
    std::unique_ptr<PtrArray> list(f.grid->getTriangles());
    ASSERT_EQ(list->getCount(), 2 * 2 * 1);
    // Cell (1, 0): (A, B, D) and (A, D, C).
    const GridTriangle* first = static_cast<GridTriangle*>(list->at(2));
    const GridTriangle* second = static_cast<GridTriangle*>(list->at(3));
    EXPECT_EQ(first->triangle2D.getPoint(0), P2D(1, 0));
    EXPECT_EQ(first->triangle2D.getPoint(1), P2D(2, 0));
    EXPECT_EQ(first->triangle2D.getPoint(2), P2D(2, 0.5));
    EXPECT_EQ(second->triangle2D.getPoint(1), P2D(2, 0.5));
    EXPECT_EQ(second->triangle2D.getPoint(2), P2D(1, 0.5));
    EXPECT_NEAR(second->triangle3D.getC().z, bilinear(1, 0.5), 1e-6);
    EXPECT_NEAR(second->corners[2].getPoint().z, bilinear(1, 0.5), 1e-6);
    for (int i = 0; i < list->getCount(); ++i)
        delete static_cast<GridTriangle*>(list->at(i));
}

TEST(RegularApproxGridTest, MaxFindsTheWorstSampleOfATriangle)
{
    // Flat but for one spike at sample (3, 1).
    GridFixture f(6, 5, 0.25, 0.25, P2D(0, 0),
        [](double x, double y) { return std::fabs(x - 0.75) < 1e-9 && std::fabs(y - 0.25) < 1e-9 ? 2.0 : 0.0; });
    StartMesh start(f);
    int found = 0;
    for (int i = 0; i < start.mesh.getNumElements(); ++i) {
        MeshEl* t = start.mesh.getElement(i);
        P2D point(-1, -1);
        GrVertex vertex;
        int u1, u2, u3;
        const double error = f.grid->getMax(t, point, vertex, u1, u2, u3);
        if (triangleAt(start.mesh, P2D(0.75, 0.25)) == t) {
            EXPECT_NEAR(error, 2.0, 1e-6);
            EXPECT_EQ(point, P2D(0.75, 0.25));
            EXPECT_NEAR(vertex.getPoint().z, 2.0, 1e-6);
            ++found;
        } else {
            EXPECT_NEAR(error, 0.0, 1e-6);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST(RegularApproxGridTest, SamplesWithoutMdAreNeverEvaluated)
{
    GridFixture f(3, 3, 1.0, 1.0, P2D(0, 0), bilinear);
    for (int i = 0; i < f.samples->getCount(); ++i)
        f.samples->setMd(i, 0);
    StartMesh start(f);
    P2D point(7, 7);
    GrVertex vertex(GRV_COLOR, 2);
    int u1, u2, u3;
    EXPECT_EQ(f.grid->getMax(start.mesh.getElement(0), point, vertex, u1, u2, u3), 0.0);
    EXPECT_EQ(point, P2D(7, 7));
    EXPECT_EQ(vertex.getMode(), GRV_COLOR);
}

TEST(RegularApproxGridTest, OnlySamplesInsideTheTriangleOrOnItsEdgesCount)
{
    // Spikes at samples (1, 1) and (2, 1) of a unit grid; triangles near them.
    GridFixture f(
        4, 3, 1.0, 1.0, P2D(0, 0), [](double x, double y) { return y == 1 && (x == 1 || x == 2) ? 1.0 : 0.0; });
    GrVertexArray points(0, 0, 2);
    // A small triangle just beside (1, 1), one with (2, 1) on its edge, and the grid's corners.
    for (const P2D& p : { P2D(0, 0), P2D(3, 0), P2D(3, 2), P2D(0, 2), P2D(1.05, 0.97), P2D(1.3, 0.97), P2D(1.2, 1.2),
             P2D(1.8, 0.6), P2D(2.2, 1.4) })
        points.AddVert(p);
    ConstrDelMesh2D mesh;
    ASSERT_EQ(mesh.insert(points), 1);
    mesh.buildVertexQuadtree(1);
    std::unique_ptr<GrVertexArray> data(f.grid->evaluateVertices(&mesh));
    f.grid->setMesh(&mesh, data.get());
    f.grid->borderSampling = 0;
    auto triangleWith = [&](int a, int b, int c) -> MeshEl* {
        for (int i = 0; i < mesh.getNumElements(); ++i) {
            MeshEl* t = mesh.getElement(i);
            if (!t->deleted && t->findVertex(a) >= 0 && t->findVertex(b) >= 0 && t->findVertex(c) >= 0)
                return t;
        }
        return nullptr;
    };
    P2D point(7, 7);
    GrVertex vertex(GRV_COLOR, 2);
    int u1, u2, u3;
    // Its corners are nearest to sample (1, 1), which lies outside it: nothing is found and the
    // outputs stay as they were.
    MeshEl* beside = triangleWith(4, 5, 6);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(f.grid->getMax(beside, point, vertex, u1, u2, u3), 0.0);
    EXPECT_EQ(point, P2D(7, 7));
    EXPECT_EQ(vertex.getMode(), GRV_COLOR);
    // (2, 1) lies on the edge from (1.8, 0.6) to (2.2, 1.4).
    MeshEl* touching = nullptr;
    for (int i = 0; i < mesh.getNumElements() && !touching; ++i) {
        MeshEl* t = mesh.getElement(i);
        if (!t->deleted && t->findVertex(7) >= 0 && t->findVertex(8) >= 0)
            touching = t;
    }
    ASSERT_NE(touching, nullptr);
    EXPECT_GT(f.grid->getMax(touching, point, vertex, u1, u2, u3), 0.3);
    EXPECT_EQ(point, P2D(2, 1));
}

TEST(RegularApproxGridTest, TiesPreferFewerConflictsAndTheAlternativeMaximum)
{
    // Two samples inside one triangle of a 3 x 3 start mesh whose insertion would replace
    // different numbers of triangles: found by code on the mesh both fixtures share.
    const int n = 17;
    const double d = 1.0 / (n - 1);
    GridFixture probe(n, n, d, d, P2D(0, 0), bilinear);
    StartMesh probeMesh(probe, 3, 3);
    MeshEl* t = probeMesh.mesh.getElement(0);
    const GrVertexArray* v = probeMesh.mesh.getVertexArray();
    const Tr2D flat(v->getPoint2(t->getVertex(0)), v->getPoint2(t->getVertex(1)), v->getPoint2(t->getVertex(2)));
    P2D fewer, more;
    int fewest = 1000, most = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const P2D p(c * d, r * d);
            if (flat.locate(p) != 1)
                continue;
            const int count = probeMesh.mesh.countCavityTriangles(p, t);
            if (count < fewest) {
                fewest = count;
                fewer = p;
            }
            if (count > most) {
                most = count;
                more = p;
            }
        }
    }
    ASSERT_LT(fewest, most) << "the fixture needs different conflict counts";
    auto spikes = [&](double atMore, double atFewer) {
        return [=](double x, double y) { return P2D(x, y) == more ? atMore : (P2D(x, y) == fewer ? atFewer : 0.0); };
    };
    P2D point;
    GrVertex vertex;
    int u1, u2, u3;

    // Equal errors: fewer conflicts win, whichever is visited first.
    GridFixture equal(n, n, d, d, P2D(0, 0), spikes(1.0, 1.0));
    StartMesh equalMesh(equal, 3, 3);
    equal.grid->borderSampling = 0;
    EXPECT_NEAR(equal.grid->getMax(equalMesh.mesh.getElement(0), point, vertex, u1, u2, u3), 1.0, 1e-6);
    EXPECT_EQ(point, fewer);

    // tieRatio 0.5: an error within 50 % of the largest wins by fewer conflicts; off, the largest.
    GridFixture unequal(n, n, d, d, P2D(0, 0), spikes(1.0, 0.7));
    StartMesh unequalMesh(unequal, 3, 3);
    MeshEl* u = unequalMesh.mesh.getElement(0);
    unequal.grid->borderSampling = 0;
    unequal.grid->tieRatio = 0.5;
    EXPECT_NEAR(unequal.grid->getMax(u, point, vertex, u1, u2, u3), 0.7, 1e-6);
    EXPECT_EQ(point, fewer);
    unequal.grid->tieRatio = -1.0;
    EXPECT_NEAR(unequal.grid->getMax(u, point, vertex, u1, u2, u3), 1.0, 1e-6);
    EXPECT_EQ(point, more);
}

TEST(RegularApproxGridTest, EdgeCrossingsFindErrorsBetweenSamples)
{
    // A spike at sample (2, 2) and an inner triangle just below it that holds no sample: the
    // crossings of its edges with the cell sides and diagonals see the spike's slope.
    GridFixture f(5, 5, 1.0, 1.0, P2D(0, 0), [](double x, double y) { return x == 2 && y == 2 ? 1.0 : 0.0; });
    GrVertexArray points(0, 0, 2);
    for (const P2D& p : { P2D(0, 0), P2D(4, 0), P2D(4, 4), P2D(0, 4), P2D(1.6, 1.7), P2D(2.4, 1.7), P2D(2.0, 1.9) })
        points.AddVert(p);
    ConstrDelMesh2D mesh;
    ASSERT_EQ(mesh.insert(points), 1);
    mesh.buildVertexQuadtree(1);
    std::unique_ptr<GrVertexArray> data(f.grid->evaluateVertices(&mesh));
    f.grid->setMesh(&mesh, data.get());
    MeshEl* inner = nullptr;
    for (int i = 0; i < mesh.getNumElements() && !inner; ++i) {
        MeshEl* t = mesh.getElement(i);
        if (!t->deleted && t->getVertex(0) >= 4 && t->getVertex(1) >= 4 && t->getVertex(2) >= 4)
            inner = t;
    }
    ASSERT_NE(inner, nullptr);
    P2D point;
    GrVertex vertex;
    int u1, u2, u3;
    const double error = f.grid->getMax(inner, point, vertex, u1, u2, u3);
    EXPECT_GT(error, 0.1);
    const Tr2D flat(P2D(1.6, 1.7), P2D(2.4, 1.7), P2D(2.0, 1.9));
    EXPECT_EQ(flat.locate(point), 2) << "on an edge: " << point.x << " " << point.y;

    f.grid->borderSampling = 0;
    EXPECT_EQ(f.grid->getMax(inner, point, vertex, u1, u2, u3), 0.0);
}

} // namespace regular_approx_grid_test
