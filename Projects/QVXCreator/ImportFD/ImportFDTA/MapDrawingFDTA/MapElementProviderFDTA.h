#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

// Provides the map elements of TeleAtlas-family data.
class MapElementProviderFDTA : public MapElementProviderFD {
public:
    MapElementProviderFDTA() = default;
};
