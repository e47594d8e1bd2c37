/*
 * Writes the traffic-pattern clusters of a map file together with two B*-trees that find them by
 * key, one for routing and one for supra routing clusters. The trees are written before the
 * clusters, when offsets are not yet known, so the work takes three steps in fixed order:
 * CreateIndexPass1 collects the clusters into slots and writes leaves holding slot numbers, Export
 * writes the clusters and notes offset and size in their slots, and CreateIndexPass2 replaces the
 * slot numbers in the leaves. Slot order, leaf offsets and the recorded keys are shared by the
 * steps. A failure is kept in the object, and later steps then return without work.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Export/Common/ExportZoneQuery.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/TrafficPatternClusterConverter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeTrafficPatternLeafNode.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const char* const kTrafficPatternExporterSource = "TrafficPatternExporter";
const uint32_t kTrafficPatternExporterStepCode = 0x10000002;
const uint32_t kTrafficPatternExporterConversionCode = 0x10000080;
const uint32_t kProgressCode = 0x10001000;

// True as soon as one edge has a pattern in either direction; null edges are skipped, and an empty
// list gives false. The supplier is not looked at, so a cluster may get a slot although its
// patterns come from other suppliers; its edges are then exported with no pattern.
template<class Edge, class Cluster> bool HasPatterns(const dbArray<dbReference<Edge>>& list)
{
    // Their other fields are long lists (guidance edges, house numbers) not needed here.
    dbCursor<Edge> edges;
    edges.setFields("m_trafficPatternsAtoB,m_trafficPatternsBtoA");
    for (size_t i = 0; i < list.size(); i++) {
        if (list[i].isNull())
            continue;
        const Edge& edge = *edges.at(list[i]);
        if (!edge.m_trafficPatternsAtoB.empty() || !edge.m_trafficPatternsBtoA.empty())
            return true;
    }
    return false;
}

} // namespace

// On failure offset keeps the value the caller gave it. The largest position accepted is
// 0xFFFFFFFF, since offsets are stored in 32 bits.
bool TrafficPatternExporter::Position(uint32_t& offset)
{
    uint64_t position = 0;
    if (m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull) {
        AssertionFailed(kTrafficPatternExporterSource, 60);
        SetFailed(ZtString("traffic patterns: no file position within the format's 32-bit offsets"));
        return false;
    }
    offset = static_cast<uint32_t>(position);
    return true;
}

// Returns in offset where the bytes start, so the position is taken before the write moves it. A
// short write counts as a failure too. offset may already be set when false is returned, so
// callers test the result.
bool TrafficPatternExporter::WriteAt(const uint8_t* bytes, uint32_t size, uint32_t& offset)
{
    uint32_t written = 0;
    if (!Position(offset))
        return false;
    if (m_file->Write(bytes, size, &written) != 0 || written != size) {
        AssertionFailed(kTrafficPatternExporterSource, 75);
        SetFailed(ZtString("traffic patterns: write error"));
        return false;
    }
    return true;
}

void TrafficPatternExporter::CreateIndexPass1()
{
    GetLogger()->Print(kTrafficPatternExporterStepCode, "Creating traffic pattern index pass 1");
    if (m_file == nullptr || !m_file->IsOpen() || m_indexBlock == nullptr || m_formatConfigSet == nullptr) {
        AssertionFailed(kTrafficPatternExporterSource, 90);
        SetFailed(ZtString("traffic patterns: no output file, index block or format configuration"));
        return;
    }
    // The node buffer is sized here and used again by the leaf writer and by pass 2, so pass 1 has
    // to come first.
    m_node.assign(kNodeSize, 0);
    try {
        CollectRoutingClusters();
        CollectSupraRoutingClusters();
    } catch (const dbException& error) {
        SetFailed(ZtString("traffic patterns: ") + ZtString(error.what()));
        return;
    }
    std::vector<BTreeItem> routing;
    std::vector<BTreeItem> supra;
    for (uint32_t i = 0; i < m_slots.size(); i++) {
        BTreeItem item;
        item.m_key = m_routingKeys[i];
        // The slot number is the value stored in the tree until pass 2. Routing slots come first:
        // with 3 routing and 2 supra clusters, 0 to 2 go to the routing tree and 3 and 4 to the
        // supra tree.
        item.m_value = i;
        (i < m_routingSlots ? routing : supra).push_back(item);
    }
    // Each tree takes 12 bytes in the index block: 340 to 351 for the routing tree, 352 to 363 for
    // the supra tree. The routing tree must be built first, because pass 2 walks the recorded keys
    // in that order.
    BuildTree(m_routingTree, routing, 340);
    OnBByteOrder::WriteU32(m_indexBlock + 312, m_smallestNumber);
    OnBByteOrder::WriteU32(m_indexBlock + 316, m_largestNumber);
    if (!HasFailed())
        BuildTree(m_supraTree, supra, 352);
}

// Appends one slot and one key per cluster, so that both vectors keep the same index. The slot
// holds just the object id; Export loads the record again.
void TrafficPatternExporter::CollectRoutingClusters()
{
    dbCursor<DbRoutingCluster> clusters;
    const ZtByteArray condition = ExportZoneQuery::Condition(m_zones, ZtString());
    const int32_t selected = condition.GetSize() > 0 ? clusters.select(condition.GetConstData()) : clusters.select();
    for (int32_t i = 0; i < selected; i++) {
        // select already stands on the first record, so next is called from the second one on.
        if (i > 0 && clusters.next() == nullptr)
            break;
        const DbRoutingCluster& cluster = *clusters;
        if (!HasPatterns<DbRoutingEdge, DbRoutingCluster>(cluster.m_routingEdges))
            continue;
        TrafficPatternSlot slot;
        slot.m_routingCluster = clusters.currentOid();
        m_slots.push_back(slot);
        m_routingKeys.push_back(RoutingKey(cluster.m_layer, cluster.m_clusterNumber));
        m_smallestNumber = std::min(m_smallestNumber, cluster.m_clusterNumber);
        m_largestNumber = std::max(m_largestNumber, cluster.m_clusterNumber);
    }
    // Must be taken before the supra clusters are appended: it is the border by which pass 1
    // divides the slots between the trees.
    m_routingSlots = static_cast<uint32_t>(m_slots.size());
}

// Supra slots follow the routing slots and leave m_routingCluster at 0, by which ExportClusters
// tells the two kinds apart. Their numbers do not enter the smallest and largest number, which
// cover routing clusters alone.
void TrafficPatternExporter::CollectSupraRoutingClusters()
{
    // The same zones as the routing block: the tree indexes only supra clusters that are in the file.
    dbCursor<DbSupraRoutingCluster> clusters;
    const ZtByteArray condition = ExportZoneQuery::Condition(m_zones, ZtString());
    const int32_t selected = condition.GetSize() > 0 ? clusters.select(condition.GetConstData()) : clusters.select();
    for (int32_t i = 0; i < selected; i++) {
        if (i > 0 && clusters.next() == nullptr)
            break;
        const DbSupraRoutingCluster& cluster = *clusters;
        if (!HasPatterns<DbSupraRoutingEdge, DbSupraRoutingCluster>(cluster.m_supraEdges))
            continue;
        TrafficPatternSlot slot;
        slot.m_supraCluster = clusters.currentOid();
        m_slots.push_back(slot);
        m_routingKeys.push_back(SupraKey(cluster.m_clusterNumber));
    }
}

void TrafficPatternExporter::BuildTree(Tree& tree, std::vector<BTreeItem>& items, uint32_t slot)
{
    const OnBFormatConfigTrafficPattern& patterns = *m_formatConfigSet->GetTrafficPatternConfig();
    uint32_t start = 0;
    if (!Position(start))
        return;
    // The node writers add to the tree m_tree points to, so it has to be set while the builder
    // runs.
    m_tree = &tree;
    // Rounded down to whole entries: if 1000 bytes were left after the header and an entry took
    // 12, a leaf would hold 83.
    const uint32_t leafCapacity
        = (kNodeSize - patterns.m_trafficPatternBTreeNodeHeaderSize) / patterns.m_trafficPatternBTreeEntrySize;
    BTreeBuilder builder(this, 1024, leafCapacity, kNodeSize);
    const uint32_t height = builder.Build(items.data(), static_cast<uint32_t>(items.size()));
    m_tree = nullptr;
    OnBByteOrder::WriteU32(m_indexBlock + slot, height);
    OnBByteOrder::WriteU32(m_indexBlock + slot + 4, tree.m_lastNode);
    OnBByteOrder::WriteU32(m_indexBlock + slot + 8, tree.m_lastNodeSize);
    // Starts from the old position, so if Position fails the logged size is 0.
    uint32_t end = start;
    Position(end);
    GetLogger()->Print(kTrafficPatternExporterStepCode, "B*Tree: height=%d, number of nodes=%u (%u Bytes)", height,
        tree.m_nodeCount, end - start);
}

// Writes a leaf with the slot number in the offset field and size 0. The same keys and slot
// numbers are noted in writing order, across both trees, for pass 2 to check against. Returns 0 on
// failure, with the error already recorded.
uint32_t TrafficPatternExporter::WriteLeafNode(const BTreeItem* items, uint32_t count)
{
    const OnBFormatConfigTrafficPattern& patterns = *m_formatConfigSet->GetTrafficPatternConfig();
    std::fill(m_node.begin(), m_node.end(), 0);
    uint8_t* node = m_node.data();
    OnBBTreeTrafficPatternLeafNode::SetCount(node, count);
    for (uint32_t i = 0; i < count; i++) {
        uint8_t* entry = OnBBTreeTrafficPatternLeafNode::GetEntry(node, patterns, i);
        OnBBTreeTrafficPatternEntry::SetKey(entry, items[i].m_key);
        OnBBTreeTrafficPatternEntry::SetCluster(entry, items[i].m_value, 0);
        m_keys.push_back(items[i].m_key);
        m_placeholders.push_back(items[i].m_value);
    }
    // Just the used part of the node goes to the file. CompleteLeaves computes the same size from
    // the count and can therefore rewrite the leaf in place.
    const uint32_t size
        = patterns.m_trafficPatternBTreeNodeHeaderSize + count * patterns.m_trafficPatternBTreeEntrySize;
    uint32_t offset = 0;
    if (!WriteAt(node, size, offset))
        return 0;
    // Recorded after a successful write, so pass 2 visits leaves that are in the file.
    m_tree->m_leaves.push_back(offset);
    m_tree->m_lastNode = offset;
    m_tree->m_lastNodeSize = size;
    m_tree->m_nodeCount++;
    return offset;
}

// Inner nodes are written as the builder made them and are not listed in m_leaves: they carry no
// slot numbers to replace. Rewriting the leaves in place keeps their offsets valid.
uint32_t TrafficPatternExporter::WriteInnerNode(const uint8_t* node, uint32_t size)
{
    uint32_t offset = 0;
    if (!WriteAt(node, size, offset))
        return 0;
    m_tree->m_lastNode = offset;
    m_tree->m_lastNodeSize = size;
    m_tree->m_nodeCount++;
    return offset;
}

// With the export switched off this returns without a failure. The slots then keep offset and size
// 0, and pass 2 writes these zeros into the leaves.
void TrafficPatternExporter::Export(const ExportConfig& config, uint32_t supplier)
{
    if (!config.GetRoutingGuidanceExportConfig()->GetExportTrafficPattern() || HasFailed())
        return;
    if (m_file == nullptr || m_formatConfigSet == nullptr) {
        AssertionFailed(kTrafficPatternExporterSource, 220);
        SetFailed(ZtString("traffic patterns: no output file"));
        return;
    }
    try {
        ExportClusters(supplier);
    } catch (const dbException& error) {
        SetFailed(ZtString("traffic patterns: ") + ZtString(error.what()));
    }
}

// Handles the slots one by one: load, convert into a shared buffer, verify, hand to the pipeline.
// Offset and size reach the slot later, when the pipeline has written the cluster.
void TrafficPatternExporter::ExportClusters(uint32_t supplier)
{
    Logger* logger = GetLogger();
    logger->Print(kTrafficPatternExporterStepCode, "Creating traffic pattern clusters ...");
    TrafficPatternClusterConverter converter(supplier);
    std::vector<uint8_t> buffer(TrafficPatternClusterConverter::kBufferSize);
    dbCursor<DbRoutingCluster> routing;
    dbCursor<DbSupraRoutingCluster> supra;
    // Each cluster is compressed while the next ones are built and written in slot order; each
    // carries its slot and label.
    CompressionSupport::Pipeline pipeline;
    const CompressionSupport::Pipeline::Position position = [this](uint32_t& offset) { return Position(offset); };
    // Writes waiting clusters until no more than keep are left, or drops them once a failure is
    // recorded. HasFailed is asked again at the end because the callbacks run in between may have
    // recorded one. A keep of 0 empties the pipeline.
    auto writeWaiting = [&](size_t keep) {
        if (HasFailed())
            pipeline.Drop();
        else
            pipeline.WriteUntil(keep, m_file, position);
        return !HasFailed();
    };
    const uint32_t count = static_cast<uint32_t>(m_slots.size());
    for (uint32_t i = 0; i < count && !HasFailed(); i++) {
        TrafficPatternSlot& slot = m_slots[i];
        // The buffer is reused, so the cluster before must not show through in bytes the converter
        // leaves untouched.
        std::fill(buffer.begin(), buffer.end(), 0);
        uint32_t size = 0;
        uint32_t number = 0;
        if (slot.m_routingCluster != 0) {
            const DbRoutingCluster& cluster = *routing.at(dbReference<DbRoutingCluster>(slot.m_routingCluster));
            number = cluster.m_clusterNumber;
            size = converter.ConvertRoutingCluster(cluster, buffer.data(), static_cast<uint32_t>(buffer.size()));
        } else {
            const DbSupraRoutingCluster& cluster = *supra.at(dbReference<DbSupraRoutingCluster>(slot.m_supraCluster));
            number = cluster.m_clusterNumber;
            size = converter.ConvertSupraCluster(cluster, buffer.data(), static_cast<uint32_t>(buffer.size()));
        }
        const ZtString what = ZtString(slot.m_routingCluster != 0 ? "traffic patterns of routing cluster %1"
                                                                  : "traffic patterns of supra routing cluster %1")
                                  .Argument(number);
        // 0 means that the converter has refused the cluster. A cluster filling the buffer exactly
        // is refused as well: with 180000 bytes the largest accepted size is 179999.
        if (size == 0 || size >= buffer.size()) {
            // The clusters before this one come first: a failure among them is the block's.
            if (!writeWaiting(0))
                return;
            AssertionFailed(kTrafficPatternExporterSource, 260);
            SetFailed(what + " do not fit a traffic-pattern cluster");
            return;
        }
        // A read past the cluster's end now meets 0xFF instead of the zeros the buffer was cleared
        // to.
        std::fill(buffer.begin() + size, buffer.end(), 0xFF);
        if (!converter.Verify(buffer.data())) {
            if (!writeWaiting(0))
                return;
            logger->Print(kTrafficPatternExporterConversionCode,
                "ERROR: Conversion of DB traffic pattern cluster failed (number=%d)!", static_cast<int32_t>(number));
            AssertionFailed(kTrafficPatternExporterSource, 270);
            SetFailed(what + " do not read back as the database holds them");
            return;
        }
        // The pointer must outlive this turn of the loop, since the callback may run several
        // clusters later. It stays valid because m_slots does not grow during the export; what is
        // captured by value for the same reason.
        TrafficPatternSlot* written = &slot;
        pipeline.Give(buffer.data(), size, [this, written, what](const uint32_t* offset, uint32_t stored) {
            // Without an offset nothing is entered, and the slot keeps its old values.
            if (offset == nullptr)
                return false;
            written->m_offset = *offset;
            // This is the stored size the pipeline reports, not the size of the converted image.
            written->m_size = stored;
            if (stored == 0) {
                AssertionFailed(kTrafficPatternExporterSource, 280);
                SetFailed(what + " do not compress and read back");
                return false;
            }
            return true;
        });
        if (!writeWaiting(CompressionSupport::Pipeline::kAhead))
            return;
        if (i > 0 && i % 1000 == 0)
            logger->Print(kProgressCode, "... %d of %d traffic pattern cluster exported to QVX", i, count);
    }
    // Clusters still waiting after the last slot are written here; without this call their slots
    // would get no offset before pass 2.
    writeWaiting(0);
}

// Needs the slots as Export left them. Afterwards the file position is behind the last leaf
// rewritten, not at the end of the file, so code that appends has to seek first.
void TrafficPatternExporter::CreateIndexPass2()
{
    GetLogger()->Print(kTrafficPatternExporterStepCode, "Creating traffic pattern index pass 2");
    if (HasFailed() || m_file == nullptr || m_formatConfigSet == nullptr)
        return;
    // Counts leaf entries across both trees without a reset in between, in the order in which pass
    // 1 recorded them. After 3 routing entries the first supra entry is compared with element 3.
    m_entry = 0;
    CompleteLeaves(m_routingTree);
    if (!HasFailed())
        CompleteLeaves(m_supraTree);
}

// Reads each leaf, swaps slot numbers for offsets and sizes, and writes it back to the same place.
// A second run would compare real offsets with the recorded slot numbers, so the pass is meant for
// freshly written leaves.
void TrafficPatternExporter::CompleteLeaves(const Tree& tree)
{
    const OnBFormatConfigTrafficPattern& patterns = *m_formatConfigSet->GetTrafficPatternConfig();
    uint8_t* node = m_node.data();
    for (uint32_t leaf : tree.m_leaves) {
        std::fill(m_node.begin(), m_node.end(), 0);
        uint32_t read = 0;
        // Reads a full node although the leaf may be shorter. The surplus bytes belong to whatever
        // follows in the file and are not written back.
        if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Read(node, kNodeSize, &read) != 0) {
            AssertionFailed(kTrafficPatternExporterSource, 330);
            SetFailed(ZtString("a traffic-pattern B*-tree leaf does not read back"));
            return;
        }
        const uint32_t count = OnBBTreeTrafficPatternLeafNode::GetCount(node);
        for (uint32_t i = 0; i < count; i++, m_entry++) {
            uint8_t* entry = OnBBTreeTrafficPatternLeafNode::GetEntry(node, patterns, i);
            const uint32_t placeholder = OnBBTreeTrafficPatternEntry::GetOffset(entry);
            // The bounds are tested before the vectors are indexed. Key and slot number must both
            // match what was recorded, otherwise a cluster's offset could end up under another
            // cluster's key. On a mismatch this leaf is not written back.
            if (m_entry >= m_keys.size() || OnBBTreeTrafficPatternEntry::GetKey(entry) != m_keys[m_entry]
                || placeholder != m_placeholders[m_entry] || placeholder >= m_slots.size()) {
                AssertionFailed(kTrafficPatternExporterSource, 345);
                SetFailed(ZtString("a traffic-pattern B*-tree leaf does not read back as written"));
                return;
            }
            // A slot never written (no pattern source) keeps offset and size 0.
            const TrafficPatternSlot& slot = m_slots[placeholder];
            OnBBTreeTrafficPatternEntry::SetCluster(entry, slot.m_offset, slot.m_size);
        }
        const uint32_t size
            = patterns.m_trafficPatternBTreeNodeHeaderSize + count * patterns.m_trafficPatternBTreeEntrySize;
        uint32_t written = 0;
        // Reading has moved the position, so the leaf is sought again; without that the write
        // would land behind it and overwrite other data.
        if (m_file->Seek(leaf, FILE_BEGIN) != 0 || m_file->Write(node, size, &written) != 0 || written != size) {
            AssertionFailed(kTrafficPatternExporterSource, 360);
            SetFailed(ZtString("a traffic-pattern B*-tree leaf: write error"));
            return;
        }
    }
}
