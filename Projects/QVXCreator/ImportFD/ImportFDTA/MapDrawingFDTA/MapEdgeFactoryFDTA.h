#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapEdgeFactoryFD.h"

// Makes the map drawing lines of TeleAtlas-family data.
class MapEdgeFactoryFDTA : public MapEdgeFactoryFD {
public:
    MapEdgeFactoryFDTA() = default;
};
