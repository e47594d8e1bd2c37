#pragma once

#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"

#include <cstdint>

// One part of a polygon cut to a cluster rectangle: a whole boundary inside the cluster (complete,
// a closed ring), or an open chain that enters the cluster at its first point and leaves it at its
// last, both on the rectangle's border.
struct ClipPart {
    bool isOuter = false; // from an outer boundary
    bool isComplete = false;
    MapMercatorPolyLine points;
};
