#pragma once

#include <cstdint>

// The drawing rank of a map polygon type: the order in which the areas of a cluster are drawn (a
// lower rank first). Types 0 to 32 take the rank of the drawing order table, larger types rank as
// their own number. The map clusterer uses it to find the area that hides the others.
uint32_t GetPolygonDrawingRank(uint32_t polygonType);
