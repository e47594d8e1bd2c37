#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Lines/MapEdgeFactoryFD.h"

// Makes the map drawing lines of NAVTEQ-family data: the base's classes, contour lines (7190, type
// 13, named by their height) and shape polylines (10000, typed by their ">T").
class MapEdgeFactoryFDNT : public MapEdgeFactoryFD {
public:
    MapEdgeFactoryFDNT() = default;
    MapEdge* CreateMapEdge(uint32_t lineFeatureId, const MapLayerConfigurationLines& layer) override;
};
