#pragma once

#include "geometry/base/P3D.h"

class Tr3D;

// Axis-aligned box of space. Corners: 0 (min.x, min.y, min.z), 1 (max.x, min.y, min.z),
// 2 (max.x, max.y, min.z), 3 (min.x, max.y, min.z), 4 to 7 the same at max.z. On request the box
// makes its twelve boundary triangles, two per side, and keeps them in step when it grows. The
// empty box has min (+inf, +inf, +inf) and max (-inf, -inf, -inf).
class BBox3D {
public:
    P3D min;
    P3D max;
    // Kept for the users of the box; -1 in every box made or assigned here.
    int index1 = -1;
    int index2 = -1;

    BBox3D();
    BBox3D(const P3D& p, const P3D& q);
    // The box of a triangle's corners.
    BBox3D(const P3D& p, const P3D& q, const P3D& r);
    // Copies min and max; the copy owns no faces.
    BBox3D(const BBox3D& other);
    BBox3D& operator=(const BBox3D& other);
    ~BBox3D();

    void extend(const P3D& p);
    // Within 1e-6 of the box.
    bool contains(const P3D& p) const;
    // Corner 0 to 7; (0, 0, 0) for another index.
    P3D getCorner(int index) const;

    // Makes the twelve boundary triangles anew: two each for the sides y = min.y, x = max.x,
    // y = max.y, x = min.x, z = min.z and z = max.z, in this order.
    void buildFaces();
    // The twelve triangles, or null before buildFaces().
    Tr3D* getFaces() const { return faces; }

private:
    void releaseFaces();

    Tr3D* faces = nullptr;
    int ownsFaces = 0;
};
