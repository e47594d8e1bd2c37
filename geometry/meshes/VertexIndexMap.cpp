/*
 * Holds an array of new indices whose out-of-range reads give -1, so callers need no bounds
 * checks.
 */
#include "geometry/meshes/VertexIndexMap.h"

#include <new>

VertexIndexMap::VertexIndexMap(int n)
{
    if (n <= 0)
        return;
    map = new (std::nothrow) int[n];
    if (!map)
        return;
    // Set after the allocation has succeeded; on failure the map behaves as an empty one.
    count = n;
    for (int i = 0; i < n; ++i)
        map[i] = -1;
}

// Starts from an empty map because the assignment deletes the array it finds.
VertexIndexMap::VertexIndexMap(const VertexIndexMap& other)
    : VertexIndexMap(0)
{
    *this = other;
}

VertexIndexMap& VertexIndexMap::operator=(const VertexIndexMap& other)
{
    if (this == &other)
        return *this;
    delete[] map;
    map = nullptr;
    count = 0;
    newCount = other.newCount;
    if (other.count > 0) {
        map = new (std::nothrow) int[other.count];
        if (map) {
            count = other.count;
            for (int i = 0; i < count; ++i)
                map[i] = other.map[i];
        }
    }
    return *this;
}

VertexIndexMap::~VertexIndexMap()
{
    delete[] map;
}

int& VertexIndexMap::operator[](int i)
{
    if (i >= 0 && i < count)
        return map[i];
    // Reset on each such access, so an earlier write to it is not seen.
    scratch = -1;
    return scratch;
}

int VertexIndexMap::operator[](int i) const
{
    return i >= 0 && i < count ? map[i] : -1;
}
