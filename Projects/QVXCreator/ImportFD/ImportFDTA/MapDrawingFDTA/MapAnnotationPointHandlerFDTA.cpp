/*
 * Logs that annotation points are skipped and returns zero, leaving the shape list it is given
 * untouched.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapAnnotationPointHandlerFDTA.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

int32_t MapAnnotationPointHandlerFDTA::CreateAnnotationPoints(int32_t, MapShapeList&)
{
    GetLogger()->Print(0x10000200, "Skipping annotation points, as supplier != Nav2");
    return 0;
}
