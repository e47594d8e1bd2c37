#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

namespace {

// The number of text units before the terminator (bytes for codings 0 and 1, units of two bytes
// for coding 2), or -1 when the coding is unknown or the terminator lies beyond the available bytes.
int64_t CountUnits(const uint8_t* text, uint32_t coding, size_t available)
{
    if (text == nullptr) {
        WK_ASSERTION_FAILED();
        return -1;
    }
    switch (coding) {
    case 0:
    case 1:
        for (size_t i = 0; i < available; i++) {
            if (text[i] == 0)
                return static_cast<int64_t>(i);
        }
        break;
    case 2:
        for (size_t i = 0; available >= 2 && i <= available - 2; i += 2) {
            if (text[i] == 0 && text[i + 1] == 0)
                return static_cast<int64_t>(i / 2);
        }
        break;
    default:
        WK_ASSERTION_FAILED();
        return -1;
    }
    WK_ASSERTION_FAILED();
    return -1;
}

} // namespace

uint32_t OnBHelper::GetStringSize(const uint8_t* text, uint32_t coding, size_t available)
{
    const int64_t units = CountUnits(text, coding, available);
    if (units < 0)
        return 0;
    return coding == 2 ? static_cast<uint32_t>(units * 2 + 2) : static_cast<uint32_t>(units + 1);
}

ZtString OnBHelper::DecodeString(const uint8_t* text, uint32_t coding, size_t available)
{
    const int64_t units = CountUnits(text, coding, available);
    if (units < 0)
        return ZtString();
    const char* bytes = reinterpret_cast<const char*>(text);
    if (coding == 0)
        return ZtString::FromLatin1(bytes, static_cast<int32_t>(units));
    if (coding == 1)
        return ZtString::FromUtf8(bytes, static_cast<int32_t>(units));
    std::u16string utf16(static_cast<size_t>(units), u'\0');
    for (size_t i = 0; i < utf16.size(); i++)
        utf16[i] = static_cast<char16_t>(text[2 * i] | (text[2 * i + 1] << 8));
    return ZtString::FromUtf16(utf16.data(), static_cast<int32_t>(utf16.size()));
}
