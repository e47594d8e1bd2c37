#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/Map3DLandmark.h"

#include <cstdint>

class MapLayerConfiguration3D;

// Groups the 3D landmarks of one 3D layer by export zone into compact clusters and writes one
// DbMap3DCluster per cluster: a group wider or higher than the layer's MAX_CLUSTER_WIDTH_MM (taken
// as map units) is cut at the middle of its box along the longer side, one of more than 255
// landmarks into halves. Error channel: a negative extent is reported to the assertion handler;
// database errors raise dbException.
class Map3DClusterer {
public:
    static constexpr int32_t kMaxLandmarksPerCluster = 255;

    // Cluster identifiers start at nextClusterId.
    explicit Map3DClusterer(uint32_t nextClusterId);
    virtual ~Map3DClusterer();

    // Sorts the landmarks (by export zone, then as the splits need) and returns the number of
    // clusters written. The landmarks stay the caller's.
    int32_t Cluster(const MapLayerConfiguration3D& layer, Map3DLandmarkList& landmarks);

private:
    // The number of landmarks of [first, first + count) that form the first part; count when the
    // group stays whole.
    int32_t Split(Map3DLandmarkList& landmarks, int32_t first, int32_t count) const;
    int32_t ClusterPart(Map3DLandmarkList& landmarks, int32_t first, int32_t count);
    void WriteCluster(const Map3DLandmarkList& landmarks, int32_t first, int32_t count);

    uint32_t m_nextClusterId;
    uint32_t m_maxExtent = 0;
    uint8_t m_layer = 0;
};
