#pragma once

// Provides the 3D landmarks of one supplier family to the map drawing stage.
class Map3DLandmarkProviderFD {
public:
    virtual ~Map3DLandmarkProviderFD() { }
};
