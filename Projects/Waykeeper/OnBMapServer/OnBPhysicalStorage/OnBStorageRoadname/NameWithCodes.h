#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// Texts that carry codes as characters of the private use area (U+E000 to U+F8FF): a code c is
// the character U+E000 + c. Characters above U+F000 open a hidden section that U+F000 closes.
namespace NameWithCodes {

// Copies text to out and closes each run of visible text with the separator U+E000 + code: before
// a private-use character above U+E0FF that follows visible text, and at the end. Characters inside
// a hidden section are not visible text. An empty text gives an empty result.
void InsertSeparators(ZtString& out, const ZtString& text, uint32_t code);

// The text without its last character, and that character's code (last character - U+E000); an
// empty text gives an empty text and code 0. Always true.
bool SplitTrailingCode(const ZtString& text, ZtString& outText, uint32_t& outCode);

} // namespace NameWithCodes
