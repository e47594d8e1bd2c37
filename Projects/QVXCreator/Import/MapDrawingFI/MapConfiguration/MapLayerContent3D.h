#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of the 3D landmarks of a map layer (Boolean keys) and their folders and files (String keys).
class MapLayerContent3D : public MapLayerPool {
public:
    MapLayerContent3D();
    bool Check() const override;
};
