/*
 * Adds no annotation points: the list stays untouched and the count is 0.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapAnnotationPointHandlerFD.h"

int32_t MapAnnotationPointHandlerFD::CreateAnnotationPoints(int32_t, MapShapeList&)
{
    return 0;
}
