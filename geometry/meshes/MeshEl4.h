/*
 * Fixes the inline element storage at four vertices, so a quadrilateral needs no arrays of its
 * own; newInstance gives an empty element, clone a memberwise copy whose links still point to the
 * same neighbours.
 */
#pragma once

#include "geometry/meshes/MeshElFixed.h"

// A quadrilateral: four vertex indices and four records inline.
class MeshEl4 : public MeshElFixed<4> {
public:
    MeshEl4() = default;
    MeshEl4(int v0, int v1, int v2, int v3)
    {
        vertices[0] = v0;
        vertices[1] = v1;
        vertices[2] = v2;
        vertices[3] = v3;
    }
    MeshEl4(const MeshEl4& other) = default;

    MeshEl* newInstance() const override { return new MeshEl4(); }
    MeshEl* clone() const override { return new MeshEl4(*this); }
    MeshTypeId getTypeId() const override;
};
