#pragma once

#include "Projects/QVXCreator/Export/Common/BlockExporterBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BTreeBuilder.h"

#include <cstdint>
#include <vector>

class ExportConfig;

// Writes the traffic-pattern block: one traffic-pattern cluster per routing and supra routing
// cluster in the export zones whose edges carry traffic patterns, found through two B*-trees (routing
// clusters, supra routing clusters) that pass 1 writes with placeholders and pass 2 completes.
//
// Keys: routing ((layer << 21) | number) & 0xE7FFFF, supra (number | 0xC00000) & 0xE7FFFF.
// Index block slots: 312/316 the smallest and largest number of the routing clusters with patterns,
// 340/344/348 the routing tree's height, root offset and root size, 352/356/360 the supra tree's.
//
// Error channel: broken expectations go to the assertion handler (the run then ends non-zero); a
// cluster that does not convert, read back or compress, a failed write and a leaf that does not
// read back as pass 1 wrote it fail the block (SetFailed). Leaves of clusters never written (no
// pattern source) get offset and size 0.
class TrafficPatternExporter : public BlockExporterBase, private BTreeNodeReceiver {
public:
    static const uint32_t kNodeSize = 8192;

    struct TrafficPatternSlot {
        uint64_t m_routingCluster = 0; // the DbRoutingCluster, 0 for a supra slot
        uint64_t m_supraCluster = 0; // the DbSupraRoutingCluster, 0 for a routing slot
        uint32_t m_offset = 0;
        uint32_t m_size = 0;
    };

    TrafficPatternExporter() = default;
    ~TrafficPatternExporter() override { }

    // "Creating traffic pattern index pass 1": collects the clusters and writes both trees.
    virtual void CreateIndexPass1();
    // Writes the clusters with patterns of the supplier (0 NAVTEQ, 11 T-Systems, 12 the compiler's
    // own) when the configuration's "ExportTrafficPattern" switch is on.
    virtual void Export(const ExportConfig& config, uint32_t supplier);
    // "Creating traffic pattern index pass 2".
    virtual void CreateIndexPass2();

    const std::vector<TrafficPatternSlot>& GetSlots() const { return m_slots; }
    static uint32_t RoutingKey(uint32_t layer, uint32_t clusterNumber)
    {
        return ((layer << 21) | clusterNumber) & 0xE7FFFF;
    }
    static uint32_t SupraKey(uint32_t clusterNumber) { return (clusterNumber | 0xC00000) & 0xE7FFFF; }

private:
    struct Tree {
        std::vector<uint32_t> m_leaves;
        uint32_t m_lastNode = 0;
        uint32_t m_lastNodeSize = 0;
        uint32_t m_nodeCount = 0;
    };

    uint32_t WriteLeafNode(const BTreeItem* items, uint32_t count) override;
    uint32_t WriteInnerNode(const uint8_t* node, uint32_t size) override;

    void CollectRoutingClusters();
    void CollectSupraRoutingClusters();
    void BuildTree(Tree& tree, std::vector<BTreeItem>& items, uint32_t slot);
    void ExportClusters(uint32_t supplier);
    void CompleteLeaves(const Tree& tree);
    bool Position(uint32_t& offset);
    bool WriteAt(const uint8_t* bytes, uint32_t size, uint32_t& offset);

    std::vector<TrafficPatternSlot> m_slots;
    std::vector<uint32_t> m_routingKeys; // of the routing slots, then of the supra slots
    uint32_t m_routingSlots = 0;
    uint32_t m_smallestNumber = 0xFFFFFFFF;
    uint32_t m_largestNumber = 0;
    Tree m_routingTree;
    Tree m_supraTree;
    Tree* m_tree = nullptr; // the tree being built
    std::vector<uint32_t> m_keys; // pass 1 as written, both trees
    std::vector<uint32_t> m_placeholders;
    size_t m_entry = 0; // the running entry of pass 2
    std::vector<uint8_t> m_node;
};
