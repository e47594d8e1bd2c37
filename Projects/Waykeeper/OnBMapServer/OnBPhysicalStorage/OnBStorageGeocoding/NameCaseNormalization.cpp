/*
 * Turns a name into display case by splitting it at separators and rewriting the words one after
 * another in a UTF-16 copy. A word is first looked up in the brand table, then in the table of the
 * language, and goes through the general rule when neither knows it. All rewriting is unit for
 * unit, so positions in the copy stay valid from word to word. Words are handled from left to
 * right, and rules that look back see text that is already rewritten.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"

#include <string>

namespace {

// Simple case mapping of single units: a whole-text mapping could change the length (ß).
char16_t Lower(char16_t c)
{
    return ZtChar(static_cast<uint16_t>(c)).ToLower().Unicode();
}

char16_t Upper(char16_t c)
{
    return ZtChar(static_cast<uint16_t>(c)).ToUpper().Unicode();
}

bool IsSeparator(char16_t c)
{
    return c == u'(' || c == u')' || c == u'\'' || c == u'/' || c == u'\\' || c == u'-'
        || ZtChar(static_cast<uint16_t>(c)).IsSpace();
}

size_t Length(const char16_t* text)
{
    return std::char_traits<char16_t>::length(text);
}

// The entry of the table that the word matches ignoring case, or null. The tables are sorted by
// their first letter, so the search ends at the first entry whose first letter sorts after the
// word's.
const char16_t* FindWord(const OnBRegionalStringSettings::WordList& table, const char16_t* word, int32_t length)
{
    // The word must have at least one unit, as its first one is read here without a test;
    // NormalizeNameCase passes no empty words.
    const char16_t first = Lower(word[0]);
    for (int32_t i = 0; i < table.count; i++) {
        const char16_t* entry = table.words[i];
        if (Lower(entry[0]) > first)
            return nullptr;
        if (Length(entry) != static_cast<size_t>(length))
            continue;
        int32_t k = 0;
        while (k < length && Lower(entry[k]) == Lower(word[k]))
            k++;
        if (k == length)
            return entry;
    }
    return nullptr;
}

bool Equals(const char16_t* units, int32_t length, const char16_t* text)
{
    return Length(text) == static_cast<size_t>(length) && std::char_traits<char16_t>::compare(units, text, length) == 0;
}

// The general rule for a word of no table: the units [start, end) of text.
void ApplyGeneralRule(char16_t* text, int32_t start, int32_t end)
{
    char16_t* word = text + start;
    const int32_t length = end - start;
    // MCDONALD becomes McDonald. With fewer than four units the rule does not apply, so MCA falls
    // through to the end and becomes Mca.
    if (length >= 4 && Lower(word[0]) == u'm' && Lower(word[1]) == u'c') {
        word[0] = u'M';
        word[1] = u'c';
        word[2] = Upper(word[2]);
        for (int32_t i = 3; i < length; i++)
            word[i] = Lower(word[i]);
        return;
    }
    if (length == 1 && start > 0 && text[start - 1] == u'\'') {
        word[0] = Lower(word[0]);
        return;
    }
    if (start >= 3 && text[start - 3] == u'l' && text[start - 2] == u'a' && text[start - 1] == u' '
        && (Equals(word, length, u"FAYETTE") || Equals(word, length, u"DÉFENSE") || Equals(word, length, u"TOUR")))
        text[start - 3] = u'L';
    if (ZtChar(static_cast<uint16_t>(word[length - 1])).IsDigit())
        return;
    // Only capitals count as numerals: XIV stays as it is, while xiv goes on and becomes Xiv.
    bool roman = true;
    for (int32_t i = 0; i < length && roman; i++)
        roman = word[i] == u'I' || word[i] == u'V' || word[i] == u'X';
    if (roman)
        return;
    word[0] = Upper(word[0]);
    for (int32_t i = 1; i < length; i++) {
        // ST.MARTIN gives St.Martin, because the unit after the full stop keeps the case it came
        // in.
        if (word[i - 1] != u'.')
            word[i] = Lower(word[i]);
    }
}

void NormalizeWord(char16_t* text, int32_t start, int32_t end, const OnBRegionalStringSettings::WordList& language)
{
    const int32_t length = end - start;
    const char16_t* entry = FindWord(OnBRegionalStringSettings::GetBrandWords(), text + start, length);
    if (entry == nullptr && language.count > 0)
        entry = FindWord(language, text + start, length);
    if (entry != nullptr) {
        std::char_traits<char16_t>::copy(text + start, entry, length);
        if (start == 0)
            text[0] = Upper(text[0]);
        return;
    }
    ApplyGeneralRule(text, start, end);
}

} // namespace

ZtString& NormalizeNameCase(ZtString& name, uint32_t languageId)
{
    const int32_t length = name.GetLength();
    if (length == 0)
        return name;
    const OnBRegionalStringSettings::WordList language = OnBRegionalStringSettings::GetCaseWords(languageId);
    std::u16string text(name.ToUtf16(), length);
    int32_t start = 0;
    // The loop runs one step past the last unit so that a word at the end of the name is also
    // handled; the tests of i < length keep that step from looking at text[i].
    for (int32_t i = 0; i <= length; i++) {
        if (i < length && !IsSeparator(text[i]))
            continue;
        // L'ETOILE is split into L' and ETOILE, so a table entry can match with its apostrophe.
        const int32_t end = i < length && text[i] == u'\'' ? i + 1 : i;
        if (end > start)
            NormalizeWord(&text[0], start, end, language);
        start = i + 1;
    }
    name = ZtString::FromUtf16(text.data(), length);
    return name;
}
