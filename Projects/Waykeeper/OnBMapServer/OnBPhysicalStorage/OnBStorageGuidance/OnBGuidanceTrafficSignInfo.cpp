/*
 * Packs traffic signs of varying length into one record and unpacks them again. No sign stores its
 * size, so offsets come from walking the earlier signs: their flags give the width of the
 * distance, and the zero bytes end their texts. SetSignCount comes first, since ReadSign and
 * WriteSign refuse an index at or beyond the count. SignSize works from the unpacked sign instead,
 * and tells how many bytes WriteSign will use.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceTrafficSignInfo.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstring>

namespace {

const uint32_t kLongestText = 254; // with its zero byte 255

// Counts the zero byte and applies the same cut as WriteText, so that SignSize agrees with what is
// stored: a text of 300 bytes counts as 255.
uint32_t TextSize(const std::string& text)
{
    return static_cast<uint32_t>(std::min<size_t>(text.size(), kLongestText)) + 1;
}

// Bytes of the sign at sign: type, flags, distance and three zero-ended texts.
uint32_t StoredSignSize(const uint8_t* sign)
{
    // With a 16-bit distance and the texts "10", "" and "", the sign takes 2 + 2 + 3 + 1 + 1 = 9
    // bytes.
    uint32_t size = 2 + ((sign[1] & 0x80) != 0 ? 4 : 2);
    for (int text = 0; text < 3; text++)
        size += static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(sign + size))) + 1;
    return size;
}

uint32_t WriteText(uint8_t* at, const std::string& text)
{
    if (text.size() > kLongestText)
        WK_ASSERTION_FAILED();
    const uint32_t length = TextSize(text) - 1;
    memcpy(at, text.data(), length);
    at[length] = 0;
    // A reader would end the text at an inner zero byte and take the rest for the next text, which
    // also shifts every later sign.
    if (strlen(reinterpret_cast<const char*>(at)) != length)
        WK_ASSERTION_FAILED(); // a zero byte inside the text
    return length + 1;
}

} // namespace

void OnBGuidanceTrafficSignInfo::SetSignCount(uint8_t* extension, uint32_t count)
{
    BitMaskAccessor::Set8Bit(extension, 1, count);
}

// The cost grows with k, because each earlier sign is measured anew. With k equal to the sign
// count, the result is the end of the record, which is how GetSize uses it.
uint32_t OnBGuidanceTrafficSignInfo::GetSignOffset(const uint8_t* extension, uint32_t k)
{
    uint32_t offset = 2;
    for (uint32_t i = 0; i < k; i++)
        offset += StoredSignSize(extension + offset);
    return offset;
}

uint32_t OnBGuidanceTrafficSignInfo::GetSize(const uint8_t* extension)
{
    return GetSignOffset(extension, GetSignCount(extension));
}

uint32_t OnBGuidanceTrafficSignInfo::SignSize(const Sign& sign)
{
    return 2 + (sign.m_distance >= 0x10000 ? 4 : 2) + TextSize(sign.m_duration) + TextSize(sign.m_preWarning)
        + TextSize(sign.m_validityTime);
}

bool OnBGuidanceTrafficSignInfo::ReadSign(const uint8_t* extension, uint32_t k, Sign& sign)
{
    if (k >= GetSignCount(extension)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const uint8_t* at = extension + GetSignOffset(extension, k);
    sign.m_type = at[0];
    sign.m_category = (at[1] & 3) + 1;
    sign.m_vehicles = (at[1] >> 2) & 7;
    sign.m_directionAB = (at[1] & 0x40) != 0;
    const bool wide = (at[1] & 0x80) != 0;
    sign.m_distance = wide ? OnBByteOrder::ReadU32(at + 2) : OnBByteOrder::ReadU16(at + 2);
    const char* text = reinterpret_cast<const char*>(at + (wide ? 6 : 4));
    sign.m_duration = text;
    // The string was built up to the zero byte, so its size plus one leads to the next text.
    text += sign.m_duration.size() + 1;
    sign.m_preWarning = text;
    text += sign.m_preWarning.size() + 1;
    sign.m_validityTime = text;
    return true;
}

void OnBGuidanceTrafficSignInfo::WriteSign(uint8_t* extension, uint32_t k, const Sign& sign)
{
    if (k >= GetSignCount(extension)) {
        WK_ASSERTION_FAILED();
        return;
    }
    uint8_t* at = extension + GetSignOffset(extension, k);
    // The same limit as in SignSize: 65535 still fits two bytes, 65536 takes four and moves the
    // texts from byte 4 to byte 6.
    const bool wide = sign.m_distance >= 0x10000;
    BitMaskAccessor::SetBitField(wide ? 1 : 0, at, 7, 1, 1);
    if (wide)
        OnBByteOrder::WriteU32(at + 2, sign.m_distance);
    else
        OnBByteOrder::WriteU16(at + 2, static_cast<uint16_t>(sign.m_distance));
    BitMaskAccessor::Set8Bit(at, 0, sign.m_type);
    BitMaskAccessor::SetBitField(sign.m_vehicles, at, 2, 3, 1);
    WK_ASSERT(sign.m_vehicles <= 6);
    // Categories 1-4 are stored as 0-3. A category of 5 wraps to 0 and reads back as 1, which the
    // check below reports.
    BitMaskAccessor::SetBitField((sign.m_category - 1) & 3, at, 0, 2, 1);
    WK_ASSERT(((at[1] & 3) + 1u) == sign.m_category);
    BitMaskAccessor::SetBitField(sign.m_directionAB ? 1 : 0, at, 6, 1, 1);
    uint32_t offset = wide ? 6 : 4;
    offset += WriteText(at + offset, sign.m_duration);
    offset += WriteText(at + offset, sign.m_preWarning);
    WriteText(at + offset, sign.m_validityTime);
}
