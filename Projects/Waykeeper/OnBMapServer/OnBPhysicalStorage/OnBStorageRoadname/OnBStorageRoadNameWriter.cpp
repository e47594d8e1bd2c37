/*
 * Packs route-number and signpost fields into the bytes of a road-name record. The route number
 * entry and the four head flags have fixed positions, while the widths of the signpost type,
 * subtype and value count come from the format keys; widths that do not fit are reported and
 * nothing is written. After writing, fields are read back and a difference is reported, but the
 * bytes stay as written. Two methods share the signpost head: the flags take bits 0-3 and the
 * count starts at bit 4.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameWriter.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kOnBStorageRoadNameWriterSource = "OnBStorageRoadNameWriter";

// The line argument is a number chosen at the call that identifies the check in the report; it
// need not match the position in the source.
void Expect(bool good, int32_t line)
{
    if (!good)
        AssertionFailed(kOnBStorageRoadNameWriterSource, line);
}

} // namespace

void OnBStorageRoadNameWriter::SetRouteNumberType(
    uint8_t* entry, OnBFormatConfigSet&, uint32_t type, uint32_t compassDirection)
{
    // Type 3 with compass direction 2 gives 0xA3: 3 in bits 0-2, the direction flag in bit 5 and 2
    // in bits 6-7. Bits 3-4 are cleared.
    BitMaskAccessor::SetBitField(type, entry, 0, 3, 0);
    BitMaskAccessor::SetBitField(0, entry, 3, 2, 0);
    if (compassDirection > kNoCompassDirection)
        AssertionFailed(kOnBStorageRoadNameWriterSource, 40);
    const bool hasDirection = compassDirection != kNoCompassDirection;
    // Bit 5 is needed because direction 0 and no direction both leave 0 in bits 6-7.
    BitMaskAccessor::SetBitField(hasDirection ? 1 : 0, entry, 5, 1, 0);
    BitMaskAccessor::SetBitField(hasDirection ? compassDirection & 3 : 0, entry, 6, 2, 0);
    Expect((entry[0] & 7) == (type & 7), 45);
    Expect(((entry[0] >> 5) & 1) == (hasDirection ? 1u : 0u), 46);
}

void OnBStorageRoadNameWriter::SetSignpostAttribute(
    uint8_t* entry, OnBFormatConfigSet& set, bool textType, uint32_t signpostType, uint32_t signpostSubtype)
{
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    const uint32_t size = keys.m_signpostTextDescriptorSize;
    const uint32_t typeWidth = keys.m_signpostTypeWidth;
    const uint32_t subtypeWidth = keys.m_signpostSubtypeWidth;
    // The text type flag takes one bit before the two fields. Widths 3 and 4 just fill a one-byte
    // entry (1 + 3 + 4 = 8); widths 4 and 4 need 9 bits and are refused. The limit of 16 is the
    // size of the word used below.
    if (size == 0 || 1 + typeWidth + subtypeWidth > 8u * size || 1 + typeWidth + subtypeWidth > 16) {
        AssertionFailed(kOnBStorageRoadNameWriterSource, 60);
        return;
    }
    // The fields are set in a word of their own and only the entry's bytes are stored: an entry of
    // one byte must not touch the byte after it.
    uint8_t word[2] = { entry[0], static_cast<uint8_t>(size > 1 ? entry[1] : 0) };
    BitMaskAccessor::SetBits16(textType ? 1 : 0, word, 0, 1, 0);
    BitMaskAccessor::SetBits16(signpostType, word, 1, typeWidth, 0);
    BitMaskAccessor::SetBits16(signpostSubtype, word, 1 + typeWidth, subtypeWidth, 0);
    entry[0] = word[0];
    if (size > 1)
        entry[1] = word[1];
    Expect(BitMaskAccessor::Get16BitField(word, 0, 1, 0) == (textType ? 1u : 0u), 66);
    // The comparison is with the value cut to its field width, so a caller must pass a type and
    // subtype that fit.
    Expect(BitMaskAccessor::Get16BitField(word, 1, typeWidth, 0) == (signpostType & ((1u << typeWidth) - 1)), 67);
    Expect(BitMaskAccessor::Get16BitField(word, 1 + typeWidth, subtypeWidth, 0)
            == (signpostSubtype & ((1u << subtypeWidth) - 1)),
        68);
}

void OnBStorageRoadNameWriter::SetSignpostHead(
    uint8_t* head, OnBFormatConfigSet&, bool more, bool direction, bool outside, bool longRange)
{
    BitMaskAccessor::SetBitField(more ? 1 : 0, head, 0, 1, 0);
    BitMaskAccessor::SetBitField(direction ? 1 : 0, head, 1, 1, 0);
    BitMaskAccessor::SetBitField(outside ? 1 : 0, head, 2, 1, 0);
    BitMaskAccessor::SetBitField(longRange ? 1 : 0, head, 3, 1, 0);
    // The flags weigh 1, 2, 4 and 8, so more and outside together must read back as 5. Bits 4-7
    // are masked out because they can belong to the count.
    Expect((head[0] & 0x0F) == ((more ? 1 : 0) | (direction ? 2 : 0) | (outside ? 4 : 0) | (longRange ? 8 : 0)), 80);
}

void OnBStorageRoadNameWriter::SetSignpostFromEdgeCount(uint8_t* head, OnBFormatConfigSet& set, uint32_t count)
{
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    const uint32_t width = keys.m_signpostValueCountWidth;
    // The four flag bits count towards the space: a one-byte head leaves room for a width of up to
    // 4, a two-byte head for up to 12.
    if (width == 0 || 4 + width > 8u * keys.m_signpostInfoHeadSize || 4 + width > 16) {
        AssertionFailed(kOnBStorageRoadNameWriterSource, 588);
        return;
    }
    BitMaskAccessor::SetBits16(count, head, 4, width, 0);
    // Here the whole count is compared, so one too large for the field is reported: with width 4,
    // a count of 20 cannot read back as 20.
    Expect(BitMaskAccessor::Get16BitField(head, 4, width, 0) == count, 588);
}
