#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingCluster.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cstring>

namespace {

uint32_t EdgeTable(const OnBFormatConfigRouting& routing)
{
    return routing.m_supraClusterHeaderSize;
}

uint32_t NodeTable(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    return EdgeTable(routing) + 2 * OnBSupraRoutingCluster::GetEdgeSlotCount(cluster);
}

uint32_t FarTable(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    return NodeTable(cluster, routing) + 2 * OnBSupraRoutingCluster::GetNodeSlotCount(cluster);
}

} // namespace

uint32_t OnBSupraRoutingCluster::GetEdgeOffset(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetEdgeSlotCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU16(cluster + EdgeTable(routing) + 2 * i);
}

uint32_t OnBSupraRoutingCluster::GetNodeOffset(
    const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetNodeSlotCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU16(cluster + NodeTable(cluster, routing) + 2 * i);
}

uint32_t OnBSupraRoutingCluster::GetFarNodeId(const uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f)
{
    if (f >= GetFarNodeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(cluster + FarTable(cluster, routing) + 4 * f);
}

uint32_t OnBSupraRoutingCluster::GetFirstRecordOffset(const uint8_t* cluster, const OnBFormatConfigRouting& routing)
{
    return FarTable(cluster, routing) + 4 * GetFarNodeCount(cluster);
}

void OnBSupraRoutingClusterWriter::SetEdgeSlotCount(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 0, count);
    memset(cluster + EdgeTable(routing), 0, 2 * OnBSupraRoutingCluster::GetEdgeSlotCount(cluster));
}

void OnBSupraRoutingClusterWriter::SetNodeSlotCount(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 1, count);
    memset(cluster + NodeTable(cluster, routing), 0, 2 * OnBSupraRoutingCluster::GetNodeSlotCount(cluster));
}

void OnBSupraRoutingClusterWriter::SetFarNodeCount(uint8_t* cluster, uint32_t count)
{
    BitMaskAccessor::Set8Bit(cluster, 2, count);
}

void OnBSupraRoutingClusterWriter::SetFarNodeId(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t f, uint32_t id)
{
    if (f >= OnBSupraRoutingCluster::GetFarNodeCount(cluster)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(cluster + FarTable(cluster, routing) + 4 * f, id);
}

void OnBSupraRoutingClusterWriter::SetEdgeSummary(uint8_t* cluster, uint32_t bits)
{
    BitMaskAccessor::Set8Bit(cluster, 3, bits);
}

void OnBSupraRoutingClusterWriter::SetRestrictionSummary(uint8_t* cluster, uint32_t bits)
{
    BitMaskAccessor::SetBitField(bits, cluster, 0, 2, 4);
}

uint8_t* OnBSupraRoutingClusterWriter::GetEdgeRecord(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= OnBSupraRoutingCluster::GetEdgeSlotCount(cluster)) {
        WK_ASSERTION_FAILED();
        return nullptr;
    }
    uint32_t offset = OnBSupraRoutingCluster::GetFirstRecordOffset(cluster, routing);
    for (uint32_t j = i; j-- > 0;) {
        const uint32_t previous = OnBSupraRoutingCluster::GetEdgeOffset(cluster, routing, j);
        if (previous != 0) {
            offset = previous + routing.m_supraEdgeSize;
            break;
        }
    }
    BitMaskAccessor::Set16Bit(cluster, EdgeTable(routing) + 2 * i, offset);
    return cluster + offset;
}

void OnBSupraRoutingClusterWriter::SetNodeOffset(
    uint8_t* cluster, const OnBFormatConfigRouting& routing, uint32_t i, const uint8_t* node)
{
    if (i >= OnBSupraRoutingCluster::GetNodeSlotCount(cluster)) {
        WK_ASSERTION_FAILED();
        return;
    }
    BitMaskAccessor::Set16Bit(cluster, NodeTable(cluster, routing) + 2 * i, node - cluster);
}
