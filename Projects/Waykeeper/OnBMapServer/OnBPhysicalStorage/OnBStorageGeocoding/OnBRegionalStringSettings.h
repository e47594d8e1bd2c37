#pragma once

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>

// The regional word lists of the name rules: the words whose spelling the display case keeps, the
// words that are no index words of a country, the street-type words of four languages, the US route
// prefixes and the international telephone prefix of each country. Language ids are those of the
// language code converter (1 English, 2 French, 3 German, 4 Spanish, 7 Italian, 8 Portuguese);
// country ids the internal ids of the cluster database.
class OnBRegionalStringSettings {
public:
    // A fixed list of words.
    struct WordList {
        const char16_t* const* words;
        int32_t count;
    };

    // The brand words, kept in their spelling in every name.
    static WordList GetBrandWords();
    // The words whose spelling names of the language keep, sorted by their first letter without
    // regard to case; an empty list for a language without a table of its own.
    static WordList GetCaseWords(uint32_t languageId);

    // The index stop words of a country, compared with a whole tail. German rejects tails by their
    // first word too (GetGermanFirstWords); Switzerland has three lists, Austria two; an empty list
    // for a country without stop words. Up to three lists are written to lists; returns their number.
    static int32_t GetStopWordLists(uint32_t countryId, WordList lists[3]);
    // Whether country's stop words include the German list (and so its first-word rule).
    static bool UsesGermanStopWords(uint32_t countryId);
    // The first words by which the German list rejects a tail.
    static WordList GetGermanFirstWords();

    // The prefixes of US route numbers ("US " and the state codes, three characters each); the
    // interstate prefix "I " is not among them.
    static WordList GetUSRoutePrefixes();

    // The international telephone prefix of a country ("+49"). An id without a prefix is reported to
    // the assertion handler and gives an empty text.
    static ZtString GetTelephonePrefix(uint32_t countryId);

    // Append the street-type words of a language to list, in their fixed order; return true.
    static bool FillStreetTypeWordsItalian(ZtStringArray& list);
    static bool FillStreetTypeWordsSpanish(ZtStringArray& list); // Spanish and Catalan
    static bool FillStreetTypeWordsFrench(ZtStringArray& list);
    static bool FillStreetTypeWordsPortuguese(ZtStringArray& list);
};
