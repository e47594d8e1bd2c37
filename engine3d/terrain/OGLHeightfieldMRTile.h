#pragma once

#include "engine3d/terrain/HeightfieldMRTile.h"
#include "engine3d/terrain/TileMesh.h"

#include <GL/gl.h>

#include <vector>

// The heightfield tile as OpenGL geometry: the interior of the grid and its four edges, each in a
// display list of its own (TileMesh.h gives the triangles). An edge's list is built again when the
// level of the neighbour on its side changes; the others are kept until the geometry is dropped.
// Vertices carry the data's normal (its z divided by the height scale), the texture coordinate
// (c / (W - 1), 1 - r / (H - 1)) across the tile and the position (box minimum + (c dx, r dy), sample
// x height scale). No-data samples are left out: a strip ends and begins anew around them, and a
// triangle that uses one is dropped.
//
// Runs with the GL context of the view current; the display list names come from
// OGLDisplayListManager.
class OGLHeightfieldMRTile : public HeightfieldMRTile {
public:
    OGLHeightfieldMRTile() = default;
    // Deletes the display lists (the view's context is current when the manager goes).
    ~OGLHeightfieldMRTile() override;

    int type() const override { return 4; }
    // The heightfield release, then the geometry is dropped.
    void release() override;
    void draw() override;
    // Bounds again (the height scale may have changed); every display list and the buffer go.
    void dropGeometry() override;

    // The display lists: interior, then the edges by tilemesh::Side; 0 none.
    GLuint interiorList = 0;
    GLuint edgeLists[4] = { 0, 0, 0, 0 };

private:
    // Builds the list while drawing it; false when the tile has nothing to build from.
    bool compileList(GLuint& list, const std::vector<tilemesh::Primitive>& primitives);
    void takeGeometryValues();
    // Appends the vertex of a sample; false for a no-data sample.
    bool addVertex(int c, int r);
    void endPrimitive();

    double dx = 0, dy = 0, ds = 0, dt = 0;
    double scale = 1.0;
    double inverseScale = 1.0;
    BBox3D geometryBox;
    std::vector<double> vertices; // 8 doubles per vertex: normal, texture coordinate, position
    GLenum primitiveMode = GL_TRIANGLE_STRIP;
    int vertexCount = 0;
};
