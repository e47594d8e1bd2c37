#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeTrafficPatternLeafNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigTrafficPattern.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBBTreeTrafficPatternLeafNode::GetCount(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node);
}

void OnBBTreeTrafficPatternLeafNode::SetCount(uint8_t* node, uint32_t count)
{
    OnBByteOrder::WriteU32(node, count);
}

uint32_t OnBBTreeTrafficPatternLeafNode::GetSize(const uint8_t* node, const OnBFormatConfigTrafficPattern& patterns)
{
    return patterns.m_trafficPatternBTreeNodeHeaderSize + GetCount(node) * patterns.m_trafficPatternBTreeEntrySize;
}

const uint8_t* OnBBTreeTrafficPatternLeafNode::GetEntry(
    const uint8_t* node, const OnBFormatConfigTrafficPattern& patterns, uint32_t i)
{
    WK_ASSERT(i < GetCount(node));
    return node + patterns.m_trafficPatternBTreeNodeHeaderSize
        + static_cast<uint64_t>(i) * patterns.m_trafficPatternBTreeEntrySize;
}

uint8_t* OnBBTreeTrafficPatternLeafNode::GetEntry(
    uint8_t* node, const OnBFormatConfigTrafficPattern& patterns, uint32_t i)
{
    return const_cast<uint8_t*>(GetEntry(static_cast<const uint8_t*>(node), patterns, i));
}

void OnBBTreeTrafficPatternEntry::SetKey(uint8_t* entry, uint32_t key)
{
    OnBByteOrder::WriteU32(entry, key);
}

void OnBBTreeTrafficPatternEntry::SetCluster(uint8_t* entry, uint32_t offset, uint32_t size)
{
    OnBByteOrder::WriteU32(entry + 4, offset);
    OnBByteOrder::WriteU32(entry + 8, size);
}

uint32_t OnBBTreeTrafficPatternEntry::GetKey(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry);
}

uint32_t OnBBTreeTrafficPatternEntry::GetOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 4);
}

uint32_t OnBBTreeTrafficPatternEntry::GetSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 8);
}
