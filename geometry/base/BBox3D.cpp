/*
 * Keeps an axis-aligned box in space and, on request, a heap array of its twelve boundary
 * triangles. The box owns that array: buildFaces() allocates it, releaseFaces() frees it, and
 * copying or assigning never shares it.
 */
#include "geometry/base/BBox3D.h"

#include "geometry/base/Tr3D.h"

#include <cmath>

BBox3D::BBox3D()
    : min(HUGE_VAL, HUGE_VAL, HUGE_VAL)
    , max(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL)
{
}

BBox3D::BBox3D(const P3D& p, const P3D& q)
    : min(getMin(p, q))
    , max(getMax(p, q))
{
}

BBox3D::BBox3D(const P3D& p, const P3D& q, const P3D& r)
    : min(getMin(getMin(p, q), r))
    , max(getMax(getMax(p, q), r))
{
}

// faces and ownsFaces keep their defaults, so two boxes never delete the same array.
BBox3D::BBox3D(const BBox3D& other)
    : min(other.min)
    , max(other.max)
{
}

BBox3D& BBox3D::operator=(const BBox3D& other)
{
    // Without this test, self-assignment would drop the box's own faces and reset its indices.
    if (this == &other)
        return *this;
    releaseFaces();
    min = other.min;
    max = other.max;
    index1 = -1;
    index2 = -1;
    return *this;
}

BBox3D::~BBox3D()
{
    releaseFaces();
}

// Clearing both members makes a repeated call, or the destructor after it, harmless.
void BBox3D::releaseFaces()
{
    if (ownsFaces)
        delete[] faces;
    faces = nullptr;
    ownsFaces = 0;
}

void BBox3D::extend(const P3D& p)
{
    min = getMin(min, p);
    max = getMax(max, p);
    // The array is allocated anew, so pointers from an earlier getFaces() dangle after growth.
    if (ownsFaces)
        buildFaces();
}

bool BBox3D::contains(const P3D& p) const
{
    const double eps = 1e-6;
    return min.x - eps <= p.x && p.x <= max.x + eps && min.y - eps <= p.y && p.y <= max.y + eps && min.z - eps <= p.z
        && p.z <= max.z + eps;
}

P3D BBox3D::getCorner(int index) const
{
    switch (index) {
    case 0:
        return P3D(min.x, min.y, min.z);
    case 1:
        return P3D(max.x, min.y, min.z);
    case 2:
        return P3D(max.x, max.y, min.z);
    case 3:
        return P3D(min.x, max.y, min.z);
    case 4:
        return P3D(min.x, min.y, max.z);
    case 5:
        return P3D(max.x, min.y, max.z);
    case 6:
        return P3D(max.x, max.y, max.z);
    case 7:
        return P3D(min.x, max.y, max.z);
    default:
        return P3D();
    }
}

void BBox3D::buildFaces()
{
    // Each pair of rows splits one side along a shared diagonal, such as 0-5 for the first. The
    // vertex order is not uniformly outward: the two z sides run the same way round.
    static const int corners[12][3] = {
        { 0, 1, 5 },
        { 0, 5, 4 },
        { 1, 2, 6 },
        { 1, 6, 5 },
        { 3, 2, 6 },
        { 3, 6, 7 },
        { 0, 3, 7 },
        { 0, 7, 4 },
        { 0, 1, 2 },
        { 0, 2, 3 },
        { 4, 5, 6 },
        { 4, 6, 7 },
    };
    releaseFaces();
    faces = new Tr3D[12];
    ownsFaces = 1;
    for (int i = 0; i < 12; ++i) {
        Tr3D& face = faces[i];
        face.set(getCorner(corners[i][0]), getCorner(corners[i][1]), getCorner(corners[i][2]));
    }
}
