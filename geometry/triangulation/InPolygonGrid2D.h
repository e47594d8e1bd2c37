#pragma once

#include "geometry/triangulation/VisibilityGrid2D.h"

// A visibility grid of polygon edges that answers whether a point lies inside the polygons, by
// counting the crossings of a horizontal ray to the right.
class InPolygonGrid2D : public VisibilityGrid2D {
public:
    InPolygonGrid2D(const BBox2D& box, int columns, int rows);
    ~InPolygonGrid2D() override;

    // 1 when the point lies inside the filed polygons or on one of their edges, else 0.
    int isInside(const P2D& point);

private:
    // One flag per segment, so that a segment filed in several cells is tested once.
    IntArray* visited = nullptr;
};
