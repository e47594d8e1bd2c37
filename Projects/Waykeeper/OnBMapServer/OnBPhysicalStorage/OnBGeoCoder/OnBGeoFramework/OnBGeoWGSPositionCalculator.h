#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/IntPoint.h"

#include <cstdint>
#include <vector>

// A position on a polyline; the flag is always 0.
struct GeoPositionResult {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t flag = 0;
};

// Finds a point's projection on a polyline (at most 65535 points) and the point at a length along
// it, in integer arithmetic as the navigation engine does. Squared segment lengths that do not fit
// 32 bits are reported to the assertion handler.
class OnBGeoWGSPositionCalculator {
public:
    // The square root of value, rounded down, found bit by bit.
    static uint32_t IntegerSquareRoot(uint32_t value);

    // With project, the position is the projection of point (its fraction of the length and its
    // distance go to outFraction and outDistance); without, it is the middle of the polyline. The
    // position is moved one unit off the polyline's ends. outPosition is not written for a polyline
    // of length 0. Returns whether outPosition was written.
    static bool Calculate(const std::vector<const IntPoint*>& polyline, const IntPoint& point, bool project,
        float* outFraction, uint32_t* outDistance, GeoPositionResult* outPosition);
};
