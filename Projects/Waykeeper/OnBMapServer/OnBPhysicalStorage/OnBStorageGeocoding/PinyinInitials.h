#pragma once

#include "ZtString/ZtString.h"

// The short search form of a Chinese name: the first letter of the pinyin syllable of each Chinese
// character, and Latin or full-width text taken over with its whole syllable. pinyin holds the
// syllables separated by blanks, in the order of the name's characters. out is emptied first; the
// walk ends when the name or the syllables are used up, so a short pinyin gives a short result.
void CreatePinyinInitials(const ZtString& name, const ZtString& pinyin, ZtString& out);
