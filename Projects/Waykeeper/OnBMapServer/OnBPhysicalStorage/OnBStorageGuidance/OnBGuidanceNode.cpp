#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <limits>

uint32_t OnBGuidanceNode::GetXOffset(const uint8_t* node)
{
    return OnBByteOrder::ReadU16(node + 1);
}

uint32_t OnBGuidanceNode::GetYOffset(const uint8_t* node)
{
    return OnBByteOrder::ReadU16(node + 3);
}

void OnBGuidanceNode::SetManoeuvre(uint8_t* node, uint32_t manoeuvre)
{
    BitMaskAccessor::SetBitField(manoeuvre, node, 0, 4, 0);
}

void OnBGuidanceNode::SetSourceEdgeIndex(uint8_t* node, uint32_t index)
{
    BitMaskAccessor::SetBitField(index, node, 4, 4, 0);
}

void OnBGuidanceNode::SetOffsets(uint8_t* node, int64_t x, int64_t y)
{
    BitMaskAccessor::Set16Bit(node, 1, x);
    BitMaskAccessor::Set16Bit(node, 3, y);
}

int32_t OnBGuidanceNodeWide::GetXOffset(const uint8_t* node)
{
    return OnBByteOrder::ReadI32(node + 1);
}

int32_t OnBGuidanceNodeWide::GetYOffset(const uint8_t* node)
{
    return OnBByteOrder::ReadI32(node + 5);
}

void OnBGuidanceNodeWide::SetOffsets(uint8_t* node, int64_t x, int64_t y)
{
    const int64_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    WK_ASSERT(x >= low && x <= high && y >= low && y <= high);
    OnBByteOrder::WriteI32(node + 1, static_cast<int32_t>(x));
    OnBByteOrder::WriteI32(node + 5, static_cast<int32_t>(y));
}
