#include "ApproximationTestSupport.h"

#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/MeshList.h"
#include "geometry/triangulation/GeometryDebugFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace approx_struct_test {

using namespace approxtest;
using surfacetest::captureReports;

namespace {

double bump(double x, double y)
{
    return std::exp(-8 * ((x - 0.6) * (x - 0.6) + (y - 0.4) * (y - 0.4))) + 0.3 * std::sin(3 * x) * y;
}

// The bump over [0, 1] x [0, 1] in 41 x 41 samples.
std::unique_ptr<GridFixture> bumpGrid()
{
    return std::make_unique<GridFixture>(41, 41, 0.025, 0.025, P2D(0, 0), bump);
}

// The height of the samples' surface that splits each cell along its rising diagonal.
double splitSurfaceAt(const GridFixture& f, const P2D& p)
{
    const double u = (p.x - f.origin.x) / f.dx, v = (p.y - f.origin.y) / f.dy;
    const int c = std::min(static_cast<int>(u), f.columns - 2), r = std::min(static_cast<int>(v), f.rows - 2);
    const double s = u - c, t = v - r;
    auto z = [&](int i, int j) { return f.samples->getPoint(i + j * f.columns).z; };
    if (t <= s)
        return z(c, r) + s * (z(c + 1, r) - z(c, r)) + t * (z(c + 1, r + 1) - z(c + 1, r));
    return z(c, r) + t * (z(c, r + 1) - z(c, r)) + s * (z(c + 1, r + 1) - z(c, r + 1));
}

// The unit square's border loop with perSide points per side, md 1 everywhere, triangulated over
// its corners only (the other points are thinned out: alpha 0 against -100 at the corners).
ConstrDelMesh2D* thinnedSquare(int perSide)
{
    PolygonalDomain2D loop;
    const int n = 4 * perSide;
    loop.addLoop(n);
    const P2D corners[5] = { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1), P2D(0, 0) };
    for (int k = 0; k < n; ++k) {
        const int side = k / perSide;
        const double s = static_cast<double>(k % perSide) / perSide;
        loop.setLoopPoint(0, k,
            P2D(corners[side].x + s * (corners[side + 1].x - corners[side].x),
                corners[side].y + s * (corners[side + 1].y - corners[side].y)));
    }
    GrVertexArray* v = loop.getVertexArray();
    v->changeMode(GRV_ALPHA | GRV_MD);
    for (int k = 0; k < n; ++k) {
        v->setMd(k, 1);
        v->setAlpha(k, k % perSide == 0 ? -100.0 : 0.0);
    }
    return loop.triangulateReduced();
}

std::set<int> usedVertices(ConstrDelMesh2D& mesh)
{
    std::set<int> used;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* t = mesh.getElement(i);
        if (t && !t->deleted) {
            for (int k = 0; k < 3; ++k)
                used.insert(t->getVertex(k));
        }
    }
    return used;
}

} // namespace

TEST(ApproxStructTest, GreedyRunMeetsTheErrorBound)
{
    struct Case {
        int mode;
        double tolerance;
    };
    const Case cases[] = { { 0, 0.02 }, { 0, 0.005 }, { 1, 0.01 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " tolerance " << c.tolerance);
        auto f = bumpGrid();
        int result = 0;
        const std::string text = captureReports([&] { result = f->grid->approximate(c.tolerance, c.mode, nullptr); });
        ASSERT_EQ(result, 1);
        ConstrDelMesh2D* mesh = f->grid->getMesh();
        ASSERT_NE(mesh, nullptr);
        const GrVertexArray* data = f->grid->getResultVertices();
        ASSERT_EQ(data->getCount(), mesh->getNumVertices());
        EXPECT_GT(mesh->getNumVertices(), 10);
        EXPECT_LT(mesh->getNumVertices(), 41 * 41 / 2);
        EXPECT_LE(largestSampleError(*mesh, *data, *f->samples, c.mode), c.tolerance + 1e-6);
        EXPECT_NE(text.find(" Anzahl Punkte :" + std::to_string(mesh->getNumVertices()) + " \n"), std::string::npos)
            << text;
        // The data at each vertex lies on the piecewise linear surface of the samples.
        for (int i = 0; i < mesh->getNumVertices(); ++i) {
            const P2D p = mesh->getVertexArray()->getPoint2(i);
            EXPECT_NEAR(data->getPoint(i).z, splitSurfaceAt(*f, p), 1e-5) << p.x << " " << p.y;
        }
        mesh->shrink();
    }
}

TEST(ApproxStructTest, SmallerToleranceNeedsMoreVertices)
{
    std::vector<int> counts;
    for (double tolerance : { 0.04, 0.01, 0.0025 }) {
        auto f = bumpGrid();
        captureReports([&] { ASSERT_EQ(f->grid->approximate(tolerance, 0, nullptr), 1); });
        counts.push_back(f->grid->getMesh()->getNumVertices());
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
}

TEST(ApproxStructTest, ToleranceAtTheLargestErrorLeavesTheStartMesh)
{
    auto f = bumpGrid();
    std::string text = captureReports([&] { ASSERT_EQ(f->grid->approximate(1e9, 0, nullptr), 1); });
    EXPECT_EQ(text, " Anzahl Punkte :4 \n");
    ConstrDelMesh2D* mesh = f->grid->getMesh();
    EXPECT_EQ(mesh->getNumVertices(), 4);
    EXPECT_EQ(mesh->getNumElements(), 2);
    EXPECT_EQ(f->grid->getResultVertices()->getCount(), 4);
    double largest = 0.0;
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        P2D point;
        GrVertex vertex;
        int a, b, c;
        largest = std::fmax(largest, f->grid->getMax(mesh->getElement(i), point, vertex, a, b, c));
    }
    ASSERT_GT(largest, 0.1);

    // An error equal to the tolerance is not refined: the test is strictly greater.
    text = captureReports([&] { ASSERT_EQ(f->grid->approximate(largest, 0, nullptr), 1); });
    EXPECT_EQ(f->grid->getMesh()->getNumVertices(), 4);
    text = captureReports([&] { ASSERT_EQ(f->grid->approximate(largest * 0.999, 0, nullptr), 1); });
    EXPECT_GT(f->grid->getMesh()->getNumVertices(), 4);

    // Error mode 2 compares data records, which this structure does not: nothing is refined.
    text = captureReports([&] { ASSERT_EQ(f->grid->approximate(0.0, 2, nullptr), 1); });
    EXPECT_EQ(f->grid->getMesh()->getNumVertices(), 4);
}

TEST(ApproxStructTest, UnknownModeChangesNothing)
{
    auto f = bumpGrid();
    f->grid->errorMode = 1;
    for (int mode : { -1, 3, 99 })
        EXPECT_EQ(f->grid->approximate(0.01, mode, nullptr), 0);
    EXPECT_EQ(f->grid->errorMode, 1);
    EXPECT_EQ(f->grid->getMesh(), nullptr);
    EXPECT_EQ(f->grid->getResultVertices(), nullptr);
}

TEST(ApproxStructTest, StartGridAndRerun)
{
    auto f = bumpGrid();
    f->grid->initialRows = 4;
    f->grid->initialColumns = 5;
    captureReports([&] { ASSERT_EQ(f->grid->approximate(1e9, 0, nullptr), 1); });
    EXPECT_EQ(f->grid->getMesh()->getNumVertices(), 20);
    // A second run replaces the mesh it made and the data.
    captureReports([&] { ASSERT_EQ(f->grid->approximate(0.02, 0, nullptr), 1); });
    EXPECT_GT(f->grid->getMesh()->getNumVertices(), 20);
    EXPECT_EQ(f->grid->getResultVertices()->getCount(), f->grid->getMesh()->getNumVertices());
}

TEST(ApproxStructTest, GivenVerticesAndTheirFormat)
{
    auto f = bumpGrid();
    // Given records replace the grid's data for the first mesh vertices.
    GrVertex given(GRV_MD, 3);
    given.setPoint(P3D(0, 0, 5));
    std::vector<double> positions = { 1.0, 9.0, 9.0 };
    f->grid->addGivenVertex(P2D(0, 0), given, &positions);
    EXPECT_EQ(positions, (std::vector<double> { 2.0, 0.0, 9.0 }));
    captureReports([&] { ASSERT_EQ(f->grid->approximate(1e9, 0, nullptr), 1); });
    EXPECT_EQ(f->grid->getResultVertices()->getPoint(0).z, 5.0);

    // A record of another layout ends the run.
    auto g = bumpGrid();
    g->grid->addGivenVertex(P2D(0, 0), GrVertex(GRV_COLOR, 2), nullptr);
    int result = -1;
    const std::string text = captureReports([&] { result = g->grid->approximate(0.01, 0, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text, "Vertex-Fehler: G.mode vertexmode G.dim vertexdim 2 256 2 3\n");
}

TEST(ApproxStructTest, BorderVerticesAreInsertedBySplittingTheirEdges)
{
    const int perSide = 5;
    const int n = 4 * perSide;
    std::unique_ptr<ConstrDelMesh2D> start(thinnedSquare(perSide));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(usedVertices(*start).size(), 4u);

    auto f = bumpGrid();
    captureReports([&] { ASSERT_EQ(f->grid->approximate(1e9, 0, start.get()), 1); });
    // Every border vertex is part of the triangulation now; each insertion appended one more
    // vertex and data record.
    const std::set<int> used = usedVertices(*start);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(used.count(k), 1u) << k;
    EXPECT_EQ(start->getNumVertices(), n + (n - 4));
    EXPECT_EQ(f->grid->getResultVertices()->getCount(), start->getNumVertices());
    EXPECT_EQ(f->grid->getMesh(), start.get());

    // Inserting one again is refused; so is a vertex without md.
    PtrArray created;
    int again = 0;
    const std::string text = captureReports([&] { again = f->grid->insertEdgeVertex(1, start.get(), &created); });
    EXPECT_EQ(again, -1);
    EXPECT_NE(text.find("Point already inserted!"), std::string::npos) << text;
    EXPECT_EQ(f->grid->insertEdgeVertex(n, start.get(), &created), -1);
}

TEST(ApproxStructTest, BorderVerticesComeBeforeTheRefinement)
{
    // A border vertex at every border sample: once they are in, no point piles up along the
    // border chords, no sliver appears and every sample meets the bound.
    const int perSide = 40;
    std::unique_ptr<ConstrDelMesh2D> start(thinnedSquare(perSide));
    ASSERT_NE(start, nullptr);
    auto f = bumpGrid();
    captureReports([&] { ASSERT_EQ(f->grid->approximate(0.01, 0, start.get()), 1); });
    const std::set<int> used = usedVertices(*start);
    for (int k = 0; k < 4 * perSide; ++k)
        EXPECT_EQ(used.count(k), 1u) << k;
    EXPECT_GT(smallestArea(*start), 1e-6);
    EXPECT_LE(largestSampleError(*start, *f->grid->getResultVertices(), *f->samples, 0), 0.01 + 1e-6);
}

TEST(ApproxStructTest, FirstBorderVertexWithoutPredecessorStaysOut)
{
    // Vertex 0 lies between two corners and is thinned out: no inserted vertex of its loop comes
    // before it, so it is never inserted (the search does not wrap around).
    PolygonalDomain2D loop;
    const P2D points[] = { P2D(0.5, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1), P2D(0, 0) };
    loop.addLoop(5);
    for (int k = 0; k < 5; ++k)
        loop.setLoopPoint(0, k, points[k]);
    GrVertexArray* v = loop.getVertexArray();
    v->changeMode(GRV_ALPHA | GRV_MD);
    for (int k = 0; k < 5; ++k) {
        v->setMd(k, 1);
        v->setAlpha(k, k == 0 ? 0.0 : -100.0);
    }
    std::unique_ptr<ConstrDelMesh2D> start(loop.triangulateReduced());
    ASSERT_NE(start, nullptr);
    auto f = bumpGrid();
    captureReports([&] { ASSERT_EQ(f->grid->approximate(1e9, 0, start.get()), 1); });
    EXPECT_EQ(usedVertices(*start).count(0), 0u);
    PtrArray created;
    EXPECT_EQ(f->grid->insertEdgeVertex(0, start.get(), &created), -1);
}

TEST(ApproxStructTest, DebugFilesOnlyIntoTheNamedFolder)
{
    const std::string folder = domaintest::tempFolder("search-debug");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);

    // Asked for by the structure but no folder named: nothing is written, not even here.
    unsetenv(geometryDebugDirVariable);
    auto quiet = std::make_unique<GridFixture>(9, 9, 0.125, 0.125, P2D(0, 0), bump);
    quiet->grid->debug = 1;
    captureReports([&] { ASSERT_EQ(quiet->grid->approximate(0.05, 0, nullptr), 1); });
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    const std::string out = folder + "/out";
    ASSERT_TRUE(std::filesystem::create_directories(out));
    setenv(geometryDebugDirVariable, out.c_str(), 1);
    auto loud = std::make_unique<GridFixture>(9, 9, 0.125, 0.125, P2D(0, 0), bump);
    loud->grid->debug = 1;
    captureReports([&] { ASSERT_EQ(loud->grid->approximate(0.05, 0, nullptr), 1); });
    unsetenv(geometryDebugDirVariable);
    ASSERT_EQ(chdir(previous), 0);

    // One file per examined triangle, numbered from 0000 without gaps; each holds the examined
    // points (the candidate last) and the triangle.
    int files = 0;
    while (files < 10000) {
        char name[64];
        std::snprintf(name, sizeof name, "/searchDebug_%04d", files);
        if (access((out + name).c_str(), F_OK) != 0)
            break;
        ++files;
    }
    EXPECT_GE(files, 3);
    Mesh2D points, triangle;
    FILE* file = std::fopen((out + "/searchDebug_0000").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(points.read(file), MESH_READ_OK);
    EXPECT_EQ(triangle.read(file), MESH_READ_OK);
    std::fclose(file);
    EXPECT_GE(points.getNumVertices(), 1);
    EXPECT_EQ(points.getVertexMode(), GRV_ALPHA);
    EXPECT_EQ(triangle.getNumVertices(), 3);
    EXPECT_EQ(triangle.getNumElements(), 1);
}

TEST(ApproxStructTest, BaseStructureLeavesTheDataToSubclasses)
{
    ApproxStruct base;
    P2D point;
    GrVertex vertex;
    int a, b, c;
    testing::internal::CaptureStderr();
    EXPECT_EQ(base.getMax(nullptr, point, vertex, a, b, c), 0.0);
    double error = 0;
    int flag = 0;
    EXPECT_EQ(base.getMaxFlip(nullptr, 0, point, vertex, error, flag), P2D(0, 0));
    // Without a mesh the run has nothing to refine.
    EXPECT_EQ(base.approximate(0.1, 0, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "ApproxStruct::getMax - virtual function\n"
        "ApproxStruct::getMaxFlip -- virtual , non implemented\n"
        "ApproxStruct::initializeAdapMesh -- NULL - Pointer\n");
    EXPECT_EQ(base.getVertexAt(P2D(1, 1)).getMode(), 0);
    EXPECT_EQ(base.getVertexError(GrVertex(), GrVertex()), 0.0);
    std::unique_ptr<PtrArray> triangles(base.getTriangles());
    EXPECT_EQ(triangles->getCount(), 0);

    // The position vector of recordPoint: element 0 is the next position.
    std::vector<double> values = { 2.0, 7.0, 7.0, 7.0 };
    base.recordPoint(P2D(), &values);
    EXPECT_EQ(values, (std::vector<double> { 3.0, 7.0, 0.0, 7.0 }));
    values = { 9.0, 1.0 };
    base.recordPoint(P2D(), &values);
    EXPECT_EQ(values, (std::vector<double> { 10.0, 1.0 }));
}

TEST(ApproxStructTest, QualityTestsAttractorsAndHeapRebuilds)
{
    // A circumradius limit no new triangle meets: only the start triangles are split.
    auto limited = bumpGrid();
    limited->grid->qualityTests = 2;
    limited->grid->maxCircumradius = 0.0;
    captureReports([&] { ASSERT_EQ(limited->grid->approximate(0.001, 0, nullptr), 1); });
    EXPECT_LE(limited->grid->getMesh()->getNumVertices(), 6);

    // An attractor at the bump's top: the tolerance falls from 0.05 to 0.002 near it.
    auto attracted = bumpGrid();
    attracted->grid->attractors = new GrVertexArray(0, 0, 2);
    attracted->grid->attractors->AddVert(P2D(0.6, 0.4));
    attracted->grid->attractorNear = 0.1;
    attracted->grid->attractorFar = 0.2;
    attracted->grid->nearTolerance = 0.002;
    auto plain = bumpGrid();
    captureReports([&] {
        ASSERT_EQ(attracted->grid->approximate(0.05, 0, nullptr), 1);
        ASSERT_EQ(plain->grid->approximate(0.05, 0, nullptr), 1);
    });
    auto near = [](ConstrDelMesh2D* mesh) {
        int n = 0;
        for (int i = 0; i < mesh->getNumVertices(); ++i)
            n += distance(mesh->getVertexArray()->getPoint2(i), P2D(0.6, 0.4)) < 0.1 ? 1 : 0;
        return n;
    };
    EXPECT_GT(near(attracted->grid->getMesh()), 3 * near(plain->grid->getMesh()));

    // The heap is rebuilt every few entries, with a count line each time.
    auto rebuilt = bumpGrid();
    rebuilt->grid->heapRebuildInterval = 5;
    std::string text;
    text = captureReports([&] { ASSERT_EQ(rebuilt->grid->approximate(0.01, 0, nullptr), 1); });
    EXPECT_EQ(text.find(" zaehler : 5  Heapsize : "), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find(" zaehler : 10  Heapsize : "), std::string::npos);
    EXPECT_LE(largestSampleError(*rebuilt->grid->getMesh(), *rebuilt->grid->getResultVertices(), *rebuilt->samples, 0),
        0.01 + 1e-6);
}

TEST(ApproxStructTest, TriangulatedDomainWithExtraEdges)
{
    // A subclass that forces the square's diagonal into the triangulation.
    class Diagonal : public ApproxStruct {
    public:
        void getExtraEdges(PtrArray* segments) override
        {
            P2D* segment = new P2D[2] { P2D(0, 0), P2D(2, 2) };
            segments->append(segment);
        }
    } structure;
    std::unique_ptr<PolygonalDomain2D> square(domaintest::makeDomain({ domaintest::rectangle(0, 0, 2, 2) }));
    std::unique_ptr<ConstrDelMesh2D> mesh(structure.triangulateDomain(square.get()));
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->getVertexQuadtree(), nullptr);
    bool constrainedDiagonal = false;
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        MeshEl* t = mesh->getElement(i);
        for (int k = 0; k < 3 && !t->deleted; ++k) {
            const P2D a = mesh->getVertexArray()->getPoint2(t->getVertex(k));
            const P2D b = mesh->getVertexArray()->getPoint2(t->getVertex((k + 1) % 3));
            NeighbourInfo info;
            t->getNeighbourInfo(info, k);
            if (info.constrained && ((a == P2D(0, 0) && b == P2D(2, 2)) || (a == P2D(2, 2) && b == P2D(0, 0))))
                constrainedDiagonal = true;
        }
    }
    EXPECT_TRUE(constrainedDiagonal);
    // The border is left as it is: refineBorderEdge proposes no split points here.
    std::unique_ptr<PtrArray> none(structure.refineBorder(mesh.get()));
    EXPECT_EQ(none->getCount(), 0);
    EXPECT_EQ(mesh->getNumVertices(), 4);
}

} // namespace approx_struct_test
