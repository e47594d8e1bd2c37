#pragma once

#include "geometry/containers/C_Str.h"

// The type id of a class of meshes: the index of its name in the mesh class table. The name comes
// back through getName (the mesh files store it on their MESHTYPE line).
class MeshTypeId {
public:
    explicit MeshTypeId(const char* className);

    int getIndex() const { return index; }
    // The registered name, or the empty string for an index outside the table.
    C_Str getName() const;

    bool operator==(const MeshTypeId& other) const { return index == other.index; }
    bool operator!=(const MeshTypeId& other) const { return index != other.index; }

private:
    int index;
};
