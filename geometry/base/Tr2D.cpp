/*
 * Keeps a triangle's corners together with data derived from them: filling, copying and assigning
 * recompute the edge vectors and squared cosines at once, while edge lines and circumcircle wait
 * for the first request. Const methods store those late results in mutable members, so a first
 * query writes to the object. Whatever changes the corners must also drop the lines, invalidate
 * the circle and recompute the edge data.
 */
#include "geometry/base/Tr2D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"

#include <cmath>

namespace {

constexpr double eps = 1e-6;

// Signed shoelace sum: (0,0), (2,0), (0,1) gives 2, the same corners in reverse order give -2.
double twiceArea(const P2D& a, const P2D& b, const P2D& c)
{
    return (a.x * b.y - a.y * b.x) + (b.x * c.y - b.y * c.x) + (c.x * a.y - c.y * a.x);
}

} // namespace

Tr2D::Tr2D() = default;

Tr2D::Tr2D(const P2D& a_, const P2D& b_, const P2D& c_, int orientation_)
{
    set(a_, b_, c_, orientation_);
}

Tr2D::Tr2D(const Tr2D& other)
    : orientation(other.orientation)
    , a(other.a)
    , b(other.b)
    , c(other.c)
{
    // The edge lines stay unbuilt in the copy; sharing the pointers would make both destructors
    // delete them.
    computeEdgeData();
}

Tr2D& Tr2D::operator=(const Tr2D& other)
{
    if (this == &other)
        return *this;
    freeEdges();
    a = other.a;
    b = other.b;
    c = other.c;
    orientation = other.orientation;
    circleValid = 0;
    computeEdgeData();
    return *this;
}

Tr2D::~Tr2D()
{
    freeEdges();
}

void Tr2D::freeEdges()
{
    if (edgesBuilt) {
        for (LineSegment2D*& e : edges) {
            delete e;
            e = nullptr;
        }
    }
    edgesBuilt = 0;
}

void Tr2D::set(const P2D& a_, const P2D& b_, const P2D& c_, int orientation_)
{
    freeEdges();
    a = a_;
    b = b_;
    c = c_;
    circleValid = 0;
    orientation = orientation_;
    // Called for its side effect of storing the orientation. A nonzero argument is taken as given,
    // without a check against the corners.
    if (orientation == 0)
        getOrientation();
    computeEdgeData();
}

void Tr2D::computeEdgeData()
{
    e0 = a - c;
    e1 = b - c;
    e2 = b - a;
    e0sq = dot(e0, e0);
    e1sq = dot(e1, e1);
    e2sq = dot(e2, e2);
    // Squaring removes the sign, so it does not matter that e0 points into a while e2 leaves it.
    // For (0,0), (1,0), (0,1) this gives cos2A = 0 and cos2B = 1 / 2.
    cos2A = squaredCosine(e2, e0);
    cos2C = squaredCosine(e1, e0);
    cos2B = squaredCosine(e1, e2);
}

P2D Tr2D::getPoint(int k) const
{
    if (k < 0 || k > 2)
        return P2D();
    return corner(k);
}

const Line2D* Tr2D::getLine(int k) const
{
    if (k < 0 || k > 2)
        return nullptr;
    if (!edgesBuilt) {
        edges[0] = new LineSegment2D(a, b);
        edges[1] = new LineSegment2D(c, a);
        edges[2] = new LineSegment2D(b, c);
        for (LineSegment2D* e : edges)
            e->getLine();
        edgesBuilt = 1;
    }
    // Maps the public edge number to its slot: edge 1, (b, c), lies in slot 2.
    static const int storage[3] = { 0, 2, 1 };
    return edges[storage[k]]->getLine();
}

int Tr2D::getOrientation() const
{
    if (orientation == 0) {
        const V2D u = b - a;
        const V2D v = c - a;
        orientation = u.x * v.y - u.y * v.x > 0 ? TR2D_CCW : TR2D_CW;
    }
    return orientation;
}

double Tr2D::area() const
{
    return twiceArea(a, b, c) / 2;
}

bool Tr2D::isDegenerate() const
{
    return std::fabs(area()) <= 1e-12;
}

P2D Tr2D::getCentroid() const
{
    return P2D((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3);
}

double Tr2D::getCosAngle(int k) const
{
    if (k < 0 || k > 2)
        return 0.0;
    const V2D u = corner((k + 1) % 3) - corner(k);
    const V2D v = corner((k + 2) % 3) - corner(k);
    const double denominator = std::sqrt(dot(u, u) * dot(v, v));
    if (denominator < eps)
        return 1.0;
    return dot(u, v) / denominator;
}

double Tr2D::getAngle(int k) const
{
    // Rounding can push the cosine a hair past +-1, where arccos has no value.
    double cosine = getCosAngle(k);
    if (cosine > 1.0)
        cosine = 1.0;
    else if (cosine < -1.0)
        cosine = -1.0;
    return std::acos(cosine) * 57.29577952383886;
}

void Tr2D::getMinMaxAngle(double& min, double& max) const
{
    const double angle0 = getAngle(0);
    const double angle1 = getAngle(1);
    // Uses the angle sum instead of a third arccos. With all corners equal the first two angles
    // are 0, so min is 0 and max 180.
    const double angle2 = 180.0 - angle0 - angle1;
    min = std::fmin(angle0, std::fmin(angle1, angle2));
    max = std::fmax(angle0, std::fmax(angle1, angle2));
}

P3D Tr2D::Bary(const P2D& p) const
{
    const double d = twiceArea(a, b, c);
    if (std::fabs(d) <= 1e-12) {
        reportError(4, "Tr2D::Bary()", "Triangle degenerated\n");
        return P3D();
    }
    // Each weight is the area left when p replaces that corner; dividing by the signed d cancels
    // the orientation. For (0,0), (2,0), (0,1) and p = (1,0), d is 2 and the weights are 0.5, 0.5,
    // 0.
    const double la = twiceArea(p, b, c) / d;
    const double lb = twiceArea(a, p, c) / d;
    return P3D(la, lb, 1.0 - la - lb);
}

int Tr2D::locate(const P2D& p) const
{
    return locate(a, b, c, p);
}

int Tr2D::inCircle(const P2D& p) const
{
    const int quick = inCircleQuick(a, b, c, orientation, p);
    return quick >= 0 ? quick : inCircleCareful(a, b, c, orientation, p, cos2A, cos2B, cos2C);
}

void Tr2D::getCircumcircle(P2D& centre, double& radius) const
{
    if (!circleValid) {
        // The corner with the widest-open angle (smallest squared cosine) as origin keeps the
        // solution well conditioned.
        int k = 0;
        double smallest = cos2A;
        if (cos2B < smallest) {
            smallest = cos2B;
            k = 1;
        }
        if (cos2C < smallest)
            k = 2;
        const P2D& o = corner(k);
        const V2D u = corner((k + 1) % 3) - o;
        const V2D v = corner((k + 2) % 3) - o;
        // The centre x, relative to o, satisfies x.u = |u|^2 / 2 and x.v = |v|^2 / 2; w is the
        // determinant of that system. With o = (0,0), u = (2,0), v = (0,2): w = 4 and the centre
        // is (1,1).
        const double w = u.x * v.y - v.x * u.y;
        if (std::fabs(w) > 1e-12) {
            const double u2 = dot(u, u) / 2;
            const double v2 = dot(v, v) / 2;
            circleCentre = P2D(o.x + (u2 * v.y - v2 * u.y) / w, o.y + (v2 * u.x - u2 * v.x) / w);
            circleRadius = ::distance(circleCentre, a);
        } else {
            circleCentre = P2D();
            circleRadius = 0.0;
        }
        circleValid = 1;
    }
    centre = circleCentre;
    radius = circleRadius;
}

double Tr2D::getCircumradius() const
{
    P2D centre;
    double radius = 0.0;
    getCircumcircle(centre, radius);
    return radius;
}
