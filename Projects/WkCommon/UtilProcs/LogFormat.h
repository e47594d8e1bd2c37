#pragma once

#include <cstdarg>
#include <string>

// printf-style formatting of a wide (UTF-16) format: "%s" and "%ls" take a wide text
// (const char16_t*), "%hs" an 8-bit Latin-1 text, "%c" and "%lc" a wide character, "%hc" an 8-bit
// one; numbers take the conversions, flags, widths and precisions of the C library, with the
// length prefixes I32 and I64 of the original formats as well. Null texts print as "(null)".
std::u16string FormatWide(const char16_t* format, va_list arguments);

// The Latin-1 bytes as UTF-16 code units.
std::u16string Latin1ToUtf16(const char* text, size_t length);

// UTF-16 as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string Utf16ToUtf8(const char16_t* text, size_t length);
