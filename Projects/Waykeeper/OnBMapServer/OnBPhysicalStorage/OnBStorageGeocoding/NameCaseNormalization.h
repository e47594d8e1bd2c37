#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// Rewrites a name in place into display case, word by word, and returns it. Words are separated by
// white space, parentheses, slash, backslash, hyphen and apostrophe; a word that ends at an
// apostrophe keeps it. A word that is a brand word or a word of the language's table (the words of
// OnBRegionalStringSettings) takes the table's spelling, with a capital when it starts the name;
// any other word gets a capital and lower case, except Mc names (McDonald), a letter after an
// apostrophe (Peter's), words ending in a digit (A7), Roman numerals (XIV) and letters after a full
// stop (St.Martin). Accepts any text.
ZtString& NormalizeNameCase(ZtString& name, uint32_t languageId);
