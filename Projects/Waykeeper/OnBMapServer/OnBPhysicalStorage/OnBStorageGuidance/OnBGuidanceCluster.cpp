/*
 * Reads and writes a guidance cluster directly in its byte buffer and keeps no state outside it.
 * The flags and the edge count fix the node table offset, and node and edge addresses follow from
 * that offset, so the header is filled first. Edge access goes through LookUpEdge, which completes
 * the offset table by measuring the records in front, so even a plain GetEdge may write to the
 * buffer. GetSize takes a similar walk without recording, and CompleteEdgeOffsets runs the lookup
 * edge by edge to test whether the compact table can hold them.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigGuidance.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceEdge.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint32_t kGroupSize = 8;
const uint32_t kGroupBases = 32;

// Edges 8g have no delta byte, so the i / 8 + 1 of them up to edge i are taken off. Edge 1 gets
// table + 64, edge 7 table + 70 and edge 9 table + 64 + 9 - 1 - 1 = table + 71. Valid only for i
// not divisible by 8.
uint32_t DeltaPosition(uint32_t table, uint32_t i)
{
    return table + 2 * kGroupBases + i - i / kGroupSize - 1;
}

uint32_t NodeSize(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance)
{
    return OnBGuidanceCluster::IsWide(cluster) ? guidance.m_guidanceWideNodeSize : guidance.m_guidanceNodeSize;
}

uint32_t NodesEnd(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance)
{
    return OnBGuidanceCluster::GetNodeTableOffset(cluster)
        + NodeSize(cluster, guidance) * OnBGuidanceCluster::GetNodeCount(cluster);
}

uint8_t* Node(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i, bool wide)
{
    // A form mismatch is only reported; the address below still uses the record size the flags
    // name.
    if (OnBGuidanceCluster::IsWide(cluster) != wide)
        WK_ASSERTION_FAILED();
    if (i >= OnBGuidanceCluster::GetNodeCount(cluster))
        return nullptr;
    return const_cast<uint8_t*>(cluster) + OnBGuidanceCluster::GetNodeTableOffset(cluster)
        + NodeSize(cluster, guidance) * i;
}

uint32_t RealEdgeSize(const uint8_t* cluster, const uint8_t* edge, const OnBFormatConfigGuidance& guidance)
{
    return OnBGuidanceEdge::GetSize(edge, guidance, OnBGuidanceCluster::IsWide(cluster));
}

} // namespace

int32_t OnBGuidanceCluster::GetLeft(const uint8_t* cluster)
{
    return OnBByteOrder::ReadI32(cluster);
}

int32_t OnBGuidanceCluster::GetBottom(const uint8_t* cluster)
{
    return OnBByteOrder::ReadI32(cluster + 4);
}

int32_t OnBGuidanceCluster::GetRight(const uint8_t* cluster)
{
    return OnBByteOrder::ReadI32(cluster + 8);
}

int32_t OnBGuidanceCluster::GetTop(const uint8_t* cluster)
{
    return OnBByteOrder::ReadI32(cluster + 12);
}

uint32_t OnBGuidanceCluster::GetNodeTableOffset(const uint8_t* cluster)
{
    return OnBByteOrder::ReadU16(cluster + 16);
}

uint32_t OnBGuidanceCluster::GetShapePointCount(const uint8_t* cluster)
{
    return OnBByteOrder::ReadU16(cluster + 18);
}

// For 10 edges the compact table takes 64 + (10 - 1 + 1) = 74 bytes and the plain one 20; for 100
// edges it is 64 + (100 - 12 + 1) = 153 against 200.
uint32_t OnBGuidanceCluster::EdgeTableSize(bool compact, uint32_t edges)
{
    return compact ? 2 * kGroupBases + (edges - edges / kGroupSize + 1) % 256 : 2 * edges;
}

void OnBGuidanceCluster::SetRect(uint8_t* cluster, int32_t x0, int32_t y0, int32_t right, int32_t top)
{
    OnBByteOrder::WriteI32(cluster, x0);
    OnBByteOrder::WriteI32(cluster + 4, y0);
    OnBByteOrder::WriteI32(cluster + 8, right);
    OnBByteOrder::WriteI32(cluster + 12, top);
}

void OnBGuidanceCluster::SetFlags(uint8_t* cluster, bool wide, bool compact, bool drivingOnTheLeft)
{
    cluster[20] = static_cast<uint8_t>((wide ? 1 : 0) | (compact ? 2 : 0) | (drivingOnTheLeft ? 4 : 0));
}

void OnBGuidanceCluster::SetCoordinateStep(uint8_t* cluster, uint32_t step)
{
    BitMaskAccessor::Set8Bit(cluster, 21, step);
}

void OnBGuidanceCluster::SetNodeCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 22, count);
}

void OnBGuidanceCluster::SetShapePointCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set16Bit(cluster, 18, count);
}

void OnBGuidanceCluster::SetNumberOfEdges(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 23, count);
    // The count is read back from its byte, so the table size matches what later reads see even
    // when count was cut.
    const uint32_t table
        = guidance.m_guidanceClusterHeaderSize + EdgeTableSize(IsCompact(cluster), GetEdgeCount(cluster));
    BitMaskAccessor::Set16Bit(cluster, 16, table);
}

uint8_t* OnBGuidanceCluster::GetNode(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    return Node(cluster, guidance, i, false);
}

uint8_t* OnBGuidanceCluster::GetNodeWide(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    return Node(cluster, guidance, i, true);
}

const uint8_t* OnBGuidanceCluster::GetNode(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    return Node(cluster, guidance, i, false);
}

const uint8_t* OnBGuidanceCluster::GetNodeWide(
    const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    return Node(cluster, guidance, i, true);
}

uint32_t OnBGuidanceCluster::ReadEdgeEntry(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    const uint32_t table = guidance.m_guidanceClusterHeaderSize;
    if (!IsCompact(cluster))
        return OnBByteOrder::ReadU16(cluster + table + 2 * i);
    const uint32_t base = OnBByteOrder::ReadU16(cluster + table + 2 * (i / kGroupSize));
    // Without a base the group's deltas mean nothing, so the whole group counts as missing.
    if (i % kGroupSize == 0 || base == 0)
        return base;
    const uint32_t delta = cluster[DeltaPosition(table, i)];
    return delta == 0 ? 0 : base + delta;
}

void OnBGuidanceCluster::RecordEdgeEntry(
    uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i, uint32_t offset)
{
    const uint32_t table = guidance.m_guidanceClusterHeaderSize;
    if (!IsCompact(cluster)) {
        BitMaskAccessor::Set16Bit(cluster, table + 2 * i, offset);
        return;
    }
    if (i / kGroupSize >= kGroupBases) {
        WK_ASSERTION_FAILED();
        return;
    }
    if (i % kGroupSize == 0) {
        BitMaskAccessor::Set16Bit(cluster, table + 2 * (i / kGroupSize), offset);
        return;
    }
    // The delta is relative to the group's first edge, so that base must be recorded before. The
    // signed 64-bit subtraction keeps an offset below the base negative instead of wrapping to a
    // huge value.
    const uint32_t base = OnBByteOrder::ReadU16(cluster + table + 2 * (i / kGroupSize));
    WK_ASSERT(base != 0 && offset >= base);
    BitMaskAccessor::Set8Bit(cluster, DeltaPosition(table, i), static_cast<int64_t>(offset) - base);
}

// The records in front of edge i must be complete when their offsets are still to be derived,
// because edgeSize measures them; edge i itself is not measured.
uint32_t OnBGuidanceCluster::LookUpEdge(
    uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i, const EdgeSize& edgeSize)
{
    // Walk from the last recorded edge before it, recording each one.
    int64_t j = i;
    while (j >= 0 && ReadEdgeEntry(cluster, guidance, static_cast<uint32_t>(j)) == 0)
        j--;
    uint32_t offset = 0;
    if (j < 0) {
        // Nothing is recorded yet, so edge 0 goes right behind the node table; the node count and
        // table offset must already be final.
        offset = NodesEnd(cluster, guidance);
        RecordEdgeEntry(cluster, guidance, 0, offset);
        j = 0;
    } else {
        offset = ReadEdgeEntry(cluster, guidance, static_cast<uint32_t>(j));
    }
    // Ascending order writes each group base before the deltas that need it. With edge 0 at 500
    // and sizes 30 and 42, edge 1 is recorded at 530 and edge 2 at 572.
    for (uint32_t k = static_cast<uint32_t>(j) + 1; k <= i; k++) {
        offset += edgeSize(cluster + offset, guidance);
        RecordEdgeEntry(cluster, guidance, k, offset);
    }
    return offset;
}

uint8_t* OnBGuidanceCluster::GetEdge(uint8_t* cluster, const OnBFormatConfigGuidance& guidance, uint32_t i)
{
    if (i >= GetEdgeCount(cluster))
        return nullptr;
    return cluster + LookUpEdge(cluster, guidance, i, [cluster](const uint8_t* edge, const OnBFormatConfigGuidance& g) {
        return RealEdgeSize(cluster, edge, g);
    });
}

uint32_t OnBGuidanceCluster::GetSize(const uint8_t* cluster, const OnBFormatConfigGuidance& guidance)
{
    const uint32_t edges = GetEdgeCount(cluster);
    if (edges == 0)
        return NodesEnd(cluster, guidance);
    // Measure without recording: from the last recorded edge onwards.
    int64_t j = edges - 1;
    while (j >= 0 && ReadEdgeEntry(cluster, guidance, static_cast<uint32_t>(j)) == 0)
        j--;
    uint32_t offset = j < 0 ? NodesEnd(cluster, guidance) : ReadEdgeEntry(cluster, guidance, static_cast<uint32_t>(j));
    // Entry j already holds its own offset, so the walk starts by measuring edge j itself. If the
    // last edge is recorded, only that one is measured.
    for (uint32_t k = j < 0 ? 0 : static_cast<uint32_t>(j); k < edges; k++) {
        const uint32_t size = RealEdgeSize(cluster, cluster + offset, guidance);
        if (k + 1 == edges)
            return offset + size;
        offset += size;
    }
    return offset;
}

bool OnBGuidanceCluster::CompleteEdgeOffsets(
    uint8_t* cluster, const OnBFormatConfigGuidance& guidance, const EdgeSize& edgeSize)
{
    const uint32_t count = GetEdgeCount(cluster);
    if (IsCompact(cluster) && count > kGroupSize * kGroupBases) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Holds the offset of the current group's first edge, renewed at each group start. The first
    // edge out of reach ends the walk with false, and offsets after it may then still be missing.
    uint32_t first = 0;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t offset = LookUpEdge(cluster, guidance, i, edgeSize);
        if (StartsCompactGroup(i))
            first = offset;
        else if (!FitsCompactGroup(i, offset, first))
            return false;
    }
    return true;
}

bool OnBGuidanceCluster::StartsCompactGroup(uint32_t i)
{
    return i % kGroupSize == 0;
}

// With the group's first edge at 1000, an edge at 1255 still fits the one-byte delta and one at
// 1256 does not. Testing offset >= groupFirst first keeps the unsigned difference from wrapping.
bool OnBGuidanceCluster::FitsCompactGroup(uint32_t i, uint32_t offset, uint32_t groupFirst)
{
    return StartsCompactGroup(i) || (offset >= groupFirst && offset - groupFirst <= 255);
}

// Missing entries are filled in as a side effect, so the buffer must be writable and its edge
// records complete.
bool OnBGuidanceCluster::CanUseCompactEdgeTable(uint8_t* cluster, const OnBFormatConfigGuidance& guidance)
{
    return CompleteEdgeOffsets(cluster, guidance,
        [cluster](const uint8_t* edge, const OnBFormatConfigGuidance& g) { return RealEdgeSize(cluster, edge, g); });
}
