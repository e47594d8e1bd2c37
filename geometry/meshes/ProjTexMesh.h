#pragma once

#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/Mesh3D.h"

// One record of a ProjTexMesh's texture-coordinate table: coordinate data that the library does not
// read, then the chain links.
struct TexCoordRecord {
    float coords[4] = {0, 0, 0, 0};
    // Index of the next record of its chain; negative at the end.
    int next = -1;
    // Index of the record above it; negative at the root.
    int parent = -1;
    // Index into the vertex array.
    int vertex = 0;
};

// A space mesh with a table of texture-coordinate records and lookups of their chains.
class ProjTexMesh : public Mesh3D {
public:
    ProjTexMesh() = default;
    ProjTexMesh(const ProjTexMesh&) = delete;
    ProjTexMesh& operator=(const ProjTexMesh&) = delete;
    ~ProjTexMesh() override;

    MeshTypeId getTypeId() const override;

    // The mesh owns the table (released with delete[]); valid indices are 0..highestIndex.
    void setTexCoordTable(TexCoordRecord* table, int highestIndex);
    // The record, or null (reported) for an index outside the table.
    TexCoordRecord* getTexCoord(int index);
    // The records of the chain through the record, from its root; the last one only when its
    // vertex's first texture coordinate is not 0.
    void getTexCoordChain(TexCoordRecord* record, PtrArray& out);
    void getTexCoordChain(int index, PtrArray& out);

private:
    TexCoordRecord* texCoords = nullptr;
    int highestIndex = -1;
};
