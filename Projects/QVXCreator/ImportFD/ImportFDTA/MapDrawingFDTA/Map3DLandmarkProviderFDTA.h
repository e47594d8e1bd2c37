#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

// Provides the 3D landmarks of TeleAtlas-family data.
class Map3DLandmarkProviderFDTA : public Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFDTA() = default;
};
