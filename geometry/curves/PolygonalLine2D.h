#pragma once

#include "geometry/curves/ParamCurve2D.h"
#include "geometry/meshes/Polygon2D.h"

// A polyline as a plane curve, parameterised by its arc length normalised to [0, 1]: params holds
// that parameter for every vertex. A parameter t of the interval maps to t / (end - start) on them.
class PolygonalLine2D : public ParamCurve2D {
public:
    // No vertices, no interval.
    PolygonalLine2D() = default;
    // A copy of p over an interval [0, 1] of its own.
    explicit PolygonalLine2D(const Polygon2D& p);
    ~PolygonalLine2D() override;

    GeoObjectTypeId getTypeId() const override;
    // The first and the last vertex; (0, 0) without vertices.
    P2D getStartPoint() const override;
    P2D getEndPoint() const override;
    // Interpolation along the segment that holds the parameter, extrapolation along the first and
    // the last one outside [0, 1].
    P2D getPoint(double t) const override;
    BBox2D getBoundingBox2D() const override;
    void write(std::ostream& out) const override;
    int read(std::istream& in) override;
    void normalizeGeometry(const P2D& origin, double scale) override;

    // Recomputes params; returns the polyline's length.
    double computeParams();

    const Polygon2D& getPolygon() const { return polygon; }
    double getLength() const { return length; }
    // The parameter of vertex i; 0 outside the vertices.
    double getParam(int i) const;

private:
    Polygon2D polygon;
    double* params = nullptr;
    double length = 0.0;
};
