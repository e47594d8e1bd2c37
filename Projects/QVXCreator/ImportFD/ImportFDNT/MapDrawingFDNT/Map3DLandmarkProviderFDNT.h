#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

// Provides the 3D landmarks of NAVTEQ-family data.
class Map3DLandmarkProviderFDNT : public Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFDNT() = default;
};
