/*
 * Sets flags and stores the final length in the head that SetKind has laid out for kinds 3 to 6.
 * FinishLength belongs last, because bytes appended after it would not be counted.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBaseWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kOnBExtendedHouseNumberBaseWriterSource = "OnBExtendedHouseNumberBaseWriter";
}

void OnBExtendedHouseNumberBaseWriter::SetFlag(uint32_t flag, bool value)
{
    uint32_t position = 0, bit = 0;
    if (m_kind < 3 || !OnBExtendedHouseNumberBase::LocateFlag(m_set, flag, position, bit)) {
        AssertionFailed(kOnBExtendedHouseNumberBaseWriterSource, 58);
        return;
    }
    // SetKind reserves the flag byte for kind 4 alone. Right after SetKind with kind 3, 5 or 6,
    // flags 3 to 10 would lie at the end of the array, and setting one would write past it.
    if (position >= m_record.size()) {
        AssertionFailed(kOnBExtendedHouseNumberBaseWriterSource, 58);
        return;
    }
    BitMaskAccessor::SetBitField(value ? 1 : 0, m_record.data(), bit, 1, position);
    Check(OnBExtendedHouseNumberBase::GetFlag(m_record.data(), m_set, flag) == value,
        kOnBExtendedHouseNumberBaseWriterSource, 85);
}

bool OnBExtendedHouseNumberBaseWriter::FinishLength()
{
    const uint32_t width = m_set.GetRoadNameConfig()->m_houseNumberSizeWidth;
    const uint64_t size = m_record.size();
    // With a one-byte field a size of 255 passes and 256 is refused, which leaves the length bytes
    // as they were.
    if (m_kind < 3 || width == 0 || width > 4 || (width < 4 && size >> (8 * width) != 0)) {
        AssertionFailed(kOnBExtendedHouseNumberBaseWriterSource, 87);
        return false;
    }
    const uint32_t position = OnBExtendedHouseNumberBase::GetLengthPosition(m_set);
    // Low byte first: a size of 300 in two bytes becomes 0x2C 0x01.
    for (uint32_t i = 0; i < width; i++)
        m_record[position + i] = static_cast<uint8_t>(size >> (8 * i));
    Check(OnBHouseNumberRange::GetSize(m_record.data(), m_set) == size, kOnBExtendedHouseNumberBaseWriterSource, 87);
    return true;
}
