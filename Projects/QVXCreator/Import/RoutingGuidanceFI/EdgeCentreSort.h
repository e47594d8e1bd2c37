#pragma once

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/CountryEdgeList.h"

#include <cstddef>
#include <vector>

// Orders edge centres by x or by y, those of one coordinate in the order they had: the result of
// std::stable_sort by that coordinate. The clusterer sorts every part again at each division, all
// the edges once a level: long parts go by the digits of their coordinate, in a few linear passes
// instead of a merge sort's log n (at 10^7 road elements the sorts took a second, growing as
// n log^2 n).
// scratch is room of the caller's, kept from call to call.
void SortEdgeCentres(EdgeCentre* items, size_t count, bool byX, std::vector<EdgeCentre>& scratch);
