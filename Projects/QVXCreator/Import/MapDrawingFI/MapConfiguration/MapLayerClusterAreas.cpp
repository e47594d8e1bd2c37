/*
 * Resolves the grid snapping of a polygon type in two steps: the type picks a category key, and a
 * category left at kUseDefault falls back to key 1. The constructor fills the category keys with
 * that marker, so a configuration set needs to name only the categories that differ. Check refuses
 * the marker in key 1, where nothing is left to fall back on.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const int32_t kMapLayerClusterAreasRanges[ConfigurationPool::kRangeCount] = { 1, 0, 1, 25, 4, 3, 6, 5, 8, 7 };
const MapLayerPool::KeyName kMapLayerClusterAreasNames[] = { { 1, "GRID_SNAPPING_DEFAULT" },
    { 2, "GRID_SNAPPING_AIRPORT_ROAD" }, { 3, "GRID_SNAPPING_BUILDING" }, { 4, "GRID_SNAPPING_AIRPORT" },
    { 5, "GRID_SNAPPING_OCEAN" }, { 6, "GRID_SNAPPING_LAKE" }, { 7, "GRID_SNAPPING_RIVER" },
    { 8, "GRID_SNAPPING_CANAL" }, { 9, "GRID_SNAPPING_HARBOUR_PORT" }, { 10, "GRID_SNAPPING_PARK_GARDEN" },
    { 11, "GRID_SNAPPING_BUILT_UP_AREA" }, { 12, "GRID_SNAPPING_WOODLAND" }, { 13, "GRID_SNAPPING_ISLAND" },
    { 14, "GRID_SNAPPING_BEACH" }, { 15, "GRID_SNAPPING_CEMETERY" }, { 16, "GRID_SNAPPING_GOLF_COURSE" },
    { 17, "GRID_SNAPPING_HOSPITAL" }, { 18, "GRID_SNAPPING_INDUSTRIAL_AREA" }, { 19, "GRID_SNAPPING_MOOR_HEATHLAND" },
    { 20, "GRID_SNAPPING_SHOPPING_CENTER" }, { 21, "GRID_SNAPPING_STADIUM" },
    { 22, "GRID_SNAPPING_UNIVERSITY_OR_COLLEGE" }, { 23, "GRID_SNAPPING_INDUSTRIAL_HARBOUR_AREA" },
    { 24, "GRID_SNAPPING_SCHOOL" }, { 25, "GRID_SNAPPING_TOPOLOGY_CONTOUR_LINE" } };

} // namespace

MapLayerClusterAreas::MapLayerClusterAreas()
    : MapLayerPool(kMapLayerClusterAreasRanges, kMapLayerClusterAreasNames,
        static_cast<int32_t>(sizeof kMapLayerClusterAreasNames / sizeof kMapLayerClusterAreasNames[0]))
{
    // Every category key starts as "use the default"; the default itself comes from the sets.
    for (int32_t key = 2; key <= 25; key++)
        SetInt32Value(key, kUseDefault);
}

int32_t MapLayerClusterAreas::GetGridSnapping(int32_t polygonType) const
{
    // Negative types and types above 31 keep key 1. Type 0 reads key 2, type 22 reads key 24, and
    // the bands 23 to 31 share key 25.
    int32_t key = 1;
    if (polygonType >= 0 && polygonType <= 22)
        key = polygonType + 2;
    else if (polygonType >= 23 && polygonType <= 31)
        key = 25;
    int32_t value = GetInt32Value(key);
    if (value == kUseDefault)
        value = GetInt32Value(1);
    // A default that is itself -2 survives the fallback and is caught here, being below -1.
    if (value < -1 || value > 3)
        WK_ASSERTION_FAILED();
    return value;
}

bool MapLayerClusterAreas::Check() const
{
    const bool complete = CheckCompletenessOf("MapLayerClusterAreas");
    // A missing default is left to the completeness check, whose result is returned below.
    if (HasInt32Value(1) && GetInt32Value(1) == kUseDefault) {
        GetLogger()->Print(0x10000080, "Default snapping must not be GRID_SNAPPING_USE_DEFAULT");
        return false;
    }
    return complete;
}
