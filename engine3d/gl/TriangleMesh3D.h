#pragma once

#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/Mesh3D.h"

#include <vector>

// A space mesh given directly: its points (with texture coordinates when any are given, one per
// point) and its triangles as three vertex indices each. The triangles are not linked to each other.
// A reference-counted mesh like any other: the creator holds the first reference.
class TriangleMesh3D : public Mesh3D {
public:
    TriangleMesh3D(
        const std::vector<P3D>& points, const std::vector<int>& triangles, const std::vector<P2D>& texCoords = {});
};
