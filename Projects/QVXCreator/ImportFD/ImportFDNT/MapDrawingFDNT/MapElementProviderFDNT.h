#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapElementProviderFD.h"

// Provides the map elements of NAVTEQ-family data.
class MapElementProviderFDNT : public MapElementProviderFD {
public:
    MapElementProviderFDNT() = default;
};
