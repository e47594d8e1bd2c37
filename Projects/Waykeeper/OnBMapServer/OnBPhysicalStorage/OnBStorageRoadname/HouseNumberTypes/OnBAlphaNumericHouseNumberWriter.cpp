/*
 * Fills the part of a kind 4 record behind its head: the position and length pair, then the two
 * zero-terminated texts. Both methods append to the shared record, so the order is SetKind(4),
 * SetPair, SetTexts and then FinishLength of the base class.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBAlphaNumericHouseNumberWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBExtendedHouseNumberBase.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kOnBAlphaNumericHouseNumberWriterSource = "OnBAlphaNumericHouseNumberWriter";
}

void OnBAlphaNumericHouseNumberWriter::SetPair(uint32_t position, uint32_t length)
{
    const uint32_t at = OnBExtendedHouseNumberBase::GetDataPosition(m_set, true);
    // The record must still end where its data begins, which also refuses a second SetPair.
    if (m_kind != 4 || m_record.size() != at) {
        AssertionFailed(kOnBAlphaNumericHouseNumberWriterSource, 54);
        return;
    }
    if (position > 255 || length > 255)
        AssertionFailed(kOnBAlphaNumericHouseNumberWriterSource, 63);
    // One byte of two nibbles when both fit; a length above 15 must never be cut to its nibble.
    const bool shortPair = position <= 15 && length <= 15;
    // The flag names the form of the bytes appended below: position 3 and length 2 give the single
    // byte 0x23, position 3 and length 16 give 0x03 0x10.
    SetFlag(2, shortPair);
    if (shortPair) {
        m_record.push_back(static_cast<uint8_t>(position | (length << 4)));
    } else {
        m_record.push_back(static_cast<uint8_t>(position));
        m_record.push_back(static_cast<uint8_t>(length));
    }
    uint32_t readPosition = 0, readLength = 0;
    OnBHouseNumberRange::GetPair(m_record.data(), m_set, readPosition, readLength);
    Check(readPosition == (position & 0xFF) && readLength == (length & 0xFF), kOnBAlphaNumericHouseNumberWriterSource,
        72);
}

void OnBAlphaNumericHouseNumberWriter::SetTexts(const ZtString& first, const ZtString& replacement)
{
    if (m_kind != 4) {
        AssertionFailed(kOnBAlphaNumericHouseNumberWriterSource, 85);
        return;
    }
    const uint32_t position = AppendText(first);
    // Compares where the text landed with where the reader looks for it.
    Check(position == OnBHouseNumberRange::GetTextPosition(m_record.data(), m_set),
        kOnBAlphaNumericHouseNumberWriterSource, 95);
    AppendText(replacement);
}
