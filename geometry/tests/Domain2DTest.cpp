/*
 * Tests planar domains bounded by closed loops of curves, from reading them to point tests,
 * polygons and triangle nets. DomainFile builds the text of a mesh file, writeFile puts it on disk
 * and readDomain loads it, so a case can change one part of the text and look at the status and
 * the reports. The sparse vector tests go another way: pointDomain builds elements in memory and
 * borderLoops runs the edge matching over them. Nets are checked through the number
 * expectValidMesh returns, which is compared with the area of the domain and so shows whether a
 * hole was cut out or filled.
 */
#include "DomainTestSupport.h"
#include "TriangleMeshChecks.h"

#include "geometry/containers/PtrQueue.h"
#include "geometry/curves/ParamLine2D.h"
#include "geometry/domains/Domain2D.h"
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/domains/SparseVector.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace domain2_d_test {

using domaintest::captureReports;
using meshchecks::expectValidMesh;

namespace {

// The text of a domain mesh file: the curve block (first and last word as given), then the
// topology of the loops, each with its border polygon.
struct DomainFile {
    // The two words are separate fields so that a case can spoil one of them and leave the rest of
    // the file intact.
    std::string curvesWord = "CURVES";
    std::string endWord = "ENDCURVES";
    // Start and end point of each line. A line's position in this list is the number by which the
    // loops refer to it.
    std::vector<std::pair<P2D, P2D>> lines;
    // For each loop, the numbers of its lines in the order of travel: the end of one line is the
    // start of the next, and the last one closes the loop.
    std::vector<std::vector<int>> loops;

    std::string text() const
    {
        std::string t = "# Mesh file format\n\nMESH 2D ascii\n  MESHTYPE Domain2D\n";
        t += curvesWord + " " + std::to_string(lines.size()) + "\n";
        for (const auto& l : lines) {
            char buffer[200];
            // 17 significant digits bring every double back unchanged, so the tests can compare
            // points exactly. snprintf follows the numeric locale of the process, so this has to
            // run while the decimal sign is a point.
            std::snprintf(buffer, sizeof buffer, "ParamLine2D\n(%.17g,%.17g) (%.17g,%.17g)\nDomain1D 0 1\n", l.first.x,
                l.first.y, l.second.x, l.second.y);
            t += buffer;
        }
        t += endWord + "\n";
        // The same count heads all four topology blocks, because each loop has exactly one border
        // polygon.
        const std::string n = std::to_string(loops.size());
        // Writes one block with a row per loop. It appends to t through the reference capture, so
        // the order of the calls below is the order of the blocks in the file.
        auto list = [&](const char* open, const char* close, auto entry) {
            t += std::string("  ") + open + " " + n + "\n";
            for (size_t l = 0; l < loops.size(); ++l) {
                t += "   ";
                for (size_t k = 0; k < loops[l].size(); ++k)
                    t += " " + entry(l, k) + " ";
                t += "\n";
            }
            t += std::string("  ") + close + "\n";
        };
        list("MESHELEMENTS", "ENDMESHELEMENTS", [&](size_t l, size_t k) { return std::to_string(loops[l][k]); });
        list("BORDERELEMENTS", "ENDBORDER",
            [&](size_t l, size_t k) { return std::to_string(loops[l][loops[l].size() - 1 - k]); });
        // Loop edge j runs along border edge n - 2 - j, and the other way round.
        list("NEIGHBOURINFOS", "ENDNEIGHBOURINFOS", [&](size_t l, size_t k) {
            // The size is made signed before subtracting. With m = 4 the edges 0, 1, 2, 3 meet
            // border edges 2, 1, 0, 3; for k = 3 the difference is -1, its remainder stays -1 in
            // C++, and adding m before the second remainder turns it into 3. A loop of one curve
            // gives 0. Border polygons are written as negative numbers: loop 0 has -1, loop 1 has
            // -2.
            const int m = static_cast<int>(loops[l].size());
            return std::to_string(-1 - static_cast<int>(l)) + " "
                + std::to_string(((m - 2 - static_cast<int>(k)) % m + m) % m);
        });
        list("BORDERNEIGHBOURINFOS", "ENDBORDER", [&](size_t l, size_t k) {
            // The same pairing seen from the border, since k -> m - 2 - k is its own inverse. Here
            // the loop's number is written as it is, without the negative coding.
            const int m = static_cast<int>(loops[l].size());
            return std::to_string(l) + " " + std::to_string(((m - 2 - static_cast<int>(k)) % m + m) % m);
        });
        return t + "ENDMESH\n";
    }
};

// A 4 x 4 square with a 2 x 2 square hole, as lines.
DomainFile squareWithHole()
{
    DomainFile f;
    // The outer loop runs counter-clockwise and the hole clockwise, so the domain lies to the left
    // of both.
    const std::vector<P2D> outer = { P2D(0, 0), P2D(4, 0), P2D(4, 4), P2D(0, 4) };
    const std::vector<P2D> hole = { P2D(1, 1), P2D(1, 3), P2D(3, 3), P2D(3, 1) };
    for (const auto* loop : { &outer, &hole }) {
        std::vector<int> indices;
        for (size_t k = 0; k < loop->size(); ++k) {
            // Taken before the line is appended, so it is that line's own number: the outer loop
            // gets 0 to 3 and the hole 4 to 7.
            indices.push_back(static_cast<int>(f.lines.size()));
            f.lines.push_back({ (*loop)[k], (*loop)[(k + 1) % loop->size()] });
        }
        f.loops.push_back(indices);
    }
    return f;
}

std::string writeFile(const std::string& name, const std::string& text)
{
    // tempFolder makes a new folder on each call, so using the same file name again doesn't
    // overwrite an earlier file.
    const std::string path = domaintest::tempFolder("domain") + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
    return path;
}

// Without a status pointer the read itself must succeed. With one, the caller judges the status,
// and the domain comes back even after a failed read.
std::unique_ptr<Domain2D> readDomain(const DomainFile& f, int* status = nullptr)
{
    auto domain = std::make_unique<Domain2D>();
    const int result = domain->read(writeFile("domain.mesh", f.text()).c_str());
    if (status)
        *status = result;
    else
        EXPECT_EQ(result, MESH_READ_OK);
    return domain;
}

TEST(Domain2DTest, ReadFromAMeshFile)
{
    auto domain = readDomain(squareWithHole());
    // A domain's vertices are its curves and its elements are its loops, so this counts 8 lines
    // and 2 loops.
    EXPECT_EQ(domain->getNumVertices(), 8);
    EXPECT_EQ(domain->getNumElements(), 2);
    EXPECT_EQ(domain->getLoopCurve(1, 2)->getStartPoint(), P2D(3, 3));
    // A loop number or a position past the end gives null; both are one beyond the last valid
    // value here.
    EXPECT_EQ(domain->getLoopCurve(2, 0), nullptr);
    EXPECT_EQ(domain->getLoopCurve(0, 4), nullptr);
    const BBox2D box = domain->getBoundingBox2D();
    EXPECT_EQ(box.min, P2D(0, 0));
    EXPECT_EQ(box.max, P2D(4, 4));

    // The last two points lie on the outer border and on the rim of the hole: the border counts as
    // inside in both places.
    const std::pair<P2D, int> points[] = { { P2D(0.5, 0.5), 1 }, { P2D(2, 2), 0 }, { P2D(5, 1), 0 }, { P2D(3.5, 2), 1 },
        { P2D(0, 2), 1 }, { P2D(1, 2), 1 } };
    for (const auto& p : points)
        EXPECT_EQ(domain->isInside(p.first), p.second) << p.first.x << ", " << p.first.y;

    // The polygon has the loops in order, with a point per line.
    PolygonalDomain2D* polygon = domain->getPolygon();
    ASSERT_NE(polygon, nullptr);
    // Without a step the domain hands out the same polygon again and keeps owning it, so the test
    // doesn't free it. The versions called with a step give the caller an object to delete.
    EXPECT_EQ(polygon, domain->getPolygon());
    ASSERT_EQ(polygon->getNumLoops(), 2);
    EXPECT_EQ(polygon->getElement(1)->getNumVertices(), 4);
    EXPECT_EQ(polygon->getLoopPoint(1, 1), P2D(1, 3));
    EXPECT_EQ(polygon->checkLoops(), 1);

    std::unique_ptr<ConstrDelMesh2D> net(domain->getNet(0.1));
    ASSERT_NE(net, nullptr);
    // The 4 x 4 square less the 2 x 2 hole leaves 16 - 4 = 12. Straight lines add no points at
    // this step, so the 8 corners are the only vertices.
    EXPECT_NEAR(expectValidMesh(*net), 12.0, 1e-9);
    EXPECT_EQ(net->getNumVertices(), 8);
}

TEST(Domain2DTest, ReadsUnderAnyNumericLocale)
{
    DomainFile f = squareWithHole();
    // Only the corner (4, 4) moves, to (4, 4.5), which both lines meeting there must follow to
    // keep the loop closed. It supplies a fraction that a reader expecting a comma would cut off
    // at the point.
    f.lines[0] = { P2D(0, 0), P2D(4, 0) };
    f.lines[1] = { P2D(4, 0), P2D(4, 4.5) };
    f.lines[2] = { P2D(4, 4.5), P2D(0, 4) };
    // The file is written first; only the reading runs under a locale with a decimal comma.
    const std::string path = writeFile("locale.mesh", f.text());
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the pointer refers
    // to.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    auto domain = std::make_unique<Domain2D>();
    const int status = domain->read(path.c_str());
    // Restored before the assertion, since a failing ASSERT leaves the test and would carry the
    // locale into the tests that follow. A setlocale call that fails changes nothing, so the skip
    // above has nothing to restore.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(status, MESH_READ_OK);
    EXPECT_EQ(domain->getCurve(1)->getEndPoint(), P2D(4, 4.5));
}

TEST(Domain2DTest, CurveBlockErrors)
{
    struct Case {
        const char* name;
        std::string curvesWord;
        std::string endWord;
        int status;
        const char* message;
    };
    // The first word may be in lower case, and VERTICES does as well as CURVES, but the end word
    // must keep its capitals. A null message means that only the status is checked.
    const Case cases[] = {
        { "lower-case first word", "curves", "ENDCURVES", MESH_READ_OK, nullptr },
        { "vertices", "VERTICES", "ENDVERTICES", MESH_READ_OK, nullptr },
        { "lower-case end word", "CURVES", "endcurves", MESH_READ_NO_HEADER, "no end of curve list found" },
        { "other word", "LINES", "ENDCURVES", MESH_READ_STRUCTURE, "Curve list of domain not found" },
    };
    for (const Case& c : cases) {
        DomainFile f = squareWithHole();
        f.curvesWord = c.curvesWord;
        f.endWord = c.endWord;
        int status = -1;
        const std::string reports = captureReports([&] { readDomain(f, &status); });
        EXPECT_EQ(status, c.status) << c.name;
        if (c.message) {
            EXPECT_NE(reports.find(c.message), std::string::npos) << c.name << ": " << reports;
        }
    }

    // A count the file can't hold, a file that ends early, binary mode.
    std::string text = squareWithHole().text();
    // Replaces the 8 characters of the word and its count, leaving the 8 lines themselves in
    // place.
    text.replace(text.find("CURVES 8"), 8, "CURVES 99999999");
    Domain2D huge;
    std::string reports = captureReports([&] { EXPECT_EQ(huge.read(writeFile("huge.mesh", text).c_str()), 256); });
    // The refused count must not leave the domain with curves it never read.
    EXPECT_EQ(huge.getNumVertices(), 0);
    const std::string full = squareWithHole().text();
    // The text stops just before the curve block, so the header is complete and the end of the
    // file comes where the block's first word is due.
    Domain2D cut;
    reports = captureReports(
        [&] { EXPECT_EQ(cut.read(writeFile("cut.mesh", full.substr(0, full.find("CURVES"))).c_str()), 4); });
    EXPECT_NE(reports.find("Read error: end of file"), std::string::npos);
    Domain2D binary;
    // A non-zero second argument asks for binary mode, which is refused with a report.
    reports = captureReports([&] { EXPECT_EQ(binary.readGeometry(stdin, 1), 256); });
    EXPECT_NE(reports.find("Binary mode not implemented"), std::string::npos);

    // Read from an open file, without a file name.
    const std::string path = writeFile("open.mesh", full);
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Domain2D unnamed;
    // Reading from an open stream leaves it open, so the caller still closes it.
    EXPECT_EQ(unnamed.read(file), MESH_READ_OK);
    std::fclose(file);
    EXPECT_EQ(unnamed.getNumVertices(), 8);
}

TEST(Domain2DTest, TriangleClassification)
{
    auto domain = readDomain(squareWithHole());
    struct Case {
        P2D a, b, c;
        int expected;
    };
    // In these rows a triangle that meets the domain gives the number of its corners inside, which
    // may be 0, and one that misses it gives -1. In the second row the side along x = 2 cuts
    // through the material below and above the hole, although its ends lie outside and the third
    // corner lies in the hole.
    const Case cases[] = {
        { P2D(0.5, 0.5), P2D(3.5, 0.5), P2D(2, 2), 2 }, // two corners inside
        { P2D(2, -1), P2D(2, 5), P2D(1.5, 2), 0 }, // crosses the domain, corners outside
        { P2D(5, 5), P2D(6, 5), P2D(5, 6), -1 }, // beside it
        { P2D(1.5, 1.5), P2D(2.5, 1.5), P2D(2, 2.5), -1 }, // in the hole
    };
    for (const Case& c : cases)
        EXPECT_EQ(domain->classifyTriangle(c.a, c.b, c.c), c.expected);
    std::string reports
        = captureReports([&] { EXPECT_EQ(domain->classifyTriangle(P2D(5, 5), P2D(6, 6), P2D(7, 7)), -1); });
    EXPECT_NE(reports.find("Degenerate triangle"), std::string::npos);
}

TEST(Domain2DTest, NormalizeAndNet)
{
    auto domain = readDomain(squareWithHole());
    // An empty mesh is turned down with 0 and doesn't become the cached net.
    EXPECT_EQ(domain->setNet(TriangleMesh2D()), 0);
    EXPECT_EQ(domain->getCachedNet(), nullptr);
    ConstrDelMesh2D grid(P2D(3, 5), P2D(5, 7), 2, 2, 2);
    domain->setNet(grid);
    ASSERT_NE(domain->getCachedNet(), nullptr);
    // Each point becomes (p - origin) / scale, in the cached net as well as in the curves. Net
    // vertex 0 goes from (3, 5) to (1, 2), and the end of curve 0 from (4, 0) to (1.5, -0.5).
    domain->normalizeGeometry(P2D(1, 1), 2.0);
    EXPECT_EQ(domain->getCachedNet()->getVertexArray()->getPoint2(0), P2D(1, 2));
    EXPECT_EQ(domain->getNormOrigin(), P2D(1, 1));
    EXPECT_EQ(domain->getNormScale(), 2.0);
    EXPECT_EQ(domain->getCurve(0)->getEndPoint(), P2D(1.5, -0.5));
}

TEST(Domain2DTest, EmptyDomainsAndSmallCircles)
{
    Domain2D empty;
    // Without loops there is nothing to build, so the results are null rather than empty objects,
    // and callers have to check for that.
    EXPECT_EQ(empty.getPolygon(), nullptr);
    EXPECT_EQ(empty.getPolygon(0.1), nullptr);
    EXPECT_EQ(empty.getNet(0.1), nullptr);
    EXPECT_EQ(empty.isInside(P2D(0, 0)), 0);

    // One circle as the only loop: with a coarse step it gives at most 3 points and no net.
    std::string text
        = "MESH 2D ascii\n  MESHTYPE Domain2D\nCURVES 1\nCircle2D\n(0,0) 1\nDomain1D 0 6.28318530718\nENDCURVES\n"
          "  MESHELEMENTS 1\n    0\n  ENDMESHELEMENTS\n  BORDERELEMENTS 1\n    0\n  ENDBORDER\n"
          "  NEIGHBOURINFOS 1\n    -1 0\n  ENDNEIGHBOURINFOS\n  BORDERNEIGHBOURINFOS 1\n    0 0\n  "
          "ENDBORDER\nENDMESH\n";
    Domain2D circle;
    ASSERT_EQ(circle.read(writeFile("circle.mesh", text).c_str()), MESH_READ_OK);
    EXPECT_EQ(circle.getNet(1.5), nullptr);
    std::unique_ptr<ConstrDelMesh2D> fine(circle.getNet(0.001));
    ASSERT_NE(fine, nullptr);
    // The net's border is a polygon with corners on the circle, so its area only comes close to pi
    // and the tolerance is wider than for straight lines.
    EXPECT_NEAR(expectValidMesh(*fine), M_PI, 0.01);
    EXPECT_EQ(circle.isInside(P2D(0.5, 0.5)), 1);
    // At distance 1.13 from the centre this point is outside the circle but still within its
    // bounding box, so a box test alone would get it wrong.
    EXPECT_EQ(circle.isInside(P2D(0.8, 0.8)), 0);

    // A loop with an entry not set is left out with a report.
    auto unset = readDomain(squareWithHole());
    // Breaks the hole's loop, so the hole disappears and the net covers the full 4 x 4 = 16.
    unset->getElement(1)->setVertex(2, -1);
    std::string reports = captureReports([&] {
        std::unique_ptr<ConstrDelMesh2D> net(unset->getNet(0.1));
        // Inside the lambda a failing ASSERT leaves only the lambda; the checks on the reports
        // below still run.
        ASSERT_NE(net, nullptr);
        EXPECT_NEAR(expectValidMesh(*net), 16.0, 1e-9);
        std::unique_ptr<PolygonalDomain2D> polygon(unset->getPolygon(0.1));
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ(polygon->getNumLoops(), 1);
    });
    EXPECT_NE(reports.find("Domain loop not correctly set"), std::string::npos) << reports;
    // Differs from the message above in its capital letter as well. The search minds case, so
    // neither message can stand in for the other.
    EXPECT_NE(reports.find("Loop not correctly set"), std::string::npos) << reports;
}

// A Domain2D whose "curves" start at the given points: the sparse vector pairs element edges by
// those start points.
std::unique_ptr<Domain2D> pointDomain(const std::vector<P2D>& points, const std::vector<std::vector<int>>& faces)
{
    auto domain = std::make_unique<Domain2D>();
    // Curve i starts at point i, so the vertex numbers of a face are point numbers. Where the
    // curve ends doesn't matter for the pairing; the unit step only gives it some length.
    for (const P2D& p : points)
        domain->addCurve(new ParamLine2D(p, p + V2D(1, 0)));
    // Only carries the elements to addElements. They are used through the domain after this array
    // is gone.
    PtrArray list;
    for (const auto& face : faces) {
        MeshElN* e = domain->createMeshElN(static_cast<int>(face.size()));
        for (size_t k = 0; k < face.size(); ++k)
            e->setVertex(static_cast<int>(k), face[k]);
        list.append(e);
    }
    domain->addElements(list);
    return domain;
}

// Runs the sparse vector over the domain's elements: the loop sizes handed out (and frees them).
std::vector<int> borderLoops(Domain2D& domain, int expectedResult = 1)
{
    PtrQueue out;
    int result = -1;
    {
        // The inner block ends the vector's life before the queue is emptied, so the infos handed
        // out have to outlive it.
        SparseVector vector(domain, *domain.getElements(), 0);
        result = vector.establishNeighbourInfos(domain, out);
    }
    EXPECT_EQ(result, expectedResult);
    std::vector<int> sizes;
    while (out.getCount() > 0) {
        // A null entry opens a loop and each info after it stands for one border edge: null, three
        // infos, null, three infos gives { 3, 3 }.
        NeighbourInfo* info = static_cast<NeighbourInfo*>(out.takeFirst());
        if (!info) {
            sizes.push_back(0);
            continue;
        }
        EXPECT_FALSE(sizes.empty()) << "loop without a leading null";
        if (!sizes.empty())
            ++sizes.back();
        // The queue hands over its infos, so whoever empties it has to delete them.
        delete info;
    }
    return sizes;
}

TEST(SparseVectorTest, GluesMatchingEdgesAndHandsOutTheBorder)
{
    const std::vector<P2D> square = { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1), P2D(0.5, 0.5) };
    struct Case {
        const char* name;
        std::vector<P2D> points;
        std::vector<std::vector<int>> faces;
        std::vector<int> loops;
        int glued; // interior edges glued
    };
    // Edges pair up when they join the same points in opposite directions. Two triangles have 6
    // edges; the shared diagonal takes 2 of them and leaves a border of 4. Around the centre, 4 of
    // the 12 edges are on the border and the other 8 form 4 pairs.
    const Case cases[] = {
        { "two triangles sharing an edge", square, { { 0, 1, 2 }, { 0, 2, 3 } }, { 4 }, 1 },
        { "four around a centre", square, { { 0, 1, 4 }, { 1, 2, 4 }, { 2, 3, 4 }, { 3, 0, 4 } }, { 4 }, 4 },
        { "two apart", { P2D(0, 0), P2D(1, 0), P2D(0, 1), P2D(5, 0), P2D(6, 0), P2D(5, 1) },
            { { 0, 1, 2 }, { 3, 4, 5 } }, { 3, 3 }, 0 },
        // Vertex 4 lies where vertex 0 does: the edges still meet.
        { "same point, other index", { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1), P2D(0, 0) },
            { { 0, 1, 2 }, { 4, 2, 3 } }, { 4 }, 1 },
        // Two triangles touching at one point: the border passes it twice and comes out as two loops.
        { "bow tie", { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(2, 1), P2D(1, 2), P2D(2, 2) }, { { 0, 1, 2 }, { 2, 3, 5 } },
            { 3, 3 }, 0 },
    };
    for (const Case& c : cases) {
        auto domain = pointDomain(c.points, c.faces);
        const std::string reports = captureReports([&] { EXPECT_EQ(borderLoops(*domain), c.loops) << c.name; });
        EXPECT_EQ(reports, "") << c.name;
        int glued = 0;
        for (int i = 0; i < domain->getNumElements(); ++i) {
            const MeshEl* e = domain->getElement(i);
            for (int k = 0; k < e->getNumVertices(); ++k) {
                const MeshEl* n = e->getNeighbour(k);
                if (n) {
                    // The link has to work both ways: crossing the edge that e names in its
                    // neighbour must lead back to e.
                    EXPECT_EQ(n->getNeighbour(e->getNeighbourEdge(k)), e);
                    ++glued;
                }
            }
        }
        // The loops above meet each glued edge once from either side, hence the factor of 2.
        EXPECT_EQ(glued, 2 * c.glued) << c.name;
    }

    // Seven unit squares of a 3 x 3 grid, without the middle one and the lower right one: the
    // hole and the notch touch at (2, 1), which the border passes twice; it comes out as two loops.
    std::vector<P2D> grid;
    // Points are stored row by row, so point (i, j) has number 4 * j + i, which the corners of the
    // squares below rely on. Those corners run counter-clockwise, so sides shared by two squares
    // are traversed in opposite directions.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            grid.emplace_back(i, j);
    std::vector<std::vector<int>> squares;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (!(i == 1 && j == 1) && !(i == 2 && j == 0))
                squares.push_back({ 4 * j + i, 4 * j + i + 1, 4 * (j + 1) + i + 1, 4 * (j + 1) + i });
    auto pinched = pointDomain(grid, squares);
    // Seven squares have 28 sides. Six shared sides use up 12 of them and leave 16: 4 around the
    // hole and 12 around the outside with its notch.
    std::vector<int> loops = borderLoops(*pinched);
    // Sorted because the order in which the loops come out is not part of what is tested.
    std::sort(loops.begin(), loops.end());
    EXPECT_EQ(loops, (std::vector<int> { 4, 12 }));
}

TEST(SparseVectorTest, ThirdEdgeBetweenTheSamePointsAndBadDimension)
{
    // Triangles 1 and 2 both run the edge from (1, 0) to (0, 0) against triangle 0.
    auto domain = pointDomain(
        { P2D(0, 0), P2D(1, 0), P2D(0.5, 1), P2D(0.5, -1), P2D(0.5, -2) }, { { 0, 1, 2 }, { 1, 0, 3 }, { 1, 0, 4 } });
    // The surplus edge is reported but doesn't make the call fail: borderLoops still expects its
    // default result of 1.
    const std::string reports = captureReports([&] { borderLoops(*domain); });
    EXPECT_NE(reports.find("more than 2 edges fitting together"), std::string::npos) << reports;

    Mesh2D plane;
    PolygonalMesh shapeless;
    PtrArray none;
    // The constructor already reports a mesh type whose dimension it can't handle, even with no
    // elements; the plain 2D mesh below passes silently.
    std::string dimension = captureReports([&] { SparseVector vector(shapeless, none, 0); });
    EXPECT_NE(dimension.find("dimension not implemented"), std::string::npos);
    dimension = captureReports([&] { SparseVector vector(plane, none, 0); });
    EXPECT_EQ(dimension, "");
}

TEST(Domain2DTest, CurveNetBecomesLoops)
{
    // Two unit squares side by side, each face running clockwise over lines of its own; the shared
    // side is a line of each face, the other way round.
    const std::vector<std::pair<P2D, P2D>> lines = {
        { P2D(0, 0), P2D(0, 1) },
        { P2D(0, 1), P2D(1, 1) },
        { P2D(1, 1), P2D(1, 0) },
        { P2D(1, 0), P2D(0, 0) },
        { P2D(1, 0), P2D(1, 1) },
        { P2D(1, 1), P2D(2, 1) },
        { P2D(2, 1), P2D(2, 0) },
        { P2D(2, 0), P2D(1, 0) },
    };
    Domain2D curveNet;
    for (const auto& l : lines)
        curveNet.addCurve(new ParamLine2D(l.first, l.second));
    PtrArray faces;
    for (int f = 0; f < 2; ++f) {
        MeshElN* e = curveNet.createMeshElN(4);
        for (int k = 0; k < 4; ++k)
            e->setVertex(k, 4 * f + k);
        faces.append(e);
    }
    curveNet.addElements(faces);

    Domain2D domain;
    EXPECT_EQ(domain.setCurveNet(curveNet), 1);
    // The two lines of the shared side are gone; one loop of six lines remains.
    EXPECT_EQ(domain.getNumVertices(), 6);
    ASSERT_EQ(domain.getNumElements(), 1);
    ASSERT_EQ(domain.getNumBorderElements(), 1);
    EXPECT_EQ(domain.getElement(0)->getNumVertices(), 6);
    const MeshEl* loop = domain.getElement(0);
    const MeshEl* border = domain.getBorderElement(0);
    for (int k = 0; k < 6; ++k) {
        // With one loop and one border polygon, all six edges must lead to that border and back
        // again.
        EXPECT_EQ(loop->getNeighbour(k), border);
        EXPECT_EQ(border->getNeighbour(loop->getNeighbourEdge(k)), loop);
    }
    EXPECT_EQ(domain.isInside(P2D(1.5, 0.5)), 1);
    EXPECT_EQ(domain.isInside(P2D(2.5, 0.5)), 0);
    std::unique_ptr<ConstrDelMesh2D> net(domain.getNet(0.1));
    ASSERT_NE(net, nullptr);
    EXPECT_NEAR(expectValidMesh(*net), 2.0, 1e-9);
}

TEST(RectangleDomain2DTest, LoopBoxAndNets)
{
    RectangleDomain2D r(P2D(1, 1), P2D(0, 0));
    // The loop starts at the first point given and runs counter-clockwise, though the points come
    // in descending order.
    const P2D expected[4] = { P2D(1, 1), P2D(0, 1), P2D(0, 0), P2D(1, 0) };
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r.getLoopCurve(0, k)->getStartPoint(), expected[k]) << k;
        EXPECT_EQ(r.getLoopCurve(0, k)->getEndPoint(), expected[(k + 1) % 4]) << k;
    }
    // The border polygon lists the curves backwards, from 3 down to 0. That gives the edge pairing
    // below, (4 - 2 - k) modulo 4, the same rule DomainFile writes into its files.
    EXPECT_EQ(r.getBorderElement(0)->getVertex(0), 3);
    const MeshEl* loop = r.getElement(0);
    const int glued[4] = { 2, 1, 0, 3 };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(loop->getNeighbourEdge(k), glued[k]);
    EXPECT_STREQ(r.getTypeId().getName().c_str(), "RectangleDomain2D");

    // The step is far larger than the square, yet the net still has its four corners and two
    // triangles.
    std::unique_ptr<ConstrDelMesh2D> net(r.getNet(123.0));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->getNumElements(), 2);
    EXPECT_NEAR(expectValidMesh(*net), 1.0, 1e-12);
    std::unique_ptr<ConstrDelMesh2D> grid(r.getGridNet(3, 4));
    EXPECT_EQ(grid->getNumVertices(), 12);
    EXPECT_NE(grid->getVertexQuadtree(), nullptr);

    // The other diagonal.
    RectangleDomain2D s(P2D(0, 1), P2D(2, 0));
    // These two points are the upper left and lower right corners, so the loop starts at a corner
    // that wasn't given.
    EXPECT_EQ(s.getLoopCurve(0, 0)->getStartPoint(), P2D(2, 1));
    EXPECT_EQ(s.getPolygon()->checkLoops(), 1);

    const std::string reports = captureReports([&] {
        // Both points have x = 0, so the rectangle has no width. The report is the only sign of
        // trouble and the domain stays empty, without curves or loops.
        RectangleDomain2D line(P2D(0, 0), P2D(0, 5));
        EXPECT_EQ(line.getNumElements(), 0);
        EXPECT_EQ(line.getNumVertices(), 0);
    });
    EXPECT_NE(reports.find("Cannot create rectangle domain, points are collinear!"), std::string::npos);
}

TEST(RectangleDomain2DTest, InsideAndClassification)
{
    RectangleDomain2D r(P2D(0, 0), P2D(2, 1));
    EXPECT_EQ(r.isInside(P2D(1, 0.5)), 1);
    // A corner of the rectangle belongs to it, as border points do for a general domain.
    EXPECT_EQ(r.isInside(P2D(2, 1)), 1);
    EXPECT_EQ(r.isInside(P2D(2.1, 0.5)), 0);
    EXPECT_EQ(r.classifyTriangle(P2D(0.5, 0.5), P2D(1.5, 0.5), P2D(1, 3)), 2);
    // This triangle surrounds the whole rectangle: no corner is inside and no sides cross, yet
    // they overlap, so the answer is 0 and not -1.
    EXPECT_EQ(r.classifyTriangle(P2D(-5, -1), P2D(5, -1), P2D(0, 5)), 0);
    EXPECT_EQ(r.classifyTriangle(P2D(5, 5), P2D(6, 5), P2D(5, 6)), -1);

    r.normalizeGeometry(P2D(1, 1), 2.0);
    EXPECT_EQ(r.getBoundingBox2D().min, P2D(-0.5, -0.5));
    EXPECT_EQ(r.getBoundingBox2D().max, P2D(0.5, 0));
    // The point lies outside the old box from (0, 0) to (2, 1), so it is found only if the test
    // uses the scaled box.
    EXPECT_EQ(r.isInside(P2D(0, -0.25)), 1);
    EXPECT_EQ(r.isInside(P2D(0.75, -0.25)), 0);

    // Read from a file, the box comes from the curves.
    DomainFile f;
    f.lines
        = { { P2D(0, 0), P2D(3, 0) }, { P2D(3, 0), P2D(3, 2) }, { P2D(3, 2), P2D(0, 2) }, { P2D(0, 2), P2D(0, 0) } };
    f.loops = { { 0, 1, 2, 3 } };
    std::string text = f.text();
    // The first match is the mesh type in the header, so only the type name changes and the loop
    // data stays valid.
    text.replace(text.find("Domain2D"), 8, "RectangleDomain2D");
    RectangleDomain2D read;
    ASSERT_EQ(read.read(writeFile("rectangle.mesh", text).c_str()), MESH_READ_OK);
    EXPECT_EQ(read.isInside(P2D(2.5, 1.5)), 1);
    EXPECT_EQ(read.getBoundingBox2D().max, P2D(3, 2));
}

} // namespace

} // namespace domain2_d_test
