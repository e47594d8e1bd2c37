/*
 * Packs the fixed values of an administrative record into bytes and unpacks them again. The two
 * record forms differ in their first two bytes, which hold a kind and a parent index in one and a
 * parent index alone in the other, and share the layout from byte 2 on. Both writers read the
 * record back at once and compare it with the input, so a value too large for its field shows up
 * as a difference.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBQVXSectionWriter.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// City centre, street index section and (with withRect) the rectangle, from byte 4 on.
void WriteCommon(uint8_t* record, const OnBAdministrativeValues& values, bool withRect)
{
    OnBByteOrder::WriteI32(record + 4, values.m_cityCenterX);
    OnBByteOrder::WriteI32(record + 8, values.m_cityCenterY);
    OnBQVXSectionWriter::SetOffset(record + 12, values.m_streetIndexOffset);
    OnBQVXSectionWriter::SetSize(record + 12, values.m_streetIndexSize);
    if (withRect)
        for (int i = 0; i < 4; i++)
            OnBByteOrder::WriteI32(record + 18 + 4 * i, values.m_rect[i]);
}

void ReadCommon(const uint8_t* record, OnBAdministrativeValues& values, bool withRect)
{
    // The parent cluster id is read here, though WriteCommon leaves it to the two Write methods.
    values.m_parentClusterId = OnBByteOrder::ReadU16(record + 2);
    values.m_cityCenterX = OnBByteOrder::ReadI32(record + 4);
    values.m_cityCenterY = OnBByteOrder::ReadI32(record + 8);
    values.m_streetIndexOffset = OnBByteOrder::ReadU32(record + 12);
    values.m_streetIndexSize = OnBByteOrder::ReadU16(record + 16);
    // Without a rectangle m_rect keeps its zeros, and bytes 18 and up are not touched, as a short
    // record ends there.
    if (withRect)
        for (int i = 0; i < 4; i++)
            values.m_rect[i] = OnBByteOrder::ReadI32(record + 18 + 4 * i);
}

} // namespace

bool OnBAdministrativeValues::operator==(const OnBAdministrativeValues& other) const
{
    // The writers' checks rest on this comparison, so a new field has to be added here, else its
    // loss would go unnoticed.
    return m_kind == other.m_kind && m_parentIndex == other.m_parentIndex
        && m_parentClusterId == other.m_parentClusterId && m_cityCenterX == other.m_cityCenterX
        && m_cityCenterY == other.m_cityCenterY && m_streetIndexOffset == other.m_streetIndexOffset
        && m_streetIndexSize == other.m_streetIndexSize && m_rect[0] == other.m_rect[0] && m_rect[1] == other.m_rect[1]
        && m_rect[2] == other.m_rect[2] && m_rect[3] == other.m_rect[3];
}

bool OnBAdministrativeWriter::Write(uint8_t* record, const OnBAdministrativeValues& values)
{
    BitMaskAccessor::SetBits16(values.m_kind, record, 0, 2, 0);
    // 14 bits hold up to 16383; an index of 16384 reads back different and makes the method return
    // false.
    BitMaskAccessor::SetBits16(values.m_parentIndex, record, 2, 14, 0);
    BitMaskAccessor::Set16Bit(record, 2, values.m_parentClusterId);
    WriteCommon(record, values, values.m_kind == 2);
    OnBAdministrativeValues expected = values;
    // A rectangle given with another kind is not stored and reads back as zeros, so it must not
    // count as a difference.
    if (values.m_kind != 2)
        expected.m_rect[0] = expected.m_rect[1] = expected.m_rect[2] = expected.m_rect[3] = 0;
    if (!(OnBAdministrative::ReadFixed(record) == expected)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

OnBAdministrativeValues OnBAdministrative::ReadFixed(const uint8_t* record)
{
    OnBAdministrativeValues values;
    values.m_kind = BitMaskAccessor::Get16BitField(record, 0, 2, 0);
    values.m_parentIndex = BitMaskAccessor::Get16BitField(record, 2, 14, 0);
    ReadCommon(record, values, values.m_kind == 2);
    return values;
}

bool OnBAlternativeAdminWriter::Write(uint8_t* record, const OnBAdministrativeValues& values)
{
    BitMaskAccessor::Set16Bit(record, 0, values.m_parentIndex);
    BitMaskAccessor::Set16Bit(record, 2, values.m_parentClusterId);
    WriteCommon(record, values, true);
    OnBAdministrativeValues expected = values;
    // ReadFixed leaves the kind at 0, so the kind a caller passes in is taken out of the
    // comparison.
    expected.m_kind = 0;
    if (!(OnBAlternativeAdmin::ReadFixed(record) == expected)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

OnBAdministrativeValues OnBAlternativeAdmin::ReadFixed(const uint8_t* record)
{
    OnBAdministrativeValues values;
    values.m_parentIndex = OnBByteOrder::ReadU16(record);
    ReadCommon(record, values, true);
    return values;
}
