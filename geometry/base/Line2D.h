#pragma once

#include "geometry/base/P2D.h"

#include <cmath>

// The implicit line a x + b y + c = 0. Built from two points it is normalised, so (a, b) is the unit
// normal to the right of the direction from the first point to the second and eval() is the signed
// distance, positive to the right. Two coinciding points give the degenerate line (0, 0, 0), on
// which every point has side 0.
class Line2D {
public:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    Line2D() = default;
    // Inline with normalize() and side(): the triangulations build a line for nearly every side
    // test of their walks and cavity searches.
    Line2D(const P2D& p, const P2D& q)
    {
        if (p == q)
            return;
        a = q.y - p.y;
        b = p.x - q.x;
        c = -(a * q.x + b * q.y);
        normalize();
    }

    // Divides a, b and c by the length of (a, b) when that is more than 1e-6.
    void normalize()
    {
        const double len = std::sqrt(a * a + b * b);
        if (std::fabs(len) > 1e-6) {
            a /= len;
            b /= len;
            c /= len;
        }
    }

    double eval(const P2D& p) const { return a * p.x + b * p.y + c; }
    // -1 left of the line, +1 right of it, 0 within 1e-6 of it.
    int side(const P2D& p) const
    {
        const double d = eval(p);
        if (d < -1e-6)
            return -1;
        if (d > 1e-6)
            return 1;
        return 0;
    }

    // Line2D(p, q).side(x) without building the line, for the walks of the triangle meshes: far
    // from the band of 1e-6 around the line the unnormalised cross product decides, saving the
    // square root and the three divisions of the normalisation; near the band, or for coordinates
    // too large for the test, the line is built. bench/delaunay_insertion, 10^6 points, 1.22 s ->
    // 1.17 s.
    static int side(const P2D& p, const P2D& q, const P2D& x)
    {
        const double coordinates[6]
            = { std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y), std::fabs(x.x), std::fabs(x.y) };
        double m = coordinates[0];
        for (int i = 1; i < 6; ++i)
            m = coordinates[i] > m ? coordinates[i] : m;
        return side(p, q, x, m);
    }
    // The same with the scale of the rounding errors given: m at least the largest absolute
    // coordinate of the three points (a walk takes it once for a triangle and the point). A
    // larger m only sends more cases to the built line; the answer is the same.
    static int side(const P2D& p, const P2D& q, const P2D& x, double m)
    {
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double length2 = dx * dx + dy * dy;
        // The normalised evaluation and this one each err by less than 30 * 2^-53 * m, m the
        // largest coordinate; the margin below is 1e-12 * m.
        const double margin = 1e-12 * m;
        if (length2 > 1e-10 && margin < 1e-7) {
            // The signed distance times the length: positive to the right of p -> q.
            const double e = dy * (x.x - q.x) - dx * (x.y - q.y);
            const double e2 = e * e;
            const double outer = (1e-6 + margin) * (1e-6 + margin) * length2 * (1 + 1e-9);
            const double inner = (1e-6 - margin) * (1e-6 - margin) * length2 * (1 - 1e-9);
            if (e2 > outer)
                return e > 0 ? 1 : -1;
            if (e2 < inner)
                return 0;
        }
        return sideOfBuiltLine(p, q, x);
    }
    // Line2D(p, q).side(x), out of line: the rare case of side() above, kept out so that the
    // walks get the rest inline (3 % of a bulk insertion of 10^7 points went to the call).
    static int sideOfBuiltLine(const P2D& p, const P2D& q, const P2D& x);

    // The crossing with another line; kind 1. Parallel lines give (0, 0) with kind 3 when they
    // coincide (offsets within 1e-6) and kind 0 otherwise.
    P2D intersect(const Line2D& other, int& kind) const;
};

// True when the point farthest from the line through the two points farthest apart lies within
// 1e-6 of it.
bool collinear(const P2D& a, const P2D& b, const P2D& c);
