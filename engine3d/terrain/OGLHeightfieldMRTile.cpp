/*
 * Draws a height tile from five display lists, one for the interior and one for each side, so that
 * a changed neighbour rebuilds only its edge. draw compiles the lists that are missing and calls
 * the others; compileList feeds samples through addVertex into a shared vertex buffer, which
 * endPrimitive sends to GL. dropGeometry deletes the lists, and the next draw with usable data
 * builds them again. Creating, drawing and deleting lists need the GL context current.
 */
#include "engine3d/terrain/OGLHeightfieldMRTile.h"

#include "engine3d/terrain/MRModelManager.h"
#include "engine3d/terrain/OGLDisplayListManager.h"

#include <algorithm>
#include <cmath>

namespace {

void deleteList(GLuint& list)
{
    if (list != 0)
        glDeleteLists(list, 1);
    list = 0;
}

} // namespace

OGLHeightfieldMRTile::~OGLHeightfieldMRTile()
{
    deleteList(interiorList);
    for (GLuint& list : edgeLists)
        deleteList(list);
}

void OGLHeightfieldMRTile::release()
{
    // The data goes first, so dropGeometry computes the bounds of a tile that is already empty.
    HeightfieldMRTile::release();
    dropGeometry();
}

void OGLHeightfieldMRTile::dropGeometry()
{
    computeBounds();
    deleteList(interiorList);
    for (GLuint& list : edgeLists)
        deleteList(list);
    vertices.clear();
    vertices.shrink_to_fit();
}

void OGLHeightfieldMRTile::takeGeometryValues()
{
    scale = manager ? manager->heightScale() : 1.0;
    inverseScale = scale != 0 ? 1.0 / scale : 1.0;
    geometryBox = box;
    const int W = tileData->columns;
    const int H = tileData->rows;
    // Samples lie on the box's borders, so 5 columns over a width of 100 are 25 apart. draw
    // requires at least 2 columns and rows, which keeps these divisors above 0.
    dx = (box.max.x - box.min.x) / (W - 1);
    dy = (box.max.y - box.min.y) / (H - 1);
    ds = 1.0 / (W - 1);
    dt = 1.0 / (H - 1);
}

bool OGLHeightfieldMRTile::addVertex(int c, int r)
{
    const HeightfieldData& data = *tileData;
    c = std::clamp(c, 0, data.columns - 1);
    r = std::clamp(r, 0, data.rows - 1);
    const float sample = static_cast<float>(data.heights->get(c, r));
    // Both sides are floats because a no-data value that float cannot hold exactly would never
    // equal its rounded sample.
    if (sample == static_cast<float>(noDataValue))
        return false;
    double n[3] = { 0, 0, 1 };
    if (data.normals) {
        const V3D normal = data.normals->get(c, r);
        n[0] = normal.x;
        n[1] = normal.y;
        // Stretching heights by the scale divides the normal's z by it: at scale 2, (-1, 0, 1)
        // becomes (-1, 0, 0.5), then is brought to unit length.
        n[2] = normal.z * inverseScale;
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (length > 0)
            for (double& v : n)
                v /= length;
    }
    // Normal, texture and position start at offsets 0, 3 and 5, which endPrimitive relies on. Row
    // 0 lies at the smallest y and has t = 1.
    const double vertex[8] = { n[0], n[1], n[2], c * ds, 1 - r * dt, geometryBox.min.x + c * dx,
        geometryBox.min.y + r * dy, sample * scale };
    vertices.insert(vertices.end(), vertex, vertex + 8);
    ++vertexCount;
    return true;
}

void OGLHeightfieldMRTile::endPrimitive()
{
    if (vertexCount > 2) {
        const GLsizei stride = 8 * sizeof(double);
        // The pointers are set for each primitive since the buffer may move as it grows. GL copies
        // the vertices into the list during glDrawArrays, so clearing them afterwards is harmless.
        glNormalPointer(GL_DOUBLE, stride, vertices.data());
        glTexCoordPointer(2, GL_DOUBLE, stride, vertices.data() + 3);
        glVertexPointer(3, GL_DOUBLE, stride, vertices.data() + 5);
        glDrawArrays(primitiveMode, 0, vertexCount);
    }
    vertices.clear();
    vertexCount = 0;
}

bool OGLHeightfieldMRTile::compileList(GLuint& list, const std::vector<tilemesh::Primitive>& primitives)
{
    list = OGLDisplayListManager::instance()->genLists(1);
    if (list == 0)
        return false;
    // Compiling also draws, so draw does not call a list it has just built.
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    for (const tilemesh::Primitive& primitive : primitives) {
        vertices.clear();
        vertexCount = 0;
        if (primitive.kind == tilemesh::Kind::strip) {
            primitiveMode = GL_TRIANGLE_STRIP;
            // A hole splits the strip: with 10 samples and the fifth missing, strips of 4 and 5
            // vertices are drawn.
            for (const tilemesh::Sample& s : primitive.samples)
                if (!addVertex(s.c, s.r))
                    endPrimitive();
        } else {
            primitiveMode = GL_TRIANGLES;
            for (std::size_t i = 0; i + 2 < primitive.samples.size(); i += 3) {
                const std::size_t before = vertices.size();
                const int countBefore = vertexCount;
                bool whole = true;
                for (std::size_t k = 0; k < 3 && whole; ++k)
                    whole = addVertex(primitive.samples[i + k].c, primitive.samples[i + k].r);
                // A triangle touching a hole is taken back whole, as leftover vertices would shift
                // the grouping of all later triples.
                if (!whole) {
                    vertices.resize(before);
                    vertexCount = countBefore;
                }
            }
        }
        endPrimitive();
    }
    glPopClientAttrib();
    glEndList();
    return true;
}

void OGLHeightfieldMRTile::draw()
{
    GLuint* lists[4] = { &edgeLists[tilemesh::west], &edgeLists[tilemesh::east], &edgeLists[tilemesh::north],
        &edgeLists[tilemesh::south] };
    // The loop index is also cast to tilemesh::Side below, so these arrays must follow that enum's
    // order.
    std::int32_t* applied[4] = { &appliedWest, &appliedEast, &appliedNorth, &appliedSouth };
    const std::int32_t handed[4] = { west, east, north, south };
    for (int side = 0; side < 4; ++side) {
        if (*applied[side] != handed[side])
            deleteList(*lists[side]);
        *applied[side] = handed[side];
    }

    const bool canBuild = !empty && tileData && tileData->heights && tileData->columns >= 2 && tileData->rows >= 2
        && tileData->heights->count()
            == static_cast<std::size_t>(tileData->columns) * static_cast<std::size_t>(tileData->rows);
    if (interiorList != 0) {
        glCallList(interiorList);
    } else if (canBuild) {
        // Taken only with the interior, so an edge rebuilt later uses the same box and scale and
        // still meets it.
        takeGeometryValues();
        vertices.reserve(static_cast<std::size_t>(std::max(tileData->columns, tileData->rows)) * 6 * 8);
        compileList(interiorList, tilemesh::interior(tileData->columns, tileData->rows));
    }
    for (int side = 0; side < 4; ++side) {
        if (*lists[side] != 0) {
            glCallList(*lists[side]);
        } else if (canBuild) {
            compileList(*lists[side],
                tilemesh::edge(static_cast<tilemesh::Side>(side), *applied[side], tileData->columns, tileData->rows));
        }
    }
    vertices.clear();
    vertices.shrink_to_fit();
}
