#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterNumberGenerator.h"

#include <cstdint>

class PSTClusterAgent;

// Groups the supra edges and nodes of each export zone into supra routing clusters of at most 255
// edges, 255 new nodes and 255 nodes of other clusters, by halving the zone's area along its longer
// side (at multiples of 252 edges while more than 504 remain). Cluster numbers come from the
// permanent store's numbering of the zone, below the border supra clusters (half a chunk). Border
// supra edges and nodes keep the clusters the border step gave them.
//
// Records are read and written through cursors of their own (dbException); the store's errors are
// PSTException. Failed checks go to the assertion handler and the work goes on.
class SupraLayerClusterer {
public:
    // The point of a supra edge: the centre of its rectangle.
    struct Point {
        int32_t m_x = 0;
        int32_t m_y = 0;
        uint32_t m_edge = 0;
    };

    // agent is not owned; the store must be open while CreateClusters runs.
    explicit SupraLayerClusterer(PSTClusterAgent* agent);
    virtual ~SupraLayerClusterer();
    SupraLayerClusterer(const SupraLayerClusterer&) = delete;
    SupraLayerClusterer& operator=(const SupraLayerClusterer&) = delete;

    // Every zone of the GDF configuration, in order.
    void CreateClusters();
    // One cluster of the points when they fit, else the two halves (rectangle: x1, y1, x2, y2).
    void CreateCluster(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Point* points, int32_t count);

    static constexpr int32_t kMaxMembers = 255;
    static constexpr int32_t kSplitUnit = 252;

private:
    PSTClusterAgent* m_agent;
    PSTClusterNumberGenerator m_counter; // one count: the clusters of the zone
    uint32_t m_exportZone = 0;
};
