/*
 * Builds the search words of a name: the text is put into upper case, its punctuation becomes
 * blanks, and the whole name and, on request, its tails go through ProcessText. That function
 * collects spelling variants in a set, so that variants which turn out equal are entered once, and
 * appends them to the output with the unchanged text last. Route number forms are made first, from
 * the name as given, because their count is taken from the size of the output before other words
 * arrive. The tests for dropped tails and the word lists decide which tails are left out.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <string>

namespace {

// A map used as a set: the key is the variant and the value is not used. Its iteration order fixes
// the order of the variants in the output.
typedef WkMapExtL<ZtString, const ZtString&, bool, bool> VariantSet;

bool IsNumber(char16_t c)
{
    return ZtChar(static_cast<uint16_t>(c)).IsNumber();
}

// Upper case by simple case mapping of each unit, so that ß stays one character.
ZtString ToUpperSimple(const ZtString& name)
{
    std::u16string text(name.ToUtf16(), name.GetLength());
    for (char16_t& c : text)
        c = ZtChar(static_cast<uint16_t>(c)).ToUpper().Unicode();
    return ZtString::FromUtf16(text.data(), static_cast<int32_t>(text.size()));
}

// The characters that ReplacePunctuation turns into blanks.
const char16_t kPunctuation[] = u"-_()/\\.,;:!?`'\"$%&=*+~#|<>[]{}^@"
                                u"\u008C\u0092\u0096\u00A0\u00A1\u00A2\u00A6\u00A7\u00AA\u00B0\u00B2\u00B4\u00B7\u00B8"
                                u"\u00BA\u00D7\u00F7\u02D9\u0301\u0322\u0384\u2116";

bool IsPunctuation(char16_t c)
{
    // The terminating zero of the literal is left out of the count, else a zero unit would be
    // taken for punctuation.
    const size_t count = sizeof(kPunctuation) / sizeof(kPunctuation[0]) - 1;
    return std::char_traits<char16_t>::find(kPunctuation, count, c) != nullptr;
}

// The base letter of an accented capital of Latin-1 and Latin Extended-A, 0 for any other unit.
char16_t AccentBase(char16_t c)
{
    // Latin-1 capitals, then Windows-1252 letters read as Latin-1 control characters (Œ, Š, Ÿ, Ž).
    static const char16_t kAccented[] = u"ÄÁÀÆÂÃÅÇÈÉÊËÖÒÓÔÕØÙÚÛÜÑÌÍÎÏÐÝ\u008C\u008A\u009F\u008E";
    static const char16_t kBase[] = u"AAAAAAACEEEEOOOOOOUUUUNIIIIDYOSYZ";
    const size_t count = sizeof(kAccented) / sizeof(kAccented[0]) - 1;
    static_assert(sizeof(kAccented) == sizeof(kBase), "one base letter per accented letter");
    if (const char16_t* found = std::char_traits<char16_t>::find(kAccented, count, c))
        return kBase[found - kAccented];
    if (c < 0x0100 || c > 0x017D)
        return 0;
    // Latin Extended-A: the capital of each pair of cases.
    if (c <= 0x0104)
        return c % 2 == 0 ? u'A' : 0;
    // The tests are a cascade, and this one relies on the lower range having returned already:
    // 0x0106 gets here and is even, which gives C, while 0x0107, its small letter, gives 0.
    if (c <= 0x010C)
        return c % 2 == 0 ? u'C' : 0;
    if (c <= 0x0110)
        return c % 2 == 0 ? u'D' : 0;
    if (c <= 0x011A)
        return c % 2 == 0 && c >= 0x0112 ? u'E' : 0;
    if (c <= 0x0122)
        return c % 2 == 0 ? u'G' : 0;
    if (c <= 0x0126)
        return c % 2 == 0 ? u'H' : 0;
    if (c <= 0x0132)
        return c % 2 == 0 ? u'I' : 0;
    if (c == 0x0134)
        return u'J';
    if (c == 0x0136)
        return u'K';
    // In this range the capitals have odd numbers: 0x0141 (Ł) gives L, and 0x0140, a small letter,
    // gives 0.
    if (c >= 0x0139 && c <= 0x0141)
        return c % 2 == 1 ? u'L' : 0;
    if (c == 0x0143 || c == 0x0145 || c == 0x0147 || c == 0x014A)
        return u'N';
    if (c == 0x014C || c == 0x014E || c == 0x0150 || c == 0x0152)
        return u'O';
    if (c == 0x0154 || c == 0x0156 || c == 0x0158)
        return u'R';
    if (c >= 0x015A && c <= 0x0160)
        return c % 2 == 0 ? u'S' : 0;
    if (c == 0x0162 || c == 0x0164 || c == 0x0166)
        return u'T';
    if (c >= 0x0168 && c <= 0x0172)
        return c % 2 == 0 ? u'U' : 0;
    if (c == 0x0174)
        return u'W';
    if (c == 0x0176 || c == 0x0178)
        return u'Y';
    if (c == 0x0179 || c == 0x017B || c == 0x017D)
        return u'Z';
    return 0;
}

// The spelling without umlauts: Ä AE, Ö OE, Ü UE, Æ AE, Å AA, Ø OE; ß becomes SS unless kept.
ZtString UmlautVariant(const std::u16string& text, bool keepSharpS)
{
    std::u16string out;
    out.reserve(text.size() + 8);
    for (char16_t c : text) {
        // Apart from ß only capitals are listed, as the text is in upper case by now: MÜHLE
        // becomes MUEHLE here and MUHLE in AccentVariant.
        switch (c) {
        case u'Ä':
        case u'Æ':
            out += u"AE";
            break;
        case u'Ö':
        case u'Ø':
            out += u"OE";
            break;
        case u'Ü':
            out += u"UE";
            break;
        case u'Å':
            out += u"AA";
            break;
        case u'ß':
            out += keepSharpS ? u"ß" : u"SS";
            break;
        default:
            out += c;
        }
    }
    return ZtString::FromUtf16(out.data(), static_cast<int32_t>(out.size()));
}

// The spelling without accents; ß becomes SS unless kept.
ZtString AccentVariant(const std::u16string& text, bool keepSharpS)
{
    std::u16string out;
    out.reserve(text.size() + 4);
    for (char16_t c : text) {
        if (c == u'ß' && !keepSharpS) {
            out += u"SS";
            continue;
        }
        const char16_t base = AccentBase(c);
        out += base != 0 ? base : c;
    }
    return ZtString::FromUtf16(out.data(), static_cast<int32_t>(out.size()));
}

ZtString FirstWord(const ZtString& text)
{
    const int32_t blank = text.IndexOf(ZtChar(' '));
    return blank < 0 ? text : text.Left(blank);
}

// Compared unit by unit in place: a text made of each word took an allocation per word, and the
// geocoding block asks for every index word of every street and area.
bool InList(const OnBRegionalStringSettings::WordList& list, const ZtString& text)
{
    const size_t length = static_cast<size_t>(text.GetLength());
    const char16_t* units = text.ToUtf16();
    for (int32_t i = 0; i < list.count; i++) {
        const char16_t* word = list.words[i];
        if (std::char_traits<char16_t>::length(word) == length
            && std::char_traits<char16_t>::compare(word, units, length) == 0)
            return true;
    }
    return false;
}

bool IsDroppedTail(uint32_t countryId, const ZtString& tail)
{
    const ZtString trimmed = tail.Trimmed();
    const ZtString first = FirstWord(trimmed);
    // E MAIN is dropped for its single letter, while 7 MILE goes on to the next tests.
    if (first.GetLength() == 1 && !first.GetAt(0).IsNumber())
        return true;
    // An empty tail, which a blank at the end of the name produces, is dropped here too. ST goes
    // for its length, while A7 stays unless it is a stop word.
    if (trimmed.GetLength() < 3 && !ContainsNumber(trimmed))
        return true;
    return !IsIndexTailAllowed(countryId, trimmed);
}

void AddCopy(VariantSet& set, const ZtString& text)
{
    set[text] = true;
}

// Adds the words of one text (the whole name or a tail) to outWords; returns their number, 0 for a
// dropped tail.
int32_t ProcessText(uint32_t countryId, const WkArrayExtL<uint8_t>& languageIds, const ZtString& t, bool asTail,
    bool withRouteNumbers, ZtStringArray& outWords)
{
    if (asTail && IsDroppedTail(countryId, t))
        return 0;

    VariantSet variants;
    const std::u16string units(t.ToUtf16(), t.GetLength());
    // HAUPTSTRAßE keeps its ß, so both variants equal the text and no SS spelling is entered.
    // GROßE STRAßE has two, so both are replaced and give GROSSE STRASSE.
    const bool keepSharpS = t.EndsWith(ZtString(u"STRAßE")) && t.Count(ZtChar(static_cast<uint16_t>(u'ß'))) == 1;
    AddCopy(variants, UmlautVariant(units, keepSharpS));
    AddCopy(variants, AccentVariant(units, keepSharpS));

    if (countryId == 41 || countryId == 43 || countryId == 49) {
        // The keys are copied out first, because the loop below adds to the set and must not do so
        // while walking through it.
        ZtStringArray texts;
        VariantSet::Position position = VariantSet::BeforeStartPosition();
        ZtString key;
        bool value = false;
        while (position != nullptr) {
            variants.GetNextAssoc(position, key, value);
            texts.Add(key);
        }
        for (int32_t i = 0; i < texts.GetSize(); i++) {
            for (int32_t k = 0; k < languageIds.GetSize(); k++) {
                if (languageIds.GetAt(k) != 3)
                    continue;
                // ST PETER gives SANKT PETER. Where the word does not occur, the copy stays equal
                // to the key and adding it has no effect.
                ZtString sankt = texts[i];
                ReplaceWord(sankt, ZtString("ST"), ZtString("SANKT"));
                AddCopy(variants, sankt);
                ZtString st = texts[i];
                ReplaceWord(st, ZtString("SANKT"), ZtString("ST"));
                AddCopy(variants, st);
            }
        }
    } else if (countryId == 100 || countryId == 200 || countryId == 210) {
        AddCopy(variants, t);
        ZtString saint = t;
        if (withRouteNumbers) {
            if (t.GetLength() > 4 && t.StartsWith("ST "))
                saint = ZtString("SAINT") + t.Mid(3);
        } else {
            ReplaceWord(saint, ZtString("ST"), ZtString("SAINT"));
        }
        AddCopy(variants, saint);
    }

    // Starts at one for the text itself, which is skipped in the loop and added after it. MÜHLE
    // without other exchanges gives MUEHLE, MUHLE and MÜHLE, so the count is 3; an empty text
    // still adds itself and counts 1.
    int32_t count = 1;
    VariantSet::Position position = VariantSet::BeforeStartPosition();
    ZtString key;
    bool value = false;
    while (position != nullptr) {
        variants.GetNextAssoc(position, key, value);
        if (!key.IsEmpty() && key != t) {
            outWords.Add(key);
            count++;
        }
    }
    outWords.Add(t);
    return count;
}

} // namespace

int32_t CreateNameIndexWords(uint32_t countryId, const WkArrayExtL<uint8_t>& languageIds, const ZtString& name,
    bool withRouteNumbers, bool withTails, ZtStringArray& outWords)
{
    outWords.RemoveAll();
    ZtString text = ToUpperSimple(name);
    int32_t routeNumberWords = 0;
    if (withRouteNumbers) {
        ZtString routeNumber = name;
        ReplacePunctuation(routeNumber);
        CreateRouteNumberAlternatives(countryId, routeNumber, outWords);
        // Read before any tail is added: the array was emptied above, so its size is the number of
        // route number words.
        routeNumberWords = outWords.GetSize();
    }
    ReplacePunctuation(text);
    if (withTails) {
        const int32_t length = text.GetLength();
        // OLD MILL ROAD gives the tails MILL ROAD and ROAD. Punctuation must be gone by now:
        // MILL-ROAD has a tail only because its hyphen has become a blank.
        for (int32_t i = 0; i < length; i++) {
            // The end of a run of blanks starts a tail.
            if (text.GetAt(i) == ' ' && (i + 1 == length || text.GetAt(i + 1) != ' '))
                ProcessText(countryId, languageIds, text.Mid(i + 1), true, withRouteNumbers, outWords);
        }
    }
    // The whole name comes last and is never dropped, so the final element of outWords is always
    // the full text in upper case, even for an empty name.
    const int32_t wholeNameWords = ProcessText(countryId, languageIds, text, false, withRouteNumbers, outWords);
    return wholeNameWords + routeNumberWords;
}

int32_t CreateNameIndexWordsSingle(uint32_t countryId, uint8_t languageId, const ZtString& name, bool withRouteNumbers,
    bool withTails, ZtStringArray& outWords)
{
    WkArrayExtL<uint8_t> languageIds;
    languageIds.Add(languageId);
    return CreateNameIndexWords(countryId, languageIds, name, withRouteNumbers, withTails, outWords);
}

void ReplacePunctuation(ZtString& text)
{
    const int32_t length = text.GetLength();
    std::u16string units(text.ToUtf16(), length);
    bool changed = false;
    for (char16_t& c : units) {
        if (IsPunctuation(c)) {
            c = u' ';
            changed = true;
        }
    }
    if (changed)
        text = ZtString::FromUtf16(units.data(), length);
}

bool ReplaceWord(ZtString& text, const ZtString& word, const ZtString& replacement)
{
    if (text == word) {
        text = replacement;
        return true;
    }
    const int32_t wordLength = word.GetLength();
    if (text.GetLength() < wordLength + 1)
        return false;
    text.Replace(ZtString(" ") + word + ZtString(" "), ZtString(" ") + replacement + ZtString(" "));
    // The rest is taken from the blank on, so ST PETER becomes SANKT plus the remainder with its
    // blank.
    if (text.StartsWith(word + ZtString(" ")))
        text = replacement + text.Mid(wordLength);
    if (text.EndsWith(ZtString(" ") + word))
        text = text.Left(text.GetLength() - wordLength) + replacement;
    // True says that the text was long enough to be searched, not that the word was found.
    return true;
}

bool IsIndexTailAllowed(uint32_t countryId, const ZtString& tail)
{
    OnBRegionalStringSettings::WordList lists[3];
    const int32_t listCount = OnBRegionalStringSettings::GetStopWordLists(countryId, lists);
    for (int32_t i = 0; i < listCount; i++) {
        if (InList(lists[i], tail))
            return false;
    }
    // This second test looks at the first word alone, so a tail can be refused although the whole
    // of it is in no list.
    if (OnBRegionalStringSettings::UsesGermanStopWords(countryId)
        && InList(OnBRegionalStringSettings::GetGermanFirstWords(), FirstWord(tail)))
        return false;
    return true;
}

bool CreateRouteNumberAlternatives(uint32_t countryId, const ZtString& name, ZtStringArray& outWords)
{
    if (countryId != 100)
        return true;
    // Left(3) takes the prefix with its blank, so US 101 is cut to 101 and gives HWY 101. A name
    // of three units has no number after the prefix and is not tested.
    if (name.GetLength() >= 4 && InList(OnBRegionalStringSettings::GetUSRoutePrefixes(), name.Left(3))) {
        outWords.Add(ZtString("HWY ") + name.Mid(3));
        return true;
    }
    if (name.GetLength() > 2 && name.StartsWith("I ")) {
        outWords.Add(ZtString("HWY ") + name.Mid(2));
        return true;
    }
    return false;
}

bool ContainsNumber(const ZtString& text)
{
    // An empty text gives false, on which IsDroppedTail relies to drop empty tails.
    const char16_t* units = text.ToUtf16();
    for (int32_t i = 0, length = text.GetLength(); i < length; i++) {
        if (IsNumber(units[i]))
            return true;
    }
    return false;
}
