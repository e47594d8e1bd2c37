#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"

#include <cstdint>

class MapLayerConfiguration3D;

// Groups the 3D landmarks of one 3D layer by export zone into compact clusters and writes one
// DbMap3DCluster per cluster. The grouping and the records come with the 3D landmarks; until then no
// cluster is written.
class Map3DClusterer {
public:
    // Cluster identifiers start at nextClusterId.
    explicit Map3DClusterer(uint32_t nextClusterId);
    virtual ~Map3DClusterer();

    // The number of clusters written.
    int32_t Cluster(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);

private:
    uint32_t m_nextClusterId;
};
