/*
 * Implements the element interface on two heap arrays whose length is chosen at run time. The
 * vertex array and the count are set up by the constructors, while the neighbour records may be
 * missing and are created by ensureInfos when a link is first stored. Readers treat missing
 * records as edges without neighbours. Allocation does not throw: a failure shows as an element
 * with count 0 or without records.
 */
#include "geometry/meshes/MeshElN.h"

#include <new>

// An element that could not get both arrays ends up like a default-constructed one, so
// getNumVertices() == 0 is the sign of failure.
MeshElN::MeshElN(int n)
{
    if (n <= 0)
        return;
    // The trailing parentheses zero the indices; without them they would be indeterminate until
    // set.
    vertices = new (std::nothrow) int[n]();
    neighbourInfos = new (std::nothrow) NeighbourInfo[n];
    if (!vertices || !neighbourInfos) {
        delete[] vertices;
        delete[] neighbourInfos;
        vertices = nullptr;
        neighbourInfos = nullptr;
        return;
    }
    // Set only once both arrays exist, because valid() relies on count to admit an index.
    count = static_cast<unsigned int>(n);
}

// Duplicates the arrays but not the neighbours: the copied records point to the same elements as
// the source's. If only the records cannot be allocated, the copy keeps its vertices and has no
// links.
MeshElN::MeshElN(const MeshElN& other)
    : MeshEl(other)
{
    if (other.count == 0 || !other.vertices)
        return;
    vertices = new (std::nothrow) int[other.count];
    if (!vertices)
        return;
    count = other.count;
    for (unsigned int i = 0; i < count; ++i)
        vertices[i] = other.vertices[i];
    if (other.neighbourInfos) {
        neighbourInfos = new (std::nothrow) NeighbourInfo[count];
        if (neighbourInfos) {
            for (unsigned int i = 0; i < count; ++i)
                neighbourInfos[i] = other.neighbourInfos[i];
        }
    }
}

MeshElN::~MeshElN()
{
    delete[] vertices;
    delete[] neighbourInfos;
}

MeshTypeId MeshElN::getTypeId() const
{
    static const MeshTypeId id("MeshElN");
    return id;
}

// Existing records are kept, so repeated calls lose nothing. With count 0 nothing is created and
// the result is false.
bool MeshElN::ensureInfos()
{
    if (!neighbourInfos && count > 0)
        neighbourInfos = new (std::nothrow) NeighbourInfo[count];
    return neighbourInfos != nullptr;
}

void MeshElN::initNeighbourInfo(int i, int edge, MeshEl* element, short constrained)
{
    if (valid(i) && ensureInfos())
        neighbourInfos[i].set(edge, element, constrained);
}

void MeshElN::setNeighbourInfo(int i, const NeighbourInfo& info)
{
    if (valid(i) && ensureInfos())
        neighbourInfos[i] = info;
}

void MeshElN::setNeighbour(int i, const NeighbourInfo& info)
{
    if (valid(i) && ensureInfos())
        setNeighbourIn(this, neighbourInfos, static_cast<int>(count), i, info);
}

// Unlike the link setters this does not create records, so on an element without them the flag is
// dropped.
void MeshElN::setConstrainedFlag(int i, short flag)
{
    if (valid(i) && neighbourInfos)
        neighbourInfos[i].constrained = flag;
}

void MeshElN::setConstrained(int i, short flag)
{
    if (neighbourInfos)
        setConstrainedIn(neighbourInfos, static_cast<int>(count), i, flag);
}

void MeshElN::getNeighbourInfo(NeighbourInfo& out, int i) const
{
    if (valid(i) && neighbourInfos)
        out = neighbourInfos[i];
    else
        out.clear();
}

NeighbourInfo* MeshElN::getNeighbourInfoPtr(int i)
{
    return valid(i) && neighbourInfos ? &neighbourInfos[i] : nullptr;
}

int MeshElN::getVertex(int i) const
{
    return valid(i) && vertices ? vertices[i] : 0;
}

void MeshElN::setVertex(int i, int vertex)
{
    if (valid(i) && vertices)
        vertices[i] = vertex;
}

// hasNeighbour has already checked the index and the records, so the array access needs no further
// test.
MeshEl* MeshElN::getNeighbour(int i) const
{
    return hasNeighbour(i) ? neighbourInfos[i].element : nullptr;
}

int MeshElN::getNeighbourEdge(int i) const
{
    return hasNeighbour(i) ? neighbourInfos[i].edge : -1;
}

bool MeshElN::hasNeighbour(int i) const
{
    return valid(i) && neighbourInfos && neighbourInfos[i].element != nullptr;
}

int MeshElN::findVertex(int vertex) const
{
    for (unsigned int i = 0; i < count; ++i) {
        if (vertices[i] == vertex)
            return static_cast<int>(i);
    }
    return -1;
}

void MeshElN::invert()
{
    invertStorage(this, vertices, neighbourInfos, static_cast<int>(count));
}
