#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of the content of a map layer's lines: which line kinds it draws (Boolean keys) and up to which class (Int32 keys).
class MapLayerContentLines : public MapLayerPool {
public:
    MapLayerContentLines();
    bool Check() const override { return CheckCompletenessOf("MapLayerContentLines"); }
};
