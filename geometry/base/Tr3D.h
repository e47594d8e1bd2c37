#pragma once

#include "geometry/base/LineSegment3D.h"
#include "geometry/base/P3D.h"
#include "geometry/base/Plane3D.h"
#include "geometry/base/Sphere3D.h"
#include "geometry/base/UlvexMailbox.h"
#include "geometry/base/V3D.h"
#include "geometry/containers/RefCounter.h"

class Tr2D;

enum { TR3D_POINT = 1, TR3D_SEGMENT = 2, TR3D_TRIANGLE = 3 };

// A shared triangle of space. It classifies itself as a point, a segment or a proper triangle
// and answers distances, nearest points and barycentric coordinates for each case. Its plane,
// edges and circumsphere are built only when asked and kept until the corners change.
class Tr3D : public RefCounter, public UlvexMailbox {
public:
    // All zero; set() must give the corners before use.
    Tr3D();
    Tr3D(const P3D& p, const P3D& q, const P3D& r);
    // A copy takes the corners only.
    Tr3D(const Tr3D& other);
    Tr3D& operator=(const Tr3D& other);
    ~Tr3D() override;

    // Sets the corners and the kind; drops everything built from the old corners.
    virtual void set(const P3D& p, const P3D& q, const P3D& r);

    const P3D& getA() const { return a; }
    const P3D& getB() const { return b; }
    const P3D& getC() const { return c; }
    const V3D& getNormal() const { return normal; }
    int getKind() const { return kind; }

    const Plane3D* getPlane();
    // The three edges (a, b), (b, c), (c, a). A segment (kind 2) has edge (a, b) three times;
    // when a and b coincide, a and c are exchanged first so that the edge spans the segment.
    LineSegment3D* const* getEdges();

    P3D getPointAt(double la, double lb, double lc) const;
    // (la, lb, lc) with p = la a + lb b + lc c; (-1, -1, -1) for a point off the triangle.
    P3D getBary(const P3D& p);
    double getSquaredDistance(const P3D& p) const;
    double getDistance(const P3D& p) const;
    // where: 1 in the triangle (or at the point of kind 1), 2 on an edge, 3 at a corner or end.
    double getDistance(const P3D& p, P3D& nearest, P3D& barycentric, int& where);

    const Sphere3D* getCircumsphere();

    // A plane triangle that users may attach; the triangle takes it over and frees it.
    void setFlat(Tr2D* triangle);
    Tr2D* getFlat() const { return flat; }

private:
    void freeCaches();

    P3D a, b, c;
    V3D normal;
    LineSegment3D* edges[3] = { nullptr, nullptr, nullptr };
    Plane3D* plane = nullptr;
    Sphere3D* sphere = nullptr;
    Tr2D* flat = nullptr;
    int kind = 0;
};
