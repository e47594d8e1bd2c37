#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBSupraRoutingClusterIndex.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/RTreeBuilder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

uint8_t* Record(const uint8_t* index, const OnBFormatConfigRouting& routing, uint32_t j)
{
    return const_cast<uint8_t*>(index) + routing.m_supraClusterIndexHeaderSize
        + static_cast<uint64_t>(j) * routing.m_supraClusterIndexEntrySize;
}

} // namespace

uint32_t OnBSupraRoutingClusterIndex::GetCount(const uint8_t* index)
{
    return OnBByteOrder::ReadU32(index);
}

void OnBSupraRoutingClusterIndex::SetCount(uint8_t* index, uint32_t count)
{
    OnBByteOrder::WriteU32(index, count);
}

uint32_t OnBSupraRoutingClusterIndex::GetSize(const uint8_t* index, const OnBFormatConfigRouting& routing)
{
    return routing.m_supraClusterIndexHeaderSize + GetCount(index) * routing.m_supraClusterIndexEntrySize;
}

void OnBSupraRoutingClusterIndex::SetRecord(uint8_t* index, const OnBFormatConfigRouting& routing, uint32_t j,
    const BoundingRect& rect, uint32_t id, uint32_t offset, uint32_t size)
{
    if (j >= GetCount(index)) {
        WK_ASSERTION_FAILED();
        return;
    }
    uint8_t* record = Record(index, routing, j);
    const int32_t from[4] = { rect.left, rect.top, rect.right, rect.bottom };
    int32_t stored[4];
    ConvertRect(from, stored);
    for (int k = 0; k < 4; k++)
        OnBByteOrder::WriteI32(record + 4 * k, stored[k]);
    OnBByteOrder::WriteU32(record + 16, id);
    OnBByteOrder::WriteU32(record + 20, offset);
    OnBByteOrder::WriteU32(record + 24, size);
}

void OnBSupraRoutingClusterIndex::GetRecord(const uint8_t* index, const OnBFormatConfigRouting& routing, uint32_t j,
    BoundingRect& rect, uint32_t& id, uint32_t& offset, uint32_t& size)
{
    rect = BoundingRect();
    id = offset = size = 0;
    if (j >= GetCount(index)) {
        WK_ASSERTION_FAILED();
        return;
    }
    const uint8_t* record = Record(index, routing, j);
    int32_t stored[4];
    for (int k = 0; k < 4; k++)
        stored[k] = OnBByteOrder::ReadI32(record + 4 * k);
    int32_t values[4];
    ConvertRect(stored, values);
    rect = BoundingRect(values[0], values[1], values[2], values[3]);
    id = OnBByteOrder::ReadU32(record + 16);
    offset = OnBByteOrder::ReadU32(record + 20);
    size = OnBByteOrder::ReadU32(record + 24);
}
