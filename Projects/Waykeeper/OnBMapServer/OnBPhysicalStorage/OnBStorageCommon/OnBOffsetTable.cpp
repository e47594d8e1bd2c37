#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBOffsetTable.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"

uint16_t OnBOffsetTable::GetCount(const uint8_t* table)
{
    return OnBByteOrder::ReadU16(table);
}

uint32_t OnBOffsetTable::GetOffset(const uint8_t* table, uint32_t i)
{
    const uint32_t first = OnBByteOrder::ReadU32(table + 2);
    return i == 0 ? first : first + OnBByteOrder::ReadU32(table + 2 + 4 * static_cast<uint64_t>(i));
}
