#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"

class MapLayerConfiguration3D;

// Provides the 3D landmarks of one supplier family to the map drawing stage. This base provides
// none.
class Map3DLandmarkProviderFD {
public:
    Map3DLandmarkProviderFD() = default;
    Map3DLandmarkProviderFD(const Map3DLandmarkProviderFD&) = delete;
    Map3DLandmarkProviderFD& operator=(const Map3DLandmarkProviderFD&) = delete;
    virtual ~Map3DLandmarkProviderFD() { }

    // Appends new landmarks of the layer (owned by the caller); false when a landmark's models could
    // not be read.
    virtual bool CreateLandmarks(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);
};
