#pragma once

#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/V2D.h"

#include <cmath>

class P3D;

enum { TR2D_CW = 1, TR2D_CCW = 2 };

// A triangle of the plane with the predicates of Delaunay triangulation. The triangulations call
// locate() and inCircle() for every inserted point, so the triangle keeps its orientation, edge
// vectors and squared angle cosines, and builds its edge lines and circumcircle only when asked.
class Tr2D {
public:
    Tr2D();
    // orientation 0: computed from the corners.
    Tr2D(const P2D& a, const P2D& b, const P2D& c, int orientation = 0);
    Tr2D(const Tr2D& other);
    Tr2D& operator=(const Tr2D& other);
    ~Tr2D();

    void set(const P2D& a, const P2D& b, const P2D& c, int orientation = 0);

    // Corner k (0, 1, 2); (0, 0) for another k.
    P2D getPoint(int k) const;
    // The line of edge k: 0 = (a, b), 1 = (b, c), 2 = (c, a); null for another k.
    const Line2D* getLine(int k) const;

    // TR2D_CCW when the corners turn counter-clockwise, else TR2D_CW (degenerate ones too).
    int getOrientation() const;
    // Signed area, positive when counter-clockwise.
    double area() const;
    bool isDegenerate() const;
    P2D getCentroid() const;

    // Cosine of the interior angle at corner k; 1 at a corner with a (near) zero-length side.
    double getCosAngle(int k) const;
    // The interior angle at corner k in degrees.
    double getAngle(int k) const;
    void getMinMaxAngle(double& min, double& max) const;

    // Barycentric coordinates (of a, b, c); (0, 0, 0) with a report for a degenerate triangle.
    P3D Bary(const P2D& p) const;
    // 0 outside, 1 inside, 2 on an edge, 3 on a corner.
    int locate(const P2D& p) const;
    // 0 outside the circumcircle, 1 inside, 2 on it.
    int inCircle(const P2D& p) const;

    // Centre (0, 0) and radius 0 when the corners are collinear.
    void getCircumcircle(P2D& centre, double& radius) const;
    double getCircumradius() const;

    // locate() and inCircle() of the triangle (a, b, c) without building it (orientation 0: from
    // the corners), for the inner loops of the triangle meshes: building a Tr2D computes its angle
    // data, and these loops test every triangle they pass once. The answers are the members',
    // computed the same way.
    static int locate(const P2D& a, const P2D& b, const P2D& c, const P2D& p);
    static int inCircle(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p);
    // The in-circle answer when the determinant, taken about a, lies so far from 0 that the careful
    // evaluation has the same sign and is not "on the circle"; -1 when it does not (inCircle then
    // decides). Orientation 1 or 2. For the cavity search, which inlines it.
    static int inCircleQuick(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p);

private:
    // Squared cosine of the angle between u and v; 0 when the product of their squared lengths is
    // at most 1e-6.
    static double squaredCosine(const V2D& u, const V2D& v)
    {
        const double lengths = dot(u, u) * dot(v, v);
        if (std::fabs(lengths) <= 1e-6)
            return 0.0;
        const double d = dot(u, v);
        return d * d / lengths;
    }
    // The careful in-circle test, with the squared cosines of the triangle's angles at a, b and c
    // given.
    static int inCircleCareful(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p, double cos2A,
        double cos2B, double cos2C);

    void computeEdgeData();
    void freeEdges();
    const P2D& corner(int k) const { return k == 0 ? a : (k == 1 ? b : c); }

    // Storage order (a, b), (c, a), (b, c).
    mutable LineSegment2D* edges[3] = { nullptr, nullptr, nullptr };
    mutable int edgesBuilt = 0;
    mutable int circleValid = 0;
    mutable int orientation = 0;
    P2D a, b, c;
    mutable P2D circleCentre;
    mutable double circleRadius = 0.0;
    V2D e0, e1, e2;
    double e0sq = 0.0, e1sq = 0.0, e2sq = 0.0;
    double cos2A = 0.0, cos2C = 0.0, cos2B = 0.0;
};

inline int Tr2D::locate(const P2D& a, const P2D& b, const P2D& c, const P2D& p)
{
    // Bits of the position of a corner relative to p: 8 above, 4 below, 2 left, 1 right, each by
    // more than 1e-6; 0 for a corner at p.
    auto quadrantCode = [&p](const P2D& corner) {
        const double rx = corner.x - p.x;
        const double ry = corner.y - p.y;
        return (ry > 1e-6 ? 8 : 0) | (ry < -1e-6 ? 4 : 0) | (rx > 1e-6 ? 1 : 0) | (rx < -1e-6 ? 2 : 0);
    };
    const int codes[3] = { quadrantCode(a), quadrantCode(b), quadrantCode(c) };
    if (codes[0] == 0 || codes[1] == 0 || codes[2] == 0)
        return 3;
    if (codes[0] & codes[1] & codes[2])
        return 0;

    const P2D* corners[3] = { &a, &b, &c };
    int minus = 0;
    int plus = 0;
    int zero = 0;
    for (int k = 0; k < 3; ++k) {
        const int f = codes[k];
        const int g = codes[k == 2 ? 0 : k + 1];
        const int shared = f & g;
        int sign;
        if (f == g || shared == 0) {
            sign = Line2D::side(*corners[k], *corners[k == 2 ? 0 : k + 1], p);
        } else {
            // The edge passes on one side of p: its direction alone decides.
            const bool leftwards = (f & 1) || (g & 2);
            const bool downwards = (f & 8) || (g & 4);
            if (shared == 8)
                sign = leftwards ? -1 : 1;
            else if (shared == 4)
                sign = leftwards ? 1 : -1;
            else if (shared == 2)
                sign = downwards ? -1 : 1;
            else
                sign = downwards ? 1 : -1;
        }
        if (sign < 0)
            ++minus;
        else if (sign > 0)
            ++plus;
        else
            ++zero;
    }
    if (minus == 3 || plus == 3)
        return 1;
    if (zero == 2)
        return 3;
    if (zero == 1 && (minus == 2 || plus == 2))
        return 2;
    return 0;
}

inline int Tr2D::inCircle(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p)
{
    if (orientation == 0) {
        const V2D u = b - a;
        const V2D v = c - a;
        orientation = u.x * v.y - u.y * v.x > 0 ? TR2D_CCW : TR2D_CW;
    }
    const int quick = inCircleQuick(a, b, c, orientation, p);
    if (quick >= 0)
        return quick;
    const V2D e0 = a - c;
    const V2D e1 = b - c;
    const V2D e2 = b - a;
    return inCircleCareful(
        a, b, c, orientation, p, squaredCosine(e2, e0), squaredCosine(e1, e2), squaredCosine(e1, e0));
}

inline int Tr2D::inCircleQuick(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p)
{
    // The twelve pivots of the careful test are the even orderings of the four points, so every one
    // evaluates the same determinant, each with a rounding error below 30 * 2^-53 * d^4, d the
    // largest distance between two of the points. A determinant about a beyond 1e-12 * d^4 + 1e-18
    // thus leaves the careful one no room to change sign or to fall below 1e-18. Random points
    // nearly always pass, and the twelve angle cosines (twelve divisions) are spared:
    // bench/delaunay_insertion, 10^6 points, 1.45 s -> 1.17 s.
    const V2D P = b - a;
    const V2D Q = c - a;
    const V2D S = p - a;
    const double P2 = dot(P, P) / 2;
    const double Q2 = dot(Q, Q) / 2;
    const double S2 = dot(S, S);
    const double det = S.x * (P.y * Q2 - Q.y * P2) - (P.x * Q2 - Q.x * P2) * S.y + S2 * (Q.y * P.x - P.y * Q.x) / 2;
    const V2D bc = c - b;
    const V2D bp = p - b;
    const V2D cp = p - c;
    // The largest of the six squared distances, straight: the cavity search inlines this.
    double d2 = 2 * P2;
    d2 = 2 * Q2 > d2 ? 2 * Q2 : d2;
    d2 = S2 > d2 ? S2 : d2;
    const double bc2 = dot(bc, bc), bp2 = dot(bp, bp), cp2 = dot(cp, cp);
    d2 = bc2 > d2 ? bc2 : d2;
    d2 = bp2 > d2 ? bp2 : d2;
    d2 = cp2 > d2 ? cp2 : d2;
    // Not taken for NaN or infinite values either.
    if (!(std::fabs(det) > 1e-12 * d2 * d2 + 1e-18))
        return -1;
    if (orientation == TR2D_CW)
        return det < 0 ? 0 : 1;
    return det > 0 ? 0 : 1;
}

inline int Tr2D::inCircleCareful(
    const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p, double cos2A, double cos2B, double cos2C)
{
    // The determinant is evaluated about the vertex of the best-conditioned angle among the twelve
    // angles of the four points: the one with the smallest squared cosine. Candidate i is the
    // angle at R between P and Q, S the fourth point.
    struct Candidate {
        const P2D* P;
        const P2D* Q;
        const P2D* R;
        const P2D* S;
    };
    const Candidate candidates[12] = {
        { &b, &c, &a, &p },
        { &c, &a, &b, &p },
        { &a, &b, &c, &p },
        { &c, &p, &a, &b },
        { &p, &a, &c, &b },
        { &a, &c, &p, &b },
        { &p, &c, &b, &a },
        { &b, &p, &c, &a },
        { &c, &b, &p, &a },
        { &b, &a, &p, &c },
        { &a, &p, &b, &c },
        { &p, &b, &a, &c },
    };
    int best = 0;
    double bestCos = cos2A;
    if (cos2B < bestCos) {
        bestCos = cos2B;
        best = 1;
    }
    if (cos2C < bestCos) {
        bestCos = cos2C;
        best = 2;
    }
    for (int i = 3; i < 12; ++i) {
        const Candidate& m = candidates[i];
        const double value = squaredCosine(*m.P - *m.R, *m.Q - *m.R);
        if (value < bestCos) {
            bestCos = value;
            best = i;
        }
    }

    const Candidate& m = candidates[best];
    const V2D P = *m.P - *m.R;
    const V2D Q = *m.Q - *m.R;
    const V2D S = *m.S - *m.R;
    const double P2 = dot(P, P) / 2;
    const double Q2 = dot(Q, Q) / 2;
    const double det
        = S.x * (P.y * Q2 - Q.y * P2) - (P.x * Q2 - Q.x * P2) * S.y + dot(S, S) * (Q.y * P.x - P.y * Q.x) / 2;

    if (std::fabs(det) < 1e-18)
        return 2;
    if (orientation == TR2D_CW)
        return det < 0 ? 0 : 1;
    return det > 0 ? 0 : 1;
}
