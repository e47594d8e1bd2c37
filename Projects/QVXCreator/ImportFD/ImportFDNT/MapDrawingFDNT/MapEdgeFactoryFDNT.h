#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapEdgeFactoryFD.h"

// Makes the map drawing lines of NAVTEQ-family data.
class MapEdgeFactoryFDNT : public MapEdgeFactoryFD {
public:
    MapEdgeFactoryFDNT() = default;
};
