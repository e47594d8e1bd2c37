#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContentAreas.h"

// The configuration of the areas of a map layer: which area features it draws and how they are snapped to the cluster
// grid.
class MapLayerConfigurationAreas : public MapLayerConfigurationOf<MapLayerContentAreas, MapLayerClusterAreas> {
public:
    const char* GetCheckHeading() const override { return "MapLayerConfigurationAreas::CheckConfiguration:"; }
    // Each failed pool check is followed by "  -> on layer [%d]".
    bool CheckConfiguration() override;
};
