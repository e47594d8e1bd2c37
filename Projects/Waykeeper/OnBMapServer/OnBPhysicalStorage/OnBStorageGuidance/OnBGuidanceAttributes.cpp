/*
 * Stores the values of the two extensions in byte 1; SetBits rebuilds that whole byte, so its
 * three flags must be passed together on every call.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceAttributes.h"

#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

void OnBGuidanceGradeCategory::SetCategory(uint8_t* extension, uint32_t category)
{
    BitMaskAccessor::Set8Bit(extension, 1, category);
}

void OnBGuidanceAttributeEx1::SetBits(uint8_t* extension, bool dynamicAtoB, bool dynamicBtoA, bool controlledAccess)
{
    extension[1] = static_cast<uint8_t>((dynamicAtoB ? 1 : 0) | (dynamicBtoA ? 2 : 0) | (controlledAccess ? 4 : 0));
}
