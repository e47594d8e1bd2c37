#pragma once

#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterNumberGenerator.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/CountryEdgeList.h"

#include <cstdint>
#include <map>
#include <string>

class PSTClusterAgent;

// Cuts the routing graph into routing clusters: per routing layer and export zone it groups the
// edges by country and halves each country's edges along the longer side of their extent until a
// part fits one cluster (255 edges, 255 nodes that join it, 255 nodes of other clusters, 18000
// estimated shape points); each part becomes a DbRoutingCluster with its edges (ordered by drawing
// category) and the nodes that had no cluster yet. Cluster numbers come from the permanent store's
// chunks of the world region and zone; every layer starts again at the zone's first number.
//
// Records are read and written through cursors of their own (dbException); the store's errors are
// PSTException. Failed checks go to the assertion handler; the run goes on.
class DivideAndConquerClusterer {
public:
    // agent is not owned; the store must be open while CreateClusters runs.
    explicit DivideAndConquerClusterer(PSTClusterAgent* agent);
    virtual ~DivideAndConquerClusterer();
    DivideAndConquerClusterer(const DivideAndConquerClusterer&) = delete;
    DivideAndConquerClusterer& operator=(const DivideAndConquerClusterer&) = delete;

    void CreateClusters();
    // Builds one cluster of the items when they fit, else divides them (rect: low x, low y, high x,
    // high y). A single edge that does not fit becomes a cluster of its own with a warning.
    void DivideAndConquer(const int32_t rect[4], EdgeCentre* items, int32_t count);

    static constexpr int32_t kMaxMembers = 255;
    static constexpr uint32_t kMaxPoints = 18000;
    static constexpr int32_t kSplitGranularity = 252;

private:
    void BuildCluster(const EdgeCentre* items, int32_t count);
    int32_t CountryOf(const class DbRoutingEdge& edge);

    PSTClusterNumberGenerator m_counter; // count 0: clusters of the zone, count 1: of the country
    uint8_t m_layer = 0;
    int32_t m_country = 0;
    bool m_drivingSideLeft = false;
    int32_t m_exportZone = 0;
    int32_t m_splitGranularity = kSplitGranularity;
    std::map<std::u16string, int32_t> m_countryIds; // by ISO code, looked up once
};
