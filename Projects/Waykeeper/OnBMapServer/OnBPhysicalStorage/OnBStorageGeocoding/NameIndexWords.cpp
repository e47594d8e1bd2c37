#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <string>

namespace {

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

bool IsPunctuation(char16_t c)
{
    switch (c) {
    case u'-': case u'_': case u'(': case u')': case u'/': case u'\\': case u'.': case u',': case u';': case u':':
    case u'!': case u'?': case u'`': case u'\'': case u'"': case u'$': case u'%': case u'&': case u'=': case u'*':
    case u'+': case u'~': case u'#': case u'|': case u'<': case u'>': case u'[': case u']': case u'{': case u'}':
    case u'^': case u'@':
    case 0x008C: case 0x0092: case 0x0096: case 0x00A0: case 0x00A1: case 0x00A2: case 0x00A6: case 0x00A7:
    case 0x00AA: case 0x00B0: case 0x00B2: case 0x00B4: case 0x00B7: case 0x00B8: case 0x00BA: case 0x00D7:
    case 0x00F7: case 0x02D9: case 0x0301: case 0x0322: case 0x0384: case 0x2116:
        return true;
    default:
        return false;
    }
}

// The base letter of an accented capital of Latin-1 and Latin Extended-A, 0 for any other unit.
char16_t AccentBase(char16_t c)
{
    switch (c) {
    case u'Ä': case u'Á': case u'À': case u'Æ': case u'Â': case u'Ã': case u'Å':
        return u'A';
    case u'Ç':
        return u'C';
    case u'È': case u'É': case u'Ê': case u'Ë':
        return u'E';
    case u'Ö': case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ø':
        return u'O';
    case u'Ù': case u'Ú': case u'Û': case u'Ü':
        return u'U';
    case u'Ñ':
        return u'N';
    case u'Ì': case u'Í': case u'Î': case u'Ï':
        return u'I';
    case u'Ð':
        return u'D';
    case u'Ý':
        return u'Y';
    // Windows-1252 letters read as Latin-1 control characters: Œ, Š, Ÿ, Ž.
    case 0x008C:
        return u'O';
    case 0x008A:
        return u'S';
    case 0x009F:
        return u'Y';
    case 0x008E:
        return u'Z';
    default:
        break;
    }
    if (c < 0x0100 || c > 0x017D)
        return 0;
    // Latin Extended-A: the capital of each pair of cases.
    if (c <= 0x0104)
        return c % 2 == 0 ? u'A' : 0;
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
        switch (c) {
        case u'Ä': case u'Æ':
            out += u"AE";
            break;
        case u'Ö': case u'Ø':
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

bool InList(const OnBRegionalStringSettings::WordList& list, const ZtString& text)
{
    for (int32_t i = 0; i < list.count; i++) {
        if (text == ZtString(list.words[i]))
            return true;
    }
    return false;
}

bool IsDroppedTail(uint32_t countryId, const ZtString& tail)
{
    const ZtString trimmed = tail.Trimmed();
    const ZtString first = FirstWord(trimmed);
    if (first.GetLength() == 1 && !first.GetAt(0).IsNumber())
        return true;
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
    const bool keepSharpS = t.EndsWith(ZtString(u"STRAßE")) && t.Count(ZtChar(static_cast<uint16_t>(u'ß'))) == 1;
    AddCopy(variants, UmlautVariant(units, keepSharpS));
    AddCopy(variants, AccentVariant(units, keepSharpS));

    if (countryId == 41 || countryId == 43 || countryId == 49) {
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
        routeNumberWords = outWords.GetSize();
    }
    ReplacePunctuation(text);
    if (withTails) {
        const int32_t length = text.GetLength();
        for (int32_t i = 0; i < length; i++) {
            // The end of a run of blanks starts a tail.
            if (text.GetAt(i) == ' ' && (i + 1 == length || text.GetAt(i + 1) != ' '))
                ProcessText(countryId, languageIds, text.Mid(i + 1), true, withRouteNumbers, outWords);
        }
    }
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
    if (text.StartsWith(word + ZtString(" ")))
        text = replacement + text.Mid(wordLength);
    if (text.EndsWith(ZtString(" ") + word))
        text = text.Left(text.GetLength() - wordLength) + replacement;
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
    if (OnBRegionalStringSettings::UsesGermanStopWords(countryId)
        && InList(OnBRegionalStringSettings::GetGermanFirstWords(), FirstWord(tail)))
        return false;
    return true;
}

bool CreateRouteNumberAlternatives(uint32_t countryId, const ZtString& name, ZtStringArray& outWords)
{
    if (countryId != 100)
        return true;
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
    const char16_t* units = text.ToUtf16();
    for (int32_t i = 0, length = text.GetLength(); i < length; i++) {
        if (IsNumber(units[i]))
            return true;
    }
    return false;
}
