// The plane predicates decide most cases early (the side of a point from the cross product, the
// in-circle test from one determinant, far-apart segments from two line values) and must answer
// exactly as the full evaluations do, also at their tolerances, for large coordinates and for
// degenerate configurations. The full evaluations are written out here as the reference.
#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace plane_predicate_shortcuts_test {

namespace {

// The in-circle test about the best-conditioned of the twelve pivots (its full evaluation).
int carefulInCircle(const P2D& a, const P2D& b, const P2D& c, int orientation, const P2D& p)
{
    auto squaredCosine = [](const V2D& u, const V2D& v) {
        const double lengths = dot(u, u) * dot(v, v);
        if (std::fabs(lengths) <= 1e-6)
            return 0.0;
        const double d = dot(u, v);
        return d * d / lengths;
    };
    if (orientation == 0) {
        const V2D u = b - a;
        const V2D v = c - a;
        orientation = u.x * v.y - u.y * v.x > 0 ? TR2D_CCW : TR2D_CW;
    }
    const P2D* order[12][4] = {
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
    const double first[3] = { squaredCosine(b - a, a - c), squaredCosine(b - c, b - a), squaredCosine(b - c, a - c) };
    int best = 0;
    double bestCos = first[0];
    for (int i = 1; i < 12; ++i) {
        const double value = i < 3 ? first[i] : squaredCosine(*order[i][0] - *order[i][2], *order[i][1] - *order[i][2]);
        if (value < bestCos) {
            bestCos = value;
            best = i;
        }
    }
    const V2D P = *order[best][0] - *order[best][2];
    const V2D Q = *order[best][1] - *order[best][2];
    const V2D S = *order[best][3] - *order[best][2];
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

// The segment test with both segments' lines (its full evaluation).
int fullIntersects(const P2D& s0, const P2D& s1, const P2D& o0, const P2D& o1)
{
    const double eps = 1e-6;
    const double sLength = distance(s0, s1);
    const double oLength = distance(o0, o1);
    if (sLength < eps || oLength < eps)
        return 0;
    const Line2D ls(s0, s1);
    const Line2D lo(o0, o1);
    auto contains = [eps](const Line2D& l, const P2D& start, const P2D& end, double length, const P2D& p) {
        if (std::fabs(l.a) < eps && std::fabs(l.b) < eps && std::fabs(l.c) < eps)
            return false;
        return l.side(p) == 0 && distance(p, start) <= length + eps && distance(p, end) <= length + eps;
    };
    const double a1 = ls.eval(o0), a2 = ls.eval(o1), b1 = lo.eval(s0), b2 = lo.eval(s1);
    const bool touches = contains(ls, s0, s1, sLength, o0) || contains(ls, s0, s1, sLength, o1)
        || contains(lo, o0, o1, oLength, s0) || contains(lo, o0, o1, oLength, s1);
    if (std::fabs(a1) < eps && std::fabs(a2) < eps && std::fabs(b1) < eps && std::fabs(b2) < eps && touches)
        return 3;
    if (touches)
        return 2;
    if (a1 * a2 >= -1e-12)
        return 0;
    return b1 * b2 < -1e-12 ? 1 : 0;
}

// Scales of the configurations: where they lie and how big they are.
struct Frame {
    const char* name;
    P2D origin;
    double size;
};

const Frame frames[] = {
    { "unit", P2D(0, 0), 1.0 },
    { "small", P2D(0.3, 0.7), 1e-3 },
    { "large", P2D(-4e3, 2e3), 500.0 },
    { "far from the origin", P2D(3e5, -7e5), 20.0 },
    { "beyond the quick tests", P2D(2e8, 1e8), 10.0 },
};

} // namespace

TEST(PlanePredicateShortcutsTest, SideWithoutTheLineAnswersAsTheLine)
{
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Distances from the line at and around the band of 1e-6, in units of 1e-6.
    const double bands[] = { 0.0, 0.5, 0.999999, 1.0, 1.000001, 1.5, 10.0, 1e3 };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        int decided = 0;
        for (int i = 0; i < 20000; ++i) {
            const P2D p(f.origin.x + f.size * unit(random), f.origin.y + f.size * unit(random));
            // Segments down to a few 1e-6 long, where the line is barely normalised.
            const double length = i % 4 == 0 ? 3e-6 * (1 + unit(random)) : f.size * (0.1 + std::fabs(unit(random)));
            const double angle = 3.2 * unit(random);
            const P2D q(p.x + length * std::cos(angle), p.y + length * std::sin(angle));
            const double along = unit(random) * 2.0;
            const double off = bands[i % 8] * 1e-6 * (i % 16 < 8 ? 1 : -1);
            const P2D x(
                p.x + along * (q.x - p.x) - off * std::sin(angle), p.y + along * (q.y - p.y) + off * std::cos(angle));
            const int expected = Line2D(p, q).side(x);
            ASSERT_EQ(Line2D::side(p, q, x), expected) << i;
            decided += expected != 0;
        }
        EXPECT_GT(decided, 1000);
    }
    // Coinciding ends give the zero line: side 0 everywhere.
    EXPECT_EQ(Line2D::side(P2D(1, 1), P2D(1 + 5e-7, 1), P2D(5, 7)), 0);
}

TEST(PlanePredicateShortcutsTest, InCircleAnswersAsTheCarefulTest)
{
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Four points on a circle, the fourth moved off it by a relative amount (0: cocircular up to
    // rounding).
    const double offsets[] = { 0.0, 1e-16, 1e-13, 1e-10, 1e-7, 1e-3, 0.3 };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        int counts[3] = { 0, 0, 0 };
        for (int i = 0; i < 20000; ++i) {
            const P2D centre(f.origin.x + f.size * unit(random), f.origin.y + f.size * unit(random));
            const double r = f.size * (0.01 + std::fabs(unit(random)));
            auto onCircle = [&](double t, double stretch) {
                return P2D(centre.x + r * stretch * std::cos(t), centre.y + r * stretch * std::sin(t));
            };
            const P2D a = onCircle(3.2 * unit(random), 1.0);
            const P2D b = onCircle(3.2 * unit(random), 1.0);
            const P2D c = onCircle(3.2 * unit(random), 1.0);
            const double off = offsets[i % 7] * (i % 14 < 7 ? 1 : -1);
            const P2D p = i % 50 == 0 ? a : onCircle(3.2 * unit(random), 1.0 + off);
            const int orientation = i % 3;
            const int expected = carefulInCircle(a, b, c, orientation, p);
            ++counts[expected];
            ASSERT_EQ(Tr2D::inCircle(a, b, c, orientation, p), expected) << i;
            ASSERT_EQ(Tr2D(a, b, c, orientation).inCircle(p), expected) << i;
        }
        EXPECT_GT(counts[0], 1000);
        EXPECT_GT(counts[1], 1000);
    }
    // Lattice points: cocircular squares, and a degenerate (collinear) triangle.
    EXPECT_EQ(Tr2D::inCircle(P2D(0, 0), P2D(1, 0), P2D(1, 1), 2, P2D(0, 1)), 2);
    EXPECT_EQ(Tr2D::inCircle(P2D(0, 0), P2D(1, 0), P2D(2, 0), 2, P2D(0, 1)),
        carefulInCircle(P2D(0, 0), P2D(1, 0), P2D(2, 0), 2, P2D(0, 1)));
}

TEST(PlanePredicateShortcutsTest, SegmentIntersectionAnswersAsTheFullTest)
{
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        int kinds[4] = { 0, 0, 0, 0 };
        for (int i = 0; i < 20000; ++i) {
            const P2D s0(f.origin.x + f.size * unit(random), f.origin.y + f.size * unit(random));
            const P2D s1(s0.x + f.size * unit(random), s0.y + f.size * unit(random));
            const V2D along = s1 - s0;
            const double length = along.length();
            const V2D normal(-along.y / length, along.x / length);
            // The other segment: free, through a point of s, parallel at a chosen distance, or
            // from an end of s (touching, or just off it).
            P2D o0, o1;
            const double distances[] = { 0.0, 5e-7, 2e-6, 9e-6, 1.1e-5, 1e-3 };
            const double d = distances[i % 6] * (i % 12 < 6 ? 1 : -1);
            switch (i % 4) {
            case 0:
                o0 = P2D(f.origin.x + f.size * unit(random), f.origin.y + f.size * unit(random));
                o1 = P2D(o0.x + f.size * unit(random), o0.y + f.size * unit(random));
                break;
            case 1: {
                const double t = unit(random);
                const P2D m = s0 + along * t;
                o0 = m + V2D(f.size * unit(random), f.size * unit(random));
                o1 = m + (m - o0) * std::fabs(unit(random));
                break;
            }
            case 2:
                o0 = s0 + along * unit(random) + normal * d;
                o1 = s0 + along * (1.5 * unit(random)) + normal * (d * (1 + 0.1 * unit(random)));
                break;
            default:
                o0 = s1 + normal * d + along * (1e-6 * unit(random) / length);
                o1 = o0 + V2D(f.size * unit(random), f.size * unit(random));
                break;
            }
            const int expected = fullIntersects(s0, s1, o0, o1);
            ++kinds[expected];
            ASSERT_EQ(LineSegment2D::intersects(s0, s1, o0, o1), expected) << i;
            ASSERT_EQ(LineSegment2D(s0, s1).intersects(LineSegment2D(o0, o1)), expected) << i;
            const Line2D sLine(s0, s1);
            ASSERT_EQ(LineSegment2D::intersects(s0, s1, sLine, distance(s0, s1), o0, o1), expected) << i;
            ASSERT_EQ(
                LineSegment2D::intersects(s0, s1, sLine, distance(s0, s1), o0, o1, Line2D(o0, o1), distance(o0, o1)),
                expected)
                << i;
        }
        EXPECT_GT(kinds[0], 1000);
        EXPECT_GT(kinds[1], 1000);
        EXPECT_GT(kinds[2], 100);
    }

    // Segments leaving an end of s at an angle, their start off that end by up to the band in
    // both directions: an end within the band of the other segment may lie more than 1e-6 from
    // the other's line, and still touch.
    int touching = 0;
    for (const Frame& f : frames) {
        const P2D s0 = f.origin;
        const P2D s1(f.origin.x + f.size, f.origin.y + 0.3 * f.size);
        for (const P2D& end : { s0, s1 }) {
            for (double degrees : { 15.0, 45.0, 75.0, 90.0, 135.0, 200.0, 300.0 }) {
                const V2D u(std::cos(degrees * M_PI / 180), std::sin(degrees * M_PI / 180));
                const V2D n(-u.y, u.x);
                for (double alpha : { -1.05e-6, -0.95e-6, -0.5e-6, 0.0, 0.5e-6, 0.95e-6, 1.05e-6 }) {
                    for (double beta : { -1.05e-6, -0.95e-6, 0.5e-6, 0.95e-6, 1.05e-6 }) {
                        const P2D o0 = end + u * alpha + n * beta;
                        const P2D o1 = o0 + u * f.size;
                        const int expected = fullIntersects(s0, s1, o0, o1);
                        touching += expected == 2;
                        EXPECT_EQ(LineSegment2D::intersects(s0, s1, o0, o1), expected)
                            << f.name << " " << degrees << " " << alpha << " " << beta;
                        EXPECT_EQ(LineSegment2D::intersects(o0, o1, s0, s1), fullIntersects(o0, o1, s0, s1))
                            << f.name << " " << degrees << " " << alpha << " " << beta;
                    }
                }
            }
        }
    }
    EXPECT_GT(touching, 100);
}

} // namespace plane_predicate_shortcuts_test
