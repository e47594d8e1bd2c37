#pragma once

#include <cstdint>

// The map units that a ground distance of d metres spans at Mercator northing y: d / cos(latitude),
// the latitude being 2 atan(exp(y / 6371000)) - pi / 2. Distances above 65535 m are computed in
// floating point and rounded (halves away from zero); shorter ones are interpolated in a table of 64
// latitudes from 0 to 89 degrees (secants in Q14 up to 75.5 degrees, cosines in Q16 beyond), so that
// the same distance at the same northing always spans the same units. Northings beyond the 89 degree
// row are extrapolated from the last two rows.
int32_t CosOfLatitude(uint32_t d, int32_t y);
