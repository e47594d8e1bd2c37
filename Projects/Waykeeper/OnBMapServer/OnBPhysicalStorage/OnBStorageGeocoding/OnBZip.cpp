/*
 * Packs a short text into a head byte and data, and unpacks it. The head's low four bits are the
 * kind, its high four bits the length. Set prefers a binary number and falls back to characters in
 * the given coding; Get needs no coding argument because the kind records the choice.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBZip.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

namespace {

// The value of text when it is exactly a decimal number of at most 32 bits without sign or
// leading zero.
bool DecimalValue(const ZtString& text, uint32_t& value)
{
    const int32_t length = text.GetLength();
    // Ten digits are the most a 32-bit value has, and they cannot overflow the 64-bit sum. A
    // leading zero is refused because the number form would lose it: "01234" would come back as
    // "1234". A lone "0" is accepted.
    if (length == 0 || length > 10 || (length > 1 && text.GetAt(0).Unicode() == u'0'))
        return false;
    uint64_t result = 0;
    for (int32_t i = 0; i < length; i++) {
        const char16_t unit = text.GetAt(i).Unicode();
        if (unit < u'0' || unit > u'9')
            return false;
        result = result * 10 + (unit - u'0');
    }
    // 4294967295 still counts as a number; 4294967296 does not, and Set stores it as characters.
    if (result > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(result);
    return true;
}

} // namespace

void OnBZip::Set(const ZtString& text, uint32_t coding)
{
    if (text.GetLength() > 15)
        AssertionFailed("OnBZip", 40);
    m_bytes.clear();
    if (text.IsEmpty()) {
        // Kind 3 with length 0, which Get turns back into an empty text.
        m_bytes.push_back(3);
        return;
    }
    uint32_t value = 0;
    if (DecimalValue(text, value)) {
        // Kinds 0 to 2 stand for 2 to 4 bytes, so even small numbers take two. "90210" is 0x016062
        // and needs three: 31 62 60 01, lowest byte first.
        const uint32_t size = value <= 0xFFFF ? 2 : (value > 0xFFFFFF ? 4 : 3);
        m_bytes.push_back(static_cast<uint8_t>((size - 2) | (size << 4)));
        for (uint32_t i = 0; i < size; i++)
            m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return;
    }
    std::vector<uint8_t> data;
    uint32_t length = 0;
    if (coding == 2) {
        for (int32_t i = 0; i < text.GetLength(); i++) {
            const char16_t unit = text.GetAt(i).Unicode();
            data.push_back(static_cast<uint8_t>(unit));
            data.push_back(static_cast<uint8_t>(unit >> 8));
        }
        // Counts 16-bit units, whereas the other branch counts bytes; Get has to apply the same
        // distinction.
        length = static_cast<uint32_t>(text.GetLength());
    } else {
        const ZtByteArray bytes = coding == 1 ? text.ToUtf8() : text.ToLatin1();
        data.assign(bytes.GetConstData(), bytes.GetConstData() + bytes.GetSize());
        length = static_cast<uint32_t>(bytes.GetSize());
    }
    // Checked a second time because UTF-8 can turn a text of 15 units or fewer into more than 15
    // bytes.
    if (length > 15)
        AssertionFailed("OnBZip", 60);
    const uint32_t kind = coding == 2 ? 5 : (coding == 1 ? 4 : 3);
    m_bytes.push_back(static_cast<uint8_t>(kind | ((length & 0x0F) << 4)));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
}

ZtString OnBZip::Get() const
{
    // Nothing has been set yet, so this is an ordinary empty result and is not reported.
    if (m_bytes.empty())
        return ZtString();
    const uint32_t kind = m_bytes[0] & 0x0F;
    const uint32_t length = m_bytes[0] >> 4;
    const uint8_t* data = m_bytes.data() + 1;
    const size_t available = m_bytes.size() - 1;
    switch (kind) {
    case 0:
    case 1:
    case 2: {
        // The size follows from the kind alone; the length bits are not used for numbers.
        const uint32_t size = kind + 2;
        if (available < size)
            break;
        uint32_t value = 0;
        for (uint32_t i = 0; i < size; i++)
            value |= static_cast<uint32_t>(data[i]) << (8 * i);
        return ZtString::FromNumber(value);
    }
    case 3:
        if (available >= length)
            return ZtString::FromLatin1(reinterpret_cast<const char*>(data), static_cast<int32_t>(length));
        break;
    case 4:
        if (available >= length)
            return ZtString::FromUtf8(reinterpret_cast<const char*>(data), static_cast<int32_t>(length));
        break;
    case 5:
        // Each unit takes two bytes, so twice the length must be there.
        if (available >= 2 * length) {
            std::u16string units;
            for (uint32_t i = 0; i < length; i++)
                units.push_back(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
            return ZtString::FromUtf16(units.c_str(), static_cast<int32_t>(length));
        }
        break;
    default:
        break;
    }
    // Reached for a kind above 5 or when fewer bytes are held than the head calls for.
    AssertionFailed("OnBZip", 100);
    return ZtString();
}
