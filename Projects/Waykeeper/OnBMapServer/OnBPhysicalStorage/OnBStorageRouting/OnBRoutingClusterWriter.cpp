/*
 * Stores header fields and table entries of a routing cluster through bit and byte setters, each
 * at a fixed header position or at one derived from counts already in the buffer. The table
 * setters read those counts back through OnBRoutingCluster, so writer and reader agree on every
 * position. Setting a count or the form later does not move entries already written, so these must
 * be final before the tables behind them are filled.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingClusterWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/UnalignedAccess.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBRoutingClusterWriter::SetNodeOffsetForm(uint8_t* cluster, uint32_t form)
{
    // The form is the top bit of byte 1, which also holds the high bits of the edge offset; only
    // that one bit is written.
    BitMaskAccessor::SetBitField(form, cluster, 7, 1, 1);
}

void OnBRoutingClusterWriter::SetEdgeOffset(uint8_t* cluster, uint32_t offset)
{
    BitMaskAccessor::SetBits16(offset, cluster, 0, 15, 0);
}

void OnBRoutingClusterWriter::SetEdgeCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 2, count);
}

void OnBRoutingClusterWriter::SetFarNodeCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 3, count);
}

void OnBRoutingClusterWriter::SetNodeCount(uint8_t* cluster, uint32_t count)
{
    // Also sets the size of the node offset table, and so where the required cluster ids begin.
    BitMaskAccessor::Set8Bit(cluster, 4, count);
}

void OnBRoutingClusterWriter::SetCountryCode(uint8_t* cluster, uint32_t code)
{
    BitMaskAccessor::Set8Bit(cluster, 5, code);
}

void OnBRoutingClusterWriter::SetEdgeSummary(uint8_t* cluster, uint32_t bits)
{
    BitMaskAccessor::Set8Bit(cluster, 7, bits);
}

void OnBRoutingClusterWriter::SetRestrictionSummary(uint8_t* cluster, uint32_t bits)
{
    // Only the two low bits of byte 8 belong to the summary.
    BitMaskAccessor::SetBitField(bits, cluster, 0, 2, 8);
}

void OnBRoutingClusterWriter::SetDefaultMinimumMapLayer(uint8_t* cluster, uint32_t layer)
{
    BitMaskAccessor::SetBitField(layer, cluster, 0, 4, 9);
}

uint32_t OnBRoutingClusterWriter::SetRequiredClusterCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 6, count);
    // Computed from the count read back, so the size matches what readers will derive even if the
    // given count was cut. 5 ids give 15.
    return 3 * OnBRoutingCluster::GetRequiredClusterCount(cluster);
}

void OnBRoutingClusterWriter::SetRequiredClusterId(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= OnBRoutingCluster::GetRequiredClusterCount(cluster)) {
        WK_ASSERTION_FAILED();
        return;
    }
    // Entries are 3 bytes long with no padding and can start at an odd address, hence the
    // unaligned write.
    uint8_t* at
        = cluster + routing.m_routingClusterHeaderSize + OnBRoutingCluster::GetNodeTableSize(cluster, routing) + 3 * i;
    UnalignedAccess::WriteUInt24(at, id);
}

uint32_t OnBRoutingClusterWriter::SetExceptionCount(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count)
{
    if (routing.m_routingClusterHeaderSize < 11) {
        WK_ASSERT(count == 0);
        return 0;
    }
    BitMaskAccessor::Set8Bit(cluster, 10, count);
    const uint32_t stored = cluster[10];
    // Index bytes plus layer nibbles rounded up to whole bytes: 5 exceptions take 5 + 3 = 8 bytes.
    return stored + (stored + 1) / 2;
}

// The exception count must be set first, because the nibbles start after all the index bytes.
// Callers should pass edge indexes ascending with k: the order is not checked here, but
// GetMinimumMapLayer relies on it.
void OnBRoutingClusterWriter::SetException(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t k, uint32_t edgeIndex, uint32_t layer)
{
    const uint32_t count = OnBRoutingCluster::GetExceptionCount(cluster, routing);
    if (k >= count) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t at = routing.m_routingClusterHeaderSize + OnBRoutingCluster::GetNodeTableSize(cluster, routing)
        + 3 * OnBRoutingCluster::GetRequiredClusterCount(cluster);
    BitMaskAccessor::Set8Bit(cluster, at + k, edgeIndex);
    // Two neighbouring exceptions share this byte, so only the nibble of this one is written: low
    // for even k, high for odd k.
    BitMaskAccessor::SetBitField(layer, cluster, k % 2 == 0 ? 0 : 4, 4, at + count + k / 2);
}

// The position depends on the edge offset, the edge count and the edge record size, so the first
// two must be set before any id is stored.
void OnBRoutingClusterWriter::SetFarNodeId(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f, uint32_t id)
{
    if (f >= OnBRoutingCluster::GetFarNodeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(cluster + OnBRoutingCluster::GetFarNodeTableOffset(cluster, routing) + 4 * f, id);
}
