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
    return routing.m_leafNodeHeaderSize + Count(node) * routing.m_leafNodeEntrySize;
}

const uint8_t* OnBRTreeRoutingLeafNode::GetEntry(const uint8_t* node, OnBFormatConfigSet& set, uint32_t index)
{
    const OnBFormatConfigRouting& routing = *set.GetRoutingConfig();
    return Entry(node, routing.m_leafNodeHeaderSize, routing.m_leafNodeEntrySize, index, "OnBRTreeRoutingLeafNode");
}
