/*
 * Splits the pool into Boolean keys 0 to 25 for the area kinds and Int32 keys 27 and 28 for the
 * water classes. Key 26 lies in neither range, so a set that names it is reported and the
 * insertion answers false.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContentAreas.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const int32_t kMapLayerContentAreasRanges[ConfigurationPool::kRangeCount] = { 0, 25, 27, 28, 4, 3, 6, 5, 8, 7 };
const MapLayerPool::KeyName kMapLayerContentAreasNames[] = { { 0, "OCEAN" }, { 1, "LAKE" }, { 2, "NT_RIVER" },
    { 3, "NT_CANAL" }, { 4, "NT_BAY_HARBOUR" }, { 5, "NT_INTERMITTENT_RIVER" }, { 6, "WOODLAND" }, { 7, "BUILT_UP" },
    { 8, "PARK" }, { 9, "ISLAND" }, { 10, "BUILDING" }, { 11, "AIRPORT" }, { 12, "AIRPORT_ROAD" }, { 13, "BEACH" },
    { 14, "CEMETERY" }, { 15, "GOLF_COURSE" }, { 16, "HOSPITAL" }, { 17, "INDUSTRIAL_AREA" }, { 18, "SHOPPING_CENTER" },
    { 19, "STADIUM" }, { 20, "UNIVERSITY_OR_COLLEGE" }, { 21, "TA_COMPANY_GROUND" }, { 22, "TA_MOOR_HEATHLAND" },
    { 23, "TA_INDUSTRIAL_HARBOUR_AREA" }, { 24, "TA_SCHOOL" }, { 25, "HV_SHAPE_POLYGONS" },
    { 27, "MAX_WATER_DISPLAY_CLASS" }, { 28, "WATER_DISPLAY_CLASS_USE" } };

} // namespace

MapLayerContentAreas::MapLayerContentAreas()
    : MapLayerPool(kMapLayerContentAreasRanges, kMapLayerContentAreasNames,
        static_cast<int32_t>(sizeof kMapLayerContentAreasNames / sizeof kMapLayerContentAreasNames[0]))
{
}

bool MapLayerContentAreas::Check() const
{
    const bool complete = CheckCompletenessOf("MapLayerContentAreas");
    // A missing key 28 counts as 0, which passes the range test, so its absence is left to the
    // completeness result and not logged as an invalid value.
    const int32_t use = HasInt32Value(28) ? GetInt32Value(28) : 0;
    if (use < 0 || use > 2) {
        GetLogger()->Print(0x10000080, "Invalid value %d for WATER_DISPLAY_CLASS_USE (valid range [0,%d]", use, 2);
        // Values 0, 1 and 2 pass; 3 or -1 fails the check even when the pool is complete.
        return false;
    }
    return complete;
}
