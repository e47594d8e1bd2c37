#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

// Makes the map drawing polygons of TeleAtlas-family data.
class MapPolygonFactoryFDTA : public MapPolygonFactoryFD {
public:
    MapPolygonFactoryFDTA() = default;
};
