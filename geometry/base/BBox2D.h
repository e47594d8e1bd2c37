#pragma once

#include "geometry/base/P2D.h"

class LineSegment2D;
class Tr2D;

// Axis-aligned box of the plane. The corners are numbered counter-clockwise: 0 = min,
// 1 = lowerRight, 2 = max, 3 = upperLeft; edge i runs from corner i to corner i + 1 (0 bottom,
// 1 right, 2 top, 3 left). Point tests allow a band of 1e-6 around the box. The empty box has
// min (+inf, +inf) and max (-inf, -inf); growing it by a point makes it that point.
class BBox2D {
public:
    P2D min;
    P2D max;
    P2D lowerRight; // (max.x, min.y)
    P2D upperLeft; // (min.x, max.y)

    BBox2D();
    BBox2D(const P2D& p, const P2D& q);
    BBox2D(const BBox2D& other);
    BBox2D& operator=(const BBox2D& other);

    void extend(const BBox2D& other);
    void extend(const P2D& p);

    // Inline: the point location of the triangle meshes asks it for every located point.
    bool contains(const P2D& p) const
    {
        return min.x - 1e-6 <= p.x && p.x <= max.x + 1e-6 && min.y - 1e-6 <= p.y && p.y <= max.y + 1e-6;
    }
    bool contains(const BBox2D& other) const;
    // At least 1e-6 inside every side.
    bool isInterior(const P2D& p) const;
    bool isDisjoint(const BBox2D& other) const;
    bool isDisjoint(const Tr2D& triangle) const;

    // Cohen-Sutherland outcode: 8 above, 4 below, 2 left, 1 right, or-ed; 0 inside the band.
    int getOutcode(const P2D& p) const;

    double getWidth() const { return max.x - min.x; }
    double getHeight() const { return max.y - min.y; }
    // Corner 0 to 3; (0, 0) for another index.
    P2D getCorner(int index) const;

    // Clips the segment in place; 1 when a part of it lies in the box, 0 when it was rejected.
    int clip(LineSegment2D& segment) const;
    int clip(P2D& a, P2D& b) const;

    // Clips the segment from p to p + (dx, dy). A and B are its ends moved onto the sides they
    // cross, tA and tB their parameters along it (-1 when not crossed or behind p), sideA/sideB the
    // outcode bit of the side crossed (-1 none), edgeA/edgeB its edge number, cornerA/cornerB set
    // when the end is a box corner; count is the number of sides crossed.
    void clipLine(const P2D& p, double dx, double dy, double& tA, double& tB, P2D& A, P2D& B, int& count, int& sideA,
        int& sideB, int& edgeA, int& edgeB, int& cornerA, int& cornerB) const;

    // Crossing of the line p + t (dx, dy) with diagonal 1 (min to max) or 2 (upperLeft to
    // lowerRight). ok is 1 when the crossing lies strictly between p and p + (dx, dy) and inside the
    // box; then point is the crossing and t its parameter.
    void intersectDiagonal(P2D& point, const P2D& p, int diagonal, double dx, double dy, double& t, int& ok) const;

private:
    void updateCorners();
};
