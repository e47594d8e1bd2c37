#pragma once

// The pieces the drawing routines of MeshDraw (MeshDraw*.cpp) share; not for other users.

#include "engine3d/core/ProjectiveCamera.h"
#include "engine3d/core/RenderState.h"
#include "engine3d/gl/MeshDraw.h"
#include "geometry/meshes/GrVertex.h"

#include <GL/glu.h>

#include <cstdint>
#include <memory>
#include <vector>

class DispManager;

// What one drawing routine switched and must put back.
struct MeshDraw::Session {
    RenderState state; // the working copy of the render state
    DispManager* display = nullptr;
    bool fogOff = false; // switched off here
    bool lightingOff = false;
    bool depthWritesOff = false;
    bool textureMatrixSet = false;
    bool colourMaterial = false;
    bool hasNormals = false;
};

// What the tessellation callbacks need of the element being cut.
struct MeshDraw::TessContext {
    RenderState state;
    bool directFloatAccess = false;
    const GrVertexArray* vertices = nullptr;
    bool hasNormals = false;
    int normalOffset = 0;
    int texCoordOffset = 0;
    int colourOffset = 0;
    float texCoordInset = -1.0f;
    const PolygonalMesh* mesh = nullptr;
    const CActTexArea* area = nullptr; // only when the mapping is not the simple one
    std::uint32_t material = 0;
    int rows = 0;
    int columns = 0;
    int element[3] = { 0, 0, 0 }; // vertex indices of the element being cut
    bool failed = false; // the tessellator reported an error for it
};

// The state all mesh drawables share for the whole run.
struct MeshDrawShared {
    static MeshDrawShared& get();

    GLUtesselator* tessellator = nullptr;
    ProjectiveCamera levelCamera { 1 };
    // The vertices the combine callback made; they must live until the polygon is drawn (or its
    // display list compiled).
    std::vector<std::unique_ptr<GrVertex>> pool;
    // The corners of one clip outline.
    GrVertex outline[16];
    std::uint32_t tileDraws = 0;
};

// The tiles of a texture in the drawing loops: the element lists and how they are cut.
namespace meshdraw {

// The face normal of a flat-shaded triangle: the normalised mean of its vertex normals, or the
// normal of its plane when those cancel out (an array without normals).
void faceNormal(const GrVertexArray& vertices, const int indices[3], bool hasNormals, double out[3]);

} // namespace meshdraw
