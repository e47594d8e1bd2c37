/*
 * Sums a piecewise-constant height raster against the four corner functions of one square element,
 * adding to totals the caller owns. SetPosition has to succeed first, since it fixes the pixel
 * range that Integrate walks. Each pixel is cut to the element, then split along the diagonal by
 * ClipDiagonal, and AreaAndCentroid reduces each piece to an area and one point. That is enough
 * for an exact result, because a linear function's integral over a polygon is the area times its
 * value at the centroid.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceElement.h"

#include <cmath>

namespace {

struct Point {
    double u;
    double v;
};

// A convex polygon of at most 8 corners: a rectangle cut by one line gains at most one corner.
struct Polygon {
    Point corners[8];
    int count = 0;
};

// The part of the polygon where side * (u + v - h) <= 0.
Polygon ClipDiagonal(const Polygon& in, double h, double side)
{
    // Corners on the line pass the <= test, while a crossing needs strictly opposite signs, so no
    // corner is emitted twice. For the unit square, h = 1.5 and side = 1 the distances are -1.5,
    // -0.5, 0.5, -0.5, and the result has five corners: (0,0), (1,0), (1,0.5), (0.5,1), (0,1).
    Polygon out;
    for (int i = 0; i < in.count; i++) {
        const Point& a = in.corners[i];
        const Point& b = in.corners[(i + 1) % in.count];
        const double da = side * (a.u + a.v - h);
        const double db = side * (b.u + b.v - h);
        if (da <= 0)
            out.corners[out.count++] = a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            const double t = da / (da - db);
            out.corners[out.count++] = { a.u + t * (b.u - a.u), a.v + t * (b.v - a.v) };
        }
    }
    return out;
}

// Area and centroid by the shoelace formula.
double AreaAndCentroid(const Polygon& polygon, Point& centroid)
{
    double twiceArea = 0.0;
    double cu = 0.0;
    double cv = 0.0;
    for (int i = 0; i < polygon.count; i++) {
        const Point& a = polygon.corners[i];
        const Point& b = polygon.corners[(i + 1) % polygon.count];
        const double cross = a.u * b.v - b.u * a.v;
        twiceArea += cross;
        cu += (a.u + b.u) * cross;
        cv += (a.v + b.v) * cross;
    }
    // Corners must run counter-clockwise for a positive sum. An empty or degenerate polygon
    // returns 0 and leaves centroid untouched, so callers test the area before using it.
    if (twiceArea <= 0.0)
        return 0.0;
    centroid = { cu / (3.0 * twiceArea), cv / (3.0 * twiceArea) };
    return 0.5 * twiceArea;
}

// Number of pixels touched after the first one. Start 2.25 with h 1.75 ends at 4.0: the floor
// gives 2 further pixels, and the edge rule drops pixel 4, leaving 1. This also keeps rounding at
// the raster's far edge from addressing a pixel beyond it.
int FurtherPixels(double start, int first, double h)
{
    const double end = start + h;
    int further = static_cast<int>(std::floor(end)) - first;
    // A pixel touched only at its edge does not count.
    if (end - std::floor(end) < 1e-10)
        further--;
    return further;
}

} // namespace

bool DTMSurfaceElement::SetPosition(double x, double y)
{
    if (x < 0.0 || y < 0.0)
        return false;
    m_firstColumn = static_cast<int>(std::floor(x));
    m_firstRow = static_cast<int>(std::floor(y));
    m_fx = x - m_firstColumn - 0.5;
    m_fy = y - m_firstRow - 0.5;
    m_furtherColumns = FurtherPixels(x, m_firstColumn, m_h);
    m_furtherRows = FurtherPixels(y, m_firstRow, m_h);
    m_x = x;
    m_y = y;
    return m_furtherColumns >= 0 && m_furtherRows >= 0;
}

void DTMSurfaceElement::Integrate(
    const RectPlane<int16_t>& source, double& w00, double& w10, double& w11, double& w01, double& ff) const
{
    const double h = m_h;
    for (int row = m_firstRow; row <= m_firstRow + m_furtherRows; row++) {
        const double v0 = std::fmax(0.0, row - m_y);
        const double v1 = std::fmin(h, row + 1 - m_y);
        if (v1 <= v0)
            continue;
        for (int column = m_firstColumn; column <= m_firstColumn + m_furtherColumns; column++) {
            const double u0 = std::fmax(0.0, column - m_x);
            const double u1 = std::fmin(h, column + 1 - m_x);
            if (u1 <= u0)
                continue;
            // No range check is made here; the caller has to place the element inside the source.
            const double f = source.At(column, row);
            Polygon square;
            square.corners[0] = { u0, v0 };
            square.corners[1] = { u1, v0 };
            square.corners[2] = { u1, v1 };
            square.corners[3] = { u0, v1 };
            square.count = 4;
            Point c { 0.0, 0.0 };
            // T1: (0,0), (H,0), (0,H).
            double area = AreaAndCentroid(ClipDiagonal(square, h, 1.0), c);
            // Example with h = 1 and one pixel of height 10 covering the element: T1 has area 0.5
            // and centroid (1/3, 1/3), so w00, w10 and w01 gain 1.667 each. T2 adds the same to
            // w10, w11 and w01, and the four sum to 10.
            if (area > 0.0) {
                w00 += area * f * (1.0 - (c.u + c.v) / h);
                w10 += area * f * (c.u / h);
                w01 += area * f * (c.v / h);
                ff += area * f * f;
            }
            // T2: (H,0), (H,H), (0,H).
            area = AreaAndCentroid(ClipDiagonal(square, h, -1.0), c);
            if (area > 0.0) {
                w10 += area * f * (1.0 - c.v / h);
                w11 += area * f * ((c.u + c.v) / h - 1.0);
                w01 += area * f * (1.0 - c.u / h);
                ff += area * f * f;
            }
        }
    }
}
