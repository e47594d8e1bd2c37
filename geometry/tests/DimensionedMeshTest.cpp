#include "MeshTestSupport.h"
#include "geometry/base/P3D.h"

#include "geometry/meshes/GeoObject.h"
#include "geometry/meshes/Mesh1D.h"
#include "geometry/meshes/Mesh3D.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"
#include "geometry/meshes/Polygon1D.h"
#include "geometry/meshes/Polygon2D.h"
#include "geometry/meshes/Polygon3D.h"
#include "geometry/meshes/ProjTexMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace dimensioned_mesh_test {

using meshtest::captureReports;
using meshtest::fillMesh;
using meshtest::vertices;

namespace {

std::vector<int> indices(Mesh& mesh, int* count = nullptr)
{
    unsigned size = 0;
    int* idx = mesh.getElementIndices(&size, count);
    std::vector<int> v(idx, idx + size);
    delete[] idx;
    return v;
}

} // namespace

TEST(DimensionedMeshTest, TypeNamesAndIndices)
{
    EXPECT_EQ(MeshTypeId("Mesh2D").getIndex(), MeshTypeId("Mesh2D").getIndex());
    EXPECT_EQ(MeshTypeId("Mesh2D").getIndex(), 3);
    EXPECT_EQ(Mesh2D().getTypeId().getName(), C_Str("Mesh2D"));
    EXPECT_EQ(Mesh().getTypeId().getName(), C_Str("Mesh"));
    EXPECT_EQ(PolygonalMesh().getTypeId().getName(), C_Str("PolygonalMesh"));
    EXPECT_EQ(GeoObjectWithBorder().getTypeId().getIndex(), GeoObjectTypeId("GeoObjectWithBorder").getIndex());

    Polygon2D p;
    EXPECT_EQ(p.getTypeId().getName(), C_Str("PolyLine2D"));
    for (int i = 0; i < 4; ++i)
        p.addPoint(P2D(i, 0));
    EXPECT_EQ(indices(p), (std::vector<int> { 0, 1, -1, 1, 2, -1, 2, 3, -1 }));
    p.polyLine = 0;
    EXPECT_EQ(p.getTypeId().getName(), C_Str("Polygon2D"));
    EXPECT_EQ(indices(p), (std::vector<int> { 0, 1, 2, 3, -1 }));
    Polygon3D q(3, 0);
    EXPECT_EQ(q.getTypeId().getName(), C_Str("Polygon3D"));
    std::unique_ptr<Mesh> fresh(q.newInstance());
    EXPECT_EQ(fresh->getTypeId().getName(), C_Str("Mesh3D"));
}

TEST(DimensionedMeshTest, PolygonsBuildOnePolygonTopology)
{
    Polygon1D even(0.0, 1.0, 5);
    ASSERT_EQ(even.getNumVertices(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(even.getCoord(i), 0.25 * i);
    meshtest::expectLinkedBothWays(even);
    Polygon1D two(0.0, 1.0, 1);
    EXPECT_EQ(two.getNumVertices(), 2);

    std::string reports = captureReports([] { Polygon1D none(0, 1); });
    EXPECT_NE(reports.find("Construction of Polygon1D not possible"), std::string::npos);
    reports = captureReports([] { Polygon3D none(0, 1); });
    EXPECT_EQ(reports, "");

    Polygon2D line;
    line.addPoint(P2D(0, 0));
    EXPECT_EQ(line.getNumElements(), 1);
    EXPECT_EQ(line.getNumBorderElements(), 1);
    line.addPoint(P2D(3, 0));
    line.addPoint(P2D(3, 4));
    EXPECT_EQ(vertices(line.getElement(0)), (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ(vertices(line.getBorderElement(0)), (std::vector<int> { 2, 1, 0 }));
    meshtest::expectLinkedBothWays(line);
    EXPECT_DOUBLE_EQ(line.getLength(), 7.0);
    Polygon2D copy(line);
    EXPECT_DOUBLE_EQ(copy.getLength(), 7.0);
    line.polyLine = 0;
    EXPECT_EQ(line.addPoint(P2D(9, 9)), 0);
}

TEST(DimensionedMeshTest, PolygonTextFormsRoundTrip)
{
    Polygon2D line;
    line.addPoint(P2D(0.5, 1));
    line.addPoint(P2D(-2, 3.25));
    std::stringstream s;
    s << line;
    EXPECT_EQ(s.str(), "Polygon2D\n2\n0  (0.5,1)\n1  (-2,3.25)\n");
    Polygon2D back(s);
    ASSERT_EQ(back.getNumVertices(), 2);
    EXPECT_EQ(back.getPoint(1), P2D(-2, 3.25));

    std::stringstream missing("nothing here");
    EXPECT_NE(captureReports([&] { Polygon2D p(missing); }).find("Data not found"), std::string::npos);
    std::stringstream one("Polygon3D 1 0 (1,2,3)");
    EXPECT_NE(
        captureReports([&] { Polygon3D p(one); }).find("Construction of Polygon3D not possible"), std::string::npos);
    std::stringstream shortText("Polygon3D 3 0 (1,2,3) 1 (4,5");
    EXPECT_NE(captureReports([&] { Polygon3D p(shortText); }).find("Read Error, Not able to read total polygon!"),
        std::string::npos);
}

TEST(DimensionedMeshTest, DamagedVertexCountSizesNothing)
{
    // A count far beyond the records in the text: reported, and the polygon stays without vertices
    // instead of allocating for two billion of them.
    for (const char* text : { "Polygon2D 2000000000 0 (1,2) 1 (3,4)", "Polygon3D 2000000000 0 (1,2,3)" }) {
        std::stringstream s(text);
        std::string reports;
        int vertices = -1;
        if (text[7] == '2')
            reports = captureReports([&] {
                Polygon2D p(s);
                vertices = p.getNumVertices();
            });
        else
            reports = captureReports([&] {
                Polygon3D p(s);
                vertices = p.getNumVertices();
            });
        EXPECT_NE(reports.find("Read Error, Not able to read total polygon!"), std::string::npos) << text;
        EXPECT_EQ(vertices, 0) << text;
    }
}

TEST(DimensionedMeshTest, IsInsideOfAPolygonElement)
{
    Polygon2D square;
    for (auto p : { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1) })
        square.addPoint(p);
    struct Case {
        P2D p;
        int expected;
    };
    for (const Case& c : { Case { P2D(0.5, 0.5), 1 }, Case { P2D(1, 0.5), 2 }, Case { P2D(0, 0), 2 },
             Case { P2D(1.5, 0.5), 0 }, Case { P2D(-1, 1), 0 }, Case { P2D(0.5, 1), 2 } })
        EXPECT_EQ(square.isInside(c.p, square.getElement(0)), c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(square.getSurroundingEl(P2D(0.2, 0.7)).element, square.getElement(0));
    EXPECT_EQ(square.getSurroundingEl(P2D(5, 5)).kind, 0);

    Mesh2D mesh;
    EXPECT_EQ(mesh.getOrientation(), 0);
    mesh.invert();
    EXPECT_EQ(mesh.getOrientation(), 2);
    std::string reports = captureReports([&] {
        FILE* f = std::tmpfile();
        EXPECT_EQ(mesh.write(f, 0), 0);
        std::fclose(f);
    });
    EXPECT_NE(reports.find("No vertex array to write"), std::string::npos);
    EXPECT_NE(reports.find("Error occured while writing mesh geometry"), std::string::npos);
}

TEST(DimensionedMeshTest, VertexNormalsAndFloatArrays)
{
    Mesh2D flat;
    fillMesh(flat, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 7, 7 } }, { { 0, 1, 2 } });
    Mesh3D mesh(flat);
    EXPECT_EQ(mesh.getPoint(1), P3D(1, 0, 0));
    std::string reports = captureReports([&] { mesh.calcMeshElMormals(2); });
    EXPECT_NE(reports.find("V3D::getNormalized"), std::string::npos); // vertex 3 has no triangle
    std::unique_ptr<float[]> normals(mesh.getNormalsFloat());
    ASSERT_TRUE(normals);
    EXPECT_FLOAT_EQ(normals[2], 2.0f);
    EXPECT_FLOAT_EQ(normals[11], 0.0f);
    std::unique_ptr<float[]> colors(mesh.getColorsFloat());
    EXPECT_FLOAT_EQ(colors[0], 1.0f);
    std::unique_ptr<float[]> tex(mesh.getTexCoordsFloat());
    EXPECT_FLOAT_EQ(tex[2], 1.0f);
    Mesh1D line;
    EXPECT_EQ(line.getPointsFloat(), nullptr);
    EXPECT_EQ(line.getColorsFloat(), nullptr);
}

TEST(DimensionedMeshTest, ProjTexMeshLooksUpChains)
{
    ProjTexMesh mesh;
    Mesh2D flat;
    fillMesh(flat, { { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 2 } });
    // Texture coordinates of the vertices: (0,0), (1,0), (0,1); only vertex 1 has a non-zero first one.
    static_cast<Mesh3D&>(mesh) = Mesh3D(flat);
    TexCoordRecord* table = new TexCoordRecord[4];
    table[0] = { {}, 1, -1, 1 };
    table[1] = { {}, 2, 0, 2 };
    table[2] = { {}, -1, 1, 0 }; // last record, vertex texture x = 0: left out
    table[3] = { {}, -1, -1, 1 }; // single record, vertex texture x = 1: kept
    mesh.setTexCoordTable(table, 3);
    EXPECT_NE(mesh.getTexCoord(3), nullptr);
    EXPECT_TRUE(
        captureReports([&] { EXPECT_EQ(mesh.getTexCoord(4), nullptr); }).find("no valid index") != std::string::npos);
    captureReports([&] { EXPECT_EQ(mesh.getTexCoord(-1), nullptr); });
    PtrArray chain;
    mesh.getTexCoordChain(2, chain);
    ASSERT_EQ(chain.getCount(), 2);
    EXPECT_EQ(chain.at(0), &table[0]);
    EXPECT_EQ(chain.at(1), &table[1]);
    mesh.getTexCoordChain(3, chain);
    EXPECT_EQ(chain.getCount(), 1);
    captureReports([&] { mesh.getTexCoordChain(9, chain); });
    EXPECT_EQ(chain.getCount(), 0);
}

} // namespace dimensioned_mesh_test
