// Title-casing of names and the character-equivalence groups.

#include "ZtString/ZtString.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "ZtTestPrinters.h"

#include <gtest/gtest.h>

#include <string>

namespace zt_string_names_test {

namespace {

ZtString DownCased(const ZtString& name)
{
    ZtString s = name;
    s.IntelligentDownCase();
    return s;
}

TEST(IntelligentDownCase, TurnsCapitalisedNamesIntoMixedCase)
{
    struct {
        const char* name; // Latin-1
        const char* expected;
    } const cases[] = {
        // Words keep their initial; separators start a new word.
        { "GR\xDCNER WEG", "Gr\xFCner Weg" },
        { "HOF (NORD)", "Hof (Nord)" },
        { "A-B/C\\D>E+F G", "A-B/C\\D>E+F G" },
        { "KARL-MARX-ALLEE", "Karl-Marx-Allee" },
        { "ST.MARTIN", "St.martin" }, // a dot is no separator
        { "\xC6\xD8\xDE\x8C X", "\xC6\xF8\xFE\x9C X" }, // the extra table takes the ligature OE too
        { "abc DEF", "abc Def" }, // an initial keeps its case, whatever it is
        { "  DOPPELT  ", "  Doppelt  " },
        // Particles inside the name become lower case, not at its start.
        { "TOR DER STADT", "Tor der Stadt" },
        { "HAUS AM SEE", "Haus am See" },
        { "DER WEG", "Der Weg" },
        { "WEG AN DEN DEM BACH", "Weg an den dem Bach" },
        { "WEG IN IN BACH", "Weg in in Bach" }, // occurrences sharing a blank are all found
        { "HAUS-DER-VON-KUNST", "Haus-der-von-Kunst" },
        { "AM TOR BEI IN", "Am Tor bei in" }, // at the end, thanks to the appended blank
        { "STRASSE DE GAULLE", "Strasse de Gaulle" },
        { "ALTEN ALTEN MARKT", "Alten alten Markt" },
        // Abbreviations become upper case, also at the end of the name.
        { "BANK ATM", "Bank ATM" },
        { "NE 5TH STREET", "NE 5th Street" },
        { "N.E. 1ST AVENUE", "N.E. 1st Avenue" },
        { "S.W. U.S. BMW KFC BP QFC US NW SW SE", "S.W. U.S. BMW KFC BP QFC US NW SW SE" },
        { "ANNE UND SUSE", "Anne Und Suse" }, // only at a word start
        // The name ends before its first semicolon.
        { "BERGWEG;NORD", "Bergweg" },
        { "HAUS AM;SEE", "Haus Am" }, // the blank the particle needs is gone with the rest
        { ";ALLES", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownCased(ZtString(c.name)), ZtString(c.expected)) << c.name;
}

TEST(IntelligentDownCase, LeavesNamesOutsideLatin1AloneAndEndsAtANullUnit)
{
    const ZtString polish = ZtString::FromUtf16(u"\u0141ODZ");
    EXPECT_EQ(DownCased(polish), polish);
    EXPECT_EQ(DownCased(ZtString::FromUtf16(u"ABC\u20ACDEF")), ZtString::FromUtf16(u"ABC\u20ACDEF"));

    const char16_t withNull[] = { u'A', u'B', 0, u'C', u'D' };
    EXPECT_EQ(DownCased(ZtString::FromUtf16(withNull, 5)), ZtString("Ab"));

    ZtString null;
    null.IntelligentDownCase();
    EXPECT_TRUE(null.IsEmpty());
}

TEST(EquivalenceGroups, SortCharactersIntoTheirGroups)
{
    struct {
        char16_t c;
        signed char group;
        signed char expected;
    } const cases[] = {
        { u'\u00C4', -1, 1 },
        { u'a', -1, -1 },
        { u'\u00DF', 10, 10 },
        { u'\u00DF', 1, -1 },
        { u' ', -1, 0 },
        { u'\u00B0', -1, 0 },
        { u'^', -1, 0 },
        { u'\u00A7', 0, 0 },
        { u'@', -1, -1 },
        { u'A', -1, 1 },
        { u'\u00C6', 1, 1 },
        { u'\u00CB', -1, 2 },
        { u'\u00CF', -1, 3 },
        { u'\u00D8', -1, 4 },
        { u'\u00D8', 5, -1 },
        { u'\u00DC', -1, 5 },
        { u'\u00D1', -1, 6 },
        { u'\u00DD', -1, 7 },
        { u'Y', 7, 7 },
        { u'\u00D0', -1, 8 },
        { u'\u00C7', -1, 9 },
        { u'S', -1, 10 },
        { u'\u00E4', -1, -1 },
        { u'\u00D7', -1, -1 },
        { 0, -1, -1 },
        { u'\u0100', -1, -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZtString::HasEquivChar(ZtChar(static_cast<uint16_t>(c.c)), c.group), c.expected)
            << std::hex << static_cast<int>(c.c) << " in " << std::dec << static_cast<int>(c.group);
    }
    const char representatives[] = { ' ', 'A', 'E', 'I', 'O', 'U', 'N', 'Y', 'D', 'C', 'S' };
    for (signed char group = 0; group <= 10; ++group) {
        EXPECT_EQ(ZtString::GetMainEquivChar(group), representatives[group]);
        // Each representative belongs to its own group.
        EXPECT_EQ(ZtString::HasEquivChar(ZtChar(representatives[group]), -1), group);
    }
    EXPECT_EQ(ZtString::GetMainEquivChar(7), 0x59);
    EXPECT_EQ(ZtString::GetMainEquivChar(11), 0);
    EXPECT_EQ(ZtString::GetMainEquivChar(-1), 0);
}

TEST(EquivalenceGroups, AGroupOutsideTheTableFindsNothing)
{
    // The library's checks go to its own handler, which ignores them; the call must still give -1.
    for (signed char group :
        { static_cast<signed char>(-2), static_cast<signed char>(11), static_cast<signed char>(127) })
        EXPECT_EQ(ZtString::HasEquivChar(ZtChar('A'), group), -1) << static_cast<int>(group);
}

} // namespace

} // namespace zt_string_names_test
