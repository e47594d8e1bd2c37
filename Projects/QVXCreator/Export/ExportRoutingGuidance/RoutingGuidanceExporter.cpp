/*
 * Writes the routing, supra routing and guidance clusters and the search trees that lead to them,
 * in two passes over the trees. CreateIndexPass1 writes R-tree and B-tree leaves without cluster
 * positions and fills m_slots; ExportClusters then converts, verifies and writes the clusters and
 * records their offsets and sizes in those slots; CreateIndexPass2 reads the leaves back and puts
 * the values in. WriteSupraRoutingClusterIndex belongs after the cluster export, whose follow-ups
 * fill the index it writes. Errors are kept through SetFailed, and the later steps test HasFailed
 * before they go on.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingGuidanceExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/Export/Common/ExportZoneQuery.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/GuidanceClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/SupraRoutingClusterConverter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceJunctionViewTableWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeRoutingLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeLeafNode.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeRoutingEntry.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSupraRoutingClusterIndex.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include <sys/mman.h>

namespace {

const char* const kRoutingGuidanceExporterSource = "RoutingGuidanceExporter";
const uint32_t kStatisticsCode = 0x10000001;
const uint32_t kStepCode = 0x10000002;
const uint32_t kConversionCode = 0x10000080;
// Eight layers need three bits, which a cluster id carries from bit 21 upwards. The count also
// fixes the index block's layout, where each layer takes 12 bytes.
const uint32_t kLayers = 8;
// The largest size a 16-bit field can hold, 65535.
const uint32_t kSizeField = 0xFFFF;

// Passes the corner with the smaller x and larger y first and the opposite corner second, so the
// two y values are not in the order in which the database rectangle names them.
BoundingRect ToBoundingRect(const dbRectangle& rect)
{
    return BoundingRect(rect.boundary[dbRectangle::minX], rect.boundary[dbRectangle::maxY],
        rect.boundary[dbRectangle::maxX], rect.boundary[dbRectangle::minY]);
}

// Largest, smallest and sum of a series of sizes.
struct SizeStatistics {
    // The start value must be no smaller than any value to come, or it would itself be reported as
    // the minimum. A series without values keeps it, which is why some callers test m_count before
    // printing.
    explicit SizeStatistics(uint32_t smallest)
        : m_smallest(smallest)
    {
    }
    void Add(uint32_t value)
    {
        m_largest = std::max(m_largest, value);
        m_smallest = std::min(m_smallest, value);
        m_sum += value;
        m_count++;
    }
    // Rounds down, so 10 and 15 give 12, and yields 0 for an empty series instead of dividing by
    // zero.
    uint32_t Average() const { return m_count == 0 ? 0 : static_cast<uint32_t>(m_sum / m_count); }
    uint32_t m_largest = 0;
    uint32_t m_smallest;
    // 64 bits wide, since the sum over many clusters can pass the 32-bit range although each size
    // fits in it.
    uint64_t m_sum = 0;
    uint32_t m_count = 0;
};

// The buffer a cluster image is made in and the one its read-back reads, without two fills of the
// whole megabyte per cluster: the conversion finds every byte zero (the pages the last one wrote go
// back to the system, which gives zero pages on the next touch), and the read-back finds the image
// followed by 0xFF up to the end (only the image's bytes are copied in, and put back to 0xFF by
// the next image where it is shorter).
class ClusterBuffers {
public:
    ClusterBuffers()
    {
        void* image = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // If mapping fails, a vector takes over. Whether m_fallback is empty then tells the other
        // methods which kind of memory m_image points to.
        if (image != MAP_FAILED) {
            m_image = static_cast<uint8_t*>(image);
        } else {
            m_fallback.assign(kSize, 0);
            m_image = m_fallback.data();
        }
        // Sets up the rule ReadBack relies on: from m_readBackSize, now 0, to the end, m_readBack
        // holds only 0xFF.
        m_readBack.assign(kSize, 0xFF);
    }
    ~ClusterBuffers()
    {
        // Only mapped pages are given back here; the vector frees its own memory.
        if (m_fallback.empty())
            munmap(m_image, kSize);
    }
    // A copy would hold the same m_image, and both destructors would unmap it.
    ClusterBuffers(const ClusterBuffers&) = delete;
    ClusterBuffers& operator=(const ClusterBuffers&) = delete;

    static constexpr uint32_t kSize = RoutingGuidanceExporter::kClusterBufferSize;

    // The image buffer, every byte zero.
    uint8_t* Cleared()
    {
        // For private anonymous pages MADV_DONTNEED drops the content and the next access sees
        // zeros, so the cost follows the pages touched. Vector memory, or a refused madvise, is
        // cleared by hand. The previous image is gone after this call, so ReadBack has to come
        // before it.
        if (!m_fallback.empty() || madvise(m_image, kSize, MADV_DONTNEED) != 0)
            memset(m_image, 0, kSize);
        return m_image;
    }
    // The image's first size bytes followed by 0xFF.
    const uint8_t* ReadBack(uint32_t size)
    {
        size = std::min(size, kSize);
        memcpy(m_readBack.data(), m_image, size);
        // Only the part the previous image used beyond this one needs refilling. After an image of
        // 500 bytes, one of 300 sets bytes 300 to 499 to 0xFF; a longer image overwrites the old
        // one and needs no fill.
        if (m_readBackSize > size)
            memset(m_readBack.data() + size, 0xFF, m_readBackSize - size);
        m_readBackSize = size;
        return m_readBack.data();
    }

private:
    uint8_t* m_image = nullptr;
    std::vector<uint8_t> m_fallback; // the image buffer when no pages could be mapped
    std::vector<uint8_t> m_readBack;
    uint32_t m_readBackSize = 0; // the image's bytes in m_readBack
};

// The fields of the lists (comma-separated names), each once, in their first order.
std::string FieldUnion(std::initializer_list<const char*> lists)
{
    std::vector<std::string> names;
    for (const char* list : lists) {
        std::stringstream fields(list);
        std::string name;
        while (std::getline(fields, name, ',')) {
            // Trims spaces on both sides. For a name of only spaces the first erase empties the
            // string, and in the second npos + 1 wraps to 0, so the result is empty and is skipped
            // below.
            name.erase(0, name.find_first_not_of(' '));
            name.erase(name.find_last_not_of(' ') + 1);
            // The linear search keeps the first order and drops repeats: "a, b" and "b,c" give
            // "a,b,c". An empty list adds nothing, which is how a table that is not wanted is
            // passed in.
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        }
    }
    std::string fields;
    for (const std::string& name : names)
        fields += (fields.empty() ? "" : ",") + name;
    return fields;
}

// The routing edges of both cluster passes read with one select: each select reads a row's stored
// bytes up to the last field it takes, which for a routing edge lies behind its geometry. condition:
// the export zones' (empty: every edge); the edges of other zones are read by id where needed.
// houseNumbers, streets (null: none): the road-name and geocoding blocks' tables, filled by the same
// select.
void ReadEdgeTables(const ZtByteArray& condition, RoutingClusterConverter::EdgeTable& routing,
    GuidanceClusterConverter::Tables& guidance, HouseNumberExporter::EdgeTable* houseNumbers,
    EdgeTargetIds::EdgeTable* streets)
{
    dbCursor<DbRoutingEdge> edges;
    // The select is limited to this union, so each table's own field list has to name whatever its
    // Add reads from the row.
    edges.setFields(
        FieldUnion({ RoutingClusterConverter::EdgeTable::Fields(), GuidanceClusterConverter::Tables::EdgeFields(),
                       houseNumbers != nullptr ? HouseNumberExporter::EdgeTable::Fields() : "",
                       streets != nullptr ? EdgeTargetIds::EdgeTable::Fields() : "" })
            .c_str());
    // With no matching row the function returns and the tables stay as they were passed in.
    // Otherwise the cursor already stands on the first row, hence the loop that tests at its end.
    if (!(condition.GetSize() > 0 ? edges.select(condition.GetConstData()) : edges.select()))
        return;
    do {
        routing.Add(edges.currentOid(), *edges);
        guidance.AddEdge(edges.currentOid(), *edges);
        // The house number table is keyed by currentId, the other three by currentOid.
        if (houseNumbers != nullptr)
            houseNumbers->Add(edges.currentId(), *edges);
        if (streets != nullptr)
            streets->Add(edges.currentOid(), *edges);
    } while (edges.next() != nullptr);
}

// The routing nodes of both cluster passes read with one select too, instead of one a pass.
void ReadNodeTables(RoutingClusterConverter::NodeTable& routing, GuidanceClusterConverter::Tables& guidance)
{
    dbCursor<DbRoutingNode> nodes;
    nodes.setFields(
        FieldUnion({ RoutingClusterConverter::NodeTable::Fields(), GuidanceClusterConverter::Tables::NodeFields() })
            .c_str());
    // No zone condition here: nodes of other zones are loaded as well, unlike the edges.
    if (!nodes.select())
        return;
    do {
        routing.Add(nodes.currentOid(), *nodes);
        guidance.AddNode(nodes.currentOid(), *nodes);
    } while (nodes.next() != nullptr);
}

} // namespace

// m_ids is created once and handed to all three cluster converters, so they work on the same
// target ids. m_node is a single node-sized scratch buffer that the leaf writers and pass 2 reuse.
RoutingGuidanceExporter::RoutingGuidanceExporter()
    : m_ids(new RoutingTargetIds())
    , m_node(kNodeSize, 0)
{
}

RoutingGuidanceExporter::~RoutingGuidanceExporter()
{
}

// Each public step calls this before it touches the file, block or configuration. The line passed
// in tells the steps apart in the assertion report: 300 for pass 1, 600 for the clusters, 1000 for
// the supra index, 1100 for pass 2.
bool RoutingGuidanceExporter::CheckInputs(int32_t line)
{
    if (m_file != nullptr && m_file->IsOpen() && m_indexBlock != nullptr && m_formatConfigSet != nullptr)
        return true;
    AssertionFailed(kRoutingGuidanceExporterSource, line);
    SetFailed(ZtString("routing and guidance: no output file, index block or format configuration"));
    return false;
}

// Leaves offset untouched on failure, so callers that preset it, as the log lines at the end of
// the tree builders do, still have a defined value.
bool RoutingGuidanceExporter::Position(uint32_t& offset)
{
    uint64_t position = 0;
    if (m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull) {
        AssertionFailed(kRoutingGuidanceExporterSource, 140);
        SetFailed(ZtString("routing and guidance: no file position within the format's 32-bit offsets"));
        return false;
    }
    offset = static_cast<uint32_t>(position);
    return true;
}

// The first argument is a byte offset into the block, not a slot number. Only the block in memory
// changes, not the file.
void RoutingGuidanceExporter::SetIndexSlot(uint32_t at, uint32_t value)
{
    OnBByteOrder::WriteU32(m_indexBlock + at, value);
}

bool RoutingGuidanceExporter::WriteNode(const uint8_t* bytes, uint32_t size, uint32_t& offset)
{
    uint32_t written = 0;
    // The position is taken before the write, because the node is referred to by where it starts.
    if (!Position(offset))
        return false;
    if (m_file->Write(bytes, size, &written) != 0 || written != size) {
        AssertionFailed(kRoutingGuidanceExporterSource, 160);
        SetFailed(ZtString("routing and guidance: write error"));
        return false;
    }
    // Both tree builders' last node goes into the index block beside the height, so the node
    // written last has to be the top of the tree.
    m_lastNode = offset;
    m_nodeCount++;
    return true;
}

// Returns the rectangle around the clusters of all layers; after an error it covers just those
// read so far. The B-tree comes second because its items are made from the slots that the R-tree
// leaves fill. Database exceptions end here as a recorded failure.
BoundingRect RoutingGuidanceExporter::CreateIndexPass1()
{
    GetLogger()->Print(kStepCode, "Creating routing and guidance index pass 1");
    BoundingRect rect;
    if (!CheckInputs(300))
        return rect;
    try {
        BuildRTrees(rect);
        if (!HasFailed())
            BuildBTree();
    } catch (const dbException& error) {
        SetFailed(ZtString("routing and guidance: ") + ZtString(error.what()));
    }
    return rect;
}

void RoutingGuidanceExporter::BuildRTrees(BoundingRect& rect)
{
    const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
    // Whole entries that fit behind the header: with a 12-byte header and 32-byte entries, a node
    // of 4096 bytes would take (4096 - 12) / 32 = 127.
    const uint32_t leafCapacity = (kNodeSize - routing.m_routingRTreeNodeHeaderSize) / routing.m_routingRTreeEntrySize;
    uint32_t start = 0;
    if (!Position(start))
        return;
    m_nodeCount = 0;
    RTreeBuilder builder(this, leafCapacity);
    for (uint32_t layer = 0; layer < kLayers && !HasFailed(); layer++) {
        // Three 32-bit values per layer follow the B-tree's eight bytes: height, last node, last
        // leaf. Layer 0 starts at 8, layer 1 at 20, layer 7 at 92. They are zeroed first so that a
        // layer without clusters has no leaf for pass 2 to start from.
        const uint32_t slot = 8 + 12 * layer;
        SetIndexSlot(slot, 0);
        SetIndexSlot(slot + 4, 0);
        SetIndexSlot(slot + 8, 0);
        // WriteLeaf works on these members, so they must be reset before each layer's build. A
        // zero m_previousLeaf makes the layer's first leaf the end of the backward chain, and the
        // counter restarts for the layer's own slots.
        m_lastNode = 0;
        m_previousLeaf = 0;
        m_entryCounter = 0;
        m_layer = layer;

        dbCursor<DbRoutingCluster> clusters;
        const ZtByteArray condition = ExportZoneQuery::Condition(m_zones, ZtString("m_layer=%1").Argument(layer));
        const int32_t selected = clusters.select(condition.GetConstData());
        // The slots get their full number before the build, since WriteLeaf fills them from the
        // end.
        m_slots[layer].assign(static_cast<size_t>(selected), RoutingClusterSlot());
        if (selected <= 0)
            continue;
        const uint32_t nodesBefore = m_nodeCount;
        m_layerRecords.clear();
        std::vector<RTreeEntry> entries;
        for (int32_t i = 0; i < selected; i++) {
            if (i > 0 && clusters.next() == nullptr)
                break;
            const DbRoutingCluster& cluster = *clusters;
            LayerRecord record;
            // Keeps the record's id, not its content; the cluster passes fetch the record again
            // through the slot.
            record.m_record = clusters.currentOid();
            // The layer sits above 21 bits of cluster number: layer 3, number 5 gives 0x600005. A
            // number of 2097152 or more would run into the layer bits.
            record.m_clusterId = (static_cast<uint32_t>(cluster.m_layer) << 21) | cluster.m_clusterNumber;
            record.m_hasAdditionalClusters = !cluster.m_additionalClustersForRouting.empty();
            record.m_rect = ToBoundingRect(cluster.m_rect);
            RTreeEntry entry;
            entry.x0 = cluster.m_rect.boundary[dbRectangle::minX];
            entry.y0 = cluster.m_rect.boundary[dbRectangle::minY];
            entry.x1 = cluster.m_rect.boundary[dbRectangle::maxX];
            entry.y1 = cluster.m_rect.boundary[dbRectangle::maxY];
            // Taken before the record is appended, so it is that record's own index. It lets
            // WriteLeaf find the record again whatever order the builder puts the entries in.
            entry.ref = static_cast<uint32_t>(m_layerRecords.size());
            entries.push_back(entry);
            rect.Extend(record.m_rect);
            m_layerRecords.push_back(record);
        }
        // The builder was given this object and calls back into WriteLeaf and WriteInnerNode,
        // which write the nodes and move m_lastNode, m_previousLeaf and m_entryCounter on.
        const uint32_t height = builder.Build(entries.data(), static_cast<uint32_t>(entries.size()));
        // Each slot should have been filled by one leaf entry. A difference is only reported here;
        // pass 2 compares the slots with the leaves again and fails on a mismatch.
        if (m_entryCounter != m_slots[layer].size())
            AssertionFailed(kRoutingGuidanceExporterSource, 380);
        SetIndexSlot(slot, height);
        SetIndexSlot(slot + 4, m_lastNode);
        // After the build m_previousLeaf is the layer's last leaf, from which pass 2 walks back.
        SetIndexSlot(slot + 8, m_previousLeaf);
        GetLogger()->Print(kStepCode, "Layer %d: RTree height=%d, nodes=%d", layer, height, m_nodeCount - nodesBefore);
    }
    uint32_t end = start;
    Position(end);
    GetLogger()->Print(kStepCode, "Total number of nodes in RTree=%u (%u Bytes)", m_nodeCount, end - start);
}

// Writes one R-tree leaf and records what pass 2 needs to recognise it. The cluster's offset, size
// and flags are not known yet, so the entry gets just the rectangle and id.
uint32_t RoutingGuidanceExporter::WriteLeaf(const RTreeEntry* entries, uint32_t count)
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    // The scratch node still holds the previous node's bytes, which would otherwise stay in the
    // fields that are not set here.
    std::fill(m_node.begin(), m_node.end(), 0);
    uint8_t* node = m_node.data();
    OnBRTreeRoutingLeafNode::SetCount(node, count);
    OnBRTreeRoutingLeafNode::SetPreviousLeaf(node, m_previousLeaf);
    // The following leaf has no offset yet; CompleteRTreeLeaves sets this link.
    OnBRTreeRoutingLeafNode::SetNextLeaf(node, 0);
    std::vector<RoutingClusterSlot>& slots = m_slots[m_layer];
    for (uint32_t i = 0; i < count; i++) {
        const LayerRecord& record = m_layerRecords[entries[i].ref];
        uint8_t* entry = OnBRTreeRoutingLeafNode::GetEntry(node, set, i);
        OnBRTreeRoutingEntry::SetRect(entry, record.m_rect);
        OnBRTreeRoutingEntry::SetClusterId(entry, record.m_clusterId);
        // The position is read before the append, so it indexes m_rTreeIds and m_rTreeRects alike.
        // For an id that occurs twice the later position replaces the earlier.
        m_rTreeIdPosition[record.m_clusterId] = m_rTreeIds.size();
        m_rTreeIds.push_back(record.m_clusterId);
        m_rTreeRects.push_back(record.m_rect);
        // The slots fill from the last one backwards: pass 2 walks the leaves from the last.
        m_entryCounter++;
        if (m_entryCounter > slots.size()) {
            AssertionFailed(kRoutingGuidanceExporterSource, 420);
            continue;
        }
        // With five slots the first entry written goes to slot 4 and the fifth to slot 0. Read
        // from the front, the slots thus follow the leaves and their entries backwards.
        RoutingClusterSlot& slot = slots[slots.size() - m_entryCounter];
        slot.m_record = record.m_record;
        slot.m_clusterId = record.m_clusterId;
        slot.m_hasAdditionalClusters = record.m_hasAdditionalClusters;
    }
    uint32_t offset = 0;
    // Only the used part is written, so three entries take 12 + 3 * 32 = 108 bytes and the next
    // node starts right behind them.
    if (!WriteNode(node, routing.m_routingRTreeNodeHeaderSize + count * routing.m_routingRTreeEntrySize, offset))
        return 0;
    m_previousLeaf = offset;
    return offset;
}

// Writes an R-tree inner node the builder has laid out. A failure is recorded by WriteNode and is
// to be looked up through HasFailed, not in the returned offset.
uint32_t RoutingGuidanceExporter::WriteInnerNode(const uint8_t* node)
{
    uint32_t offset = 0;
    WriteNode(node, RTreeLeafSize(node), offset);
    return offset;
}

// Builds one tree over the clusters of all layers, keyed by cluster id. Positions do not exist
// yet, so each leaf entry carries a running number that stands for a slot until pass 2.
void RoutingGuidanceExporter::BuildBTree()
{
    const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
    uint32_t start = 0;
    if (!Position(start))
        return;
    m_nodeCount = 0;
    m_lastNode = 0;
    std::vector<BTreeItem> items;
    size_t slotCount = 0;
    for (uint32_t layer = 0; layer < kLayers; layer++) {
        slotCount += m_slots[layer].size();
        for (uint32_t i = 0; i < m_slots[layer].size(); i++) {
            BTreeItem item;
            item.m_key = m_slots[layer][i].m_clusterId;
            // The number is the index of the pair appended on the next line. With three slots in
            // layer 0, the first slot of layer 1 gets 3, and m_placeholderSlots[3] is (1, 0).
            item.m_value = static_cast<uint32_t>(m_placeholderSlots.size());
            m_placeholderSlots.emplace_back(layer, i);
            items.push_back(item);
            // Keeps the low 19 bits and so drops the layer: 0x600005 becomes 5. The smallest and
            // largest of these over all layers go to bytes 312 and 316 of the index block.
            const uint32_t masked = item.m_key & 0x7FFFF;
            m_minMaskedId = std::min(m_minMaskedId, masked);
            m_maxMaskedId = std::max(m_maxMaskedId, masked);
        }
    }
    if (items.size() != slotCount)
        AssertionFailed(kRoutingGuidanceExporterSource, 470);
    // As for the R-tree, with a 4-byte header and 22-byte entries: a node of 4096 bytes would take
    // 186.
    const uint32_t leafCapacity = (kNodeSize - routing.m_routingBTreeNodeHeaderSize) / routing.m_routingBTreeEntrySize;
    BTreeBuilder builder(this, 1024, leafCapacity, kNodeSize);
    const uint32_t height = builder.Build(items.data(), static_cast<uint32_t>(items.size()));
    SetIndexSlot(0, height);
    SetIndexSlot(4, m_lastNode);
    SetIndexSlot(312, m_minMaskedId);
    SetIndexSlot(316, m_maxMaskedId);
    uint32_t end = start;
    Position(end);
    GetLogger()->Print(kStepCode, "B*Tree: height=%d, number of nodes=%u (%u Bytes)", height, m_nodeCount, end - start);
}

uint32_t RoutingGuidanceExporter::WriteLeafNode(const BTreeItem* items, uint32_t count)
{
    const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
    std::fill(m_node.begin(), m_node.end(), 0);
    uint8_t* node = m_node.data();
    OnBBTreeRoutingLeafNode::SetCount(node, count);
    for (uint32_t i = 0; i < count; i++) {
        uint8_t* entry = OnBBTreeRoutingLeafNode::GetEntry(node, routing, i);
        OnBBTreeRoutingEntry::SetKey(entry, items[i].m_key);
        // The offset field holds the placeholder for now, with size 0 and no compression. Pass 2
        // reads it from there before it writes the real offset over it.
        OnBBTreeRoutingEntry::SetRoutingCluster(entry, items[i].m_value, 0, false);
        // Keys and placeholders are noted in the order they reach the file, which need not be the
        // order of the items in BuildBTree. Pass 2 checks the leaves against these lists with one
        // running index.
        m_bTreeKeys.push_back(items[i].m_key);
        m_bTreePlaceholders.push_back(items[i].m_value);
    }
    uint32_t offset = 0;
    if (!WriteNode(node, routing.m_routingBTreeNodeHeaderSize + count * routing.m_routingBTreeEntrySize, offset))
        return 0;
    m_bTreeLeaves.push_back(offset);
    return offset;
}

// The B-tree's counterpart of the R-tree callback; here the builder passes the size along.
uint32_t RoutingGuidanceExporter::WriteInnerNode(const uint8_t* node, uint32_t size)
{
    uint32_t offset = 0;
    WriteNode(node, size, offset);
    return offset;
}

// The plain export: routing and guidance clusters are compressed, starting with layer 0.
void RoutingGuidanceExporter::Export(uint32_t& maxClusterSize, uint32_t& layer0Clusters, uint32_t& layer7Clusters)
{
    ExportClusters(maxClusterSize, layer0Clusters, layer7Clusters, true, true, 0);
}

// Needs the slots of pass 1, which also give the two layer counts. It returns true on each path,
// also after an error, so a caller learns of failure through HasFailed.
bool RoutingGuidanceExporter::ExportClusters(uint32_t& maxClusterSize, uint32_t& layer0Clusters,
    uint32_t& layer7Clusters, bool compressRouting, bool compressGuidance, uint32_t firstCompressedLayer)
{
    maxClusterSize = 0;
    layer0Clusters = static_cast<uint32_t>(m_slots[0].size());
    layer7Clusters = static_cast<uint32_t>(m_slots[7].size());
    if (!CheckInputs(600))
        return true;
    try {
        CompressionSupport::Pipeline pipeline;
        // m_pipeline refers to the local pipeline while this block runs. Locals are destroyed in
        // reverse order, so the loan ends before the pipeline itself goes.
        const CompressionSupport::LentPipeline lent(m_pipeline, pipeline);
        GetLogger()->Print(kStepCode, "Start exporting routing and guidance cluster ...");
        RoutingClusterConverter::EdgeTable routingEdges;
        GuidanceClusterConverter::Tables guidanceTables;
        m_houseNumberEdges.reset();
        m_streetEdges.reset();
        std::unique_ptr<HouseNumberExporter::EdgeTable> houseNumbers(
            m_keepHouseNumberEdges ? new HouseNumberExporter::EdgeTable() : nullptr);
        std::unique_ptr<EdgeTargetIds::EdgeTable> streets(m_keepStreetEdges ? new EdgeTargetIds::EdgeTable() : nullptr);
        ReadEdgeTables(ExportZoneQuery::Condition(m_zones, ZtString()), routingEdges, guidanceTables,
            houseNumbers.get(), streets.get());
        // Handed over only after the read is complete: if the select throws, the members stay
        // empty from the resets above and hold no half-filled table.
        m_houseNumberEdges = std::move(houseNumbers);
        m_streetEdges = std::move(streets);
        RoutingClusterConverter::NodeTable routingNodes;
        ReadNodeTables(routingNodes, guidanceTables);
        ExportRoutingClusters(maxClusterSize, compressRouting, firstCompressedLayer, routingEdges, routingNodes);
        // Assigning empty tables drops the routing pass's rows before the supra and guidance
        // passes need memory. guidanceTables stays, as it is used last.
        routingEdges = RoutingClusterConverter::EdgeTable();
        routingNodes = RoutingClusterConverter::NodeTable();
        if (!HasFailed())
            ExportSupraRoutingClusters();
        uint32_t position = 0;
        if (!HasFailed() && Position(position)) {
            GetLogger()->Print(kStepCode, "Guidance block starts at offset 0x%08X", position);
            ExportGuidanceClusters(compressGuidance, guidanceTables);
        }
        // After a failure this drops what still waits. That matters because those follow-ups refer
        // to local statistics of a step that has already returned and must not run any more.
        WriteWaiting(0);
    } catch (const dbException& error) {
        // The clusters waiting refer to the statistics of the step that threw: the pipeline dropped
        // them unwritten, with their follow-ups.
        SetFailed(ZtString("routing and guidance: ") + ZtString(error.what()));
    }
    return true;
}

// Stores one image and calls written with its offset and stored size. On the compressed path that
// call may come during a later cluster's turn, so true means that nothing has failed so far, not
// that this cluster is in the file. Whatever written refers to must live until WriteWaiting(0) has
// drained the queue.
bool RoutingGuidanceExporter::WriteCluster(
    const uint8_t* image, uint32_t size, bool compress, const ZtString& what, Written written)
{
    if (compress) {
        m_pipeline->Give(
            image, size, [this, what, written = std::move(written)](const uint32_t* offset, uint32_t stored) {
                // Without an offset the cluster has no place in the file, so the caller's
                // follow-up is not run.
                if (offset == nullptr)
                    return false;
                // A stored size of 0 marks a cluster that could not be compressed and read back;
                // it ends the export instead of entering the index.
                if (stored == 0) {
                    AssertionFailed(kRoutingGuidanceExporterSource, 700);
                    SetFailed(what + " does not compress and read back");
                    return false;
                }
                if (stored > kClusterBufferSize)
                    AssertionFailed(kRoutingGuidanceExporterSource, 710);
                return written(*offset, stored, what);
            });
        // Leaves up to kAhead clusters in the queue, so compression can run ahead of writing.
        return WriteWaiting(CompressionSupport::Pipeline::kAhead);
    }
    // An uncompressed image goes straight to the file, so the waiting clusters must be written
    // first. Otherwise the order in the file would change, and a failure among them would surface
    // too late.
    if (!WriteWaiting(0))
        return false;
    uint32_t offset = 0;
    if (!Position(offset))
        return false;
    uint32_t stored = 0;
    if (m_file->Write(image, size, &stored) != 0 || stored != size) {
        AssertionFailed(kRoutingGuidanceExporterSource, 705);
        SetFailed(what + ": write error");
        return false;
    }
    if (stored > kClusterBufferSize)
        AssertionFailed(kRoutingGuidanceExporterSource, 710);
    return written(offset, stored, what);
}

// Writes waiting clusters until at most keep remain; 0 empties the queue. Once the export has
// failed they are dropped instead. Each cluster asks for its file position through the callback,
// since the sizes of those before it are not known earlier.
bool RoutingGuidanceExporter::WriteWaiting(size_t keep)
{
    if (m_pipeline == nullptr)
        return !HasFailed();
    if (HasFailed())
        m_pipeline->Drop();
    else
        m_pipeline->WriteUntil(keep, m_file, [this](uint32_t& offset) { return Position(offset); });
    return !HasFailed();
}

// 65535 still fits. 65536 cut to 16 bits would read as 0, so the export is made to fail instead.
bool RoutingGuidanceExporter::FitsSizeField(uint32_t stored, const ZtString& what)
{
    // The index entries hold stored sizes in 16 bits: a reader would take a cut size and read a
    // broken block.
    if (stored <= kSizeField)
        return true;
    AssertionFailed(kRoutingGuidanceExporterSource, 725);
    SetFailed(what + ZtString(" takes %1 bytes, more than its index entry can hold").Argument(stored));
    return false;
}

// Converts, verifies and queues the routing cluster of each slot, layer by layer. maxClusterSize
// is set only at the end and counts stored bytes, so after a failure it keeps the caller's 0.
void RoutingGuidanceExporter::ExportRoutingClusters(uint32_t& maxClusterSize, bool compress,
    uint32_t firstCompressedLayer, const RoutingClusterConverter::EdgeTable& edges,
    const RoutingClusterConverter::NodeTable& nodes)
{
    Logger* logger = GetLogger();
    ClusterBuffers buffers;
    RoutingClusterConverter converter(m_ids.get());
    converter.SetFormatConfig(m_formatConfigSet);
    SizeStatistics sizes(kClusterBufferSize);
    uint32_t withExceptions = 0;
    dbCursor<DbRoutingCluster> clusters;
    RoutingClusterConverter::Records records;
    records.m_edgeTable = &edges;
    records.m_nodeTable = &nodes;
    for (uint32_t layer = 0; layer < kLayers && !HasFailed(); layer++) {
        for (RoutingClusterSlot& slot : m_slots[layer]) {
            // Copied out of the cursor, so the record stays at hand while its parts are read.
            const DbRoutingCluster cluster = *clusters.at(dbReference<DbRoutingCluster>(slot.m_record));
            const ZtString what = ZtString("routing cluster %1 of layer %2")
                                      .Argument(cluster.m_clusterNumber)
                                      .Argument(static_cast<uint32_t>(cluster.m_layer));
            uint8_t* buffer = buffers.Cleared();
            bool hasExceptions = false;
            // One read of the cluster's records for the conversion and the read-back.
            RoutingClusterConverter::Read(cluster, records);
            const uint32_t size = converter.Convert(cluster, records, buffer, kClusterBufferSize, hasExceptions);
            if (hasExceptions)
                withExceptions++;
            // A size of 0 means the conversion failed, and the read-back is then skipped. The 0xFF
            // behind the copied image lets Verify meet other bytes than the zeros Convert started
            // from if it reads too far.
            if (size == 0 || !converter.Verify(cluster, records, buffers.ReadBack(size))) {
                // The clusters before this one come first: a failure among them is the block's.
                if (!WriteWaiting(0))
                    return;
                logger->Print(kConversionCode, "ERROR: Conversion of DB routing cluster failed (layer=%d, number=%d)!",
                    static_cast<int32_t>(cluster.m_layer), static_cast<int32_t>(cluster.m_clusterNumber));
                AssertionFailed(kRoutingGuidanceExporterSource, 760);
                SetFailed(what + " does not read back as the database holds it");
                return;
            }
            // With compress set and firstCompressedLayer 2, layers 0 and 1 are stored as they are.
            // The flag stays in the slot because pass 2 copies it into both trees.
            slot.m_routingCompressed = compress && layer >= firstCompressedLayer;
            // The follow-up may run after the loop has moved on, so it takes a pointer to the
            // slot. That stays valid because m_slots is not resized during the export.
            RoutingClusterSlot* written = &slot;
            const bool placed = WriteCluster(buffer, size, slot.m_routingCompressed, what,
                [this, written, &sizes](uint32_t offset, uint32_t stored, const ZtString& what) {
                    written->m_routingOffset = offset;
                    if (!FitsSizeField(stored, what))
                        return false;
                    written->m_routingSize = stored;
                    sizes.Add(stored);
                    return true;
                });
            if (!placed)
                return;
        }
        if (!m_slots[layer].empty())
            logger->Print(
                kStatisticsCode, "Layer %d: Cluster count = %d", layer, static_cast<int32_t>(m_slots[layer].size()));
    }
    // The follow-ups add to the local sizes, so the queue must be empty before the figures are
    // read and before the function returns.
    if (!WriteWaiting(0))
        return;
    maxClusterSize = sizes.m_largest;
    logger->Print(kStatisticsCode, "Total cluster count = %d", sizes.m_count);
    logger->Print(kStatisticsCode, "Routing cluster size max = %d, min=%d, avg=%d", sizes.m_largest, sizes.m_smallest,
        sizes.Average());
    logger->Print(kStatisticsCode, "Routing cluster with min. Map Layer Exceptions=%d", withExceptions);
}

// Writes the supra routing clusters, each compressed, and builds their index in memory. The index
// goes to the file later, in WriteSupraRoutingClusterIndex.
void RoutingGuidanceExporter::ExportSupraRoutingClusters()
{
    const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
    Logger* logger = GetLogger();
    std::vector<uint8_t> buffer(kClusterBufferSize);
    SupraRoutingClusterConverter converter(m_ids.get());
    converter.SetFormatConfig(m_formatConfigSet);
    dbCursor<DbSupraRoutingCluster> clusters;
    const ZtByteArray condition = ExportZoneQuery::Condition(m_zones, ZtString());
    const int32_t selected = condition.GetSize() > 0 ? clusters.select(condition.GetConstData()) : clusters.select();
    if (!m_supraIndex.empty())
        AssertionFailed(kRoutingGuidanceExporterSource, 820);
    // A negative result of the select counts as no cluster, which still gives a valid index with a
    // count of 0.
    const uint32_t count = selected > 0 ? static_cast<uint32_t>(selected) : 0;
    // Three clusters give 4 + 3 * 28 = 88 bytes. The buffer below may be larger; only this many
    // bytes are written.
    m_supraIndexSize = routing.m_supraClusterIndexHeaderSize + count * routing.m_supraClusterIndexEntrySize;
    m_supraIndex.assign(std::max(m_supraIndexSize, kClusterBufferSize), 0);
    OnBSupraRoutingClusterIndex::SetCount(m_supraIndex.data(), count);
    SizeStatistics sizes(0xFFFFFFFF);
    for (uint32_t j = 0; j < count && !HasFailed(); j++) {
        if (j > 0 && clusters.next() == nullptr)
            break;
        const DbSupraRoutingCluster cluster = *clusters;
        const dbReference<DbSupraRoutingCluster> self = clusters.currentId();
        const ZtString what = ZtString("supra routing cluster %1").Argument(cluster.m_clusterNumber);
        std::fill(buffer.begin(), buffer.end(), 0);
        const uint32_t size = converter.Convert(cluster, self, buffer.data(), kClusterBufferSize);
        // Sets everything behind the image to 0xFF before Verify reads the same buffer. With a
        // size of 0 the whole buffer is filled, and the test below then ends the export.
        std::fill(buffer.begin() + size, buffer.end(), 0xFF);
        if (size == 0 || !converter.Verify(cluster, self, buffer.data())) {
            if (!WriteWaiting(0))
                return;
            logger->Print(kConversionCode, "ERROR: Conversion of DB supra routing cluster failed (number=%d)!",
                static_cast<int32_t>(cluster.m_clusterNumber));
            AssertionFailed(kRoutingGuidanceExporterSource, 840);
            SetFailed(what + " does not read back as the database holds it");
            return;
        }
        const BoundingRect rect = ToBoundingRect(cluster.m_rect);
        // Sets bits 22 and 23 on top of the cluster number, so number 5 is entered as 0xC00005.
        const uint32_t id = cluster.m_clusterNumber | 0xC00000;
        // The index position, rectangle and id are captured by value because the loop will have
        // moved on when the follow-up runs. Its record can be filled late, since m_supraIndex
        // already has its full length.
        const bool placed = WriteCluster(buffer.data(), size, true, what,
            [this, &routing, j, rect, id](uint32_t offset, uint32_t stored, const ZtString&) {
                OnBSupraRoutingClusterIndex::SetRecord(m_supraIndex.data(), routing, j, rect, id, offset, stored);
                return true;
            });
        if (!placed)
            return;
        // Counts the size before compression, unlike the routing statistics, and can therefore be
        // added at once instead of in the follow-up.
        sizes.Add(size);
    }
    if (!WriteWaiting(0))
        return;
    logger->Print(kStatisticsCode, "Total supra cluster count = %d", sizes.m_count);
    logger->Print(kStatisticsCode, "Supra routing cluster size (uncompressed) max = %d, min=%d, avg=%d",
        sizes.m_largest, static_cast<int32_t>(sizes.m_smallest), sizes.Average());
}

// Goes through the same slots as the routing pass and adds the guidance cluster's place to each,
// then writes the junction view names behind the last cluster. It therefore needs the slots'
// record ids from pass 1.
void RoutingGuidanceExporter::ExportGuidanceClusters(bool compress, GuidanceClusterConverter::Tables& tables)
{
    Logger* logger = GetLogger();
    ClusterBuffers buffers;
    GuidanceClusterConverter converter(m_ids.get());
    converter.SetFormatConfig(m_formatConfigSet);
    SizeStatistics totalSizes(kClusterBufferSize);
    SizeStatistics totalPoints(kClusterBufferSize);
    dbCursor<DbRoutingCluster> clusters;
    tables.LoadGuidanceEdges();
    GuidanceClusterConverter::Records records;
    records.m_tables = &tables;
    for (uint32_t layer = 0; layer < kLayers && !HasFailed(); layer++) {
        // These two live for one layer only, while the total ones span the function; the
        // follow-ups hold references to both kinds.
        SizeStatistics sizes(kClusterBufferSize);
        SizeStatistics points(kClusterBufferSize);
        for (RoutingClusterSlot& slot : m_slots[layer]) {
            const DbRoutingCluster cluster = *clusters.at(dbReference<DbRoutingCluster>(slot.m_record));
            const ZtString what = ZtString("guidance cluster of routing cluster %1 of layer %2")
                                      .Argument(cluster.m_clusterNumber)
                                      .Argument(static_cast<uint32_t>(cluster.m_layer));
            uint8_t* buffer = buffers.Cleared();
            // One read of the cluster's records for both writing passes and the read-back.
            GuidanceClusterConverter::Read(cluster, records);
            const uint32_t size = converter.Convert(cluster, records, buffer, kClusterBufferSize);
            // The number of points is taken from the image itself, at byte 18, and kept by value
            // for the statistics, because the buffer is cleared for the next cluster. After a
            // failed conversion the read still lies inside the buffer.
            const uint32_t guidancePoints = OnBByteOrder::ReadU16(buffer + 18);
            if (size == 0 || !converter.Verify(cluster, records, buffers.ReadBack(size))) {
                if (!WriteWaiting(0))
                    return;
                logger->Print(kConversionCode, "ERROR: Conversion of DB guidance cluster failed (layer=%d, number=%d)!",
                    static_cast<int32_t>(cluster.m_layer), static_cast<int32_t>(cluster.m_clusterNumber));
                AssertionFailed(kRoutingGuidanceExporterSource, 900);
                SetFailed(what + " does not read back as the database holds it");
                return;
            }
            slot.m_guidanceCompressed = compress;
            RoutingClusterSlot* written = &slot;
            const bool placed = WriteCluster(buffer, size, compress, what,
                [this, written, guidancePoints, &sizes, &points, &totalSizes, &totalPoints](
                    uint32_t offset, uint32_t stored, const ZtString& what) {
                    written->m_guidanceOffset = offset;
                    if (!FitsSizeField(stored, what))
                        return false;
                    written->m_guidanceSize = stored;
                    sizes.Add(stored);
                    points.Add(guidancePoints);
                    totalSizes.Add(stored);
                    totalPoints.Add(guidancePoints);
                    return true;
                });
            if (!placed)
                return;
        }
        // The layer's statistics take every cluster of it.
        if (!WriteWaiting(0))
            return;
        // A layer without clusters has no minimum to print; it would show the start value.
        if (sizes.m_count == 0)
            continue;
        logger->Print(kStatisticsCode, "Layer %d: Guidance cluster size max = %d, min=%d, avg=%d", layer,
            sizes.m_largest, sizes.m_smallest, sizes.Average());
        logger->Print(kStatisticsCode, "Layer %d: Guidance points in cluster max = %d, min=%d, avg=%d", layer,
            points.m_largest, points.m_smallest, points.Average());
    }
    // The queue is empty here, so the position is the end of the last cluster and the start of the
    // name table. It is recorded even if there are no names, with a size of 0.
    if (HasFailed() || !Position(m_guidanceTextOffset))
        return;
    m_guidanceTextSize = 0;
    // The converter gathers the names while it converts, so the table can be built only after the
    // last layer.
    if (!converter.GetJunctionViewNames().empty()) {
        std::vector<std::string> names;
        for (const std::u16string& name : converter.GetJunctionViewNames()) {
            // Names are stored as UTF-8, and the length is taken from the converted bytes, since
            // one UTF-16 unit can become up to three.
            const ZtByteArray utf8 = ZtString::FromUtf16(name.data(), static_cast<int32_t>(name.size())).ToUtf8();
            names.emplace_back(utf8.GetConstData(), static_cast<size_t>(utf8.GetSize()));
        }
        std::vector<uint8_t> table;
        if (!OnBGuidanceJunctionViewTableWriter::Build(names, *m_formatConfigSet->GetGuidanceConfig(), table)) {
            SetFailed(ZtString("the junction view name table does not fit its 16-bit offsets"));
            return;
        }
        uint32_t written = 0;
        if (m_file->Write(table.data(), static_cast<uint32_t>(table.size()), &written) != 0
            || written != table.size()) {
            AssertionFailed(kRoutingGuidanceExporterSource, 960);
            SetFailed(ZtString("the junction view name table: write error"));
            return;
        }
        m_guidanceTextSize = written;
    }
    if (totalSizes.m_count > 0) {
        logger->Print(kStatisticsCode, "Total: Guidance cluster size max = %d, min=%d, avg=%d", totalSizes.m_largest,
            totalSizes.m_smallest, totalSizes.Average());
        logger->Print(kStatisticsCode, "Total: Guidance points in cluster max = %d, min=%d, avg=%d",
            totalPoints.m_largest, totalPoints.m_smallest, totalPoints.Average());
    }
    logger->Print(kStepCode, "Total: Guidance cluster intermediate points %d (%d added due to overflow)",
        converter.GetSingleStepPointCount(), converter.GetDividedStepPointCount());
    logger->Print(kStepCode, "Total: Number of wide clusters %d.", converter.GetWideClusterCount());
}

// Writes the index at the current file position and notes its place in the index block. It has to
// follow the cluster export, as the records get their offsets there.
void RoutingGuidanceExporter::WriteSupraRoutingClusterIndex()
{
    if (!CheckInputs(1000))
        return;
    if (m_supraIndex.empty()) {
        // No supra cluster step ran: an index of no cluster.
        const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
        m_supraIndexSize = routing.m_supraClusterIndexHeaderSize;
        // The zeroed bytes make the count 0. The buffer gets at least four bytes even if the
        // header were smaller.
        m_supraIndex.assign(std::max<uint32_t>(m_supraIndexSize, 4), 0);
    }
    uint32_t offset = 0;
    uint32_t written = 0;
    if (!Position(offset))
        return;
    if (m_file->Write(m_supraIndex.data(), m_supraIndexSize, &written) != 0 || written != m_supraIndexSize) {
        AssertionFailed(kRoutingGuidanceExporterSource, 1020);
        SetFailed(ZtString("the supra routing cluster index: write error"));
        return;
    }
    // Set only after the complete write, so the block does not point to an index that is not in
    // the file.
    SetIndexSlot(332, offset);
    SetIndexSlot(336, m_supraIndexSize);
}

// Puts the cluster positions into the leaves of pass 1 and must run after the clusters and the
// road names have their places. It seeks back into the file and leaves the position behind the
// last leaf rewritten, so anyone appending afterwards must seek to the end first.
void RoutingGuidanceExporter::CreateIndexPass2(RoadNameReferenceMap& roadNames)
{
    GetLogger()->Print(kStepCode, "Creating routing and guidance index pass 2");
    if (HasFailed() || !CheckInputs(1100))
        return;
    CompleteRTreeLeaves();
    if (!HasFailed())
        CompleteBTreeLeaves(roadNames);
}

// Walks each layer's leaves from the last to the first and its slots from the front, and compares
// every entry with what pass 1 recorded before filling it in.
void RoutingGuidanceExporter::CompleteRTreeLeaves()
{
    OnBFormatConfigSet& set = *m_formatConfigSet;
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    uint8_t* node = m_node.data();
    for (uint32_t layer = 0; layer < kLayers && !HasFailed(); layer++) {
        // The third value of the layer's group, at 8 + 12 * layer + 8, so 40 for layer 2. Zero
        // means no leaf, and the loop is skipped.
        uint32_t leaf = OnBByteOrder::ReadU32(m_indexBlock + 16 + 12 * layer);
        const std::vector<RoutingClusterSlot>& slots = m_slots[layer];
        size_t next = 0;
        uint32_t completedBefore = 0;
        while (leaf != 0) {
            // Leaves are written at their used length, so the file can end before a whole node is
            // read; the rest is then zero and not left from the leaf before.
            std::fill(m_node.begin(), m_node.end(), 0);
            uint32_t read = 0;
            if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Read(node, kNodeSize, &read) != 0) {
                AssertionFailed(kRoutingGuidanceExporterSource, 1150);
                SetFailed(ZtString("a routing R-tree leaf does not read back"));
                return;
            }
            const uint32_t count = OnBRTreeRoutingLeafNode::GetCount(node);
            // The count comes from the file, so it is limited before it is used to address
            // entries.
            bool matches = count <= 255;
            // Entries run from last to first to meet the slots in order. With leaves of three and
            // two entries, the second leaf's entries 1 and 0 match slots 0 and 1, then the first
            // leaf's 2, 1 and 0 match slots 2 to 4.
            for (uint32_t e = count; matches && e-- > 0;) {
                uint8_t* entry = OnBRTreeRoutingLeafNode::GetEntry(node, set, e);
                if (next >= slots.size()) {
                    matches = false;
                    break;
                }
                const RoutingClusterSlot& slot = slots[next++];
                const uint32_t id = OnBRTreeRoutingEntry::GetClusterId(entry);
                // Both id and rectangle must agree with pass 1, so positions are not entered for
                // the wrong cluster. A leaf with a mismatch is not written back.
                const auto position = m_rTreeIdPosition.find(id);
                matches = id == slot.m_clusterId && position != m_rTreeIdPosition.end()
                    && m_rTreeRects[position->second] == OnBRTreeRoutingEntry::GetRect(entry);
                if (!matches)
                    break;
                OnBRTreeRoutingEntry::SetRoutingCluster(entry, slot.m_routingOffset, slot.m_routingSize);
                OnBRTreeRoutingEntry::SetRoutingCompressed(entry, slot.m_routingCompressed);
                OnBRTreeRoutingEntry::SetGuidanceCluster(entry, slot.m_guidanceOffset, slot.m_guidanceSize);
                OnBRTreeRoutingEntry::SetGuidanceCompressed(entry, slot.m_guidanceCompressed);
                OnBRTreeRoutingEntry::SetHasAdditionalClusters(entry, slot.m_hasAdditionalClusters);
            }
            if (!matches) {
                AssertionFailed(kRoutingGuidanceExporterSource, 1180);
                SetFailed(ZtString("a routing R-tree leaf of layer %1 does not read back as written").Argument(layer));
                return;
            }
            const uint32_t previous = OnBRTreeRoutingLeafNode::GetPreviousLeaf(node);
            // In a backward walk the leaf completed just before is the one that follows this one.
            // The first leaf visited gets 0, as nothing follows it.
            OnBRTreeRoutingLeafNode::SetNextLeaf(node, completedBefore);
            // The same length as in pass 1, so the rewrite does not reach into the node stored
            // behind it.
            const uint32_t size = routing.m_routingRTreeNodeHeaderSize + count * routing.m_routingRTreeEntrySize;
            uint32_t written = 0;
            if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Write(node, size, &written) != 0 || written != size) {
                AssertionFailed(kRoutingGuidanceExporterSource, 1190);
                SetFailed(ZtString("a routing R-tree leaf: write error"));
                return;
            }
            completedBefore = leaf;
            leaf = previous;
        }
        // Slots left over mean that the chain ended early and some clusters are missing from the
        // tree.
        if (next != slots.size()) {
            AssertionFailed(kRoutingGuidanceExporterSource, 1200);
            SetFailed(ZtString("the routing R-tree of layer %1 does not hold every cluster").Argument(layer));
        }
    }
}

// Visits the B-tree leaves in the order they were written and replaces each placeholder by the
// routing, guidance and road-name positions of its cluster.
void RoutingGuidanceExporter::CompleteBTreeLeaves(RoadNameReferenceMap& roadNames)
{
    const OnBFormatConfigRouting& routing = *m_formatConfigSet->GetRoutingConfig();
    uint8_t* node = m_node.data();
    // Runs on across the leaves, as m_bTreeKeys and m_bTreePlaceholders are one list for the whole
    // tree.
    size_t k = 0;
    for (uint32_t leaf : m_bTreeLeaves) {
        std::fill(m_node.begin(), m_node.end(), 0);
        uint32_t read = 0;
        if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Read(node, kNodeSize, &read) != 0) {
            AssertionFailed(kRoutingGuidanceExporterSource, 1250);
            SetFailed(ZtString("a routing B*-tree leaf does not read back"));
            return;
        }
        const uint32_t count = OnBBTreeRoutingLeafNode::GetCount(node);
        for (uint32_t i = 0; i < count; i++, k++) {
            uint8_t* entry = OnBBTreeRoutingLeafNode::GetEntry(node, routing, i);
            const uint32_t key = OnBBTreeRoutingEntry::GetKey(entry);
            // Read before SetRoutingCluster overwrites the field. A second run over the same file
            // would find an offset here instead of the placeholder, so the pass is meant to run
            // once.
            const uint32_t placeholder = OnBBTreeRoutingEntry::GetRoutingOffset(entry);
            // The index is tested first because the comparisons after it use it. The last test
            // keeps the placeholder within the table it indexes next.
            if (k >= m_bTreeKeys.size() || key != m_bTreeKeys[k] || placeholder != m_bTreePlaceholders[k]
                || placeholder >= m_placeholderSlots.size()) {
                AssertionFailed(kRoutingGuidanceExporterSource, 1270);
                SetFailed(ZtString("a routing B*-tree leaf does not read back as written"));
                return;
            }
            const std::pair<uint32_t, uint32_t> at = m_placeholderSlots[placeholder];
            const RoutingClusterSlot& slot = m_slots[at.first][at.second];
            OnBBTreeRoutingEntry::SetRoutingCluster(
                entry, slot.m_routingOffset, slot.m_routingSize, slot.m_routingCompressed);
            OnBBTreeRoutingEntry::SetGuidanceCluster(
                entry, slot.m_guidanceOffset, slot.m_guidanceSize, slot.m_guidanceCompressed);
            QVXSection section;
            // Road names are looked up by the cluster id, which is the tree's key. A missing entry
            // is reported but does not stop the export.
            if (!roadNames.Lookup(key, section)) {
                // No road-name block (not exported): the reader finds no road-name cluster.
                AssertionFailed(kRoutingGuidanceExporterSource, 1290);
                OnBBTreeRoutingEntry::SetRoadNameCluster(entry, 0, 0, false);
            } else {
                if (section.m_size > kSizeField)
                    AssertionFailed(kRoutingGuidanceExporterSource, 1295);
                OnBBTreeRoutingEntry::SetRoadNameCluster(entry, section.m_offset, section.m_size, section.m_flag == 1);
            }
        }
        // Ten entries give 4 + 10 * 22 = 224 bytes, the length WriteLeafNode used, so the
        // following node stays untouched.
        const uint32_t size = routing.m_routingBTreeNodeHeaderSize + count * routing.m_routingBTreeEntrySize;
        uint32_t written = 0;
        if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Write(node, size, &written) != 0 || written != size) {
            AssertionFailed(kRoutingGuidanceExporterSource, 1310);
            SetFailed(ZtString("a routing B*-tree leaf: write error"));
            return;
        }
    }
}
