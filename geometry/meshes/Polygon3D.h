#pragma once

#include "geometry/meshes/Mesh3D.h"

#include <iosfwd>

class Polygon1D;

// One polygon or open polyline over space vertices 0..n-1.
class Polygon3D : public Mesh3D {
public:
    Polygon3D() = default;
    Polygon3D(const Polygon3D& other) = default;
    // n zero vertices; n <= 0 leaves the polygon empty.
    Polygon3D(int n, int polyLine);
    explicit Polygon3D(const Polygon1D& other);
    // Reads the text form "Polygon3D", n, then n lines "i  (x,y,z)"; reported and left empty on bad
    // data.
    explicit Polygon3D(std::istream& in);
    Polygon3D& operator=(const Polygon3D& other);

    MeshTypeId getTypeId() const override;
    int* getElementIndices(unsigned* size, int* count) override;

    // 1 open polyline, 0 closed polygon.
    int polyLine = 1;
};

std::ostream& operator<<(std::ostream& os, const Polygon3D& polygon);
