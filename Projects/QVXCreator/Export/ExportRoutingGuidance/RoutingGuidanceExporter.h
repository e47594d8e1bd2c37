#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

// Writes the routing clusters of the eight layers, the supra routing clusters, the guidance and
// its text table, the supra routing cluster index, and the routing index data. Its blocks land
// with the routing export; until then it writes nothing and reports no cluster.
class RoutingGuidanceExporter : public BlockExporterBase {
public:
    RoutingGuidanceExporter() = default;
    ~RoutingGuidanceExporter() override {}

    // "Creating routing and guidance index pass 1": the bounding rectangle of its clusters (all
    // zero when none); writes its index data and the index block slots 0, 4, 8..103, 312, 316.
    virtual BoundingRect CreateIndexPass1();
    // Writes the routing and guidance blocks; reports the largest routing cluster in bytes and the
    // numbers of routing clusters of layers 0 and 7.
    virtual void Export(uint32_t& maxClusterSize, uint32_t& layer0Clusters, uint32_t& layer7Clusters);
    // The guidance text table written after the guidance clusters (size 0 when it holds no text).
    uint32_t GetGuidanceTextOffset() const { return m_guidanceTextOffset; }
    uint32_t GetGuidanceTextSize() const { return m_guidanceTextSize; }
    // Writes the supra routing cluster index; stores its offset and size at index slots 332, 336.
    virtual void WriteSupraRoutingClusterIndex();
    // "Creating routing and guidance index pass 2".
    virtual void CreateIndexPass2(RoadNameReferenceMap& roadNames);

protected:
    uint32_t m_guidanceTextOffset = 0;
    uint32_t m_guidanceTextSize = 0;
};
