/*
 * Holds the affine and projective mappings between texture coordinates and a quadrilateral, and
 * derives a separate scale and offset from two frames. setDataArea turns four map points into
 * fractions of coordinateArea and computes origin, axes, matrix and flags from them; the
 * conversion methods then read these stored values. The frame setters share updateFrameMapping and
 * leave the matrix alone.
 */
#include "resources/textures/CActTexArea.h"

CActTexArea::CActTexArea()
    : coordinateArea(P2D(0, 0), P2D(1, 1))
    , origin(0, 0)
    , firstAxis(1, 0)
    , secondAxis(0, 1)
    , fourthCorner(1, 1)
    , coordinateFrame(P2D(0, 0), P2D(1, 1))
    , dataFrame(P2D(0, 0), P2D(1, 1))
{
    // The class gives matrix no initialiser, so it is zeroed before the three ones are written.
    // matrix[2][2] stays 0, just as setDataArea leaves it.
    for (auto& row : matrix)
        for (double& v : row)
            v = 0.0;
    // The identity mapping of the unit square.
    matrix[0][0] = 1.0;
    matrix[1][1] = 1.0;
    matrix[3][3] = 1.0;
}

// Stores the box without recomputing anything. setDataArea divides by its size, so the box has to
// be set before the four points are.
void CActTexArea::setCoordinateArea(const BBox2D& box)
{
    coordinateArea = box;
}

void CActTexArea::setCoordinateFrame(const BBox2D& box)
{
    coordinateFrame = box;
    updateFrameMapping();
}

void CActTexArea::setDataFrame(const BBox2D& box)
{
    dataFrame = box;
    updateFrameMapping();
}

// Runs after either frame changes, since both results mix the two boxes. With C = (0,0)-(4,4) and
// D = (1,1)-(3,3) the scale is 2 and the offset 0.25, so fraction 0.75 of C maps to (0.75 - 0.25)
// * 2 = 1, the far edge of D. Both frames need a non-zero width and height.
void CActTexArea::updateFrameMapping()
{
    const BBox2D& c = coordinateFrame;
    const BBox2D& d = dataFrame;
    frameScale[0] = (c.max.x - c.min.x) / (d.max.x - d.min.x);
    frameScale[1] = (c.max.y - c.min.y) / (d.max.y - d.min.y);
    frameOffset[0] = (d.min.x - c.min.x) / (c.max.x - c.min.x);
    frameOffset[1] = (d.min.y - c.min.y) / (c.max.y - c.min.y);
    projective = false;
}

void CActTexArea::setDataArea(const P2D& p0, const P2D& p1, const P2D& p2, const P2D& p3)
{
    const double w = coordinateArea.max.x - coordinateArea.min.x;
    const double h = coordinateArea.max.y - coordinateArea.min.y;
    auto fraction
        = [&](const P2D& p) { return P2D((p.x - coordinateArea.min.x) / w, (p.y - coordinateArea.min.y) / h); };
    const P2D q0 = fraction(p0);
    const P2D q1 = fraction(p1);
    const P2D q2 = fraction(p2);
    const P2D q3 = fraction(p3);
    origin = q0;
    firstAxis = P2D(q1.x - q0.x, q1.y - q0.y);
    secondAxis = P2D(q2.x - q0.x, q2.y - q0.y);
    fourthCorner = q3;

    // Solves for the two perspective terms. sx and sy measure how far the corners are from a
    // parallelogram; when both are 0, g and hh are 0 and the mapping is affine. den is 0 when q1,
    // q2 and q3 lie on one line. For q = (0,0), (1,0), (0,1), (2,2): den = -3, g = hh = -1/3, a =
    // e = 2/3, so (1,1) gives (2/3) / (1/3) = 2 on each axis.
    const double dx1 = q1.x - q3.x;
    const double dx2 = q2.x - q3.x;
    const double dy1 = q1.y - q3.y;
    const double dy2 = q2.y - q3.y;
    const double sx = q0.x - q1.x + q3.x - q2.x;
    const double sy = q0.y - q1.y + q3.y - q2.y;
    const double den = dx1 * dy2 - dx2 * dy1;
    const double g = (sx * dy2 - dx2 * sy) / den;
    const double hh = (dx1 * sy - sx * dy1) / den;
    const double a = q1.x - q0.x + g * q1.x;
    const double b = q2.x - q0.x + hh * q2.x;
    const double d = q1.y - q0.y + g * q1.y;
    const double e = q2.y - q0.y + hh * q2.y;
    const double rows[4][4] = { { a, b, 0, q0.x }, { d, e, 0, q0.y }, { 0, 0, 0, 0 }, { g, hh, 0, 1 } };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix[r][c] = rows[r][c];

    // The comparison has no tolerance, so a fourth corner off by a single rounding step clears
    // both flags.
    const double ex = q0.x + firstAxis.x + secondAxis.x;
    const double ey = q0.y + firstAxis.y + secondAxis.y;
    parallelogram = q3.x == ex && q3.y == ey;
    identity = q0.x == 0.0 && q0.y == 0.0 && firstAxis.x == 1.0 && firstAxis.y == 0.0 && secondAxis.x == 0.0
        && secondAxis.y == 1.0 && parallelogram;
}

// Affine, without the fourth corner: for the corners (0,0), (1,0), (0,1), (2,2) it takes (1,1) to
// (1,1), where project gives (2,2).
P2D CActTexArea::areaPoint(double u, double v) const
{
    if (identity)
        return P2D(u, v);
    return P2D(origin.x + u * firstAxis.x + v * secondAxis.x, origin.y + u * firstAxis.y + v * secondAxis.y);
}

// Cramer's rule on the two axes, which must not be parallel or zero, as det would be 0.
P2D CActTexArea::areaToTexture(const P2D& point) const
{
    const double dx = point.x - origin.x;
    const double dy = point.y - origin.y;
    const double det = firstAxis.x * secondAxis.y - secondAxis.x * firstAxis.y;
    return P2D((secondAxis.y * dx - secondAxis.x * dy) / det, (firstAxis.x * dy - firstAxis.y * dx) / det);
}

// The third column is skipped because it is zero in both places that fill the matrix, and the
// constant 1.0 stands for matrix[3][3].
void CActTexArea::projectHomogeneous(double u, double v, double out[4]) const
{
    out[0] = matrix[0][0] * u + matrix[0][1] * v + matrix[0][3];
    out[1] = matrix[1][0] * u + matrix[1][1] * v + matrix[1][3];
    out[2] = 0.0;
    out[3] = matrix[3][0] * u + matrix[3][1] * v + 1.0;
}

P2D CActTexArea::project(double u, double v) const
{
    double h[4];
    projectHomogeneous(u, v, h);
    return P2D(h[0] / h[3], h[1] / h[3]);
}

P2D CActTexArea::unproject(double x, double y) const
{
    // x (g u + h v + 1) = a u + b v + x0 and likewise for y: two linear equations in u and v.
    const double a = matrix[0][0] - matrix[3][0] * x;
    const double b = matrix[0][1] - matrix[3][1] * x;
    const double c = x - matrix[0][3];
    const double d = matrix[1][0] - matrix[3][0] * y;
    const double e = matrix[1][1] - matrix[3][1] * y;
    const double f = y - matrix[1][3];
    // det depends on the point as well as on the matrix, so it is computed anew for each call.
    const double det = a * e - b * d;
    return P2D((c * e - b * f) / det, (a * f - c * d) / det);
}
