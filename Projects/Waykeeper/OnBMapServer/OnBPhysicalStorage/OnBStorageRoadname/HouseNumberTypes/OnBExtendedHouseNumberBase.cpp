/*
 * Computes where the head fields of kinds 3 to 6 lie and reads them. Each position builds on the
 * one before it, from length to edge step to flag byte to data, so a changed width or offset moves
 * everything behind it. LocateFlag serves the writers as well as GetFlag, which keeps both on the
 * same bit.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

uint32_t OnBExtendedHouseNumberBase::GetLengthPosition(OnBFormatConfigSet& set)
{
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    return r.m_houseNumberKindOffset + r.m_houseNumberSizeOffset;
}

uint32_t OnBExtendedHouseNumberBase::GetEdgeStepPosition(OnBFormatConfigSet& set)
{
    return GetLengthPosition(set) + set.GetRoadNameConfig()->m_houseNumberSizeWidth;
}

uint32_t OnBExtendedHouseNumberBase::GetFlagBytePosition(OnBFormatConfigSet& set)
{
    return GetEdgeStepPosition(set) + 1;
}

uint32_t OnBExtendedHouseNumberBase::GetDataPosition(OnBFormatConfigSet& set, bool usesFlagByte)
{
    return GetFlagBytePosition(set) + (usesFlagByte ? 1 : 0);
}

bool OnBExtendedHouseNumberBase::LocateFlag(OnBFormatConfigSet& set, uint32_t flag, uint32_t& position, uint32_t& bit)
{
    const OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    // Counts the bits left above the kind field: shift 2 and width 3 leave three, bits 5 to 7,
    // while width 4 leaves two and flag 2 is refused. The cap at 8 keeps the unsigned subtraction
    // from wrapping.
    const uint32_t lowFlags = 8u - std::min<uint32_t>(8u, r.m_houseNumberKindShift + r.m_houseNumberKindWidth);
    if (flag >= kFlagCount || (flag < 3 && flag >= lowFlags)) {
        AssertionFailed("OnBExtendedHouseNumberBase", 40);
        return false;
    }
    if (flag < 3) {
        position = r.m_houseNumberKindOffset;
        bit = r.m_houseNumberKindShift + r.m_houseNumberKindWidth + flag;
    } else {
        position = GetFlagBytePosition(set);
        // Flag 3 is bit 0 and flag 10, the last one, bit 7.
        bit = flag - 3;
    }
    return true;
}

bool OnBExtendedHouseNumberBase::GetFlag(const uint8_t* record, OnBFormatConfigSet& set, uint32_t flag)
{
    uint32_t position = 0, bit = 0;
    // A flag that cannot be located reads as false, just like a cleared one.
    return LocateFlag(set, flag, position, bit) && ((record[position] >> bit) & 1) != 0;
}

uint32_t OnBExtendedHouseNumberBase::GetLength(const uint8_t* record, OnBFormatConfigSet& set)
{
    const uint32_t width = set.GetRoadNameConfig()->m_houseNumberSizeWidth;
    // Width 0 means that there is no length field to read.
    return width == 0 ? 0 : BitMaskAccessor::ReadUnsigned(width, record, GetLengthPosition(set));
}

uint32_t OnBExtendedHouseNumberBase::GetEdgeStep(const uint8_t* record, OnBFormatConfigSet& set)
{
    return record[GetEdgeStepPosition(set)];
}
