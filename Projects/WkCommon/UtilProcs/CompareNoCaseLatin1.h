#pragma once

#include <cstdint>

// Compares two NUL-terminated UTF-16 strings with the Latin-1 capitals (A-Z, U+00C0-U+00D6,
// U+00D8-U+00DE) folded to lower case. 0 when equal; else the 1-based position of the first
// difference, negative when a is smaller there or ends first. Null sorts before any string.
int32_t CompareNoCaseLatin1(const char16_t* a, const char16_t* b);
