#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapPolygonFactoryFD.h"

// Makes the map drawing polygons of NAVTEQ-family data.
class MapPolygonFactoryFDNT : public MapPolygonFactoryFD {
public:
    MapPolygonFactoryFDNT() = default;
};
