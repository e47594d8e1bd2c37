/*
 * Reads a number in three steps: skip white space, copy the ASCII run, then parse it with
 * std::from_chars, which ignores the locale.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/AttributeNumbers.h"

#include <charconv>
#include <string>

double ParseLeadingDouble(const ZtString& text)
{
    std::string ascii;
    int32_t i = 0;
    const int32_t length = text.GetLength();
    while (i < length) {
        const char16_t c = static_cast<char16_t>(text.GetAt(i).Unicode());
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\v' && c != u'\f')
            break;
        i++;
    }
    for (; i < length; i++) {
        const char16_t c = static_cast<char16_t>(text.GetAt(i).Unicode());
        if (c > 0x7f)
            break;
        ascii.push_back(static_cast<char>(c));
    }
    const char* begin = ascii.c_str();
    const char* end = begin + ascii.size();
    bool negative = false;
    // std::from_chars takes no plus sign, so the sign is handled here; a second one, as in "+-5",
    // fails the next test and gives 0.0.
    if (begin != end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        begin++;
    }
    // Only a decimal number: no infinity, no "nan", no hexadecimal form.
    if (begin == end || !((*begin >= '0' && *begin <= '9') || *begin == '.'))
        return 0.0;
    double value = 0.0;
    // Trailing text is left unread: "12.5 km" gives 12.5. A value out of range, such as "1e999",
    // gives 0.0.
    const std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}
