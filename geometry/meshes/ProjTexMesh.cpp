/*
 * Keeps a table of texture-coordinate records that are linked by index, and collects the chain a
 * given record belongs to. A lookup by index goes through the range check first, then climbs the
 * parent links to the root and follows the next links down.
 */
#include "geometry/meshes/ProjTexMesh.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/meshes/GrVertexArray.h"

ProjTexMesh::~ProjTexMesh()
{
    delete[] texCoords;
}

MeshTypeId ProjTexMesh::getTypeId() const
{
    static const MeshTypeId id("ProjTexMesh");
    return id;
}

void ProjTexMesh::setTexCoordTable(TexCoordRecord* table, int highest)
{
    // Pointers obtained earlier from getTexCoord or a chain refer to the old table and are invalid
    // after this.
    delete[] texCoords;
    texCoords = table;
    highestIndex = table ? highest : -1;
}

TexCoordRecord* ProjTexMesh::getTexCoord(int index)
{
    if (!texCoords || index < 0 || index > highestIndex) {
        reportError(4, "ProjTexMesh::getTexCoord", "no valid index");
        return nullptr;
    }
    return &texCoords[index];
}

void ProjTexMesh::getTexCoordChain(TexCoordRecord* record, PtrArray& out)
{
    out = PtrArray();
    if (!record || !texCoords)
        return;
    // Links outside the table, or a cycle, end the walk instead of running away.
    const int limit = highestIndex + 1;
    auto valid = [this](int i) { return i >= 0 && i <= highestIndex; };
    int steps = 0;
    // steps bounds the climb by the table size, so a cycle of parents ends it.
    while (record->parent >= 0 && valid(record->parent) && steps++ < limit)
        record = &texCoords[record->parent];
    steps = 0;
    // A record is appended when it has a valid successor. For 0, 1, 2 linked in order, this adds 0
    // and 1, and record 2 is left to the test below.
    while (record->next >= 0 && valid(record->next) && steps++ < limit) {
        out.append(record);
        record = &texCoords[record->next];
    }
    if (vertexArray && vertexArray->getTexCoord(record->vertex).x != 0.0)
        out.append(record);
}

void ProjTexMesh::getTexCoordChain(int index, PtrArray& out)
{
    TexCoordRecord* record = getTexCoord(index);
    if (!record) {
        out = PtrArray();
        return;
    }
    getTexCoordChain(record, out);
}
