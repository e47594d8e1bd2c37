#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>
#include <memory>
#include <vector>

// The polyline of one street line in map coordinates, with its box and a cached length. It reads and
// writes the compact shape blob of the feature cache (little-endian): form 1 is the byte 1 and then
// x, y of each point as 32-bit floats; form 0 is the byte 0, a 32-bit point count and the points.
// Any other first byte holds no points. Form 1 is written.
//
// Reading never goes past the blob's size: a form-0 count larger than the blob holds keeps the
// points that fit. Out-of-range indices answer (0, 0). No operation reports anything.
class SimpleStreetShape {
public:
    SimpleStreetShape() = default;
    // The same points and box; the length is measured again when asked.
    SimpleStreetShape(const SimpleStreetShape& other);
    SimpleStreetShape& operator=(const SimpleStreetShape& other);
    virtual ~SimpleStreetShape() = default;

    int getPointCount() const { return static_cast<int>(points.size()); }
    P2D getPoint(unsigned index) const { return index < points.size() ? points[index] : P2D(); }
    P2D firstPoint() const { return points.empty() ? P2D() : points.front(); }
    P2D lastPoint() const { return points.empty() ? P2D() : points.back(); }
    std::vector<P2D> getPoints() const { return points; }
    BBox2D getBox() const { return box; }

    // Appends a point; the box grows to it and the length becomes unknown.
    void addPoint(const P2D& p);
    // Appends the points of a shape blob of that many bytes.
    void readBlob(const void* bytes, int size);
    // The points as a form-1 blob.
    std::vector<std::uint8_t> toBlob() const;

    // The total length; measured once (with the cumulative lengths) and kept until a point is added.
    double length();
    // The point at a distance along the line: the first point for d < 0, the last for d >= length.
    // Lines of fewer than 5 points are walked (segments of 0.0001 or less skipped); longer ones are
    // searched over the cumulative lengths, snapping to a vertex within 0.01.
    P2D pointAtDistance(double d);
    // Whether the line meets the box.
    bool intersects(const BBox2D& b) const;
    // The parts of the line inside the box, in line order; a part ends where the line leaves the box.
    std::vector<std::unique_ptr<SimpleStreetShape>> clip(const BBox2D& b) const;

    // The lengths from point 0 to each point, valid after length().
    const std::vector<double>& getCumulativeLengths() const { return cumulativeLengths; }

private:
    std::vector<P2D> points;
    std::vector<double> cumulativeLengths;
    BBox2D box;
    double cachedLength = -1.0;
};
