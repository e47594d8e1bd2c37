/*
 * Decides by parity: an odd number of polygon edges crossed to the right of the point means
 * inside. The ray is horizontal, so only the cells of the point's own row, from its column to the
 * last, are looked at. The flags are made on first use and reset by each call, so calls on one
 * grid must not overlap.
 */
#include "geometry/triangulation/InPolygonGrid2D.h"

#include "geometry/base/LineSegment2D.h"
#include "geometry/containers/IntArray.h"

#include <cmath>

InPolygonGrid2D::InPolygonGrid2D(const BBox2D& box, int columns, int rows)
    : VisibilityGrid2D(box, columns, rows)
{
}

InPolygonGrid2D::~InPolygonGrid2D()
{
    delete visited;
}

int InPolygonGrid2D::isInside(const P2D& point)
{
    if (!visited) {
        visited = new IntArray();
        visited->setGrowthStep(20);
    }
    for (int s = 0; s < segments.getCount(); ++s)
        visited->set(s, 0);

    int i = 0;
    int j = 0;
    if (!cellOf(point, i, j))
        return 0;
    // The ray ends one cell width beyond the box, so an edge on the box's right side is still met.
    const LineSegment2D ray(point, P2D(box.max.x + cellWidth, point.y));
    int crossings = 0;
    for (int column = i; column < columns; ++column) {
        const IntArray* cell = getCell(column, j);
        for (int k = 0; cell && k < cell->getCount(); ++k) {
            const int s = cell->at(k);
            if (visited->at(s))
                continue;
            visited->set(s, 1);
            const LineSegment2D* segment = getSegment(s);
            const int kind = ray.intersects(*segment);
            if (kind == 1) {
                ++crossings;
            } else if (kind == 2) {
                if (segment->contains(point))
                    return 1;
                // A ray through a corner counts the edge whose upper end it touches, so a corner
                // passed counts once and a corner touched from below or above twice or not at all.
                const P2D& a = segment->getStart();
                const P2D& b = segment->getEnd();
                const double upper = a.y > b.y ? a.y : b.y;
                // With edges from y = 2 to 5 and from 5 to 8 meeting at the ray's height 5, just
                // the first has its upper end there.
                if (std::fabs(point.y - upper) < 1e-6)
                    ++crossings;
            } else if (kind == 3) {
                if (segment->contains(point))
                    return 1;
            }
        }
    }
    return crossings % 2;
}
