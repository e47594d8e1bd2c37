#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

// Provides the 3D landmarks of TeleAtlas-family data: those of the layer's external XML file only.
class Map3DLandmarkProviderFDTA : public Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFDTA() = default;

    bool CreateLandmarkObjects(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks) override
    {
        return CreateFromXmlOnly("Map3DLandmarkProviderFDTA::CreateLandmarkObjects", layer, landmarks);
    }
};
