#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeLeafNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint32_t Count(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node + 8);
}

const uint8_t* Entry(const uint8_t* node, uint32_t head, uint32_t size, uint32_t index, const char* source)
{
    if (index >= Count(node))
        AssertionFailed(source, 40);
    return node + head + static_cast<uint64_t>(index) * size;
}

} // namespace

uint32_t OnBRTreeSimpleLeafNode::GetCount(const uint8_t* node)
{
    return Count(node);
}

uint32_t OnBRTreeSimpleLeafNode::GetSize(const uint8_t* node, OnBFormatConfigSet& set)
{
    const OnBFormatConfigShared& shared = *set.GetSharedConfig();
    return shared.m_leafNodeHeaderSize + Count(node) * shared.m_leafNodeEntrySize;
}

const uint8_t* OnBRTreeSimpleLeafNode::GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index)
{
    const OnBFormatConfigShared& shared = *set.GetSharedConfig();
    return Entry(node, shared.m_leafNodeHeaderSize, shared.m_leafNodeEntrySize, index, "OnBRTreeSimpleLeafNode");
}

uint32_t OnBRTreeRoutingLeafNode::GetCount(const uint8_t* node)
{
    return Count(node);
}

uint32_t OnBRTreeRoutingLeafNode::GetSize(const uint8_t* node, OnBFormatConfigSet& set)
{
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    return routing.m_routingRTreeNodeHeaderSize + Count(node) * routing.m_routingRTreeEntrySize;
}

const uint8_t* OnBRTreeRoutingLeafNode::GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index)
{
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    return Entry(
        node, routing.m_routingRTreeNodeHeaderSize, routing.m_routingRTreeEntrySize, index, "OnBRTreeRoutingLeafNode");
}

uint8_t* OnBRTreeRoutingLeafNode::GetEntry(uint8_t* node, OnBFormatConfigSet& set, uint32_t index)
{
    return const_cast<uint8_t*>(GetEntry(static_cast<const uint8_t*>(node), set, index));
}

uint32_t OnBRTreeRoutingLeafNode::GetNextLeaf(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node);
}

uint32_t OnBRTreeRoutingLeafNode::GetPreviousLeaf(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node + 4);
}

void OnBRTreeRoutingLeafNode::SetNextLeaf(uint8_t* node, uint32_t offset)
{
    OnBByteOrder::WriteU32(node, offset);
}

void OnBRTreeRoutingLeafNode::SetPreviousLeaf(uint8_t* node, uint32_t offset)
{
    OnBByteOrder::WriteU32(node + 4, offset);
}

void OnBRTreeRoutingLeafNode::SetCount(uint8_t* node, uint32_t count)
{
    OnBByteOrder::WriteU32(node + 8, count);
}
