#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingEdge.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool OnBSupraRoutingEdge::GetFlag(const uint8_t* edge, Flag flag)
{
    return ((edge[2 + flag / 8] >> (flag % 8)) & 1) != 0;
}

uint32_t OnBSupraRoutingEdge::GetLength(const uint8_t* edge)
{
    const uint32_t stored
        = (static_cast<uint32_t>(edge[4] >> 7) << 16) | (static_cast<uint32_t>(edge[5]) << 8) | edge[6];
    return (edge[3] & 0x40) != 0 ? stored << 5 : stored;
}

uint32_t OnBSupraRoutingEdge::GetFirstRoutingEdge(const uint8_t* edge)
{
    return OnBByteOrder::ReadU32(edge + 9);
}

uint32_t OnBSupraRoutingEdge::GetLastRoutingEdge(const uint8_t* edge)
{
    return OnBByteOrder::ReadU32(edge + 13);
}

void OnBSupraRoutingEdgeWriter::SetNodeA(uint8_t* edge, bool far, uint32_t index)
{
    BitMaskAccessor::Set8Bit(edge, 0, index);
    BitMaskAccessor::SetBitField(far ? 1 : 0, edge, 0, 1, 2);
}

void OnBSupraRoutingEdgeWriter::SetNodeB(uint8_t* edge, bool far, uint32_t index)
{
    BitMaskAccessor::Set8Bit(edge, 1, index);
    BitMaskAccessor::SetBitField(far ? 1 : 0, edge, 1, 1, 2);
}

void OnBSupraRoutingEdgeWriter::SetFlag(uint8_t* edge, OnBSupraRoutingEdge::Flag flag, bool value)
{
    BitMaskAccessor::SetBitField(value ? 1 : 0, edge, flag % 8, 1, 2 + flag / 8);
}

void OnBSupraRoutingEdgeWriter::SetLength(uint8_t* edge, uint32_t metres)
{
    uint32_t stored = metres;
    uint32_t unit = 0;
    if (metres > OnBSupraRoutingEdge::kLongestExactLength) {
        WK_ASSERT(metres <= OnBSupraRoutingEdge::kLongestLength);
        stored = metres > OnBSupraRoutingEdge::kLongestLength ? OnBSupraRoutingEdge::kLongestExactLength : metres >> 5;
        unit = 1;
    }
    BitMaskAccessor::SetBitField(stored >> 16, edge, 7, 1, 4);
    edge[5] = static_cast<uint8_t>(stored >> 8);
    edge[6] = static_cast<uint8_t>(stored);
    BitMaskAccessor::SetBitField(unit, edge, 6, 1, 3);
}

void OnBSupraRoutingEdgeWriter::SetOctantA(uint8_t* edge, uint32_t octant)
{
    BitMaskAccessor::SetBitField(octant, edge, 1, 3, 4);
}

void OnBSupraRoutingEdgeWriter::SetOctantB(uint8_t* edge, uint32_t octant)
{
    BitMaskAccessor::SetBitField(octant, edge, 4, 3, 4);
}

void OnBSupraRoutingEdgeWriter::SetSpeedAtoB(uint8_t* edge, uint32_t speed)
{
    BitMaskAccessor::SetBitField(speed, edge, 0, 7, 7);
}

void OnBSupraRoutingEdgeWriter::SetSpeedBtoA(uint8_t* edge, uint32_t speed)
{
    BitMaskAccessor::SetBitField(speed, edge, 0, 7, 8);
}

void OnBSupraRoutingEdgeWriter::SetFirstRoutingEdge(uint8_t* edge, uint32_t id, bool direction)
{
    OnBByteOrder::WriteU32(edge + 9, id);
    BitMaskAccessor::SetBitField(direction ? 1 : 0, edge, 7, 1, 7);
}

void OnBSupraRoutingEdgeWriter::SetLastRoutingEdge(uint8_t* edge, uint32_t id, bool direction)
{
    OnBByteOrder::WriteU32(edge + 13, id);
    BitMaskAccessor::SetBitField(direction ? 1 : 0, edge, 7, 1, 8);
}
