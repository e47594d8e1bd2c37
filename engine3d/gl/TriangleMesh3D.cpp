/*
 * Builds a mesh from plain lists: it fills the vertex array first, then wraps each index triple in
 * an element and hands the elements to the base mesh.
 */
#include "engine3d/gl/TriangleMesh3D.h"

#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl3.h"

TriangleMesh3D::TriangleMesh3D(
    const std::vector<P3D>& points, const std::vector<int>& triangles, const std::vector<P2D>& texCoords)
{
    // Coordinates count only when there is one per point: 4 points with 3 coordinates give an
    // untextured mesh.
    const bool textured = !texCoords.empty() && texCoords.size() == points.size();
    vertexArray = new GrVertexArray(static_cast<int>(points.size()), textured ? GRV_TEXTURE : 0, 3);
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertexArray->setPoint(static_cast<int>(i), points[i]);
        if (textured)
            vertexArray->setTexCoord(static_cast<int>(i), texCoords[i]);
    }
    PtrArray list;
    // Left-over indices are ignored: 7 indices make 2 triangles. Adding to i, not subtracting from
    // the unsigned size, keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        list.append(new MeshEl3(triangles[i], triangles[i + 1], triangles[i + 2]));
    addElements(list);
}
