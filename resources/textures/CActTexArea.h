#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "resources/base/CBaseObject.h"

// The placement of a texture set in map coordinates: the coordinate area (a box), the data area
// (origin, first axis, second axis and fourth corner, as fractions of the coordinate area) with its
// square-to-quadrilateral matrix and its parallelogram and identity flags, the coordinate frame and
// the data frame (boxes) with the frame offset and scale derived from them, and a projective flag.
// A new area is the identity: areas and frames (0,0)-(1,1), origin (0,0), axes (1,0) and (0,1),
// fourth corner (1,1), both flags set, offset (0,0), scale (1,1), projective flag set.
class CActTexArea : public CBaseObject {
public:
    CActTexArea();

    // The coordinate area becomes the box.
    void setCoordinateArea(const BBox2D& box);
    // The coordinate frame, respectively the data frame, becomes the box; then, with C the coordinate
    // frame and D the data frame, scale = (C.width / D.width, C.height / D.height) and offset =
    // ((D.min - C.min) / C.size) per axis are stored and the projective flag is cleared: a point u
    // given as a fraction of the coordinate frame maps to (u - offset) * scale of the data frame.
    void setCoordinateFrame(const BBox2D& box);
    void setDataFrame(const BBox2D& box);
    // The data area from four points in map coordinates: each becomes a fraction q of the coordinate
    // area; q0 is the origin, q1 - q0 and q2 - q0 the axes, q3 the fourth corner. The projective
    // mapping of (0,0), (1,0), (0,1), (1,1) onto q0 to q3 is stored row by row as (a, b, 0, c),
    // (d, e, 0, f), (0, 0, 0, 0), (g, h, 0, 1). The parallelogram flag is set when q3 equals
    // q0 + (q1 - q0) + (q2 - q0) exactly, the identity flag when moreover q0 is (0,0) and the axes
    // are (1,0) and (0,1).
    void setDataArea(const P2D& p0, const P2D& p1, const P2D& p2, const P2D& p3);

    // The conversions between texture coordinates (u, v) and the data area, used to make texture
    // coordinates of meshes.
    // (u, v) itself for the identity area, else origin + u x first axis + v x second axis.
    P2D areaPoint(double u, double v) const;
    // The inverse of areaPoint for the affine area: with d = point - origin and det = e1.x e2.y -
    // e2.x e1.y, u = (e2.y d.x - e2.x d.y) / det and v = (e1.x d.y - e1.y d.x) / det.
    P2D areaToTexture(const P2D& point) const;
    // The projective mapping of (u, v): ((a u + b v + x0) / w, (d u + e v + y0) / w), w = g u + h v + 1.
    P2D project(double u, double v) const;
    // The same before the division: (a u + b v + x0, d u + e v + y0, 0, g u + h v + 1).
    void projectHomogeneous(double u, double v, double out[4]) const;
    // The (u, v) that project maps to (x, y), solved in closed form from the same coefficients.
    P2D unproject(double x, double y) const;

    BBox2D coordinateArea;
    P2D origin;
    P2D firstAxis;
    P2D secondAxis;
    P2D fourthCorner;
    double matrix[4][4];
    bool parallelogram = true;
    bool identity = true;
    BBox2D coordinateFrame;
    BBox2D dataFrame;
    double frameOffset[2] = { 0.0, 0.0 };
    double frameScale[2] = { 1.0, 1.0 };
    bool projective = true;

private:
    void updateFrameMapping();
};
