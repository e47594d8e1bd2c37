/*
 * Holds the vertex-array work that meshes of each dimension share: reading and writing the block,
 * exporting attributes as flat float arrays, renumbering and copying. The functions keep no state;
 * those that replace the array take the caller's pointer by reference, delete the old array and
 * store the new one. Allocation failures are returned as null or a status instead of being thrown.
 */
#include "geometry/meshes/MeshVertexData.h"

#include "geometry/base/P3D.h"
#include "geometry/base/V3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/RGBAColor.h"
#include "geometry/meshes/VertexIndexMap.h"

#include <new>

namespace MeshVertexData {

int writeGeometry(const GrVertexArray* array, FILE* file, int binary)
{
    if (!array)
        return 0;
    return binary ? array->writeBinary(file) : array->writeAscii(file);
}

// The old array is gone whatever the outcome: after a failed read the caller holds the partly read
// new array, and after a failed allocation null with status 8.
int readGeometry(GrVertexArray*& array, int dimension, FILE* file, int binary)
{
    delete array;
    array = new (std::nothrow) GrVertexArray(0, 0, dimension);
    if (!array)
        return 8;
    return binary ? array->readBinary(file) : array->readAscii(file);
}

namespace {

// Allocates N floats per vertex and lets get fill each group. For N = 3, vertex 2 is written at
// offsets 6 to 8.
template<int N, typename Get> float* floats(const GrVertexArray* array, Get get)
{
    if (!array || array->getCount() <= 0)
        return nullptr;
    const int n = array->getCount();
    // Widening n before the multiplication keeps the product from overflowing int.
    float* result = new (std::nothrow) float[static_cast<size_t>(n) * N];
    if (!result)
        return nullptr;
    for (int i = 0; i < n; ++i)
        get(i, result + static_cast<size_t>(i) * N);
    return result;
}

} // namespace

float* pointsFloat(const GrVertexArray* array)
{
    return floats<3>(array, [array](int i, float* f) {
        const P3D p = array->getPoint(i);
        f[0] = static_cast<float>(p.x);
        f[1] = static_cast<float>(p.y);
        f[2] = static_cast<float>(p.z);
    });
}

float* normalsFloat(const GrVertexArray* array)
{
    return floats<3>(array, [array](int i, float* f) {
        const V3D n = array->getNormal(i);
        f[0] = static_cast<float>(n.x);
        f[1] = static_cast<float>(n.y);
        f[2] = static_cast<float>(n.z);
    });
}

float* colorsFloat(const GrVertexArray* array)
{
    // Tested once ahead of the loop; an array without colours yields black for each vertex, so the
    // result still has three floats per vertex. The null test must come first, as floats() checks
    // the array only later.
    const bool hasColor = array && (array->getMode() & GRV_COLOR);
    return floats<3>(array, [array, hasColor](int i, float* f) {
        const RGBAColor c = hasColor ? array->getColor(i) : RGBAColor(0, 0, 0);
        f[0] = c.r;
        f[1] = c.g;
        f[2] = c.b;
    });
}

float* texCoordsFloat(const GrVertexArray* array)
{
    return floats<2>(array, [array](int i, float* f) {
        const P2D t = array->getTexCoord(i);
        f[0] = static_cast<float>(t.x);
        f[1] = static_cast<float>(t.y);
    });
}

// The new array has map.newCount vertices and keeps the old mode and dimension. If it cannot be
// allocated, the caller's array stays as it was and 0 is returned.
int applyVertexMap(GrVertexArray*& array, const VertexIndexMap& map)
{
    if (!array)
        return 0;
    GrVertexArray* result = new (std::nothrow) GrVertexArray(map.newCount, array->getMode(), array->getDimension());
    if (!result)
        return 0;
    for (int i = 0; i < array->getCount() && i < map.count; ++i) {
        // A negative entry drops the vertex. With the map 0, -1, 1, vertex 0 stays, vertex 1
        // disappears and vertex 2 moves to position 1.
        const int m = map[i];
        if (m >= 0)
            result->copyVertex(*array, i, m);
    }
    // The old array is the source of the copies, so it can be deleted only after the loop.
    delete array;
    array = result;
    return 1;
}

GrVertexArray* copyOf(const GrVertexArray* array)
{
    return array ? new (std::nothrow) GrVertexArray(*array) : nullptr;
}

} // namespace MeshVertexData
