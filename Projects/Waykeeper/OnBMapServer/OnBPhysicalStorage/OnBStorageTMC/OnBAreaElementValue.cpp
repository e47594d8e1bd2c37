/*
 * Converts a TMC area between its data struct and its byte record. The fixed part is 3 or 4 bytes
 * long depending on the parent form, and the name block follows it. Append adds a record at the
 * end of the vector and then runs Read over the new bytes to check the result, so a change to the
 * layout has to be made in both.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

void OnBAreaElementValueWriter::Append(
    std::vector<uint8_t>& out, const OnBAreaElementData& data, uint32_t phonemeCoding)
{
    const size_t start = out.size();
    out.resize(start + (data.m_shortParent ? 3 : 4), 0);
    // Valid only until the name block is appended, since growing the vector may move its storage;
    // the check below starts again from the start index.
    uint8_t* r = out.data() + start;
    BitMaskAccessor::SetBitField(1, r, 0, 1, 0);
    BitMaskAccessor::SetBitField(data.m_shortParent ? 1 : 0, r, 1, 1, 0);
    // Type 1205 splits into class 12 and subtype 5; with a short parent the two bytes become 0x33
    // and 0x05.
    BitMaskAccessor::SetBitField(data.m_type / 100, r, 2, 4, 0);
    BitMaskAccessor::SetBitField(data.m_type % 100, r, 0, 5, 1);
    if (data.m_shortParent)
        r[2] = data.m_parentElement;
    else
        OnBByteOrder::WriteU16(r + 2, data.m_parentCode);
    OnBTMCNameBlock::Append(out, data.m_name, phonemeCoding);

    OnBAreaElementData back;
    // This call also fills back, on which the following checks depend.
    WK_ASSERT(Read(out.data() + start, out.size() - start, phonemeCoding, false, 0, back) == out.size() - start);
    WK_ASSERT(back.m_shortParent == data.m_shortParent);
    // Compares with the cut type: 1240 has subtype 40, which is stored as 8 and reads back as
    // 1208.
    WK_ASSERT(back.m_type == (data.m_type / 100 & 15) * 100 + (data.m_type % 100 & 31));
    WK_ASSERT(
        data.m_shortParent ? back.m_parentElement == data.m_parentElement : back.m_parentCode == data.m_parentCode);
}

uint32_t OnBAreaElementValueWriter::Read(const uint8_t* record, size_t available, uint32_t phonemeCoding,
    bool hasExtraText, uint32_t extraCoding, OnBAreaElementData& out)
{
    // Reset first, so no old values survive a failure; fields parsed before the failure may still
    // be set.
    out = OnBAreaElementData();
    if (record == nullptr || available < 3) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    out.m_shortParent = (record[0] & 2) != 0;
    out.m_type = ((record[0] >> 2) & 15) * 100 + (record[1] & 31);
    uint32_t at = 2;
    if (out.m_shortParent) {
        out.m_parentElement = record[2];
        out.m_parentCode = 0;
        at = 3;
    } else {
        if (available < 4) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        out.m_parentElement = 0xFF;
        out.m_parentCode = OnBByteOrder::ReadU16(record + 2);
        at = 4;
    }
    // Without a name the record ends after the parent.
    if ((record[0] & 1) == 0)
        return at;
    if (at >= available) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const uint32_t used
        = OnBTMCNameBlock::Read(record + at, available - at, phonemeCoding, hasExtraText, extraCoding, out.m_name);
    // A failed name block makes the whole record fail, although its fixed part was read.
    return used == 0 ? 0 : at + used;
}
