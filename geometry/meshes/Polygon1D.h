#pragma once

#include "geometry/meshes/Mesh1D.h"

// One polygon or open polyline over vertices 0..n-1 of one coordinate.
class Polygon1D : public Mesh1D {
public:
    Polygon1D() = default;
    Polygon1D(const Polygon1D& other) = default;
    // n zero vertices (n <= 0 is reported and leaves the polygon empty).
    Polygon1D(int n, int polyLine);
    // An open polyline of n (at least 2) evenly spaced vertices from `from` to `to`.
    Polygon1D(double from, double to, int n);
    Polygon1D& operator=(const Polygon1D& other);

    MeshTypeId getTypeId() const override;
    void setCoord(int i, double x);
    int isPolyLine() const { return polyLine; }

    // 1 open polyline, 0 closed polygon.
    int polyLine = 1;
};
