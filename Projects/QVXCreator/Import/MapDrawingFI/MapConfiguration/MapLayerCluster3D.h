#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

// The pool of how the 3D landmarks of a map layer are clustered (Int32 keys).
class MapLayerCluster3D : public MapLayerPool {
public:
    MapLayerCluster3D();
    bool Check() const override { return CheckCompletenessOf("MapLayerCluster3D"); }
};
