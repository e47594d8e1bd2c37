#pragma once

#include "geometry/meshes/MeshElFixed.h"

// A triangle: three vertex indices and three records inline.
class MeshEl3 : public MeshElFixed<3> {
public:
    MeshEl3() = default;
    MeshEl3(int v0, int v1, int v2)
    {
        vertices[0] = v0;
        vertices[1] = v1;
        vertices[2] = v2;
    }
    MeshEl3(const MeshEl3& other) = default;

    MeshEl* newInstance() const override { return new MeshEl3(); }
    MeshEl* clone() const override { return new MeshEl3(*this); }
    MeshTypeId getTypeId() const override;
};
