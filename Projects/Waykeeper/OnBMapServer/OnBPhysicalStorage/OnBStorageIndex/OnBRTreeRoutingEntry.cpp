#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeRoutingEntry.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeEntry.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBRTreeRoutingEntry::SetRect(uint8_t* entry, const BoundingRect& rect)
{
    OnBByteOrder::WriteI32(entry, rect.left);
    OnBByteOrder::WriteI32(entry + 4, rect.top);
    OnBByteOrder::WriteI32(entry + 8, rect.right);
    OnBByteOrder::WriteI32(entry + 12, rect.bottom);
    WK_ASSERT(GetRect(entry) == rect);
}

void OnBRTreeRoutingEntry::SetClusterId(uint8_t* entry, uint32_t id)
{
    BitMaskAccessor::SetBits32(id, entry, 0, 24, 16);
}

void OnBRTreeRoutingEntry::SetRoutingCompressed(uint8_t* entry, bool compressed)
{
    BitMaskAccessor::SetBits32(compressed ? 1 : 0, entry, 24, 1, 16);
}

void OnBRTreeRoutingEntry::SetGuidanceCompressed(uint8_t* entry, bool compressed)
{
    BitMaskAccessor::SetBits32(compressed ? 1 : 0, entry, 25, 1, 16);
}

void OnBRTreeRoutingEntry::SetHasAdditionalClusters(uint8_t* entry, bool has)
{
    BitMaskAccessor::SetBits32(has ? 1 : 0, entry, 27, 1, 16);
}

void OnBRTreeRoutingEntry::SetRoutingCluster(uint8_t* entry, uint32_t offset, uint32_t size)
{
    OnBByteOrder::WriteU32(entry + 20, offset);
    BitMaskAccessor::Set16Bit(entry, 24, size);
}

void OnBRTreeRoutingEntry::SetGuidanceCluster(uint8_t* entry, uint32_t offset, uint32_t size)
{
    OnBByteOrder::WriteU32(entry + 26, offset);
    BitMaskAccessor::Set16Bit(entry, 30, size);
}

BoundingRect OnBRTreeRoutingEntry::GetRect(const uint8_t* entry)
{
    return OnBRTreeEntry::GetRect(entry);
}

uint32_t OnBRTreeRoutingEntry::GetClusterId(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 16) & 0xFFFFFF;
}

uint32_t OnBRTreeRoutingEntry::GetRoutingOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 20);
}

uint32_t OnBRTreeRoutingEntry::GetRoutingSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 24);
}

uint32_t OnBRTreeRoutingEntry::GetGuidanceOffset(const uint8_t* entry)
{
    return OnBByteOrder::ReadU32(entry + 26);
}

uint32_t OnBRTreeRoutingEntry::GetGuidanceSize(const uint8_t* entry)
{
    return OnBByteOrder::ReadU16(entry + 30);
}
