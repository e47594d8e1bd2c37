#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint32_t FarOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return routing.m_routingNodeHeaderSize + OnBRoutingNode::GetNearCount(node);
}

uint32_t SupraOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return FarOffset(node, routing) + 4 * OnBRoutingNode::GetFarCount(node);
}

} // namespace

uint32_t OnBRoutingNode::GetMatrixRowCount(const uint8_t* node)
{
    return GetNearCount(node) + GetFarCount(node) + GetSupraCount(node);
}

uint32_t OnBRoutingNode::MatrixRowWidth(uint32_t rows)
{
    return rows <= 8 ? 1 : rows <= 24 ? 3 : 4;
}

uint32_t OnBRoutingNode::GetMatrixOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return SupraOffset(node, routing) + 4 * GetSupraCount(node);
}

uint32_t OnBRoutingNode::GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    uint32_t size = GetMatrixOffset(node, routing);
    if (GetMatrixType(node) == 1) {
        const uint32_t rows = GetMatrixRowCount(node);
        size += rows * MatrixRowWidth(rows);
    }
    return size;
}

uint32_t OnBRoutingNode::GetNearEdge(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetNearCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return node[routing.m_routingNodeHeaderSize + i];
}

uint32_t OnBRoutingNode::GetFarEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetFarCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(node + FarOffset(node, routing) + 4 * i);
}

uint32_t OnBRoutingNode::GetSupraEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetSupraCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(node + SupraOffset(node, routing) + 4 * i);
}

uint32_t OnBRoutingNode::GetMatrixRow(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r)
{
    const uint32_t rows = GetMatrixRowCount(node);
    if (GetMatrixType(node) != 1 || r >= rows) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const uint32_t width = MatrixRowWidth(rows);
    return BitMaskAccessor::ReadUnsigned(width, node, GetMatrixOffset(node, routing) + r * width);
}

void OnBRoutingNode::SetCounts(uint8_t* node, uint32_t nearEdges, uint32_t farEdges)
{
    BitMaskAccessor::SetBitField(nearEdges, node, 4, 4, 0);
    BitMaskAccessor::SetBitField(farEdges, node, 0, 4, 0);
}

void OnBRoutingNode::SetTrafficLight(uint8_t* node, bool trafficLight)
{
    BitMaskAccessor::SetBitField(trafficLight ? 1 : 0, node, 7, 1, 1);
}

void OnBRoutingNode::SetMatrixType(uint8_t* node, uint32_t type)
{
    BitMaskAccessor::SetBitField(type, node, 5, 2, 1);
    BitMaskAccessor::SetBitField(0, node, 4, 1, 1);
}

void OnBRoutingNode::SetSupraCount(uint8_t* node, uint32_t count)
{
    BitMaskAccessor::SetBitField(count, node, 0, 4, 1);
}

void OnBRoutingNode::SetNearEdge(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t edgeIndex)
{
    if (i >= GetNearCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    BitMaskAccessor::Set8Bit(node, routing.m_routingNodeHeaderSize + i, edgeIndex);
}

void OnBRoutingNode::SetFarEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= GetFarCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + FarOffset(node, routing) + 4 * i, id);
}

void OnBRoutingNode::SetSupraEdgeId(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= GetSupraCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + SupraOffset(node, routing) + 4 * i, id);
    WK_ASSERT(GetSupraEdgeId(node, routing, i) == id);
}

void OnBRoutingNode::SetMatrixRow(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r, uint32_t row)
{
    const uint32_t rows = GetMatrixRowCount(node);
    if (GetMatrixType(node) != 1 || r >= rows) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t width = MatrixRowWidth(rows);
    uint8_t* at = node + GetMatrixOffset(node, routing) + r * width;
    for (uint32_t b = 0; b < width; b++)
        at[b] = static_cast<uint8_t>(row >> (8 * b));
}
