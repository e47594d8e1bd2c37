// Title-casing of names written in capitals, and the character-equivalence groups by which names
// are compared regardless of accents and punctuation. Both work on Latin-1 bytes.

#include "ZtString/ZtString.h"

#include "ZtString/ZtAssert.h"
#include "ZtString/ZtStringImpl.h"

#include <QChar>

#include <cstring>
#include <string>

namespace {

// Bytes after which a new word starts.
const char kWordSeparators[] = " (->/\\+";

// Particles whose initial becomes lower case inside a name, in this order.
const char* const kParticles[] = { "-Der-", " Der ", " Den ", " Dem ", " De ", " Am ", " An ", "-Von-", "-Vom-",
    " Alten ", "-Van-", " In ", " Bei " };

// Abbreviations that become upper case, in this order. Each begins with a capital, which after the
// word pass only a word's initial can be, and ends with the blank behind the word.
const char* const kAbbreviations[] = { "Ne ", "Se ", "Nw ", "Sw ", "N.e. ", "S.e. ", "N.w. ", "S.w. ", "Bmw ", "Us ",
    "U.s. ", "Kfc ", "Bp ", "Atm ", "Qfc " };

struct EquivalenceGroup {
    const char16_t* members; // in the order they are looked up
    char representative;
};

// Members compare exactly: a lower-case letter belongs to no group.
const EquivalenceGroup kEquivalenceGroups[] = {
    { u" -_()/\\.,;:!?\u00B4`'\"\u00A7$%&=*+~#|<>[]{}^\u00B0", ' ' },
    { u"A\u00C2\u00C1\u00C0\u00C5\u00C3\u00C6\u00C4", 'A' },
    { u"E\u00CA\u00C9\u00C8\u00CB", 'E' },
    { u"I\u00CE\u00CD\u00CC\u00CF", 'I' },
    { u"O\u00D4\u00D3\u00D2\u00D5\u00D6\u00D8", 'O' },
    { u"U\u00DB\u00DA\u00D9\u00DC", 'U' },
    { u"N\u00D1", 'N' },
    { u"\u00DDY", 'Y' },
    { u"D\u00D0", 'D' },
    { u"C\u00C7", 'C' },
    { u"S\u00DF", 'S' },
};
const signed char kGroupCount = static_cast<signed char>(sizeof kEquivalenceGroups / sizeof kEquivalenceGroups[0]);

bool IsWordSeparator(unsigned char byte)
{
    return byte != 0 && std::strchr(kWordSeparators, byte) != nullptr;
}

// The Unicode lower case of a Latin-1 character, which is a Latin-1 character again, then the
// extra table: capitals 0xC0..0xDE (not 0xD7) go to the byte 0x20 higher, and the ligature OE of
// the Windows Western code page (0x8C) to its small form (0x9C).
unsigned char LowerLatin1(unsigned char byte)
{
    const char16_t lower = QChar::toLower(static_cast<char16_t>(byte));
    if (lower <= 0xFF)
        byte = static_cast<unsigned char>(lower);
    if ((byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) || byte == 0x8C)
        byte = static_cast<unsigned char>(byte + (byte == 0x8C ? 0x10 : 0x20));
    return byte;
}

unsigned char UpperLatin1(unsigned char byte)
{
    const char16_t upper = QChar::toUpper(static_cast<char16_t>(byte));
    return upper <= 0xFF ? static_cast<unsigned char>(upper) : byte;
}

bool InGroup(const EquivalenceGroup& group, char16_t c)
{
    for (const char16_t* member = group.members; *member != 0; ++member) {
        if (*member == c)
            return true;
    }
    return false;
}

} // namespace

void ZtString::IntelligentDownCase()
{
    const QString& s = Q(*this);
    if (s.isEmpty())
        return;
    for (const QChar c : s) {
        if (c.unicode() > 0xFF)
            return;
    }

    // The Latin-1 bytes up to the first U+0000, and a blank so that patterns ending in a blank
    // also match at the end of the name.
    std::string text;
    for (const QChar c : s) {
        if (c.unicode() == 0)
            break;
        text += static_cast<char>(c.unicode());
    }
    text += ' ';

    // Word pass: a word's initial keeps its case, the rest becomes lower case.
    bool wordStart = true;
    for (char& c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (!wordStart)
            byte = LowerLatin1(byte);
        wordStart = IsWordSeparator(byte);
        c = static_cast<char>(byte);
    }

    bool blankAppended = true;
    const size_t semicolon = text.find(';');
    if (semicolon != std::string::npos) {
        text.erase(semicolon);
        blankAppended = false;
    }

    for (const char* particle : kParticles) {
        // The search goes on at the particle's initial, so that particles sharing a separator
        // ("-Der-Von-") are all found.
        for (size_t at = text.find(particle); at != std::string::npos; at = text.find(particle, at + 1)) {
            if (at > 0)
                text[at + 1] = static_cast<char>(LowerLatin1(static_cast<unsigned char>(text[at + 1])));
        }
    }

    for (const char* abbreviation : kAbbreviations) {
        const size_t length = std::strlen(abbreviation);
        for (size_t at = text.find(abbreviation); at != std::string::npos;
             at = text.find(abbreviation, at + length - 1)) {
            for (size_t i = at + 1; i + 1 < at + length; ++i)
                text[i] = static_cast<char>(UpperLatin1(static_cast<unsigned char>(text[i])));
        }
    }

    if (blankAppended)
        text.pop_back();
    Q(*this) = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

signed char ZtString::HasEquivChar(ZtChar c, signed char group)
{
    if (group < -1 || group >= kGroupCount) {
        AssertionFailed("ZtString", __LINE__);
        return -1;
    }
    if (group >= 0)
        return InGroup(kEquivalenceGroups[group], c.Unicode()) ? group : -1;
    for (signed char g = 0; g < kGroupCount; ++g) {
        if (InGroup(kEquivalenceGroups[g], c.Unicode()))
            return g;
    }
    return -1;
}

char ZtString::GetMainEquivChar(signed char group)
{
    if (group < 0 || group >= kGroupCount)
        return 0;
    return kEquivalenceGroups[group].representative;
}
