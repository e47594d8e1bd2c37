#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BTreeBuilder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace CompressionSupport {
class Pipeline;
}
class RoutingTargetIds;

// Writes everything of the file that belongs to routing and guidance: the R-tree of each routing
// layer and the routing B*-tree (index pass 1, placeholders for the cluster offsets), the routing
// clusters of layers 0..7, the supra routing clusters, the guidance clusters with the junction view
// name table, the supra routing cluster index, and finally (pass 2) the offsets, sizes and
// road-name sections in the index leaves.
//
// Index block slots: 0/4 B*-tree height and root, 8 + 12 L .. 16 + 12 L the R-tree of layer L
// (height, root, last leaf), 312/316 the smallest and largest cluster id & 0x7FFFF, 332/336 the
// supra index.
//
// Error channel: every broken expectation goes to the assertion handler (the run then ends
// non-zero). A cluster that does not convert, read back or compress, or whose stored size passes the
// 16 bits of the index entries, a short write and an index leaf that does not read back as pass 1
// wrote it fail the block (SetFailed): the file is removed.
// Database errors fail the block as well.
//
// Reading: the routing edges (one select for both cluster passes, of the export zones' edges, which
// also fills the road-name block's edge table when asked to), the routing nodes and the guidance
// edges are read as tables before their pass, in the order of ids; a cluster takes its records from
// them and reads by id only what they lack. bench/region_compile,
// one core, main's build and this one one after the other at a load of 5 to 7 (2026-12-29), CPU
// seconds of the block: 10^6 9.3-12.3 (five runs) -> 4.8-7.3 (three), 10^5 1.17-1.35 -> 0.77-0.82
// (three each).
class RoutingGuidanceExporter : public BlockExporterBase, private RTreeNodeReceiver, private BTreeNodeReceiver {
public:
    static constexpr uint32_t kClusterBufferSize = 1048576;
    static const uint32_t kNodeSize = 8192;

    // One exported routing cluster, made in pass 1 and filled by the cluster writing.
    struct RoutingClusterSlot {
        uint64_t m_record = 0; // the DbRoutingCluster
        uint32_t m_routingOffset = 0;
        uint32_t m_routingSize = 0;
        uint32_t m_guidanceOffset = 0;
        uint32_t m_guidanceSize = 0;
        bool m_routingCompressed = false;
        bool m_guidanceCompressed = false;
        bool m_hasAdditionalClusters = false;
        uint32_t m_clusterId = 0; // (layer << 21) | cluster number
    };

    RoutingGuidanceExporter();
    ~RoutingGuidanceExporter() override;

    // "Creating routing and guidance index pass 1": writes the eight R-trees and the B*-tree and
    // returns the rectangle (left, top, right, bottom; all zero when empty) of the exported
    // routing clusters.
    virtual BoundingRect CreateIndexPass1();
    // Writes the routing, supra routing and guidance clusters and the junction view name table,
    // every cluster compressed; reports the largest stored routing cluster size and the numbers of
    // routing clusters of layers 0 and 7.
    virtual void Export(uint32_t& maxClusterSize, uint32_t& layer0Clusters, uint32_t& layer7Clusters);
    // The same with the compression chosen: routing clusters of layers from firstCompressedLayer
    // on are compressed when compressRouting is set.
    bool ExportClusters(uint32_t& maxClusterSize, uint32_t& layer0Clusters, uint32_t& layer7Clusters,
        bool compressRouting, bool compressGuidance, uint32_t firstCompressedLayer);
    // The junction view name table written after the guidance clusters (size 0 when it holds no name).
    uint32_t GetGuidanceTextOffset() const { return m_guidanceTextOffset; }
    uint32_t GetGuidanceTextSize() const { return m_guidanceTextSize; }
    // Writes the supra routing cluster index; stores its offset and size at index slots 332, 336.
    virtual void WriteSupraRoutingClusterIndex();
    // "Creating routing and guidance index pass 2": completes the R-tree and B*-tree leaves;
    // roadNames: the road-name cluster of each routing cluster id.
    virtual void CreateIndexPass2(RoadNameReferenceMap& roadNames);

    const std::vector<RoutingClusterSlot>& GetSlots(uint32_t layer) const { return m_slots[layer]; }

    // Set before Export when the road-name block follows: the one select of the routing edges then
    // also fills the road-name block's edge table (their road names and house numbers), which
    // TakeHouseNumberEdges hands over, so that the road-name block does not read the routing edges
    // again. Null when it was not asked for or the select did not end.
    void KeepHouseNumberEdges(bool keep) { m_keepHouseNumberEdges = keep; }
    std::unique_ptr<HouseNumberExporter::EdgeTable> TakeHouseNumberEdges() { return std::move(m_houseNumberEdges); }
    // The same for the geocoding block's streets (their edges' clusters and target ids), handed over
    // by TakeStreetEdges.
    void KeepStreetEdges(bool keep) { m_keepStreetEdges = keep; }
    std::unique_ptr<EdgeTargetIds::EdgeTable> TakeStreetEdges() { return std::move(m_streetEdges); }

private:
    uint32_t WriteLeaf(const RTreeEntry* entries, uint32_t count) override;
    uint32_t WriteInnerNode(const uint8_t* node) override;
    uint32_t WriteLeafNode(const BTreeItem* items, uint32_t count) override;
    uint32_t WriteInnerNode(const uint8_t* node, uint32_t size) override;

    bool CheckInputs(int32_t line);
    void BuildRTrees(BoundingRect& rect);
    void BuildBTree();
    // edges, nodes: every routing edge's and node's fields of the routing clusters; tables: of the
    // guidance clusters, the edges and nodes given, the guidance edges read here.
    void ExportRoutingClusters(uint32_t& maxClusterSize, bool compress, uint32_t firstCompressedLayer,
        const RoutingClusterConverter::EdgeTable& edges, const RoutingClusterConverter::NodeTable& nodes);
    void ExportSupraRoutingClusters();
    void ExportGuidanceClusters(bool compress, GuidanceClusterConverter::Tables& tables);
    void CompleteRTreeLeaves();
    void CompleteBTreeLeaves(RoadNameReferenceMap& roadNames);
    // Writes bytes at the current position; false (block failed) on a short write.
    bool WriteNode(const uint8_t* bytes, uint32_t size, uint32_t& offset);
    // What becomes of a cluster once it is in the file: its offset and stored size go into its slot
    // or index record; what: the cluster, for the reports. False fails the block.
    typedef std::function<bool(uint32_t offset, uint32_t stored, const ZtString& what)> Written;
    // Writes the cluster image after the clusters before it: compressed, through ExportClusters'
    // pipeline (which keeps at most a few waiting while the next ones are built), or not, at once.
    // written runs when it is in the file. False when the block failed.
    bool WriteCluster(const uint8_t* image, uint32_t size, bool compress, const ZtString& what, Written written);
    // Writes the clusters waiting in the pipeline until keep are left; false when the block failed
    // (the clusters still waiting are then dropped).
    bool WriteWaiting(size_t keep);
    // False (block failed) when a stored size does not fit the 16 bits of the index entries.
    bool FitsSizeField(uint32_t stored, const ZtString& what);
    bool Position(uint32_t& offset);
    void SetIndexSlot(uint32_t at, uint32_t value);

    bool m_keepHouseNumberEdges = false;
    std::unique_ptr<HouseNumberExporter::EdgeTable> m_houseNumberEdges;
    bool m_keepStreetEdges = false;
    std::unique_ptr<EdgeTargetIds::EdgeTable> m_streetEdges;

    // ExportClusters' pipeline while it runs; each cluster waiting in it carries its Written.
    CompressionSupport::Pipeline* m_pipeline = nullptr;

    std::unique_ptr<RoutingTargetIds> m_ids;
    std::vector<RoutingClusterSlot> m_slots[8];
    // Pass 1 as written: the R-tree leaf entries (all layers) and the B*-tree leaf entries.
    std::vector<uint32_t> m_rTreeIds;
    std::vector<BoundingRect> m_rTreeRects;
    std::unordered_map<uint32_t, size_t> m_rTreeIdPosition;
    std::vector<uint32_t> m_bTreeKeys;
    std::vector<uint32_t> m_bTreePlaceholders;
    std::vector<uint32_t> m_bTreeLeaves;
    // The slot of each B*-tree placeholder: layer and index.
    std::vector<std::pair<uint32_t, uint32_t>> m_placeholderSlots;

    // The R-tree being built: its layer and records (database reference, id, additional clusters).
    struct LayerRecord {
        uint64_t m_record = 0;
        uint32_t m_clusterId = 0;
        bool m_hasAdditionalClusters = false;
        BoundingRect m_rect;
    };
    std::vector<LayerRecord> m_layerRecords;
    uint32_t m_layer = 0;
    uint32_t m_entryCounter = 0;
    uint32_t m_lastNode = 0;
    uint32_t m_previousLeaf = 0;
    uint32_t m_nodeCount = 0;
    std::vector<uint8_t> m_node;

    uint32_t m_minMaskedId = 0xFFFFFFFF;
    uint32_t m_maxMaskedId = 0;
    std::vector<uint8_t> m_supraIndex;
    uint32_t m_supraIndexSize = 0;

protected:
    uint32_t m_guidanceTextOffset = 0;
    uint32_t m_guidanceTextSize = 0;
};
