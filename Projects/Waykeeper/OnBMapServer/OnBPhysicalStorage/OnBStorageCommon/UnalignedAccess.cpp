#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/UnalignedAccess.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void UnalignedAccess::WriteUInt24(uint8_t* position, uint32_t value)
{
    if (value > 0xFFFFFF)
        AssertionFailed("UnalignedAccess", 30);
    position[0] = static_cast<uint8_t>(value);
    position[1] = static_cast<uint8_t>(value >> 8);
    position[2] = static_cast<uint8_t>(value >> 16);
}
