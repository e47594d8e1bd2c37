#pragma once

#include "geometry/containers/PtrArray.h"

// Element indices of the polygon meshes: for an open polyline one segment (i, i + 1, -1) per edge
// but the last, for a closed polygon its vertices and -1; a new array (delete[]).
int* polygonElementIndices(const PtrArray& elements, int polyLine, unsigned* size, int* count);
