/*
 * Reads and writes one node record in place in a caller's byte buffer, keeping no state outside
 * those bytes. Where each section starts is worked out on every call from the near and far counts
 * in the first two bytes. A writer therefore has to set the counts before any slot, id or matrix
 * row; changing them later shifts the computed sections but moves no data. The extended flag
 * decides how the matrix is sized and whether the simple row functions accept the node, so it has
 * to be settled before rows are stored.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraExtConnectionMatrix.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint32_t Edges(const uint8_t* node)
{
    return OnBSupraRoutingNode::GetNearCount(node) + OnBSupraRoutingNode::GetFarCount(node);
}

uint32_t FarOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return routing.m_supraNodeHeaderSize + OnBSupraRoutingNode::GetNearCount(node);
}

// Each section starts where the previous one ends. With 3 near and 2 far edges the far ids begin
// at header size + 3, the routing edge ids at + 11 and the matrix at + 31; a simple matrix of five
// 1-byte rows then ends the node at + 36.
uint32_t RoutingEdgeOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return FarOffset(node, routing) + 4 * OnBSupraRoutingNode::GetFarCount(node);
}

} // namespace

uint32_t OnBSupraRoutingNode::GetNearEdge(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetNearCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return node[routing.m_supraNodeHeaderSize + i];
}

uint32_t OnBSupraRoutingNode::GetFarEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= GetFarCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // The near edge bytes are not padded, so an id can start at an odd offset.
    return OnBByteOrder::ReadU32(node + FarOffset(node, routing) + 4 * i);
}

uint32_t OnBSupraRoutingNode::GetRoutingEdgeId(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    if (i >= Edges(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(node + RoutingEdgeOffset(node, routing) + 4 * i);
}

uint32_t OnBSupraRoutingNode::GetMatrixOffset(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return RoutingEdgeOffset(node, routing) + 4 * Edges(node);
}

uint32_t OnBSupraRoutingNode::GetSimpleRow(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r)
{
    const uint32_t edges = Edges(node);
    // An extended node holds a different structure at the matrix offset, so a simple row cannot be
    // picked out of it by index.
    if (IsExtended(node) || r >= edges) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const uint32_t width = SimpleRowWidth(edges);
    return BitMaskAccessor::ReadUnsigned(width, node, GetMatrixOffset(node, routing) + r * width);
}

uint32_t OnBSupraRoutingNode::GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    const uint32_t matrix = GetMatrixOffset(node, routing);
    const uint32_t edges = Edges(node);
    if (!IsExtended(node))
        return matrix + edges * SimpleRowWidth(edges);
    // The extended matrix reports its own size from its bytes, so it must be filled in before the
    // node's size is asked for.
    return matrix + OnBSupraExtConnectionMatrix::GetSize(node + matrix, routing, edges);
}

void OnBSupraRoutingNodeWriter::SetCounts(uint8_t* node, uint32_t nearEdges, uint32_t farEdges)
{
    // Both counts use the low five bits of their byte; bit 5 of byte 1 belongs to the extended
    // flag.
    BitMaskAccessor::SetBitField(nearEdges, node, 0, 5, 0);
    BitMaskAccessor::SetBitField(farEdges, node, 0, 5, 1);
}

void OnBSupraRoutingNodeWriter::SetExtended(uint8_t* node, bool extended)
{
    BitMaskAccessor::SetBitField(extended ? 1 : 0, node, 5, 1, 1);
}

void OnBSupraRoutingNodeWriter::SetNearEdge(
    uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t slot)
{
    if (i >= OnBSupraRoutingNode::GetNearCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    BitMaskAccessor::Set8Bit(node, routing.m_supraNodeHeaderSize + i, slot);
}

void OnBSupraRoutingNodeWriter::SetFarEdgeId(
    uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= OnBSupraRoutingNode::GetFarCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + FarOffset(node, routing) + 4 * i, id);
}

void OnBSupraRoutingNodeWriter::SetRoutingEdgeId(
    uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i, uint32_t id)
{
    if (i >= Edges(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + RoutingEdgeOffset(node, routing) + 4 * i, id);
    // The check goes through the reader, which computes the offset again from the stored counts.
    WK_ASSERT(OnBSupraRoutingNode::GetRoutingEdgeId(node, routing, i) == id);
}

void OnBSupraRoutingNodeWriter::SetSimpleRow(
    uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t r, uint32_t row)
{
    const uint32_t edges = Edges(node);
    if (OnBSupraRoutingNode::IsExtended(node) || r >= edges) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint32_t width = OnBSupraRoutingNode::SimpleRowWidth(edges);
    uint8_t* at = node + OnBSupraRoutingNode::GetMatrixOffset(node, routing) + r * width;
    // Low byte first: with 9 edges the width is 4, and row 0x0102 is stored as 02 01 00 00. With
    // up to 8 edges only the lowest byte is kept.
    for (uint32_t b = 0; b < width; b++)
        at[b] = static_cast<uint8_t>(row >> (8 * b));
}
