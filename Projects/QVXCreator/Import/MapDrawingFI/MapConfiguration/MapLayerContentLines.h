#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of the content of a map layer's lines: which line kinds it draws (Boolean keys) and up to which class (Int32
// keys).
class MapLayerContentLines : public MapLayerPool {
public:
    MapLayerContentLines();
    bool Check() const override { return CheckCompletenessOf("MapLayerContentLines"); }

    // The copy of the layer's display range (MapLayerConfigurationLines::SetUpperBound, SetLowerBound).
    int32_t m_upperBound = -1;
    int32_t m_lowerBound = -1;
};
