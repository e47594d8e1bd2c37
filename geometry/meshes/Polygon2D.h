#pragma once

#include "geometry/meshes/Mesh2D.h"

#include <iosfwd>

class Polygon1D;

// One polygon or open polyline over plane vertices 0..n-1; an editable polyline by default.
class Polygon2D : public Mesh2D {
public:
    Polygon2D() = default;
    Polygon2D(const Polygon2D& other) = default;
    // The polyline's topology over a plane array of its vertex count, positions 0.
    explicit Polygon2D(const Polygon1D& other);
    // Reads the text form "Polygon2D", n, then n lines "i  (x,y)"; reported and left empty on bad data.
    explicit Polygon2D(std::istream& in);
    Polygon2D& operator=(const Polygon2D& other);

    MeshTypeId getTypeId() const override;
    int* getElementIndices(unsigned* size, int* count) override;

    P2D getPoint(int i) const;
    void setPoint(int i, const P2D& p);
    void setPoint(int i, double x, double y);
    // The length along the vertices (without the closing edge of a closed polygon).
    double getLength() const;
    // Appends a vertex to an open polyline; 0 for a closed polygon.
    int addPoint(const P2D& p);

    // 1 open polyline, 0 closed polygon.
    int polyLine = 1;
};

std::ostream& operator<<(std::ostream& os, const Polygon2D& polygon);
