#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Growing the bounding rectangles of records (minimum x, minimum y, maximum x, maximum y).

// Grows rect to hold other: the minimum of the low corners, the maximum of the high corners.
void DbRectUnion(dbRectangle& rect, const dbRectangle& other);
// Grows rect to hold the point (x, y).
void DbRectAddPoint(dbRectangle& rect, int32_t x, int32_t y);
