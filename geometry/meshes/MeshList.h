#pragma once

#include "geometry/containers/PtrArray.h"

class Mesh;

// A list of meshes that holds one reference on each; several meshes written into one file.
class MeshList : public PtrArray {
public:
    MeshList();
    MeshList(const MeshList&) = delete;
    MeshList& operator=(const MeshList&) = delete;
    // Releases every mesh: one whose count is 0 is deleted, otherwise its count drops.
    ~MeshList();

    // Appends the mesh and takes a reference on it; the append result.
    int append(Mesh* mesh);
    Mesh* getMesh(int i) const { return static_cast<Mesh*>(at(i)); }
    // Writes every mesh into one new file, stopping after the first that fails; the last result (1
    // for an empty list), 0 when the file cannot be opened.
    int write(const char* fileName, int binary, const char* comment = nullptr);
};
