/*
 * Packs and unpacks the fields of one edge record in place. Several fields share bytes, the length
 * with both speeds and the octants with the far bits, so the setters write single bit ranges and
 * can be called in any order.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingEdge.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBRoutingEdge::SetLength(uint8_t* edge, uint32_t metres)
{
    uint32_t stored = metres;
    uint32_t unit = 0;
    if (metres > kLongestExactLength) {
        WK_ASSERT(metres <= kLongestLength);
        // 200007 m is stored as 12500 units of 16 m and read back as 200000. A length beyond the
        // limit is stored as the largest value, which reads back as 2097136 m, and not as its low
        // bits.
        stored = metres > kLongestLength ? kLongestExactLength : metres >> 4;
        unit = 1;
    }
    // Keeps the low 16 bits; bit 16 goes to byte 2 in the next step. 100000 m is stored as 34464
    // here plus that bit.
    OnBByteOrder::WriteU16(edge, static_cast<uint16_t>(stored));
    BitMaskAccessor::SetBitField(stored >> 16, edge, 7, 1, 2);
    BitMaskAccessor::SetBitField(unit, edge, 7, 1, 3);
}

uint32_t OnBRoutingEdge::GetLength(const uint8_t* edge)
{
    const uint32_t stored = OnBByteOrder::ReadU16(edge) | static_cast<uint32_t>(edge[2] >> 7) << 16;
    return (edge[3] & 0x80) != 0 ? stored << 4 : stored;
}

void OnBRoutingEdge::SetSpeedAtoB(uint8_t* edge, uint32_t speed)
{
    // Seven bits only, since bit 7 of this byte is the top bit of the length.
    BitMaskAccessor::SetBitField(speed, edge, 0, 7, 2);
}

void OnBRoutingEdge::SetSpeedBtoA(uint8_t* edge, uint32_t speed)
{
    BitMaskAccessor::SetBitField(speed, edge, 0, 7, 3);
}

void OnBRoutingEdge::SetOctantA(uint8_t* edge, uint32_t octant)
{
    BitMaskAccessor::SetBitField(octant, edge, 0, 3, 4);
}

void OnBRoutingEdge::SetOctantB(uint8_t* edge, uint32_t octant)
{
    BitMaskAccessor::SetBitField(octant, edge, 3, 3, 4);
}

// The far bit and the index are set together because the bit decides which table the index counts
// in.
void OnBRoutingEdge::SetNodeA(uint8_t* edge, bool far, uint32_t index)
{
    BitMaskAccessor::SetBitField(far ? 1 : 0, edge, 6, 1, 4);
    BitMaskAccessor::Set8Bit(edge, 5, index);
}

void OnBRoutingEdge::SetNodeB(uint8_t* edge, bool far, uint32_t index)
{
    BitMaskAccessor::SetBitField(far ? 1 : 0, edge, 7, 1, 4);
    BitMaskAccessor::Set8Bit(edge, 6, index);
}

bool OnBRoutingEdge::GetFlag(const uint8_t* edge, const OnBFormatConfigRouting& routing, Flag flag)
{
    // Flag 10, for instance, is bit 2 of the second flag byte.
    return ((edge[routing.m_routingEdgeFlagsOffset + flag / 8] >> (flag % 8)) & 1) != 0;
}
