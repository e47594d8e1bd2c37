/*
 * Projects scene points and boxes through the combined projection and model-view matrix to pixel
 * coordinates. setMatrices must refill the product whenever either matrix changes, since both
 * projections read only combined and the half viewport sizes. projectPoint handles one point,
 * while projectBox encloses eight corners and treats boxes that cross the eye plane separately,
 * because dividing by a negative w mirrors a point.
 */
#include "engine3d/core/COGLCamera.h"

#include "geometry/base/BBox3D.h"
#include "geometry/base/P3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct Homogeneous {
    double x, y, z, w;
};

constexpr double two31 = 2147483648.0;

Homogeneous transform(const float* m, const P3D& p)
{
    // Column order: element (row r, column c) is m[c * 4 + r].
    return { m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
        m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15] };
}

P3D normalised(const Homogeneous& c)
{
    if (c.w == 0.0)
        return P3D(two31, two31, two31);
    return P3D(c.x / c.w, c.y / c.w, c.z / c.w);
}

// A box of normalised points, without the tolerance of the geometry boxes.
struct Range {
    // Starts inverted, so the first point sets both ends. A range that received no point keeps an
    // infinite minimum and fails the visibility tests below.
    double min[3] = { std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::infinity() };
    double max[3] = { -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity() };
    void add(const P3D& p)
    {
        const double v[3] = { p.x, p.y, p.z };
        for (int i = 0; i < 3; ++i) {
            min[i] = std::min(min[i], v[i]);
            max[i] = std::max(max[i], v[i]);
        }
    }
};

// Clamps before the cast, because converting an out-of-range double to an integer is undefined;
// NaN becomes 0. The cast cuts towards zero, so -3.7 gives -3.
std::int32_t toPixel(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::max(-2147483647.0, std::min(2147483647.0, v));
    return static_cast<std::int32_t>(v);
}

// Edge neighbours of the corners, numbered as BBox3D numbers them.
constexpr int neighbours[8][3]
    = { { 1, 3, 4 }, { 0, 2, 5 }, { 1, 3, 6 }, { 0, 2, 7 }, { 0, 5, 7 }, { 1, 4, 6 }, { 2, 5, 7 }, { 3, 4, 6 } };

} // namespace

void COGLCamera::setMatrices(const float* projectionMatrix, const float* modelViewMatrix)
{
    for (int i = 0; i < 16; ++i) {
        projection[i] = projectionMatrix[i];
        modelView[i] = modelViewMatrix[i];
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + r] * modelView[c * 4 + k];
            combined[c * 4 + r] = sum;
        }
}

COGLCamera::ScreenPoint COGLCamera::projectPoint(const P3D& p) const
{
    const P3D n = normalised(transform(combined, p));
    const double hw = halfViewportWidth;
    const double hh = halfViewportHeight;
    // Moves the origin from the viewport centre to its corner: with hw = 400, n.x = -1 gives 0 and
    // n.x = 0.5 gives 600. projectBox leaves this shift out.
    return { static_cast<float>(hw + hw * n.x), static_cast<float>(hh + hh * n.y), static_cast<float>(n.z) };
}

bool COGLCamera::projectBox(
    const BBox3D& box, std::int32_t& x0, std::int32_t& y0, std::int32_t& x1, std::int32_t& y1) const
{
    const double hw = halfViewportWidth;
    const double hh = halfViewportHeight;
    Homogeneous c[8];
    bool behind[8];
    int behindCount = 0;
    for (int k = 0; k < 8; ++k) {
        c[k] = transform(combined, box.getCorner(k));
        // A corner with w exactly 0 counts as in front, and normalised then places it at 2^31.
        behind[k] = c[k].w < 0;
        behindCount += behind[k];
    }

    if (behindCount == 8)
        return false;

    if (behindCount == 0) {
        Range b;
        for (const Homogeneous& h : c)
            b.add(normalised(h));
        if (!(b.min[0] < 1 && b.min[1] < 1 && b.min[2] < 1))
            return false;
        // The lower corner is written before the upper test. A box wholly left of the view, with a
        // largest x of -1.5, changes x0 and y0 and still answers false, so callers must not use
        // the rectangle then.
        x0 = toPixel(b.min[0] * hw);
        y0 = toPixel(b.min[1] * hh);
        if (!(b.max[0] > -1 && b.max[1] > -1 && b.max[2] > -1))
            return false;
        x1 = toPixel(b.max[0] * hw);
        y1 = toPixel(b.max[1] * hh);
        return true;
    }

    // Some corners behind the eye: the back box K and the front box F, with the edges crossing the
    // eye plane cut just behind and just in front of it.
    Range back;
    Range front;
    for (int g = 0; g < 8; ++g) {
        if (!behind[g]) {
            front.add(normalised(c[g]));
            continue;
        }
        // Only corners behind the eye walk their edges, so each crossing edge is cut once, and its
        // two cut points go one to each range.
        back.add(normalised(c[g]));
        for (int m : neighbours[g]) {
            if (behind[m])
                continue;
            const Homogeneous& a = c[g];
            const Homogeneous& b = c[m];
            // Solves for the point on the edge where w is -1e-7. With a.w = -0.5 and b.w = 0.5, t
            // is 0.4999999 and s is 0.5000001, where w is 1e-7. The divisor cannot be 0, since a.w
            // is negative and b.w is not.
            const double t = -(a.w + 1e-7) / (b.w - a.w);
            const double s = t + 2e-7;
            back.add(
                P3D((a.x + t * (b.x - a.x)) / -1e-7, (a.y + t * (b.y - a.y)) / -1e-7, (a.z + t * (b.z - a.z)) / -1e-7));
            front.add(
                P3D((a.x + s * (b.x - a.x)) / 1e-7, (a.y + s * (b.y - a.y)) / 1e-7, (a.z + s * (b.z - a.z)) / 1e-7));
        }
    }

    bool frontVisible = false;
    if (front.min[2] <= 1 && front.min[0] <= 1 && front.min[1] <= 1) {
        x0 = toPixel(front.min[0] * hw);
        y0 = toPixel(front.min[1] * hh);
        frontVisible = true;
    }
    if (frontVisible && front.max[2] >= -1 && front.max[0] >= -1 && front.max[1] >= -1) {
        x1 = toPixel(front.max[0] * hw);
        y1 = toPixel(front.max[1] * hh);
    } else {
        frontVisible = false;
    }

    // The back range is tested last and writes the same outputs, so when both ranges are visible
    // the rectangle is the back one's.
    bool backVisible = false;
    if (back.min[0] <= 1 && back.min[1] <= 1 && back.min[2] <= 1) {
        x0 = toPixel(back.min[0] * hw);
        y0 = toPixel(back.min[1] * hh);
        if (back.max[0] >= -1 && back.max[1] >= -1 && back.max[2] >= -1) {
            x1 = toPixel(back.max[0] * hw);
            y1 = toPixel(back.max[1] * hh);
            backVisible = true;
        }
    }
    return frontVisible || backVisible;
}
