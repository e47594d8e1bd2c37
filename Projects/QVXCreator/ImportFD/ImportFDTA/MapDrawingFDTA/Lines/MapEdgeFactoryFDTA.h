#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"

// Makes the map drawing lines of TeleAtlas-family data: the base's classes and water centre lines
// (9315, type 19 for a "WD" of 1 to 3, else 20).
class MapEdgeFactoryFDTA : public MapEdgeFactoryFD {
public:
    MapEdgeFactoryFDTA() = default;
    // A water centre line without "WD" is logged ("TeleAtlas GDF Error: ...") and drawn as type 20.
    MapEdge* CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer) override;
};
