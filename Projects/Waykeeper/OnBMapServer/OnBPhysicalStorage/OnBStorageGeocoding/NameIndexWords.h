#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// The words under which a name is entered in the name indexes of the map file.
//
// CreateNameIndexWords empties outWords and fills it with, in this order: the highway form of a US
// route number (withRouteNumbers), the words of each tail of the name after a run of blanks
// (withTails; tails that are a country's stop words, or too short, are left out), and the words of
// the whole name. The words of a text are its spelling variants without umlauts and without accents
// (and, by country, with Sankt/St or Saint/St exchanged), in the order of the variant set, and last
// the text itself; texts are upper case with punctuation replaced by blanks. Returns the number of
// words of the whole name plus the number of route number words (the tails' words are not counted).
// Country ids are the cluster database's, language ids the language code converter's.
int32_t CreateNameIndexWords(uint32_t countryId, const WkArrayExtL<uint8_t>& languageIds, const ZtString& name,
    bool withRouteNumbers, bool withTails, ZtStringArray& outWords);
// The same for a name of one language.
int32_t CreateNameIndexWordsSingle(uint32_t countryId, uint8_t languageId, const ZtString& name, bool withRouteNumbers,
    bool withTails, ZtStringArray& outWords);

// Replaces each punctuation character of the text by one blank, in place (blanks are not merged).
void ReplacePunctuation(ZtString& text);

// Replaces the word, where it stands as a whole word, by the replacement (case-sensitive): a text
// equal to the word, every blank-word-blank, a leading word-blank and a trailing blank-word. A text
// shorter than the word plus one character (and not equal to it) is left alone and gives false.
bool ReplaceWord(ZtString& text, const ZtString& word, const ZtString& replacement);

// False when the whole tail is an index stop word of the country (for the German lists also when
// its first word is one of the German particles); countries without a list allow every tail.
bool IsIndexTailAllowed(uint32_t countryId, const ZtString& tail);

// For country 100: appends "HWY " and the number of a US route number name ("US 101", "WY 59",
// "I 95") to outWords and returns whether it did. Other countries append nothing and give true.
bool CreateRouteNumberAlternatives(uint32_t countryId, const ZtString& name, ZtStringArray& outWords);

// Whether any character of the text is a number character.
bool ContainsNumber(const ZtString& text);
