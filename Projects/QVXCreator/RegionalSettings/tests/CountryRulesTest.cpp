// The country rule classes, as both families' objects answer them.
#include "RegionalSettingsTestSupport.h"

#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <vector>

namespace country_rules_test {

namespace {

// Asks the family's manager directly, so the tests need no supplier record in a database and can
// compare both families in one run.
RegionalSettingsFI* TeleAtlas(uint8_t id)
{
    return RegionalSettingsManagerFDTA::GetInstance()->GetSettings(id);
}

RegionalSettingsFI* Navteq(uint8_t id)
{
    return RegionalSettingsManagerFDNT::GetInstance()->GetSettings(id);
}

// Turns the list into standard strings, which can be compared and are readable in a failure
// message.
std::vector<std::string> Words(const ZtStringArray& list)
{
    std::vector<std::string> words;
    for (int32_t i = 0; i < list.GetSize(); i++)
        words.push_back(Utf8(list[i]));
    return words;
}

} // namespace

// Checks which family has an object for a country and that the objects of both agree on language,
// driving side and miles.
TEST(CountryRules, LanguagesDrivingSideAndMilesInBothFamilies)
{
    struct Case {
        uint8_t id;
        int32_t language;
        bool left;
        bool miles;
        bool navteq; // the NAVTEQ family has an object too
        bool teleAtlas;
    };
    const Case cases[] = {
        { 62, 21, false, false, false, true }, // Andorra: Catalan
        { 53, 43, true, false, true, true }, // Ireland: Irish, drives on the left
        { 66, 0, false, false, false, true }, // Thailand: no language
        { 202, 8, false, false, true, true }, // Brazil: Portuguese in both families
        { 44, 1, true, true, true, true },
        { 91, 1, true, true, true, true },
        { 210, 1, true, false, true, true },
        { 100, 1, false, true, true, true },
        { 10, 4, false, true, true, true },
        { 8, 1, false, true, true, false }, // Bahamas
        { 101, 1, false, true, true, false }, // Cayman Islands
        { 50, 1, false, false, false, true }, // Gibraltar
        { 65, 1, false, false, false, true }, // Singapore
        { 23, 39, false, false, false, true }, // Brunei
        { 214, 38, false, false, false, true },
        { 7, 7, false, false, false, true },
        { 75, 3, false, false, false, true },
        { 219, 40, false, false, true, true },
        { 90, 14, false, false, true, true },
        { 83, 33, false, false, true, true },
    };
    for (const Case& c : cases) {
        RegionalSettingsFI* teleAtlas = TeleAtlas(c.id);
        RegionalSettingsFI* navteq = Navteq(c.id);
        // An id without its own object is answered by the default, and so is id 0. Comparing the
        // pointers therefore tells whether the family has an object for the country.
        EXPECT_EQ(teleAtlas != TeleAtlas(0), c.teleAtlas) << int(c.id);
        EXPECT_EQ(navteq != Navteq(0), c.navteq) << int(c.id);
        for (RegionalSettingsFI* settings : { teleAtlas, navteq }) {
            // A default object has none of the country's values, so it is left out; its own
            // answers are checked in the next test.
            if (settings == TeleAtlas(0) || settings == Navteq(0))
                continue;
            EXPECT_EQ(settings->GetLanguageCode(), c.language) << int(c.id);
            EXPECT_EQ(settings->m_drivingSideLeft, c.left) << int(c.id);
            EXPECT_EQ(settings->m_speedInMiles, c.miles) << int(c.id);
            EXPECT_TRUE(settings->m_isActive);
        }
    }
    // The ten Latin American countries speak Spanish in both families.
    for (uint8_t id : { 112, 109, 113, 103, 105, 209, 110, 106, 111, 104 }) {
        // A default object answers 0 here, so the value 4 already shows that the country has an
        // object of its own.
        EXPECT_EQ(TeleAtlas(id)->GetLanguageCode(), 4) << int(id);
        EXPECT_EQ(Navteq(id)->GetLanguageCode(), 4) << int(id);
        EXPECT_NE(TeleAtlas(id), TeleAtlas(0));
    }
}

TEST(CountryRules, ADefaultObjectHasNoSpecialRules)
{
    // Ids 12 and 50 have no object in the family asked, so they must behave like id 0. Id 50 does
    // have one in the TeleAtlas family.
    for (RegionalSettingsFI* settings : { TeleAtlas(0), Navteq(0), TeleAtlas(12), Navteq(50) }) {
        // Made before the calls, so that the count at the end covers them all: asking a default
        // object for rules it lacks is not an error.
        AssertionRecorder recorder;
        ZtStringArray list;
        EXPECT_EQ(settings->GetLanguageCode(), 0);
        EXPECT_FALSE(settings->HasAbbreviations());
        EXPECT_FALSE(settings->UsesStreetFirstIndex());
        EXPECT_FALSE(settings->UsesRouteNumbersAsStreetNames());
        // The results of the three fill calls are not checked, since a country may return true
        // without adding words; what counts is that the shared list stays empty.
        settings->FillWordListA(list);
        settings->FillStreetTypeWords(list);
        settings->FillWordListB(list);
        EXPECT_EQ(list.GetSize(), 0);
        EXPECT_TRUE(settings->SetsStreetAdministratives());
        EXPECT_TRUE(settings->ExaminesCombinedLineFeatures());
        EXPECT_FALSE(settings->IndexesWholeNamesOnly());
        EXPECT_EQ(settings->GetNameScheme(), 1);
        EXPECT_EQ(settings->GetRuleVariant(), 1);
        // The default takes 4/5 at any length tested, even at 2000, where the USA would keep the
        // full speed. For speed 1 the whole-number division gives 4 / 5 = 0.
        EXPECT_EQ(settings->AdjustSpeed(100, 2000), 80u);
        EXPECT_EQ(settings->AdjustSpeed(1, 0), 0u);
        EXPECT_EQ(settings->m_routeNumbers.GetSize(), 0);
        EXPECT_FALSE(settings->m_drivingSideLeft);
        EXPECT_EQ(recorder.Count(), 0u);
    }
}

// Some countries list a number twice, in Latin letters and with a lookalike letter of their own
// script, because the comparison itself equates neither scripts nor cases.
TEST(CountryRules, ListedRouteNumbersAreComparedExactly)
{
    struct Case {
        uint8_t id;
        const char* text;
        bool listed;
    };
    // The non-Latin letters are written as UTF-8 bytes. Each literal is split after the bytes
    // because a hex escape takes in all hex digits that follow: without the split, the digits of
    // "30" would become part of the escape.
    const Case cases[] = {
        { 16, "E30", true },
        { 16,
            "\xD0\x95"
            "30",
            true }, // with the Cyrillic Ie
        { 16, "e30", false },
        { 16,
            "\xD0\x9C"
            "4",
            true }, // Cyrillic Em
        { 18,
            "\xD0\xA0"
            "56",
            true }, // Belarus R56 with Cyrillic Er
        { 17,
            "\xD0\x90"
            "267",
            true }, // Ukraine A267 with Cyrillic A
        { 59,
            "\xD0\x90"
            "1",
            true }, // Bulgaria: only A1 and A2 have twins
        { 59,
            "\xD0\x90"
            "9",
            false },
        { 30,
            "\xCE\x95"
            "65",
            true }, // Greece: the twin has the Greek Epsilon
        { 30,
            "\xD0\x95"
            "65",
            false },
        { 30, "30", true },
        { 49, "A7", true },
        { 49, "a7", false },
        { 44, "A1(M)", true },
        { 33, "TUNNEL SOUS LA MANCHE", true },
        { 34, "A-92N", true },
        { 100, "I-640", true },
        { 200, "HWY-401", true },
        { 41, "A4A", true },
        { 0, "A1", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeleAtlas(c.id)->ContainsRouteNumber(Text(c.text)), c.listed) << int(c.id) << " " << c.text;
        // A country without a NAVTEQ object would be answered by the default and its empty list,
        // so it is skipped. Id 0 is let through on purpose, as there the default itself is tested.
        if (Navteq(c.id) != Navteq(0) || c.id == 0) {
            EXPECT_EQ(Navteq(c.id)->ContainsRouteNumber(Text(c.text)), c.listed) << int(c.id) << " " << c.text;
        }
    }
    // The totals catch entries that were added or lost without being among the numbers tried
    // above.
    EXPECT_EQ(TeleAtlas(16)->m_routeNumbers.GetSize(), 18);
    EXPECT_EQ(TeleAtlas(59)->m_routeNumbers.GetSize(), 12);
    EXPECT_EQ(TeleAtlas(30)->m_routeNumbers.GetSize(), 11);
}

// Covers the three rules: cutting after the network (100 and 200), dropping the first letter (49,
// and 43 for kind 4 only) and leaving the text alone (41 and the default).
TEST(CountryRules, RouteNumbersNormalisedForDisplay)
{
    struct Case {
        uint8_t id;
        const char* text;
        uint8_t kind;
        const char* expected;
    };
    // "SR-1-A" shows that only the first hyphen counts, "-5" that a hyphen with nothing before it
    // is no network, and the empty texts that nothing is removed where there is nothing to remove.
    const Case cases[] = {
        { 100, "I-95", 1, "95" },
        { 100, "US-1", 2, "1" },
        { 100, "-5", 1, "-5" },
        { 100, "95", 1, "95" },
        { 100, "SR-1-A", 3, "1-A" },
        { 200, "HWY-401", 0, "401" },
        { 49, "A7", 0, "7" },
        { 49, "", 0, "" },
        { 43, "B17", 4, "17" },
        { 43, "B17", 3, "B17" },
        { 43, "", 4, "" },
        { 41, "A1", 4, "A1" },
        { 0, "A1", 4, "A1" },
    };
    for (const Case& c : cases) {
        for (RegionalSettingsFI* settings : { TeleAtlas(c.id), Navteq(c.id) }) {
            // The call changes the text in place, so each family gets a fresh copy.
            ZtString text = Text(c.text);
            settings->NormalizeRouteNumber(text, c.kind);
            EXPECT_EQ(Utf8(text), c.expected) << int(c.id) << " " << c.text;
        }
    }
}

// Only the USA makes the speed depend on length; the other countries tried here stay at 4/5 even
// from 1000 upwards.
TEST(CountryRules, RampSpeedsReducedByEdgeLengthInTheUSA)
{
    struct Case {
        uint8_t id;
        uint32_t speed;
        uint32_t length;
        uint32_t expected;
    };
    // The lengths 499, 500, 999 and 1000 sit on both sides of the two limits. Speed 7 shows the
    // truncation: 28 / 5 gives 5 at length 0, and 63 / 10 gives 6 at length 600.
    const Case cases[] = { { 100, 100, 499, 80 }, { 100, 100, 500, 90 }, { 100, 100, 999, 90 }, { 100, 100, 1000, 100 },
        { 100, 7, 0, 5 }, { 100, 7, 600, 6 }, { 200, 100, 1000, 80 }, { 49, 100, 5000, 80 }, { 10, 100, 1000, 80 } };
    for (const Case& c : cases) {
        EXPECT_EQ(TeleAtlas(c.id)->AdjustSpeed(c.speed, c.length), c.expected) << int(c.id) << " " << c.length;
        EXPECT_EQ(Navteq(c.id)->AdjustSpeed(c.speed, c.length), c.expected) << int(c.id) << " " << c.length;
    }
}

TEST(CountryRules, StateAbbreviations)
{
    struct Case {
        uint8_t id;
        const char* name;
        const char* abbreviation; // empty: reported
    };
    // Case is ignored, including that of the accented letter, but the accent itself counts:
    // "QUEBEC" is not found. "WEST VIRGINIA" must give "WV" and not the "VA" of the entry
    // "VIRGINIA", so the whole name has to match.
    const Case cases[] = {
        { 100, "alabama", "AL" },
        { 100, "District of Columbia", "DC" },
        { 100, "VIRGIN ISLANDS", "VI" },
        { 100, "WEST VIRGINIA", "WV" },
        { 100, "Atlantis", "" },
        { 200, "québec", "QC" },
        { 200, "QUÉBEC", "QC" },
        { 200, "Nunavut Territory", "NU" },
        { 200, "QUEBEC", "" },
        { 219, "北京市", "北京市" }, // China: every name is its own abbreviation
        { 219, "Atlantis", "Atlantis" },
        { 49, "Bayern", "" },
    };
    for (const Case& c : cases) {
        // A new recorder for each name keeps the report of one case out of the count of the next.
        AssertionRecorder recorder;
        EXPECT_EQ(Utf8(TeleAtlas(c.id)->GetAbbreviation(Text(c.name))), c.abbreviation) << c.name;
        const bool reported = *c.abbreviation == 0;
        EXPECT_EQ(recorder.Count(), reported ? 1u : 0u) << c.name;
        if (reported) {
            // Asked only where a report is expected, as there is no last file name without one.
            EXPECT_EQ(recorder.LastFileName(), "RegionalSettingsFI");
        }
    }
    struct Table {
        uint8_t id;
        int32_t size;
    };
    // HasAbbreviations is a fixed answer separate from the table, so both are checked together: a
    // country that fills a table must also say so, and one without must not.
    for (const Table& t : { Table { 100, 53 }, Table { 200, 14 }, Table { 219, 34 }, Table { 49, 0 } }) {
        EXPECT_EQ(TeleAtlas(t.id)->m_abbreviations.GetSize(), t.size);
        EXPECT_EQ(TeleAtlas(t.id)->HasAbbreviations(), t.size > 0);
        EXPECT_EQ(Navteq(t.id)->HasAbbreviations(), t.size > 0);
    }
    const StringPair& first = TeleAtlas(100)->m_abbreviations[0];
    EXPECT_EQ(Utf8(first.m_key), "ALABAMA");
    // Index 33 is the last of the 34 entries, so this and the check before it show that tables
    // keep the order in which they were filled.
    EXPECT_EQ(Utf8(TeleAtlas(219)->m_abbreviations[33].m_key), "台湾省");
}

TEST(CountryRules, StreetTypeWordsOfTheCountrysLanguages)
{
    struct Case {
        uint8_t id;
        bool navteq;
        int32_t words;
        const char* first;
        const char* last;
    };
    // The word count with the first and last word identifies a list without repeating it. Id 41
    // joins two lists, 9 Italian and 8 French words, which makes 17, beginning with "PIAZETTA" and
    // ending with "ROUTE".
    const Case cases[] = {
        { 34, false, 23, "AVENIDA", "VIA" }, // Spanish
        { 10, false, 23, "AVENIDA", "VIA" },
        { 112, true, 23, "AVENIDA", "VIA" },
        { 51, false, 6, "RUA", "RODOVIA" }, // Portuguese
        { 202, false, 6, "RUA", "RODOVIA" }, // TeleAtlas Brazil: the Portugal rules
        { 202, true, 6, "RUA", "RODOVIA" },
        { 33, false, 8, "RUE", "ROUTE" }, // French
        { 32, true, 8, "RUE", "ROUTE" },
        { 93, false, 8, "RUE", "ROUTE" },
        { 200, true, 8, "RUE", "ROUTE" },
        { 39, false, 9, "PIAZETTA", "STRADA" }, // Italian
        { 41, false, 17, "PIAZETTA", "ROUTE" }, // Italian then French
        { 49, false, 0, nullptr, nullptr },
        { 100, false, 0, nullptr, nullptr },
    };
    for (const Case& c : cases) {
        RegionalSettingsFI* settings = c.navteq ? Navteq(c.id) : TeleAtlas(c.id);
        ZtStringArray list;
        settings->FillStreetTypeWords(list);
        const std::vector<std::string> words = Words(list);
        // Stops the test on a wrong count, because front and back of an empty vector are
        // undefined.
        ASSERT_EQ(static_cast<int32_t>(words.size()), c.words) << int(c.id);
        if (c.words > 0) {
            EXPECT_EQ(words.front(), c.first);
            EXPECT_EQ(words.back(), c.last);
        }
        // One list goes to both calls, as neither may add a word, not even for Canada, whose
        // overrides return true.
        ZtStringArray others;
        settings->FillWordListA(others);
        settings->FillWordListB(others);
        EXPECT_EQ(others.GetSize(), 0);
    }
}

// Checks the yes-or-no rules and the name scheme, with id 49 as a country that has none of them.
TEST(CountryRules, SpecialRulesOfNorthAmericaAndChina)
{
    struct Case {
        uint8_t id;
        bool streetFirst;
        bool routeNumbersAsStreets;
        bool wholeNames;
        int32_t scheme;
    };
    const Case cases[] = { { 100, true, true, false, 1 }, { 200, true, true, false, 1 }, { 219, true, true, true, 2 },
        { 10, false, true, false, 1 }, { 102, false, true, false, 1 }, { 8, false, true, false, 1 },
        { 49, false, false, false, 1 } };
    for (const Case& c : cases) {
        for (RegionalSettingsFI* settings : { TeleAtlas(c.id), Navteq(c.id) }) {
            // The default would answer here and say false for route numbers as street names, where
            // the case expects true.
            if (c.id == 8 && settings == TeleAtlas(8))
                continue; // the Bahamas have no TeleAtlas object
            EXPECT_EQ(settings->UsesStreetFirstIndex(), c.streetFirst) << int(c.id);
            EXPECT_EQ(settings->UsesRouteNumbersAsStreetNames(), c.routeNumbersAsStreets) << int(c.id);
            EXPECT_EQ(settings->IndexesWholeNamesOnly(), c.wholeNames) << int(c.id);
            EXPECT_EQ(settings->GetNameScheme(), c.scheme) << int(c.id);
        }
    }
}

} // namespace country_rules_test
