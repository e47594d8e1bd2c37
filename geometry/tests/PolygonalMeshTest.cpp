/*
 * Builds small triangle meshes and checks how elements are linked to neighbours, how border
 * elements close off the open edges, and how both follow when elements are added, copied, marked
 * or removed. Meshes made through fillMesh come with links and borders in place; those put
 * together with createMeshEl3 and addElements have no links until establishNeighbourInfos runs.
 * Edge k of a triangle runs from its vertex k to the next, wrapping at the end. The expected
 * border sizes come from counting the edges that have no partner.
 */
#include "MeshTestSupport.h"

#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/MeshEl3.h"
#include "geometry/meshes/MeshElN.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace polygonal_mesh_test {

using meshtest::captureReports;
using meshtest::expectLinkedBothWays;
using meshtest::fillMesh;
using meshtest::vertices;

namespace {

// A hexagon of six triangles around vertex 0 at the origin.
void hexagonFan(Mesh2D& mesh)
{
    std::vector<std::pair<double, double>> pts = { { 0, 0 } };
    std::vector<std::vector<int>> tris;
    for (int i = 0; i < 6; ++i) {
        const double a = i * 3.14159265358979 / 3;
        pts.push_back({ std::cos(a), std::sin(a) });
        // Rim vertices are numbered 1 to 6, so the modulo closes the fan: the last triangle, i =
        // 5, is { 0, 6, 1 }.
        tris.push_back({ 0, 1 + i, 1 + (i + 1) % 6 });
    }
    fillMesh(mesh, pts, tris);
}

} // namespace

TEST(PolygonalMeshTest, TwoTrianglesAreLinkedAndClosedOffByOneBorderElement)
{
    Mesh2D mesh;
    // Edge 1 of the first triangle runs from 1 to 2 and edge 0 of the second from 2 to 1, so these
    // two pair up. Of six edges four stay open, hence one border element with four vertices.
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, { { 0, 1, 2 }, { 2, 1, 3 } });
    MeshEl* a = mesh.getElement(0);
    MeshEl* b = mesh.getElement(1);
    EXPECT_EQ(a->getNeighbour(1), b);
    EXPECT_EQ(a->getNeighbourEdge(1), 0);
    ASSERT_EQ(mesh.getNumBorderElements(), 1);
    MeshEl* border = mesh.getBorderElement(0);
    EXPECT_EQ(border->getNumVertices(), 4);
    EXPECT_EQ(border->border, 1);
    EXPECT_EQ(border->orientation, 1);
    expectLinkedBothWays(mesh);

    Mesh2D single;
    fillMesh(single, { { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 2 } });
    ASSERT_EQ(single.getNumBorderElements(), 1);
    EXPECT_EQ(single.getBorderElement(0)->getNumVertices(), 3);
    expectLinkedBothWays(single);
}

TEST(PolygonalMeshTest, CoincidentVerticesAreJoinedOnlyWithVertexFlags)
{
    for (int flags : { 0, 1 }) {
        Mesh2D mesh;
        // Vertices 1 and 3 share a position, as do 2 and 5. Edge 0 of the second triangle (5 to 3)
        // therefore lies on edge 1 of the first (1 to 2) but has no index in common with it.
        mesh.setVertexArray(meshtest::planeArray({ { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }));
        PtrArray list;
        list.append(mesh.createMeshEl3(0, 1, 2));
        list.append(mesh.createMeshEl3(5, 3, 4));
        mesh.addElements(list);
        EXPECT_EQ(mesh.establishNeighbourInfos(flags), 1);
        EXPECT_EQ(mesh.getElement(0)->getNeighbour(1) == mesh.getElement(1), flags != 0);
        // Unjoined, each triangle gets its own border loop; joined, the four open edges form a
        // single loop.
        ASSERT_EQ(mesh.getNumBorderElements(), flags ? 1 : 2);
        expectLinkedBothWays(mesh, false);
    }
}

TEST(PolygonalMeshTest, OldBorderPassedWithNewElementsGluesThemToTheInside)
{
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }, { { 0, 1, 2 } });
    MeshEl* inner = mesh.getElement(0);
    PtrArray list;
    // The old border element stands in for the inner triangle, which is not in the list itself.
    // The call has to look through the border to the element behind it.
    list.append(mesh.getBorderElement(0));
    // Its edge 0 meets the border edge that covers the inner triangle's edge 1.
    MeshEl3* added = mesh.createMeshEl3(1, 2, 3);
    list.append(added);
    // The list only says what to link; the new element must also be put into the mesh's own
    // element array.
    mesh.getElements()->append(added);
    EXPECT_EQ(mesh.establishNeighbourInfos(list, 0), 1);
    EXPECT_EQ(added->getNeighbour(0), inner);
    EXPECT_EQ(inner->getNeighbour(1), added);
    EXPECT_EQ(inner->getNeighbourEdge(1), 0);
    ASSERT_EQ(mesh.getNumBorderElements(), 1);
    // The old border had three edges. One is used up by the join and the new triangle brings two
    // open ones: 3 - 1 + 2 = 4.
    EXPECT_EQ(mesh.getBorderElement(0)->getNumVertices(), 4);
}

TEST(PolygonalMeshTest, CopyReportsOnlyOpenEdges)
{
    Mesh2D mesh;
    hexagonFan(mesh);
    // The variable must be set before initErrorReporting runs, and the copy made after that, all
    // inside the capture. An empty string then means that copying a fully linked mesh reports
    // nothing.
    std::string reports = captureReports([&] {
        setenv("ERRORLEVEL", "0", 1);
        initErrorReporting();
        Mesh2D copy(mesh);
        expectLinkedBothWays(copy);
        EXPECT_EQ(copy.getNumElements(), 6);
        unsetenv("ERRORLEVEL");
    });
    EXPECT_EQ(reports, "");

    // No establishNeighbourInfos call here, so the three edges have neither neighbour nor border,
    // and the copy reports each of them once.
    Mesh2D open;
    open.setVertexArray(meshtest::planeArray({ { 0, 0 }, { 1, 0 }, { 0, 1 } }));
    PtrArray list;
    list.append(open.createMeshEl3(0, 1, 2));
    open.addElements(list);
    reports = captureReports([&] {
        setenv("ERRORLEVEL", "0", 1);
        initErrorReporting();
        Mesh2D copy(open);
        unsetenv("ERRORLEVEL");
    });
    size_t count = 0;
    for (size_t p = reports.find("Neighbourhood not set"); p != std::string::npos;
         p = reports.find("Neighbourhood not set", p + 1))
        ++count;
    EXPECT_EQ(count, 3u);
    // The variable is unset by now, so this call sets reporting up again without it for the tests
    // that follow.
    initErrorReporting();
}

TEST(PolygonalMeshTest, DeleteElementsMarksOrCompacts)
{
    Mesh2D mesh;
    hexagonFan(mesh);
    PtrArray three;
    for (int i = 0; i < 3; ++i)
        three.append(mesh.getElement(i));
    // With mode 0 the elements are only flagged: they keep their places and the element count
    // stays 6.
    mesh.deleteElements(&three, 0);
    EXPECT_EQ(mesh.getNumElements(), 6);
    EXPECT_TRUE(mesh.getElement(0)->deleted);
    unsigned size = 0;
    int count = 0;
    // Flagged elements are left out of the index list. The three others take three vertex indices
    // and one further entry each, 3 * 4 = 12. The caller has to free the array.
    delete[] mesh.getElementIndices(&size, &count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(size, 12u);
    // Without a list, mode 2 drops the elements flagged earlier, so the count falls from 6 to 3.
    mesh.deleteElements(nullptr, 2);
    EXPECT_EQ(mesh.getNumElements(), 3);
}

TEST(PolygonalMeshTest, RemoveElementsRebuildsTheBorderAroundTheHole)
{
    // An inner triangle: a new border element of three vertices around the hole.
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 4, 0 }, { 2, 4 }, { 2, 1 } }, { { 0, 1, 3 }, { 1, 2, 3 }, { 2, 0, 3 } });
    Mesh2D ring;
    fillMesh(ring, { { 0, 0 }, { 4, 0 }, { 2, 4 }, { 1, 1 }, { 3, 1 }, { 2, 2.5 } },
        { { 0, 1, 4 }, { 0, 4, 3 }, { 1, 2, 5 }, { 1, 5, 4 }, { 2, 0, 3 }, { 2, 3, 5 }, { 3, 4, 5 } });
    PtrArray region;
    // Element 6 is the middle triangle { 3, 4, 5 }, whose edges all have inner neighbours. The
    // hole thus touches no border and needs a loop of its own; that loop and the outer one both
    // have three vertices.
    region.append(ring.getElement(6));
    ring.removeElements(region);
    EXPECT_EQ(ring.getNumElements(), 6);
    ASSERT_EQ(ring.getNumBorderElements(), 2);
    EXPECT_EQ(ring.getBorderElement(0)->getNumVertices(), 3);
    expectLinkedBothWays(ring);

    // A triangle at the border: the hole merges into the outer border.
    PtrArray outer;
    // Triangle { 0, 1, 3 } has edge 0-1 on the border. Removing it replaces that edge by 0-3 and
    // 3-1, so the loop grows from three to four vertices.
    outer.append(mesh.getElement(0));
    mesh.removeElements(outer);
    EXPECT_EQ(mesh.getNumElements(), 2);
    ASSERT_EQ(mesh.getNumBorderElements(), 1);
    EXPECT_EQ(mesh.getBorderElement(0)->getNumVertices(), 4);
    expectLinkedBothWays(mesh);
}

TEST(PolygonalMeshTest, ElementsAroundVertexAndBorderElementAt)
{
    Mesh2D mesh;
    hexagonFan(mesh);
    PtrArray around;
    mesh.getElementsAroundVertex(around, 0, nullptr);
    ASSERT_EQ(around.getCount(), 6);
    std::set<void*> distinct;
    for (int i = 0; i < 6; ++i) {
        distinct.insert(around.at(i));
        // Consecutive entries share an edge at vertex 0.
        MeshEl* e = static_cast<MeshEl*>(around.at(i));
        MeshEl* f = static_cast<MeshEl*>(around.at((i + 1) % 6));
        // The list runs in the direction of getPrevElementAround, and around an inner vertex it
        // closes into a ring, so the last entry leads back to the first.
        EXPECT_EQ(mesh.getPrevElementAround(0, e), f);
    }
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_EQ(mesh.findBorderElementAt(0, nullptr), nullptr);

    // Vertex 1 lies on the rim and belongs to triangles 0 and 5 only. The chain is open: the first
    // entry has no next element and the last no previous one. The array is refilled, not appended
    // to.
    mesh.getElementsAroundVertex(around, 1, nullptr);
    ASSERT_EQ(around.getCount(), 2);
    EXPECT_EQ(mesh.getNextElementAround(1, static_cast<MeshEl*>(around.at(0))), nullptr);
    EXPECT_EQ(mesh.getPrevElementAround(1, static_cast<MeshEl*>(around.at(1))), nullptr);
    EXPECT_EQ(mesh.findBorderElementAt(1, mesh.getElement(0)), mesh.getBorderElement(0));
    // The look-up below passes no start element for a rim vertex, so the vertex-to-element table
    // is built first.
    mesh.buildVertexElements();
    EXPECT_EQ(mesh.findBorderElementAt(3, nullptr), mesh.getBorderElement(0));
    // An index beyond the vertices empties the array instead of leaving the former result in it.
    mesh.getElementsAroundVertex(around, 99, nullptr);
    EXPECT_EQ(around.getCount(), 0);
}

TEST(PolygonalMeshTest, BorderIndicesCloseEachLoop)
{
    Mesh2D mesh;
    fillMesh(mesh, { { 0, 0 }, { 1, 0 }, { 0, 1 } }, { { 0, 1, 2 } });
    unsigned size = 0;
    int* idx = mesh.getBorderIndices(&size);
    // Three vertices, the first one repeated to close the loop, and -1 as the end mark.
    ASSERT_EQ(size, 5u);
    EXPECT_EQ(idx[3], idx[0]);
    EXPECT_EQ(idx[4], -1);
    delete[] idx;
}

} // namespace polygonal_mesh_test
