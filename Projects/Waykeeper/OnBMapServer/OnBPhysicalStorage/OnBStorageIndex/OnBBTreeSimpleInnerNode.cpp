#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBBTreeSimpleInnerNode.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

uint32_t OnBBTreeSimpleInnerNode::GetKeyCount(const uint8_t* node)
{
    return OnBByteOrder::ReadU32(node);
}

void OnBBTreeSimpleInnerNode::SetKeyCount(uint8_t* node, uint32_t count)
{
    OnBByteOrder::WriteU32(node, count);
}

uint32_t OnBBTreeSimpleInnerNode::GetChild(const uint8_t* node, uint32_t i)
{
    if (i > GetKeyCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(node + (i == 0 ? 4 : 8 * i + 4));
}

void OnBBTreeSimpleInnerNode::SetChild(uint8_t* node, uint32_t i, uint32_t offset)
{
    if (i > GetKeyCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + (i == 0 ? 4 : 8 * i + 4), offset);
}

uint32_t OnBBTreeSimpleInnerNode::GetKey(const uint8_t* node, uint32_t i)
{
    if (i == 0 || i > GetKeyCount(node)) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return OnBByteOrder::ReadU32(node + 8 * i);
}

void OnBBTreeSimpleInnerNode::SetKey(uint8_t* node, uint32_t i, uint32_t key)
{
    if (i == 0 || i > GetKeyCount(node)) {
        WK_ASSERTION_FAILED();
        return;
    }
    OnBByteOrder::WriteU32(node + 8 * i, key);
}
