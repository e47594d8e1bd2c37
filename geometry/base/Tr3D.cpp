/*
 * Classifies three space points by the length of their cross product and branches on that kind in
 * the distance, barycentric and circumsphere queries. Setting the corners discards the cached
 * plane, edges, sphere and attached flat triangle, so pointers handed out earlier die with them.
 * Proper triangles are partly handled in a plane frame with origin a, where the 2D classes do the
 * work. Building the edges may exchange two corners, which is why methods that rely on them are
 * not const.
 */
#include "geometry/base/Tr3D.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/Line2D.h"
#include "geometry/base/Line3D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/Tr2D.h"

#include <cmath>
#include <utility>

namespace {

constexpr double eps = 1e-6;

// The parameter of the foot is clamped to the segment, and a zero-length segment counts as its
// start. For s = (0,0), e = (4,0), p = (6,1), t is 1.5, becomes 1, and the result is 4 + 1 = 5.
double squaredSegmentDistance(const P2D& p, const P2D& s, const P2D& e)
{
    const V2D d = e - s;
    const double dd = dot(d, d);
    double t = dd > 0 ? dot(p - s, d) / dd : 0.0;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    return getSquaredDistance(p, s + d * t);
}

} // namespace

Tr3D::Tr3D() = default;

Tr3D::Tr3D(const P3D& p, const P3D& q, const P3D& r)
{
    Tr3D::set(p, q, r);
}

// The base parts are default-constructed, so nothing of the source's own base state is carried
// into the copy.
Tr3D::Tr3D(const Tr3D& other)
    : RefCounter()
    , UlvexMailbox()
{
    Tr3D::set(other.a, other.b, other.c);
}

Tr3D& Tr3D::operator=(const Tr3D& other)
{
    // Goes through the virtual set(), so an override in a derived class runs here, unlike in the
    // constructors, which name Tr3D::set.
    if (this != &other)
        set(other.a, other.b, other.c);
    return *this;
}

Tr3D::~Tr3D()
{
    freeCaches();
}

void Tr3D::freeCaches()
{
    for (LineSegment3D*& e : edges) {
        delete e;
        e = nullptr;
    }
    delete plane;
    plane = nullptr;
    delete sphere;
    sphere = nullptr;
    // The header only forward-declares Tr2D; the deletion has to stay where the full class is
    // known, or its destructor would not run.
    delete flat;
    flat = nullptr;
}

void Tr3D::set(const P3D& p, const P3D& q, const P3D& r)
{
    a = p;
    b = q;
    c = r;
    const V3D n = cross(b - a, c - a);
    // This is twice the area, so small triangles count as segments too: legs of 0.0005 at a right
    // angle give 2.5e-7, below eps.
    const double length = n.length();
    if (length > eps) {
        kind = TR3D_TRIANGLE;
        normal = (1.0 / length) * n;
    } else {
        normal = V3D();
        kind = (b - c).length() < eps && (b - a).length() < eps ? TR3D_POINT : TR3D_SEGMENT;
    }
    // An attached flat triangle goes as well, so setFlat() has to come after set().
    freeCaches();
}

void Tr3D::setFlat(Tr2D* triangle)
{
    // Attaching the same pointer again must not free it; attaching null frees the old one.
    if (triangle != flat)
        delete flat;
    flat = triangle;
}

const Plane3D* Tr3D::getPlane()
{
    if (!plane)
        plane = new Plane3D(a, b, c);
    return plane;
}

LineSegment3D* const* Tr3D::getEdges()
{
    if (!edges[0]) {
        if (kind == TR3D_TRIANGLE) {
            edges[0] = new LineSegment3D(a, b);
            edges[1] = new LineSegment3D(b, c);
            edges[2] = new LineSegment3D(c, a);
        } else {
            // The exchange is lasting: getA(), getC() and barycentric coordinates follow the new
            // order afterwards. With a = b = (0,0,0) and c = (1,0,0), the edge runs from (1,0,0)
            // to (0,0,0).
            if (kind == TR3D_SEGMENT && a == b)
                std::swap(a, c);
            // Three separate objects, although equal, because freeCaches() deletes each slot.
            for (LineSegment3D*& e : edges)
                e = new LineSegment3D(a, b);
        }
    }
    return edges;
}

P3D Tr3D::getPointAt(double la, double lb, double lc) const
{
    return P3D(la * a.x + lb * b.x + lc * c.x, la * a.y + lb * b.y + lc * c.y, la * a.z + lb * b.z + lc * c.z);
}

P3D Tr3D::getBary(const P3D& p)
{
    const P3D off(-1, -1, -1);
    switch (kind) {
    case TR3D_POINT:
        return (p - a).length() < eps ? P3D(1, 0, 0) : off;
    case TR3D_SEGMENT: {
        // A parameter of exactly -1 is read as "not on the segment". The weights refer to a and b
        // as they stand after getEdges().
        const double t = getEdges()[0]->getParam(p);
        return t == -1 ? off : P3D(1 - t, t, 0);
    }
    case TR3D_TRIANGLE: {
        // Only points off the plane are refused. One in the plane but outside the triangle gets a
        // negative weight, which getDistance() relies on.
        if (!getPlane()->contains(p))
            return off;
        const V3D u = b - a;
        const V3D v = c - a;
        const V3D w = p - a;
        const V3D n = cross(u, v);
        const double nn = dot(n, n);
        // Ratios of signed areas, measured along n. For a = (0,0,0), b = (2,0,0), c = (0,1,0), p =
        // (1,0.5,0): nn = 4 and lb = lc = 2 / 4, leaving 0 for a.
        const double lb = dot(cross(w, v), n) / nn;
        const double lc = dot(cross(u, w), n) / nn;
        return P3D(1 - lb - lc, lb, lc);
    }
    default:
        return off;
    }
}

double Tr3D::getSquaredDistance(const P3D& p) const
{
    if (kind == TR3D_POINT) {
        const V3D d = p - a;
        return dot(d, d);
    }
    if (kind == TR3D_SEGMENT) {
        // Picks the distinct end locally, since this const method cannot exchange corners as
        // getEdges() does.
        const P3D& end = a == b ? c : b;
        const Line3D line(a, end);
        P3D foot;
        const double toLine = line.distance(p, foot);
        const double length = ::distance(a, end);
        // The foot lies between the ends exactly when neither end is farther from it than the
        // segment is long. With ends at 0 and 4, a foot at 5 is 5 away from the first and fails.
        if (length >= ::distance(foot, a) && length >= ::distance(foot, end))
            return toLine * toLine;
        const P3D& nearer = ::distance(foot, a) < ::distance(foot, end) ? a : end;
        const V3D d = p - nearer;
        return dot(d, d);
    }
    if (kind != TR3D_TRIANGLE)
        return 0.0;

    const double h = dot(normal, p - a);
    // A frame of the plane with origin a.
    V3D x = cross(normal, b - a);
    x.normalize();
    // Needs no normalizing: x and normal are perpendicular unit vectors.
    const V3D y = cross(x, normal);
    const auto inFrame = [&](const P3D& q) { return P2D(dot(q - a, x), dot(q - a, y)); };
    const P2D A(0, 0);
    const P2D B = inFrame(b);
    const P2D C = inFrame(c);
    const P2D P = inFrame(p);

    // Edges oriented so that the inside lies on their negative side.
    const V2D ab = B - A;
    const V2D ac = C - A;
    const bool counterClockwise = ab.x * ac.y - ab.y * ac.x > 0;
    const P2D corners[3] = { A, B, C };
    bool outside = false;
    for (int k = 0; k < 3 && !outside; ++k) {
        const P2D& s = corners[k];
        const P2D& e = corners[(k + 1) % 3];
        const Line2D line = counterClockwise ? Line2D(s, e) : Line2D(e, s);
        outside = line.side(P) > 0;
    }
    if (!outside)
        return h * h;
    // All three edges are measured because the loop stops at the first edge that has P outside,
    // which need not be the nearest one.
    double inPlane = squaredSegmentDistance(P, A, B);
    inPlane = std::fmin(inPlane, squaredSegmentDistance(P, B, C));
    inPlane = std::fmin(inPlane, squaredSegmentDistance(P, C, A));
    // The height and the in-plane offset are perpendicular, so their squares add.
    return h * h + inPlane;
}

double Tr3D::getDistance(const P3D& p) const
{
    return std::sqrt(getSquaredDistance(p));
}

double Tr3D::getDistance(const P3D& p, P3D& nearest, P3D& barycentric, int& where)
{
    if (kind == TR3D_POINT) {
        nearest = a;
        barycentric = P3D(1, 0, 0);
        const double d = ::distance(p, a);
        where = d < eps ? 1 : 3;
        return d;
    }
    if (kind == TR3D_SEGMENT) {
        const LineSegment3D* edge = getEdges()[0];
        double d = edge->getLine()->distance(p, nearest);
        barycentric = getBary(nearest);
        where = 2;
        // Catches a foot beyond an end, such as (-0.5, 1.5, 0), as well as the (-1, -1, -1) of a
        // refused point; the distance is then taken to the bounded segment instead of the line.
        if (barycentric.x < -eps || barycentric.y < -eps || barycentric.z < -eps) {
            d = edge->distance(p, nearest);
            barycentric = getBary(nearest);
            where = 3;
        }
        return d;
    }
    if (kind != TR3D_TRIANGLE) {
        nearest = p;
        barycentric = P3D(-1, -1, -1);
        where = 0;
        return 0.0;
    }

    double d = getPlane()->project(p, nearest);
    barycentric = getBary(nearest);
    where = 1;
    // A foot on an edge or corner also returns here, with where 1; values 2 and 3 arise only when
    // the foot falls outside by more than eps.
    if (barycentric.x >= -eps && barycentric.y >= -eps && barycentric.z >= -eps)
        return d;

    // The foot lies outside: the nearest point is on the nearest edge.
    LineSegment3D* const* e = getEdges();
    int inside = 0;
    d = e[0]->distance(p, nearest, inside);
    for (int k = 1; k < 3; ++k) {
        P3D candidate;
        int candidateInside = 0;
        const double dk = e[k]->distance(p, candidate, candidateInside);
        if (dk < d) {
            d = dk;
            nearest = candidate;
            inside = candidateInside;
        }
    }
    where = inside ? 2 : 3;
    barycentric = getBary(nearest);
    return d;
}

const Sphere3D* Tr3D::getCircumsphere()
{
    if (sphere)
        return sphere;
    sphere = new Sphere3D;
    switch (kind) {
    case TR3D_TRIANGLE: {
        V3D x = cross(normal, b - a);
        x.normalize();
        const V3D y = cross(x, normal);
        // The axis along b - a comes first, so b lands at (|b - a|, 0). The way back below must
        // pair centre.x with y and centre.y with x.
        const auto inFrame = [&](const P3D& q) { return P2D(dot(q - a, y), dot(q - a, x)); };
        const Tr2D flatTriangle(P2D(0, 0), inFrame(b), inFrame(c));
        P2D centre;
        double radius = 0.0;
        // A proper triangle has twice its area above 1e-6, far from the 1e-12 at which the flat
        // one falls back to radius 0.
        flatTriangle.getCircumcircle(centre, radius);
        sphere->centre = a + (centre.x * y + centre.y * x);
        sphere->radius = radius;
        break;
    }
    case TR3D_SEGMENT: {
        const LineSegment3D* edge = getEdges()[0];
        sphere->centre = AffinComb(edge->getPoint(0), 0.5, edge->getPoint(1));
        sphere->radius = edge->getLength() / 2;
        break;
    }
    default:
        sphere->centre = a;
        sphere->radius = 0.0;
        break;
    }
    return sphere;
}
