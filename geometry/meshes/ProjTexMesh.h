#pragma once

#include "geometry/containers/PtrArray.h"
#include "geometry/meshes/Mesh3D.h"

#include <string>
#include <vector>

// One record of a ProjTexMesh's texture-coordinate table: coordinate data that the library does not
// read, then the chain links. The drawing code keeps a projection in the coordinates: the index of
// its picture, then the projective texture coordinates s, t and q.
struct TexCoordRecord {
    float coords[4] = { 0, 0, 0, 0 };
    // Index of the next record of its chain; negative at the end.
    int next = -1;
    // Index of the record above it; negative at the root.
    int parent = -1;
    // Index into the vertex array.
    int vertex = 0;
};

// A space mesh onto which pictures are projected: the pictures' file names, the textures made from
// them, and a table of texture-coordinate records with lookups of their chains.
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
    int getTexCoordCount() const { return highestIndex + 1; }
    // The records of the chain through the record, from its root; the last one only when its
    // vertex's first texture coordinate is not 0.
    void getTexCoordChain(TexCoordRecord* record, PtrArray& out);
    void getTexCoordChain(int index, PtrArray& out);

    std::vector<std::string> pictureNames;
    // The textures of the pictures, in the same order; not owned (the display manager keeps them).
    PtrArray textures;

private:
    TexCoordRecord* texCoords = nullptr;
    int highestIndex = -1;
};
