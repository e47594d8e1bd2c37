#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of how a map layer's lines are simplified and merged (Boolean keys).
class MapLayerClusterLines : public MapLayerPool {
public:
    MapLayerClusterLines();
};
