#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBRTreeEntry.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"

BoundingRect OnBRTreeEntry::GetRect(const uint8_t* entry)
{
    return BoundingRect(OnBByteOrder::ReadI32(entry), OnBByteOrder::ReadI32(entry + 4),
        OnBByteOrder::ReadI32(entry + 8), OnBByteOrder::ReadI32(entry + 12));
}
