#pragma once

#include "geometry/tests/ReportCapture.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/Mesh2D.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/MeshEl3.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Helpers shared by the mesh and triangulation tests.
namespace meshtest {

using ::captureReports;

// A scratch file path in a folder of the test program's own, removed with its contents when the
// program ends.
inline std::string tempPath(const std::string& name)
{
    static TempFolder folder("geo-mesh");
    return folder.file(name);
}

inline GrVertexArray* planeArray(const std::vector<std::pair<double, double>>& points)
{
    GrVertexArray* a = new GrVertexArray(0, 0, 2);
    for (const auto& p : points)
        a->AddVert(P2D(p.first, p.second));
    return a;
}

// A Mesh2D of triangles over the points, linked and closed off by establishNeighbourInfos.
inline void fillMesh(Mesh2D& mesh, const std::vector<std::pair<double, double>>& points,
    const std::vector<std::vector<int>>& triangles, int orientation = 2)
{
    mesh.setVertexArray(planeArray(points));
    mesh.setOrientation(orientation);
    PtrArray list;
    for (const auto& t : triangles) {
        MeshEl3* e = mesh.createMeshEl3(t[0], t[1], t[2]);
        e->orientation = orientation;
        list.append(e);
    }
    mesh.addElements(list);
    mesh.establishNeighbourInfos(0);
}

inline std::vector<int> vertices(const MeshEl* e)
{
    std::vector<int> v;
    for (int i = 0; e && i < e->getNumVertices(); ++i)
        v.push_back(e->getVertex(i));
    return v;
}

// Every live element's and border element's edge has a neighbour that points back at it.
// With sameIndices the two sides of every edge must also name the same vertices (not merely
// coincident ones).
inline void expectLinkedBothWays(PolygonalMesh& mesh, bool sameIndices = true)
{
    auto check = [sameIndices](MeshEl* e) {
        for (int k = 0; k < e->getNumVertices(); ++k) {
            NeighbourInfo info;
            e->getNeighbourInfo(info, k);
            ASSERT_NE(info.element, nullptr) << "open edge " << k;
            EXPECT_FALSE(info.element->deleted);
            NeighbourInfo back;
            info.element->getNeighbourInfo(back, info.edge);
            EXPECT_EQ(back.element, e);
            EXPECT_EQ(back.edge, k);
            EXPECT_EQ(back.constrained, info.constrained);
            if (!sameIndices)
                continue;
            // The two sides run in opposite directions.
            const int n = e->getNumVertices();
            const int m = info.element->getNumVertices();
            EXPECT_EQ(e->getVertex(k), info.element->getVertex((info.edge + 1) % m));
            EXPECT_EQ(e->getVertex((k + 1) % n), info.element->getVertex(info.edge));
        }
    };
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        MeshEl* e = mesh.getElement(i);
        if (e && !e->deleted)
            check(e);
    }
    for (int i = 0; i < mesh.getNumBorderElements(); ++i) {
        MeshEl* e = mesh.getBorderElement(i);
        if (e && !e->deleted)
            check(e);
    }
}

} // namespace meshtest
