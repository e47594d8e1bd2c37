/*
 * Finds the parts of a routing cluster inside a flat byte buffer and places its node records.
 * Beyond the stored edge offset, positions are added up from the header counts and the record
 * sizes in the routing parameters, so the header has to be filled before a table is addressed.
 * Nodes differ in size, so their offsets are kept in a table that GetNode fills on demand, while
 * GetNodeOffset makes the same walk on a const buffer and stores nothing. The grouped-offset tests
 * tell a writer whether the one-byte deltas of form 1 can hold the nodes.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingNode.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint32_t kGroupSize = 4;
// Fixed whatever the node count: 64 groups of 4 cover the 255 nodes that the one-byte count can
// give.
const uint32_t kGroupTableSize = 128; // 64 group bases
// Form 1 reads group bases as signed 16-bit values.
const uint32_t kLargestGroupBase = 0x7FFF;

// Valid only for an i that is not a multiple of 4, as a group's first node has no delta byte.
// Subtracting i / 4 and 1 closes the gaps these nodes would leave: nodes 1, 2, 3 take delta bytes
// 0, 1, 2 and node 5 takes byte 3.
uint32_t DeltaPosition(uint32_t table, uint32_t i)
{
    return table + kGroupTableSize + i - i / kGroupSize - 1;
}

uint32_t ExceptionOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    return routing.m_routingClusterHeaderSize + OnBRoutingCluster::GetNodeTableSize(cluster, routing)
        + 3 * OnBRoutingCluster::GetRequiredClusterCount(cluster);
}

} // namespace

uint32_t OnBRoutingCluster::GetEdgeOffset(const uint8_t* cluster)
{
    // The top bit is the node offset form and has to be masked off.
    return OnBByteOrder::ReadU16(cluster) & 0x7FFF;
}

uint32_t OnBRoutingCluster::GetExceptionCount(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    // With a shorter header, byte 10 already belongs to the node offset table.
    return routing.m_routingClusterHeaderSize >= 11 ? cluster[10] : 0;
}

uint32_t OnBRoutingCluster::NodeTableSize(uint32_t form, uint32_t nodes)
{
    // 6 nodes take 12 bytes in form 0 and 128 + 5 = 133 in form 1; 200 nodes take 400 and 278.
    return form == 0 ? 2 * nodes : kGroupTableSize + (nodes - nodes / kGroupSize) % 256;
}

uint32_t OnBRoutingCluster::GetNodeTableSize(const uint8_t* cluster, const OnBFormatConfigRouting&)
{
    return NodeTableSize(GetNodeOffsetForm(cluster), GetNodeCount(cluster));
}

// Returns 0 for an entry that is not recorded, which GetNode and GetNodeOffset take as the sign to
// step back to an earlier node.
uint32_t OnBRoutingCluster::ReadNodeEntry(const uint8_t* cluster, uint32_t table, uint32_t i)
{
    if (GetNodeOffsetForm(cluster) == 0)
        return OnBByteOrder::ReadU16(cluster + table + 2 * i);
    const int16_t base = static_cast<int16_t>(OnBByteOrder::ReadU16(cluster + table + 2 * (i / kGroupSize)));
    if (base < 0) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // While the base is 0 the whole group counts as not recorded, whatever its delta bytes hold.
    if (base == 0 || i % kGroupSize == 0)
        return static_cast<uint32_t>(base);
    const uint32_t delta = cluster[DeltaPosition(table, i)];
    // A delta of 0 means not recorded, not "at the base": a later node of the group lies behind
    // the first one.
    return delta == 0 ? 0 : static_cast<uint32_t>(base) + delta;
}

// In form 1 the first node of a group must be recorded before the others, since their deltas are
// taken from its base. GetNode keeps to this by recording in ascending order.
void OnBRoutingCluster::RecordNodeEntry(uint8_t* cluster, uint32_t table, uint32_t i, uint32_t offset)
{
    if (GetNodeOffsetForm(cluster) == 0) {
        BitMaskAccessor::Set16Bit(cluster, table + 2 * i, offset);
        return;
    }
    const uint32_t basePosition = table + 2 * (i / kGroupSize);
    if (i % kGroupSize == 0) {
        WK_ASSERT(offset <= kLargestGroupBase);
        BitMaskAccessor::Set16Bit(cluster, basePosition, offset);
        return;
    }
    const uint32_t base = OnBByteOrder::ReadU16(cluster + basePosition);
    WK_ASSERT(base != 0 && offset >= base);
    // The subtraction is done in 64 bits with sign, so an offset below the base turns negative
    // instead of wrapping to a large unsigned number.
    BitMaskAccessor::Set8Bit(cluster, DeltaPosition(table, i), static_cast<int64_t>(offset) - base);
}

uint32_t OnBRoutingCluster::ComputeNodeOffset(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t previous)
{
    // Node 0 does not use previous; its place follows from the edge offset, the edge count and the
    // far node count, which must be final by then.
    if (i == 0)
        return GetFarNodeTableOffset(cluster, routing) + 4 * GetFarNodeCount(cluster);
    // The size is read from the previous record itself, so that node must be completely written
    // before the next one is placed.
    return previous + OnBRoutingNode::GetSize(cluster + previous, routing);
}

// A recorded offset is returned as it stands, so a node that grows after its successor was
// recorded does not move that successor.
uint8_t* OnBRoutingCluster::GetNode(uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetNodeCount(cluster))
        return nullptr;
    const uint32_t table = routing.m_routingClusterHeaderSize;
    // Walk from the last recorded node before it, recording each one.
    int64_t j = i;
    // With nodes 0 to 2 recorded and i = 5, j stops at 2 and the loop below records 3, 4 and 5. If
    // nothing is recorded, j ends at -1, which is why it is signed.
    while (j >= 0 && ReadNodeEntry(cluster, table, static_cast<uint32_t>(j)) == 0)
        j--;
    uint32_t offset = 0;
    if (j < 0) {
        offset = ComputeNodeOffset(cluster, routing, 0, 0);
        RecordNodeEntry(cluster, table, 0, offset);
        j = 0;
    } else {
        offset = ReadNodeEntry(cluster, table, static_cast<uint32_t>(j));
    }
    for (uint32_t k = static_cast<uint32_t>(j) + 1; k <= i; k++) {
        offset = ComputeNodeOffset(cluster, routing, k, offset);
        RecordNodeEntry(cluster, table, k, offset);
    }
    return cluster + offset;
}

uint32_t OnBRoutingCluster::GetNodeOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetNodeCount(cluster))
        return 0;
    const uint32_t table = routing.m_routingClusterHeaderSize;
    int64_t j = i;
    while (j >= 0 && ReadNodeEntry(cluster, table, static_cast<uint32_t>(j)) == 0)
        j--;
    uint32_t offset
        = j < 0 ? ComputeNodeOffset(cluster, routing, 0, 0) : ReadNodeEntry(cluster, table, static_cast<uint32_t>(j));
    // Without a recorded entry, offset already is that of node 0, so the walk goes on at node 1.
    for (uint32_t k = j < 0 ? 1 : static_cast<uint32_t>(j) + 1; k <= i; k++)
        offset = ComputeNodeOffset(cluster, routing, k, offset);
    return offset;
}

const uint8_t* OnBRoutingCluster::GetEdge(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetEdgeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    return cluster + GetEdgeOffset(cluster) + routing.m_routingEdgeSize * i;
}

uint32_t OnBRoutingCluster::GetFarNodeTableOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    const uint32_t end = GetEdgeOffset(cluster) + routing.m_routingEdgeSize * GetEdgeCount(cluster);
    // An odd end gets one pad byte: edge records ending at 61 put the far node ids at 62, and an
    // end of 62 stays.
    return end + (end & 1);
}

uint32_t OnBRoutingCluster::GetFarNodeId(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f)
{
    if (f >= GetFarNodeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(cluster + GetFarNodeTableOffset(cluster, routing) + 4 * f);
}

uint32_t OnBRoutingCluster::GetRequiredClusterId(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetRequiredClusterCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU24(
        cluster + routing.m_routingClusterHeaderSize + GetNodeTableSize(cluster, routing) + 3 * i);
}

void OnBRoutingCluster::GetException(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t k, uint32_t& edgeIndex, uint32_t& layer)
{
    const uint32_t count = GetExceptionCount(cluster, routing);
    if (k >= count) {
        WK_ASSERTION_FAILED();
        edgeIndex = layer = 0;
        return;
    }
    const uint32_t at = ExceptionOffset(cluster, routing);
    edgeIndex = cluster[at + k];
    // The layer nibbles start right after the count index bytes, two to a byte. With 5 exceptions,
    // number 3 has its index at byte 3 and its layer in the high nibble of byte 5 + 1 = 6.
    const uint8_t nibbles = cluster[at + count + k / 2];
    layer = k % 2 == 0 ? nibbles & 0x0F : nibbles >> 4;
}

uint32_t OnBRoutingCluster::GetMinimumMapLayer(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t edge)
{
    const uint32_t count = GetExceptionCount(cluster, routing);
    for (uint32_t k = 0; k < count; k++) {
        uint32_t edgeIndex = 0, layer = 0;
        GetException(cluster, routing, k, edgeIndex, layer);
        // The search stops at the first larger index, so exceptions must be stored in ascending
        // order of edge index; one stored after a larger index would not be found and its edge
        // would get the default layer.
        if (edgeIndex > edge)
            break;
        if (edgeIndex == edge)
            return layer;
    }
    return GetDefaultMinimumMapLayer(cluster);
}

uint32_t OnBRoutingCluster::GetSize(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    const uint32_t nodes = GetNodeCount(cluster);
    if (nodes == 0)
        return GetFarNodeTableOffset(cluster, routing) + 4 * GetFarNodeCount(cluster);
    const uint32_t last = GetNodeOffset(cluster, routing, nodes - 1);
    // Nodes have no end offset in the table, so the size of the last record closes the cluster.
    return last + OnBRoutingNode::GetSize(cluster + last, routing);
}

bool OnBRoutingCluster::CheckGroupedOffsets(const uint8_t* cluster, const ElementOffset& elementOffset)
{
    const uint32_t count = GetNodeCount(cluster);
    for (uint32_t first = 0; first < count; first += kGroupSize) {
        const uint32_t base = elementOffset(cluster, first);
        if (base > kLargestGroupBase)
            return false;
        for (uint32_t i = first + 1; i < first + kGroupSize && i < count; i++) {
            const uint32_t offset = elementOffset(cluster, i);
            // The order is tested first because the unsigned difference would wrap. With a base of
            // 1000, an offset of 1255 passes and 1256 fails.
            if (offset < base || offset - base > 255)
                return false;
        }
    }
    return true;
}

bool OnBRoutingCluster::CanUseGroupedNodeOffsets(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    const uint32_t nodes = GetNodeCount(cluster);
    // Everything behind the node table moves by the difference of the two table sizes.
    const int64_t shift = static_cast<int64_t>(NodeTableSize(1, nodes)) - NodeTableSize(0, nodes);
    return CheckGroupedOffsets(cluster, [&routing, shift](const uint8_t* c, uint32_t i) {
        const int64_t offset = GetNodeOffset(c, routing, i) + shift;
        return offset < 0 ? 0u : static_cast<uint32_t>(offset);
    });
}

bool OnBRoutingCluster::CanUseGroupedNodeOffsets(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, const std::vector<uint32_t>& offsets)
{
    const uint32_t nodes = GetNodeCount(cluster);
    if (nodes == 0)
        return true;
    // The edge offset used below must be the one that belongs to form 1, so a cluster in form 0 is
    // refused.
    if (GetNodeOffsetForm(cluster) != 1 || offsets.size() < nodes) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // In form 0 the nodes lie where they lie in form 1 less the difference of the table sizes, but
    // the far node ids before them start at an even offset of their own: an odd difference moves
    // them by one byte more or less. The test takes the form-0 offsets moved by the difference.
    const int64_t shift = static_cast<int64_t>(NodeTableSize(1, nodes)) - NodeTableSize(0, nodes);
    // Taking the shift off the form-1 edge offset gives the end of the edge records as form 0
    // would have it, before padding.
    const int64_t edgesEnd
        = static_cast<int64_t>(GetEdgeOffset(cluster)) - shift + routing.m_routingEdgeSize * GetEdgeCount(cluster);
    const int64_t firstInFormZero = edgesEnd + (edgesEnd & 1) + 4 * GetFarNodeCount(cluster);
    // Is 0 unless the padding differs. With 3 nodes the shift is 131 - 6 = 125: edges ending at
    // 201 put the far node ids at 202, while form 0 has them at 76, and 76 + 125 = 201, so moved
    // is -1. It is added to every offset alike, so distances within a group stay and only the
    // limit on the bases can be affected.
    const int64_t moved = firstInFormZero + shift - offsets[0];
    return CheckGroupedOffsets(cluster, [&offsets, moved](const uint8_t*, uint32_t i) {
        const int64_t offset = offsets[i] + moved;
        return offset < 0 ? 0u : static_cast<uint32_t>(offset);
    });
}
