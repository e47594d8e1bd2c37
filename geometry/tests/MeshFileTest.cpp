/*
 * Checks that meshes survive writing and reading, as text and as binary, and that damaged or
 * unusual files end in the right status code. A mesh file holds a text head, the vertices, and the
 * topology: elements, border elements and the neighbour records of both. Links are stored as
 * positions in the element lists, so the tests compare positions rather than pointers. The binary
 * topology can also be written and read alone through a FILE*, and then the reading mesh needs its
 * vertices beforehand. Files with changed bytes or words are made from a good one, one change at a
 * time in most cases.
 */
#include "MeshTestSupport.h"

#include "geometry/containers/ByteOrder.h"
#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/meshes/MeshList.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace mesh_file_test {

using meshtest::captureReports;
using meshtest::fillMesh;
using meshtest::tempPath;
using meshtest::vertices;

namespace {

// Reads in binary mode so that line ends arrive unchanged and exact text comparisons hold on every
// platform. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream closes when the function returns, so a read that follows
// sees the complete text.
void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Two triangles and a quadrilateral, one edge constrained.
void sampleMesh(Mesh2D& mesh)
{
    // The two triangles share the edge 1-2, which is edge 1 of the first, so the constrained flag
    // set below sits on an inner edge. Vertex 4 belongs to neither triangle.
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 2, 0.5 } }, { { 0, 1, 2 }, { 2, 1, 3 } });
    mesh.getElement(0)->setConstrained(1, 1);
}

// Elements, border elements, vertex indices, links (by position in the lists) and flags agree.
void expectSameTopology(PolygonalMesh& a, PolygonalMesh& b)
{
    // A failed ASSERT leaves only this helper, not the calling test; it stops here before the
    // loops index lists of unequal length.
    ASSERT_EQ(a.getNumElements(), b.getNumElements());
    ASSERT_EQ(a.getNumBorderElements(), b.getNumBorderElements());
    // The two meshes hold different objects, so a neighbour is named by its list and position,
    // such as "e1" for the second element or "b0" for the first border element.
    auto position = [](PolygonalMesh& m, MeshEl* e) {
        if (!e)
            return std::string("none");
        PtrArray* list = e->border ? m.getBorderElements() : m.getElements();
        return std::string(e->border ? "b" : "e") + std::to_string(list->find(e));
    };
    auto compare = [&](MeshEl* x, MeshEl* y) {
        EXPECT_EQ(vertices(x), vertices(y));
        for (int k = 0; k < x->getNumVertices(); ++k) {
            NeighbourInfo p, q;
            x->getNeighbourInfo(p, k);
            y->getNeighbourInfo(q, k);
            EXPECT_EQ(position(a, p.element), position(b, q.element));
            EXPECT_EQ(p.edge, q.edge);
            EXPECT_EQ(p.constrained, q.constrained);
        }
    };
    for (int i = 0; i < a.getNumElements(); ++i)
        compare(a.getElement(i), b.getElement(i));
    for (int i = 0; i < a.getNumBorderElements(); ++i)
        compare(a.getBorderElement(i), b.getBorderElement(i));
}

} // namespace

TEST(MeshFileTest, TextAndBinaryFilesRoundTrip)
{
    for (int binary : { 0, 1 }) {
        Mesh2D mesh;
        sampleMesh(mesh);
        const std::string path = tempPath(binary ? "round.bin.mesh" : "round.txt.mesh");
        ASSERT_EQ(mesh.write(path.c_str(), binary, "two triangles"), 1);
        const std::string text = readFile(path);
        // A backward search from position 0 can match only at the start, so this tests a prefix.
        // The head is readable text even when the data is binary.
        EXPECT_EQ(text.rfind(std::string("# Mesh file format - Velmora\n# two triangles\n\nMESH 2D ")
                          + (binary ? "binary" : "ascii") + "\n  MESHTYPE Mesh2D\n",
                      0),
            0u);

        Mesh2D back;
        ASSERT_EQ(back.read(path.c_str()), MESH_READ_OK);
        EXPECT_EQ(std::string(back.getFileName()), path);
        expectSameTopology(mesh, back);
        meshtest::expectLinkedBothWays(back);
        ASSERT_EQ(back.getNumVertices(), 5);
        // Vertex 4 is used by no element, so this also shows that reading and writing do not drop
        // unused vertices.
        EXPECT_EQ(back.getVertexArray()->getPoint2(4), P2D(2, 0.5));
    }
}

TEST(MeshFileTest, TextLayoutIsExact)
{
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 2 } });
    mesh.getElement(0)->setConstrained(0, 1);
    FILE* f = std::tmpfile();
    ASSERT_EQ(mesh.writeTopology(f, 0), 1);
    std::rewind(f);
    char buffer[2000] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    // The test takes the border's starting vertex and direction from the mesh instead of assuming
    // them, so the expected text does not depend on how the border is traced.
    const std::vector<int> b = meshtest::vertices(mesh.getBorderElement(0));
    ASSERT_EQ(b.size(), 3u);
    const std::string border
        = "    " + std::to_string(b[0]) + "  " + std::to_string(b[1]) + "  " + std::to_string(b[2]) + " \n";
    // The border edge j covers the triangle edge that ends at border vertex j.
    std::string borderInfos = "    ";
    for (int j = 0; j < 3; ++j) {
        NeighbourInfo info;
        mesh.getBorderElement(0)->getNeighbourInfo(info, j);
        // Each pair is an element position and an edge number. A constrained edge is written as
        // -(edge + 1): edge 0 becomes -1 and edge 2 becomes -3. Without the added 1, a constrained
        // edge 0 could not be told from a free one.
        borderInfos += "0 " + std::to_string(info.constrained ? -(info.edge + 1) : info.edge) + "  ";
    }
    NeighbourInfo e0, e1, e2;
    mesh.getElement(0)->getNeighbourInfo(e0, 0);
    mesh.getElement(0)->getNeighbourInfo(e1, 1);
    mesh.getElement(0)->getNeighbourInfo(e2, 2);
    // A border element is named by -(b + 1), so each leading -1 means border element 0, while 0 or
    // more means an ordinary element. Only edge 0 carries the constrained form of the edge number,
    // matching the flag set above.
    const std::string elementInfos = "    -1 " + std::to_string(-(e0.edge + 1)) + "  -1 " + std::to_string(e1.edge)
        + "  -1 " + std::to_string(e2.edge) + "  \n";
    const std::string expected = "\n\n  MESHELEMENTS 1\n"
                                 "    0  1  2 \n"
                                 "  ENDMESHELEMENTS\n"
                                 "\n  BORDERELEMENTS 1\n"
        + border
        + "  ENDBORDER\n"
          "\n  NEIGHBOURINFOS 1\n"
        + elementInfos
        + "  ENDNEIGHBOURINFOS\n"
          "\n  BORDERNEIGHBOURINFOS 1\n"
        + borderInfos
        + "\n"
          "  ENDBORDER\n";
    EXPECT_EQ(std::string(buffer, n), expected);
}

TEST(MeshFileTest, BinaryBlockOfTheOtherByteOrderReadsTheSame)
{
    Mesh2D mesh;
    sampleMesh(mesh);
    FILE* f = std::tmpfile();
    ASSERT_EQ(mesh.writeTopology(f, 1), 1);
    const long size = std::ftell(f);
    std::rewind(f);
    // The topology block is made of 32-bit integers only, so its size in bytes divides by four and
    // the whole block can be handled as one array.
    std::vector<int32_t> ints(static_cast<size_t>(size / 4));
    ASSERT_EQ(std::fread(ints.data(), 4, ints.size(), f), ints.size());
    std::fclose(f);
    EXPECT_EQ(ints[0], PolygonalMesh::TOPOLOGY_MAGIC);
    EXPECT_EQ(ints[3], 3); // uniform size: no element size table
    // Reversing the four bytes of each integer, the magic number included, gives the block that a
    // machine of the other byte order would write. The reader has to recognise this from the magic
    // alone.
    swapBytesArray(ints.data(), 4, static_cast<int>(ints.size()));

    FILE* g = std::tmpfile();
    std::fwrite(ints.data(), 4, ints.size(), g);
    std::rewind(g);
    Mesh2D back;
    // The vertices must be in place first, because the reader checks vertex indices against their
    // number. Five points are given, as in the sample mesh.
    back.setVertexArray(meshtest::planeArray({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 2, 0.5 } }));
    EXPECT_EQ(back.readTopology(g, 1), MESH_READ_OK);
    std::fclose(g);
    expectSameTopology(mesh, back);
}

TEST(MeshFileTest, CorruptBinaryTopologyFailsCleanly)
{
    Mesh2D mesh;
    sampleMesh(mesh);
    FILE* f = std::tmpfile();
    mesh.writeTopology(f, 1);
    const long size = std::ftell(f);
    std::rewind(f);
    std::vector<int32_t> good(static_cast<size_t>(size / 4));
    ASSERT_EQ(std::fread(good.data(), 4, good.size(), f), good.size());
    std::fclose(f);

    struct Case {
        const char* what;
        size_t index;
        int32_t value;
        int status;
        size_t truncateTo;
    };
    const size_t firstVertex = 6; // magic, 5 header ints
    const std::vector<Case> cases = {
        { "bad magic", 0, 1234, MESH_READ_BAD_MAGIC, 0 },
        { "huge element count", 1, 0x7fffffff, MESH_READ_STRUCTURE, 0 },
        { "count beyond the file", 4, 3000, MESH_READ_STRUCTURE, 0 },
        { "negative border count", 2, -5, MESH_READ_STRUCTURE, 0 },
        { "vertex index out of range", firstVertex + 1, 77, MESH_READ_STRUCTURE, 0 },
        { "negative vertex index", firstVertex, -1, MESH_READ_STRUCTURE, 0 },
        { "truncated", 0, PolygonalMesh::TOPOLOGY_MAGIC, MESH_READ_END_OF_FILE, 12 },
        { "bad closing magic", good.size() - 1, 5, MESH_READ_BAD_MAGIC, 0 },
    };
    for (const Case& c : cases) {
        // Each case starts from an intact copy and changes one integer. The "truncated" case
        // writes back the magic that is already there, so only its length differs: it keeps the
        // six leading integers and the six after them.
        std::vector<int32_t> data = good;
        data[c.index] = c.value;
        if (c.truncateTo)
            data.resize(c.truncateTo);
        FILE* g = std::tmpfile();
        std::fwrite(data.data(), 4, data.size(), g);
        std::rewind(g);
        Mesh2D back;
        back.setVertexArray(meshtest::planeArray({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 2, 0.5 } }));
        int status = -1;
        // Besides the status, each failure must leave a message that names the reading function,
        // whatever the cause.
        const std::string reports = captureReports([&] { status = back.readTopology(g, 1); });
        std::fclose(g);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_NE(reports.find("PolygonalMesh::readBinary()"), std::string::npos) << c.what;
    }
}

TEST(MeshFileTest, HeaderAndSectionVariants)
{
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, { { 0, 1, 2 } });
    const std::string path = tempPath("variants.mesh");
    ASSERT_EQ(mesh.write(path.c_str(), 0), 1);
    const std::string good = readFile(path);

    // Writes the text over the same file and reads it into the given mesh. The status starts at
    // -1, and the reports are captured even if the caller does not ask for them.
    auto readBack = [&](const std::string& text, Mesh& into, std::string* reports = nullptr) {
        writeFile(path, text);
        int status = -1;
        const std::string r = captureReports([&] { status = into.read(path.c_str()); });
        if (reports)
            *reports = r;
        return status;
    };
    // Changes the first place where the text occurs, so the order of sections matters:
    // "NEIGHBOURINFOS 1" hits the element records, which come before the border's. If the text is
    // missing, replace() throws after the failed check.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t p = t.find(from);
        EXPECT_NE(p, std::string::npos) << from;
        return t.replace(p, from.size(), to);
    };

    Mesh2D a;
    // Keywords are read without regard to case, and the next read shows that a head without
    // "ascii" is taken as text.
    EXPECT_EQ(readBack(replaced("MESH 2D ascii", "mesh 2d ascii"), a), MESH_READ_OK);
    EXPECT_EQ(a.getNumElements(), 1);
    Mesh2D b;
    EXPECT_EQ(readBack(replaced("MESH 2D ascii", "MESH 2D"), b), MESH_READ_OK);

    Mesh3D wrongDimension;
    std::string reports;
    EXPECT_EQ(readBack(good, wrongDimension, &reports), MESH_READ_STRUCTURE);
    EXPECT_NE(reports.find("Dimensions are not identical"), std::string::npos);
    // The dimension is checked before any element is stored, so the refused file leaves this mesh
    // without elements.
    EXPECT_EQ(wrongDimension.getNumElements(), 0);

    Mesh plain;
    EXPECT_EQ(readBack(replaced("MESH 2D", "MESH 0D"), plain), MESH_READ_STRUCTURE);

    // Another class's file: a warning only, and its extended information is skipped.
    Mesh2D other;
    // The new type name is as long as the old one, so a position found in the good text still fits
    // the changed one. The last ENDMESH is wanted because ENDMESHELEMENTS begins with the same
    // letters.
    EXPECT_EQ(readBack(replaced("MESHTYPE Mesh2D", "MESHTYPE Mesh3D")
                           .replace(good.rfind("ENDMESH"), 7, "EXTENDEDINFO\n 1 2 3\nfoo\nENDINFO\nENDMESH"),
                  other),
        MESH_READ_OK);
    EXPECT_EQ(other.getNumElements(), 1);

    Mesh2D noBorderInfos;
    const size_t from = good.find("\n  BORDERNEIGHBOURINFOS");
    const size_t to = good.rfind("ENDMESH");
    // The text is cut from the border records up to the closing ENDMESH. Leaving this section out
    // costs a message but not the read.
    EXPECT_EQ(readBack(good.substr(0, from) + "\n" + good.substr(to), noBorderInfos, &reports), MESH_READ_OK);
    EXPECT_NE(reports.find("NeighbourInfos of border elements not found!"), std::string::npos);

    Mesh2D bad;
    // One mesh serves all the failing reads, so what an earlier attempt left behind must not
    // change a later status.
    EXPECT_EQ(readBack("MESHX 2D\n", bad), MESH_READ_NO_HEADER);
    EXPECT_EQ(readBack("MESH 2D\n", bad), MESH_READ_END_OF_FILE);
    EXPECT_EQ(readBack("MESH 2D\nFOO\n", bad), MESH_READ_NO_TYPE);
    // The line break in front of ENDMESH picks the closing line, since ENDMESHELEMENTS is
    // indented.
    EXPECT_EQ(readBack(replaced("\nENDMESH", "\nENDMASH"), bad), MESH_READ_STRUCTURE);
    // The file has four vertices, so 3 is the highest valid index and 9 is refused.
    EXPECT_EQ(readBack(replaced("    0  1  2", "    0  1  9"), bad), MESH_READ_STRUCTURE);
    EXPECT_EQ(readBack(replaced("MESHELEMENTS 1", "MESHELEMENTS 2000000000"), bad), MESH_READ_END_OF_FILE);
    // The number of neighbour records has to equal the number of elements, which is 1 here.
    EXPECT_EQ(readBack(replaced("NEIGHBOURINFOS 1", "NEIGHBOURINFOS 2"), bad), MESH_READ_STRUCTURE);

    Mesh2D missing;
    EXPECT_EQ(readBack("", missing), MESH_READ_END_OF_FILE);
    EXPECT_EQ(captureReports([&] {
        EXPECT_EQ(missing.read("/nonexistent/dir/x.mesh"), MESH_READ_CANNOT_OPEN);
    }).find("Can't open mesh file /nonexistent/dir/x.mesh")
            != std::string::npos,
        true);
}

TEST(MeshFileTest, ElementLinesMakeElementsBySize)
{
    // Five elements are announced but only three lines follow, with 2, 4 and 3 indices. Four
    // indices make a MeshEl4, three a MeshEl3, and the pair falls back to MeshElN. The neighbour
    // section likewise has a single line, for element 0.
    const std::string text = "MESH 2D ascii\n  MESHTYPE Mesh2D\n"
                             "  VERTICES 4\n    VERTEXINFO \n    VERTEXDIM 2\n    VERTEXMODE 0\n"
                             "    0 0\n    1 0\n    1 1\n    0 1\n  ENDVERTICES\n"
                             "  MESHELEMENTS 5\n    0 1\n    0 1 2 3\n    1 2 3\n  ENDMESHELEMENTS\n"
                             "  BORDERELEMENTS 0\n  ENDBORDER\n"
                             "  NEIGHBOURINFOS 5\n    -1 0  -1 0\n  ENDNEIGHBOURINFOS\n"
                             "  BORDERNEIGHBOURINFOS 0\n  ENDBORDER\nENDMESH\n";
    const std::string path = tempPath("sizes.mesh");
    writeFile(path, text);
    Mesh2D mesh;
    int status = -1;
    captureReports([&] { status = mesh.read(path.c_str()); });
    ASSERT_EQ(status, MESH_READ_OK);
    ASSERT_EQ(mesh.getNumElements(), 5);
    EXPECT_EQ(mesh.getElement(0)->getTypeId().getName(), C_Str("MeshElN"));
    EXPECT_EQ(mesh.getElement(1)->getTypeId().getName(), C_Str("MeshEl4"));
    EXPECT_EQ(mesh.getElement(2)->getTypeId().getName(), C_Str("MeshEl3"));
    // Announced elements without a line stay as null entries, so the count remains 5 and code that
    // walks the elements has to expect null.
    EXPECT_EQ(mesh.getElement(3), nullptr);
    EXPECT_EQ(mesh.getElement(4), nullptr);
    // -(b + 1) with no border elements names nothing.
    EXPECT_FALSE(mesh.getElement(0)->hasNeighbour(0));
}

TEST(MeshFileTest, MeshListWritesSeveralMeshesAndReleasesThem)
{
    const std::string path = tempPath("list.mesh");
    {
        MeshList list;
        Mesh2D* first = new Mesh2D();
        fillMesh(*first, { { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 2 } });
        Mesh2D* second = new Mesh2D();
        fillMesh(*second, { { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } }, { { 0, 1, 2 }, { 2, 1, 3 } });
        list.append(first);
        list.append(second);
        // The creators give up their holds; the list is the last holder.
        first->unrefAndDelete();
        second->unrefAndDelete();
        // The meshes are still alive here although both creators have let go, which shows that
        // append() took a hold of its own. The block then ends the list before the file is
        // examined.
        EXPECT_EQ(list.write(path.c_str(), 0, nullptr), 1);
    }
    const std::string text = readFile(path);
    EXPECT_EQ(text.find("# Mesh file format"), 0u);
    // Searching again from position 1 skips the first match, so this shows that the head comment
    // is written once and not for each mesh.
    EXPECT_EQ(text.find("# Mesh file format", 1), std::string::npos);
    EXPECT_NE(text.find("ENDMESH\n\n\nMESH 2D ascii"), std::string::npos);

    FILE* f = std::fopen(path.c_str(), "rb");
    Mesh2D a, b;
    // Both reads share one FILE*: the first must stop right after its own ENDMESH, or the second
    // would miss the start of its mesh. The counts 1 and 2 confirm the order.
    EXPECT_EQ(a.read(f), MESH_READ_OK);
    EXPECT_EQ(b.read(f), MESH_READ_OK);
    std::fclose(f);
    EXPECT_EQ(a.getNumElements(), 1);
    EXPECT_EQ(b.getNumElements(), 2);
}

TEST(MeshFileTest, NumbersIgnoreTheNumericLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale() call may overwrite the string that the
    // pointer refers to.
    const std::string saved = old ? old : "C";
    // This locale writes 0.5 as "0,5", which would break the file format if numbers followed it. A
    // failed call leaves the current locale as it was, so skipping needs no clean-up.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 not generated";
    Mesh2D mesh;
    fillMesh(mesh, { { 0.5, 0.25 }, { 1.5, 0 }, { 0, 1.75 } }, { { 0, 1, 2 } });
    const std::string path = tempPath("locale.mesh");
    ASSERT_EQ(mesh.write(path.c_str(), 0), 1);
    Mesh2D back;
    EXPECT_EQ(back.read(path.c_str()), MESH_READ_OK);
    // The locale is put back before the checks below, so they and later tests run under the
    // earlier setting.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(readFile(path).find(','), std::string::npos);
    // 1.75 has an exact binary value and a short decimal form, so comparing without a tolerance is
    // sound.
    EXPECT_EQ(back.getVertexArray()->getPoint2(2), P2D(0, 1.75));
}

} // namespace mesh_file_test
