#pragma once

#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"

#include <cstdint>

// A label point that a labelling algorithm delivers: where the name goes, the radius of its free
// circle and the angle of the text. A new one is all zero.
struct PolyLabelPoint {
    WkPolygonPoint m_coordinate;
    int32_t m_circleRadius = 0;
    uint8_t m_angle = 0;
};
