#pragma once

#include <cstdint>

// Two local corrections of the finished routing graph, applied at fixed places where the source data
// would otherwise give wrong guidance. Each returns true when it did exactly what was asked.
//
// Records are read and written through cursors of their own (dbException); failed checks go to the
// assertion handler.
class RoutingGuidancePostProcessorFI {
public:
    // Switches off the manoeuvre (m_manoeuvre 0) of the routing nodes inside the rectangle (left,
    // top, right, bottom; bounds included) among the nodes of the routing clusters that overlap it.
    // True when there was exactly one; more are all changed, logged and give false.
    static bool RemoveManoeuvres(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Makes the routing edge nearest to Q the straight-on successor of the edge nearest to P (both
    // within 5 m, layers below 6), for the travel direction of P's guidance edge that the direction
    // code names: 0 north, 1 south, 2 east, 3 west (any other code is reported and means A to B).
    // False when either edge is missing or that direction has its straight-on successors already.
    static bool AddStraightOn(int32_t px, int32_t py, int32_t direction, int32_t qx, int32_t qy);
};
