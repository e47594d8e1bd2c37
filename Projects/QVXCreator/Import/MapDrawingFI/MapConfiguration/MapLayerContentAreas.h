#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of which area kinds a map layer draws (Boolean keys) and the water display classes (Int32 keys).
class MapLayerContentAreas : public MapLayerPool {
public:
    MapLayerContentAreas();
    // Complete, and WATER_DISPLAY_CLASS_USE within 0 .. 2.
    bool Check() const override;
};
