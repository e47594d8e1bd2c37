/*
 * Finds an offset that moves a box clear of others by trying shifted copies along rays from its
 * place. Each copy is tested against the forbidden box, the anchor distance and the placed boxes;
 * the best radius so far cuts later rays short.
 */
#include "geometry/base/FreePlace.h"

#include <algorithm>
#include <cmath>

namespace {

BBox2D freePlaceMoved(const BBox2D& box, double dx, double dy)
{
    return BBox2D(P2D(box.min.x + dx, box.min.y + dy), P2D(box.max.x + dx, box.max.y + dy));
}

bool freePlaceIsFree(const BBox2D& candidate, const P2D& anchor, const BBox2D* forbidden,
    const std::vector<BBox2D>& placed, double minDistance)
{
    if (forbidden && !candidate.isDisjoint(*forbidden))
        return false;
    if (minDistance > 0) {
        const P2D centre((candidate.min.x + candidate.max.x) / 2, (candidate.min.y + candidate.max.y) / 2);
        for (int i = 0; i < 4; ++i)
            if (distance(candidate.getCorner(i), anchor) < minDistance)
                return false;
        if (distance(centre, anchor) < minDistance)
            return false;
    }
    for (const BBox2D& other : placed)
        if (!candidate.isDisjoint(other))
            return false;
    return true;
}

} // namespace

V2D findFreePlace(const BBox2D& box, const P2D& anchor, const BBox2D* forbidden, const std::vector<BBox2D>& placed,
    double minDistance)
{
    // An empty box has a width of -inf, so s is negative and fails the test below, whose negated
    // form also catches NaN.
    const double s = 0.2 * std::min(box.getWidth(), box.getHeight());
    // Steps of no length never leave the box's place: a degenerate box stays where it is.
    if (!(s > 0) || !std::isfinite(s))
        return V2D(0, 0);
    double best = 1e20;
    double bestAngle = 0;
    for (int i = 0; i < 32; ++i) {
        const double a = 0.2 * i;
        const double c = std::cos(a), sn = std::sin(a);
        // Every direction leaves the finitely many boxes behind at some radius.
        for (double t = s;; t += s) {
            if (t + s >= best)
                break; // no nearer place in this direction
            if (freePlaceIsFree(freePlaceMoved(box, t * c, t * sn), anchor, forbidden, placed, minDistance)) {
                // For a 10 by 5 box s is 1: a first free t of 3 stores 4. A later ray stops at t =
                // 3, as 3 + 1 >= 4, so it must be free by t = 2 to win.
                best = t + s;
                bestAngle = a;
                break;
            }
        }
    }
    if (best >= 1e20)
        return V2D(0, 0);
    return V2D(best * std::cos(bestAngle), best * std::sin(bestAngle));
}
