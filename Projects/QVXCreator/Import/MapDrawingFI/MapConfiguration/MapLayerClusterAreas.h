#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of how the areas of a map layer are snapped to the cluster grid (Int32 keys, one per area category).
class MapLayerClusterAreas : public MapLayerPool {
public:
    MapLayerClusterAreas();
    // Complete, and GRID_SNAPPING_DEFAULT is not itself "use the default".
    bool Check() const override;

    // The grid snapping value of a polygon type: categories 0 to 22 read the key of their category
    // (category + 2), the mountain bands 23 to 31 GRID_SNAPPING_TOPOLOGY_CONTOUR_LINE, any other type
    // GRID_SNAPPING_DEFAULT; a type set to use the default (-2) gets GRID_SNAPPING_DEFAULT's value. A
    // result outside -1 .. 3 is reported to the assertion handler and returned.
    int32_t GetGridSnapping(int32_t polygonType) const;
    // A value that means "use GRID_SNAPPING_DEFAULT".
    static constexpr int32_t kUseDefault = -2;
};
