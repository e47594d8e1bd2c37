/*
 * Builds a single house-number record in the caller's byte array, which is held by reference.
 * SetKind empties the array and lays out the fixed part; the setters then change bits in place
 * according to m_kind, and SetEdgeStep and AppendText may change the size. Kinds 1 and 2 use fixed
 * bits of byte 0, while kinds 3 to 6 take their places from OnBExtendedHouseNumberBase. Since
 * values are read back through OnBHouseNumberRange, a layout change here needs the same change
 * there.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBHouseNumberRangeWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kOnBHouseNumberRangeWriterSource = "OnBHouseNumberRangeWriter";

// Kind 1 keeps steps 0..13 in its nibble (14 escapes, 15 marks the end record), kind 2 keeps 0..6
// in its three bits (7 escapes).
const uint32_t kKind1Escape = 14;
const uint32_t kKind2Escape = 7;

} // namespace

// Reports and goes on: the bytes already written stay in the record.
void OnBHouseNumberRangeWriter::Check(bool good, const char* source, int32_t line)
{
    if (!good)
        AssertionFailed(source, line);
}

void OnBHouseNumberRangeWriter::SetKind(uint32_t kind)
{
    // Cleared before the test, so that a refused kind leaves no bytes of an earlier record. With
    // m_kind at 0 the property setters then leave the empty array alone.
    m_record.clear();
    m_kind = 0;
    if (kind < 1 || kind > 6) {
        AssertionFailed(kOnBHouseNumberRangeWriterSource, 104);
        return;
    }
    m_kind = kind;
    if (kind == 1) {
        m_record.assign(3, 0);
        // From bit 0 up, byte 0 holds the kind bit, left side, mixed, ascending and the step
        // nibble: all three properties set with step 2 give 0x2F.
        m_record[0] = 0x01;
    } else if (kind == 2) {
        m_record.assign(6, 0);
        // Kind 2 takes two bits for the kind, so the properties sit one bit higher and three bits
        // remain for the step: all three set with step 2 give 0x5E.
        m_record[0] = 0x02;
    } else {
        const OnBFormatConfigRoadName& r = *m_set.GetRoadNameConfig();
        m_record.assign(OnBExtendedHouseNumberBase::GetDataPosition(m_set, kind == 4), 0);
        // The field stores the kind less 2, so kind 4 is written as 2; at shift 2 that makes the
        // byte 0x08.
        BitMaskAccessor::SetBitField(
            kind - 2, m_record.data(), r.m_houseNumberKindShift, r.m_houseNumberKindWidth, r.m_houseNumberKindOffset);
    }
    Check(OnBHouseNumberRange::GetKind(m_record.data(), m_set) == kind, kOnBHouseNumberRangeWriterSource, 104);
}

void OnBHouseNumberRangeWriter::SetLeftSide(bool left)
{
    switch (m_kind) {
    case 1:
        BitMaskAccessor::SetBitField(left ? 1 : 0, m_record.data(), 1, 1, 0);
        break;
    case 2:
        BitMaskAccessor::SetBitField(left ? 1 : 0, m_record.data(), 2, 1, 0);
        break;
    default: {
        uint32_t position = 0, bit = 0;
        // Flag 0 is the side for kinds 3 to 6. LocateFlag reports its own failures, so nothing is
        // reported here.
        if (m_kind == 0 || !OnBExtendedHouseNumberBase::LocateFlag(m_set, 0, position, bit))
            return;
        BitMaskAccessor::SetBitField(left ? 1 : 0, m_record.data(), bit, 1, position);
    }
    }
    Check(OnBHouseNumberRange::IsLeftSide(m_record.data(), m_set) == left, kOnBHouseNumberRangeWriterSource, 184);
}

void OnBHouseNumberRangeWriter::SetMixed(bool mixed)
{
    switch (m_kind) {
    case 1:
        BitMaskAccessor::SetBitField(mixed ? 1 : 0, m_record.data(), 2, 1, 0);
        break;
    case 2:
        BitMaskAccessor::SetBitField(mixed ? 1 : 0, m_record.data(), 3, 1, 0);
        break;
    // Mixed is flag 3, the lowest bit of the flag byte, and SetKind gives that byte to kind 4
    // alone.
    case 4: {
        uint32_t position = 0, bit = 0;
        if (!OnBExtendedHouseNumberBase::LocateFlag(m_set, 3, position, bit))
            return;
        BitMaskAccessor::SetBitField(mixed ? 1 : 0, m_record.data(), bit, 1, position);
        break;
    }
    default:
        AssertionFailed(kOnBHouseNumberRangeWriterSource, 201);
        return;
    }
    Check(OnBHouseNumberRange::IsMixed(m_record.data(), m_set) == mixed, kOnBHouseNumberRangeWriterSource, 202);
}

void OnBHouseNumberRangeWriter::SetAscending(bool ascending)
{
    switch (m_kind) {
    case 1:
        BitMaskAccessor::SetBitField(ascending ? 1 : 0, m_record.data(), 3, 1, 0);
        break;
    case 2:
        BitMaskAccessor::SetBitField(ascending ? 1 : 0, m_record.data(), 4, 1, 0);
        break;
    // Flag 1 lies in the kind byte, next to the side flag.
    case 4: {
        uint32_t position = 0, bit = 0;
        if (!OnBExtendedHouseNumberBase::LocateFlag(m_set, 1, position, bit))
            return;
        BitMaskAccessor::SetBitField(ascending ? 1 : 0, m_record.data(), bit, 1, position);
        break;
    }
    default:
        AssertionFailed(kOnBHouseNumberRangeWriterSource, 203);
        return;
    }
    Check(OnBHouseNumberRange::IsAscending(m_record.data(), m_set) == ascending, kOnBHouseNumberRangeWriterSource, 213);
}

void OnBHouseNumberRangeWriter::SetEdgeStep(uint32_t step)
{
    if (step > 255) {
        AssertionFailed(kOnBHouseNumberRangeWriterSource, 234);
        // Cut before the form is chosen, so that the read-back compares with what is stored: 300
        // becomes 44, which kind 1 writes in the escape form.
        step &= 0xFF;
    }
    switch (m_kind) {
    case 0:
        return;
    case 1:
        // Step 13 stays in the nibble and the record has 3 bytes; 14 and 15 go through the escape,
        // so a step of 15 cannot produce the nibble of the end record. Resizing in both branches
        // lets a later call switch forms and drops the extra byte of an earlier large step.
        if (step < kKind1Escape) {
            BitMaskAccessor::SetBitField(step, m_record.data(), 4, 4, 0);
            m_record.resize(3);
        } else {
            BitMaskAccessor::SetBitField(kKind1Escape, m_record.data(), 4, 4, 0);
            m_record.resize(4);
            m_record[3] = static_cast<uint8_t>(step);
        }
        break;
    case 2:
        // Step 6 still fits; 7 equals the escape value and so goes into byte 6, which makes the
        // record 7 bytes long.
        if (step < kKind2Escape) {
            BitMaskAccessor::SetBitField(step, m_record.data(), 5, 3, 0);
            m_record.resize(6);
        } else {
            BitMaskAccessor::SetBitField(kKind2Escape, m_record.data(), 5, 3, 0);
            m_record.resize(7);
            m_record[6] = static_cast<uint8_t>(step);
        }
        break;
    default:
        // The step has a whole byte in the head here, so the size stays the same and data already
        // appended does not move.
        m_record[OnBExtendedHouseNumberBase::GetEdgeStepPosition(m_set)] = static_cast<uint8_t>(step);
        break;
    }
    Check(OnBHouseNumberRange::GetEdgeStep(m_record.data(), m_set) == step, kOnBHouseNumberRangeWriterSource, 237);
}

void OnBHouseNumberRangeWriter::AppendEndRecord(std::vector<uint8_t>& out)
{
    // Goes to the list and not to m_record, because it ends the list and is no part of a single
    // record.
    out.push_back(OnBHouseNumberRange::kEndRecord);
}

uint32_t OnBHouseNumberRangeWriter::AppendText(const ZtString& text)
{
    // Taken before the insert, so it is the offset of the first byte from the record's start. An
    // empty text still takes one byte, its zero.
    const uint32_t position = static_cast<uint32_t>(m_record.size());
    const ZtByteArray bytes = text.ToUtf8();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.GetConstData());
    m_record.insert(m_record.end(), data, data + bytes.GetSize());
    m_record.push_back(0);
    return position;
}

// The two bytes at position must already exist, since the array is not grown here. A value above
// 65535 cannot read back equal from 16 bits and is reported with the caller's line.
void OnBHouseNumberRangeWriter::SetU16(uint32_t position, uint32_t value, int32_t line)
{
    BitMaskAccessor::Set16Bit(m_record.data(), position, value);
    Check(OnBByteOrder::ReadU16(m_record.data() + position) == value, kOnBHouseNumberRangeWriterSource, line);
}

// Needs four existing bytes at position; line again tells the callers' reports apart.
void OnBHouseNumberRangeWriter::SetU32(uint32_t position, uint32_t value, int32_t line)
{
    OnBByteOrder::WriteU32(m_record.data() + position, value);
    Check(OnBByteOrder::ReadU32(m_record.data() + position) == value, kOnBHouseNumberRangeWriterSource, line);
}
