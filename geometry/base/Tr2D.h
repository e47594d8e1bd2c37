#pragma once

#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/V2D.h"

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

private:
    void computeEdgeData();
    void freeEdges();
    const P2D& corner(int k) const { return k == 0 ? a : (k == 1 ? b : c); }

    // Storage order (a, b), (c, a), (b, c).
    mutable LineSegment2D* edges[3] = {nullptr, nullptr, nullptr};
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
