#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <string>

// Helpers for the zero-terminated UTF-16 texts of records: a null text counts as the empty text.

// Number of UTF-16 code units before the terminating zero; 0 for null.
uint32_t DbTextLength(const char16_t* text);
// A copy of the text; empty for null.
std::u16string DbTextOf(const char16_t* text);
// The text as a ZtString; empty for null.
ZtString DbTextToZt(const char16_t* text);
