#pragma once

#include <cstdint>

// Two local corrections of the finished routing graph, applied at fixed places where the source data
// would otherwise give wrong guidance. Each returns true when it did exactly what was asked.
//
// For now neither changes anything and both return false.
class RoutingGuidancePostProcessorFI {
public:
    // Switches off the manoeuvre of the one routing node inside the rectangle (left, top, right,
    // bottom).
    static bool RemoveManoeuvres(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Makes the edge nearest to Q the straight-on successor of the edge nearest to P, for the travel
    // direction of P's edge that the direction code names (0 north, 1 south, 2 east, 3 west).
    static bool AddStraightOn(int32_t px, int32_t py, int32_t direction, int32_t qx, int32_t qy);
};
