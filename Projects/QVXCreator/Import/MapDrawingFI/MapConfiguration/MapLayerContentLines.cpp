/*
 * Lays out the line content pool as Boolean keys 0 to 10, which switch line kinds on or off, and
 * Int32 keys 12 to 18, which hold limits and classes. Key 11 belongs to neither range.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContentLines.h"

namespace {

const int32_t kMapLayerContentLinesRanges[ConfigurationPool::kRangeCount] = { 0, 10, 12, 18, 4, 3, 6, 5, 8, 7 };
// Each name carries its own key, so the list can leave gaps, as it does at 11 and 15.
const MapLayerPool::KeyName kMapLayerContentLinesNames[]
    = { { 0, "RAILWAYS" }, { 1, "WATERWAYS" }, { 2, "RAMPS" }, { 3, "CONTROLLED_ACCESS" },
          { 4, "LOGIBALL_HIKINGTRAILS_T1" }, { 5, "LOGIBALL_HIKINGTRAILS_T3" }, { 6, "MAJOR_WATER_CENTRE_LINE" },
          { 7, "MINOR_WATER_CENTRE_LINE" }, { 8, "FERRY" }, { 9, "CAR_TRAIN" }, { 10, "NC_SHAPE_POLYLINES" },
          { 12, "MAX_ADMINISTRATIVE_BOUNDARY_ORDER" }, { 13, "MAX_ROAD_CLASS" }, { 14, "MIN_SELECTED_ROAD_CLASS" },
          { 16, "CONTOUR_LINE_DISTANCE" }, { 17, "MAX_WATER_DISPLAY_CLASS" }, { 18, "WATER_DISPLAY_CLASS_USE" } };

} // namespace

MapLayerContentLines::MapLayerContentLines()
    : MapLayerPool(kMapLayerContentLinesRanges, kMapLayerContentLinesNames,
        static_cast<int32_t>(sizeof kMapLayerContentLinesNames / sizeof kMapLayerContentLinesNames[0]))
{
}
