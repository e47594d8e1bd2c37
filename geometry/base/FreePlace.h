#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/base/V2D.h"

#include <vector>

// A free place for a box near where it is (a label, a thumbnail, a spread point object): the offset
// that moves it clear of the placed boxes and of the forbidden box (when given), with none of its
// corners and not its centre closer than minDistance to the anchor (when minDistance > 0). The
// search walks 32 directions, 0.2 radians apart, in steps of s = 0.2 x the box's smaller side and
// takes, over all directions, the shortest first free radius plus one step (the earlier direction
// on a tie). A box without extent (or an empty one) has no place to go: the offset is (0, 0).
V2D findFreePlace(const BBox2D& box, const P2D& anchor, const BBox2D* forbidden, const std::vector<BBox2D>& placed,
    double minDistance);
