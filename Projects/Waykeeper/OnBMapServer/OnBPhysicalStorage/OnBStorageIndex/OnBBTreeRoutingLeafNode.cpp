#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeRoutingLeafNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBBTreeRoutingLeafNode::GetCount(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node);
}

void OnBBTreeRoutingLeafNode::SetCount(uint8_t* node, uint32_t count)
{
    OnBByteOrder::WriteU32(node, count);
}

uint32_t OnBBTreeRoutingLeafNode::GetSize(const uint8_t* node, const OnBFormatConfigRouting& routing)
{
    return routing.m_routingBTreeNodeHeaderSize + GetCount(node) * routing.m_routingBTreeEntrySize;
}

const uint8_t* OnBBTreeRoutingLeafNode::GetEntry(const uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    WK_ASSERT(i < GetCount(node));
    return node + routing.m_routingBTreeNodeHeaderSize + static_cast<uint64_t>(i) * routing.m_routingBTreeEntrySize;
}

uint8_t* OnBBTreeRoutingLeafNode::GetEntry(uint8_t* node, const OnBFormatConfigRouting& routing, uint32_t i)
{
    return const_cast<uint8_t*>(GetEntry(static_cast<const uint8_t*>(node), routing, i));
}

void OnBBTreeRoutingEntry::SetKey(uint8_t* entry, uint32_t key)
{
    BitMaskAccessor::SetBits32(key, entry, 0, 24, 0);
}

void OnBBTreeRoutingEntry::SetRoutingCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed)
{
    OnBByteOrder::WriteU32(entry + 4, offset);
    BitMaskAccessor::Set16Bit(entry, 8, size);
    BitMaskAccessor::SetBits32(compressed ? 1 : 0, entry, 24, 1, 0);
}

void OnBBTreeRoutingEntry::SetGuidanceCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed)
{
    OnBByteOrder::WriteU32(entry + 10, offset);
    BitMaskAccessor::Set16Bit(entry, 14, size);
    BitMaskAccessor::SetBits32(compressed ? 1 : 0, entry, 25, 1, 0);
}

void OnBBTreeRoutingEntry::SetRoadNameCluster(uint8_t* entry, uint32_t offset, uint32_t size, bool compressed)
{
    OnBByteOrder::WriteU32(entry + 16, offset);
    BitMaskAccessor::Set16Bit(entry, 20, size);
    BitMaskAccessor::SetBits32(compressed ? 1 : 0, entry, 26, 1, 0);
}

uint32_t OnBBTreeRoutingEntry::GetKey(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry) & 0xFFFFFF;
}

uint32_t OnBBTreeRoutingEntry::GetRoutingOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 4);
}

uint32_t OnBBTreeRoutingEntry::GetRoutingSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 8);
}

uint32_t OnBBTreeRoutingEntry::GetGuidanceOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 10);
}

uint32_t OnBBTreeRoutingEntry::GetGuidanceSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 14);
}

uint32_t OnBBTreeRoutingEntry::GetRoadNameOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 16);
}

uint32_t OnBBTreeRoutingEntry::GetRoadNameSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 20);
}
