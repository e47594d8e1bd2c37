/*
 * Makes failed checks readable by printing strings as UTF-8, bytes with escapes, and characters as
 * code numbers.
 */
#pragma once

#include "ZtString/ZtString.h"

#include <ostream>

// Readable failure messages for the library's types (found by GoogleTest through ADL).
inline void PrintTo(const ZtString& s, std::ostream* out)
{
    const ZtByteArray utf8 = s.ToUtf8();
    *out << '"' << utf8.GetConstData() << '"';
}

inline void PrintTo(const ZtByteArray& a, std::ostream* out)
{
    *out << "bytes(" << a.GetSize() << ") \"";
    for (int32_t i = 0; i < a.GetSize(); ++i) {
        // Without the cast, bytes from 0x80 up could be negative and c >> 4 would index outside
        // the digits; 0xE9 prints as \xE9.
        unsigned char c = static_cast<unsigned char>(a.GetConstData()[i]);
        if (c >= 0x20 && c < 0x7F)
            *out << c;
        else
            *out << "\\x"
                 << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
    }
    *out << '"';
}

inline void PrintTo(const ZtChar& c, std::ostream* out)
{
    *out << "U+" << std::hex << c.Unicode() << std::dec;
}
