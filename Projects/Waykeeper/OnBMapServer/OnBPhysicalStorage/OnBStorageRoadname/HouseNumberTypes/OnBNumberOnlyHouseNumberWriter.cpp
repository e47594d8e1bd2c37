#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBNumberOnlyHouseNumberWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kSource = "OnBNumberOnlyHouseNumberWriter";
}

void OnBNumberOnlyHouseNumberWriter::SetFirstNumber(uint32_t number)
{
    if (m_kind == 1) {
        BitMaskAccessor::Set8Bit(m_record.data(), 1, number);
        Check(OnBHouseNumberRange::GetFirstNumber(m_record.data(), m_set) == number, kSource, 55);
    } else if (m_kind == 2) {
        BitMaskAccessor::SetBits24(number, m_record.data(), 0, 20, 1);
        Check(OnBHouseNumberRange::GetFirstNumber(m_record.data(), m_set) == number, kSource, 69);
    } else {
        AssertionFailed(kSource, 81);
    }
}

void OnBNumberOnlyHouseNumberWriter::SetDifference(uint32_t difference)
{
    if (m_kind == 1) {
        BitMaskAccessor::Set8Bit(m_record.data(), 2, difference);
        Check(OnBHouseNumberRange::GetDifference(m_record.data(), m_set) == difference, kSource, 102);
    } else if (m_kind == 2) {
        BitMaskAccessor::SetBits24(difference, m_record.data(), 4, 20, 3);
        Check(OnBHouseNumberRange::GetDifference(m_record.data(), m_set) == difference, kSource, 120);
    } else {
        AssertionFailed(kSource, 143);
    }
}
