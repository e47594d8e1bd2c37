#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/Map3DLandmarkProviderFD.h"

// Holds the 3D landmark provider of the map drawing stage and deletes it.
class Map3DLandmarkProviderHolder {
public:
    explicit Map3DLandmarkProviderHolder(Map3DLandmarkProviderFD* provider)
        : m_provider(provider)
    {
    }
    virtual ~Map3DLandmarkProviderHolder() { delete m_provider; }
    Map3DLandmarkProviderHolder(const Map3DLandmarkProviderHolder&) = delete;
    Map3DLandmarkProviderHolder& operator=(const Map3DLandmarkProviderHolder&) = delete;

    Map3DLandmarkProviderFD* GetProvider() const { return m_provider; }

private:
    Map3DLandmarkProviderFD* m_provider;
};
