/*
 * Patches the first number and the difference into a number-only record that already has its size;
 * nothing here grows m_record. Each setter picks the field by m_kind, writes it in place and reads
 * it back through OnBHouseNumberRange. The reader takes the kind from the record's own bits, so
 * the comparison also fails when those bits disagree with m_kind.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBNumberOnlyHouseNumberWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kOnBNumberOnlyHouseNumberWriterSource = "OnBNumberOnlyHouseNumberWriter";
}

void OnBNumberOnlyHouseNumberWriter::SetFirstNumber(uint32_t number)
{
    if (m_kind == 1) {
        // Byte 1 is the whole field, so a number above 255 cannot read back equal and is reported.
        BitMaskAccessor::Set8Bit(m_record.data(), 1, number);
        Check(OnBHouseNumberRange::GetFirstNumber(m_record.data(), m_set) == number,
            kOnBNumberOnlyHouseNumberWriterSource, 55);
    } else if (m_kind == 2) {
        BitMaskAccessor::SetBits24(number, m_record.data(), 0, 20, 1);
        Check(OnBHouseNumberRange::GetFirstNumber(m_record.data(), m_set) == number,
            kOnBNumberOnlyHouseNumberWriterSource, 69);
    } else {
        AssertionFailed(kOnBNumberOnlyHouseNumberWriterSource, 81);
    }
}

void OnBNumberOnlyHouseNumberWriter::SetDifference(uint32_t difference)
{
    if (m_kind == 1) {
        BitMaskAccessor::Set8Bit(m_record.data(), 2, difference);
        Check(OnBHouseNumberRange::GetDifference(m_record.data(), m_set) == difference,
            kOnBNumberOnlyHouseNumberWriterSource, 102);
    } else if (m_kind == 2) {
        // Starts at bit 4 of byte 3, which is bit 20 counted from byte 1, directly behind the 20
        // bits of the first number.
        BitMaskAccessor::SetBits24(difference, m_record.data(), 4, 20, 3);
        Check(OnBHouseNumberRange::GetDifference(m_record.data(), m_set) == difference,
            kOnBNumberOnlyHouseNumberWriterSource, 120);
    } else {
        AssertionFailed(kOnBNumberOnlyHouseNumberWriterSource, 143);
    }
}
