// What the country rules read of stored names: search texts, administrative names, language codes,
// and the country objects of ISO codes.
#include "RegionalSettingsTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDTA/RegionalSettingsManagerFDTA.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/EnglishStreetNameTexts.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/LanguageCodeConverter.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/SettingsChinaFI.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <tuple>
#include <vector>

namespace name_texts_test {

namespace {

// Copies the list in its order into UTF-8 strings, so that a test can compare a whole list in one
// EXPECT_EQ, including its length and the order of the texts. An empty list gives an empty vector.
std::vector<std::string> Words(const ZtStringArray& list)
{
    std::vector<std::string> words;
    for (int32_t i = 0; i < list.GetSize(); i++)
        words.push_back(Utf8(list[i]));
    return words;
}

// Stores a DbString record and hands back its reference, which the name rules take instead of a
// text. The tests create a ClusterDatabase before they call this, since the record goes into that
// database. A null text or transliteration is passed on as it is.
dbReference<DbString> AddString(const char16_t* text, const char16_t* transliteration, uint8_t language)
{
    return insert(DbString(text, transliteration, language, 0));
}

// The manager keeps the object, so callers must not delete it. An id without an object of its own
// gets the default one.
RegionalSettingsFI* TeleAtlas(uint8_t id)
{
    return RegionalSettingsManagerFDTA::GetInstance()->GetSettings(id);
}

} // namespace

// The default rule adds the text and then the transliteration, and leaves out each one that is
// empty or null. The three methods called here must agree on that rule.
TEST(NameTexts, TextAndTransliterationOfAName)
{
    ClusterDatabase database;
    struct Case {
        const char16_t* text;
        const char16_t* transliteration;
        // What one call is expected to add, in order. A name with neither text nor transliteration
        // adds nothing, not an empty entry.
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        { u"Hauptstraße", nullptr, { "Hauptstraße" } },
        { u"", u"Glavnaya", { "Glavnaya" } },
        { u"Главная", u"Glavnaya", { "Главная", "Glavnaya" } },
        { nullptr, nullptr, {} },
    };
    for (const Case& c : cases) {
        const dbReference<DbString> string = AddString(c.text, c.transliteration, 15);
        // Id 0 is the default object; 16 and 49 are countries with objects of their own that keep
        // the default rule.
        for (uint8_t id : { 0, 16, 49 }) {
            // One list goes through all three calls, which shows that they append and do not clear
            // what is already there.
            ZtStringArray texts;
            StringPair pair(ZtString("key"), ZtString("value"));
            // False tells the caller that the pair was not filled; the Chinese rule further down
            // returns true when it fills it.
            EXPECT_FALSE(TeleAtlas(id)->AddNameTexts(string, texts, pair, false));
            EXPECT_FALSE(TeleAtlas(id)->AddStreetNameTexts(string, texts, pair));
            EXPECT_FALSE(TeleAtlas(id)->AddNameTextsAlternative(string, texts, pair));
            // Three calls on one list give the texts three times over: the name with both Cyrillic
            // text and transliteration leaves 3 x 2 = 6 entries.
            std::vector<std::string> expected;
            for (int round = 0; round < 3; round++)
                expected.insert(expected.end(), c.texts.begin(), c.texts.end());
            EXPECT_EQ(Words(texts), expected);
            EXPECT_EQ(Utf8(pair.m_key), "key") << "the pair is not written";
        }
    }
}

// Checks the stripping function on plain texts first, then that the street rule of the country
// objects applies it to English names only.
TEST(NameTexts, NorthAmericanStreetNamesWithoutTypeAndDirection)
{
    struct Case {
        const char* name;
        const char* text;
    };
    // A direction at either end and an abbreviated street type at the end are dropped, but never
    // the last word left. "W Main St" loses "W" and "St"; "N St" loses only "St", because without
    // "N" nothing would remain. "Sunset Blvd West" loses "West" first, which makes "Blvd" the last
    // word and lets it go too. In "Park Avenue South" the written-out "Avenue" is no street type
    // and stays. In "Elm St e" the "e" is no direction, so "St" is not at the end and stays as
    // well.
    const Case cases[] = {
        { "W Main St", "Main" },
        { "Broadway", "Broadway" },
        { "North Ave", "North" },
        { "Se 3rd Ave", "3rd" },
        { "Elm St E", "Elm" },
        { "Elm St e", "Elm St e" }, // the trailing direction is compared with its case
        { "MAIN ST", "MAIN" }, // the street types are not
        { "Ocean Blvd", "Ocean" },
        { "Sunset Blvd West", "Sunset" },
        { "Park Avenue South", "Park Avenue" },
        { "Oak Ln Nw", "Oak" },
        { "N St", "N" },
        { "E St", "E" },
        { "Al St", "Al" },
        { "Ave", "Ave" },
        { "S Way", "S" },
        { "Nw Market St", "Market" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(StripEnglishStreetName(Text(c.name))), c.text) << c.name;

    ClusterDatabase database;
    const dbReference<DbString> english = AddString(u"W Main St", u"", 1);
    // Ends in "St" like an English name, but its language code is 4, so it must stay whole. Its
    // transliteration "Sun" is not expected in the list either, unlike under the default rule.
    const dbReference<DbString> spanish = AddString(u"Calle Sol St", u"Sun", 4);
    for (uint8_t id : { 100, 200 }) {
        for (RegionalSettingsFI* settings :
            { TeleAtlas(id), RegionalSettingsManagerFDNT::GetInstance()->GetSettings(id) }) {
            // Both names go into the same list, so the comparison also shows that each adds
            // exactly one text.
            ZtStringArray texts;
            StringPair pair;
            settings->AddStreetNameTexts(english, texts, pair);
            settings->AddStreetNameTexts(spanish, texts, pair);
            EXPECT_EQ(Words(texts), (std::vector<std::string> { "Main", "Calle Sol St" })) << int(id);
            // Other search texts keep the default rule.
            ZtStringArray names;
            settings->AddNameTexts(english, names, pair, false);
            EXPECT_EQ(Words(names), (std::vector<std::string> { "W Main St" }));
        }
    }
}

// For a Chinese name the list receives only the initials of the transliteration's syllables, while
// the full forms travel in the pair.
TEST(NameTexts, ChineseNamesAddTheirPinyinInitials)
{
    ClusterDatabase database;
    const dbReference<DbString> chinese = AddString(u"北京市", u"bei jing shi", 40);
    const dbReference<DbString> english = AddString(u"Beijing", u"", 1);
    // Built directly and not fetched from a manager, because the rule is called here under its own
    // name, AddChineseNameTexts.
    SettingsChinaFI china;
    ZtStringArray texts;
    StringPair pair;
    EXPECT_TRUE(china.AddChineseNameTexts(chinese, texts, pair));
    // The first letters of "bei", "jing" and "shi". The Chinese text itself is not added to the
    // list.
    EXPECT_EQ(Words(texts), (std::vector<std::string> { "bjs" }));
    // The key is the transliteration and the value the original text; swapping them would break
    // this check and the next.
    EXPECT_EQ(Utf8(pair.m_key), "bei jing shi");
    EXPECT_EQ(Utf8(pair.m_value), "北京市");

    // Filled beforehand, so that a write to the pair would show. The English name must also leave
    // the list at the one entry of the call before.
    StringPair untouched(ZtString("k"), ZtString("v"));
    EXPECT_FALSE(china.AddChineseNameTexts(english, texts, untouched));
    EXPECT_EQ(texts.GetSize(), 1);
    EXPECT_EQ(Utf8(untouched.m_key), "k");

    // The street texts of both families' China objects are the Chinese ones.
    for (RegionalSettingsFI* settings :
        { TeleAtlas(219), RegionalSettingsManagerFDNT::GetInstance()->GetSettings(219) }) {
        ZtStringArray streets;
        StringPair streetPair;
        EXPECT_TRUE(settings->AddStreetNameTexts(chinese, streets, streetPair));
        // Uses the list of the Chinese name again: the English name adds nothing, not even its
        // plain text.
        EXPECT_FALSE(settings->AddStreetNameTexts(english, streets, streetPair));
        EXPECT_EQ(Words(streets), (std::vector<std::string> { "bjs" }));
    }
}

// The entries follow the order of the stored names, each with its own language code, text and
// transliteration.
TEST(NameTexts, NamesOfAnAdministrativeArea)
{
    ClusterDatabase database;
    // The area itself is never inserted; GetNameEntries reads it from memory, and only its strings
    // are records.
    DbAdministrative area;
    area.m_names.append(DbAdministrativeName { AddString(u"München", u"", 3), 7 });
    area.m_names.append(DbAdministrativeName { AddString(u"Munich", u"", 1), 8 });
    area.m_names.append(DbAdministrativeName { AddString(u"Мюнхен", u"Mjunchen", 15), 9 });

    WkArrayExtL<NameTextEntry> entries;
    // Starts with five entries so that the count of three proves that old content is replaced and
    // not added to.
    entries.SetSize(5, 32);
    AssertionRecorder recorder;
    EXPECT_FALSE(TeleAtlas(49)->GetNameEntries(area, &entries));
    ASSERT_EQ(entries.GetSize(), 3);
    // The kind is 0 for a name stored with the number 7, so that number does not end up here.
    EXPECT_EQ(entries[0].m_kind, 0);
    EXPECT_EQ(entries[0].m_languageCode, 3);
    EXPECT_EQ(Utf8(entries[0].m_text), "München");
    EXPECT_EQ(Utf8(entries[1].m_text), "Munich");
    EXPECT_EQ(entries[2].m_languageCode, 15);
    EXPECT_EQ(Utf8(entries[2].m_transliteration), "Mjunchen");
    EXPECT_EQ(recorder.Count(), 0u);

    // An area without names is reported once, and the array is still emptied, so the caller does
    // not see the three entries of the area before.
    DbAdministrative nameless;
    EXPECT_FALSE(TeleAtlas(49)->GetNameEntries(nameless, &entries));
    EXPECT_EQ(entries.GetSize(), 0);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "RegionalSettingsFI");
    // A null array is reported and not written to. The result is false here as in the successful
    // call, so it cannot be used to detect a failure.
    EXPECT_FALSE(TeleAtlas(49)->GetNameEntries(area, nullptr));
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST(NameTexts, LanguageCodeOfAStoredName)
{
    ClusterDatabase database;
    struct Case {
        uint8_t stored;
        int32_t expected;
    };
    // The stored byte is read as a signed 8-bit number: up to 127 it stays the same, 128 becomes
    // 128 - 256 = -128 and 255 becomes -1. Callers must therefore expect negative codes.
    for (const Case& c : { Case { 3, 3 }, Case { 255, -1 }, Case { 0, 0 }, Case { 127, 127 }, Case { 128, -128 } })
        EXPECT_EQ(GetStringLanguageCode(AddString(u"x", nullptr, c.stored)), c.expected) << int(c.stored);
}

// Follows a three-letter code through the country table to an id and from there to the object, for
// both families and for both kinds of lookup.
TEST(NameTexts, CountryObjectsOfISOCodes)
{
    ClusterDatabase database;
    // Only these four countries are in the table. "IMN" and "ODE" are left out on purpose of the
    // cases below: they must work without a record.
    for (const auto& row : { std::make_tuple(49, u"DE", u"DEU"), std::make_tuple(50, u"GI", u"GIB"),
             std::make_tuple(44, u"GB", u"GBR"), std::make_tuple(100, u"US", u"USA") }) {
        DbCountryCode country;
        country.m_id = static_cast<uint8_t>(std::get<0>(row));
        country.m_iso2 = std::get<1>(row);
        country.m_iso3 = std::get<2>(row);
        insert(country);
    }
    RegionalSettingsManagerFDTA* teleAtlas = RegionalSettingsManagerFDTA::GetInstance();
    RegionalSettingsManagerFDNT* navteq = RegionalSettingsManagerFDNT::GetInstance();
    struct Case {
        const char* code;
        uint8_t id; // 0: the default object
        // False where the FDNT family has no object for the id, so that its default is expected
        // although the country was found.
        bool navteqObject;
    };
    // "IMN" is answered like "GBR" with id 44, and "ODE" like "DEU" with id 49. "GIB" gives object
    // 50 in the FDTA family and the default in the other.
    const Case cases[]
        = { { "DEU", 49, true }, { "GIB", 50, false }, { "IMN", 44, true }, { "ODE", 49, true }, { "USA", 100, true } };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        EXPECT_EQ(teleAtlas->GetSettingsByISO3(Text(c.code)), teleAtlas->GetSettings(c.id)) << c.code;
        EXPECT_EQ(teleAtlas->GetCountrySettingsByISO3(Text(c.code)), teleAtlas->GetCountrySettings(c.id)) << c.code;
        EXPECT_EQ(navteq->GetSettingsByISO3(Text(c.code)), navteq->GetSettings(c.navteqObject ? c.id : 0)) << c.code;
        EXPECT_EQ(navteq->GetCountrySettingsByISO3(Text(c.code)), navteq->GetCountrySettings(c.navteqObject ? c.id : 0))
            << c.code;
        // Falling back to the default for a known country, as "GIB" does in the FDNT family, is
        // not reported; only a code that cannot be found is.
        EXPECT_EQ(recorder.Count(), 0u) << c.code;
    }
    EXPECT_EQ(teleAtlas->GetSettingsByISO3(Text("DEU"))->GetLanguageCode(), 3);

    // An unknown code is reported by the country table and gives the default object.
    AssertionRecorder recorder;
    EXPECT_EQ(teleAtlas->GetSettingsByISO3(Text("XXX")), teleAtlas->GetSettings(0));
    EXPECT_EQ(navteq->GetCountrySettingsByISO3(Text("XXX")), navteq->GetCountrySettings(0));
    // One report from each of the two lookups.
    EXPECT_EQ(recorder.Count(), 2u);
}

// Two shortenings are tested: an alternative area loses a leading "GREATER ", and another area
// loses a trailing " CBD" if its parent is an order-8 area and no official code is negative.
TEST(NameTexts, AustralianAreaNamesOfTheNavteqFamily)
{
    ClusterDatabase database;
    DbAdministrative order8;
    // No DbOrder8 record is stored; that the reference is set is enough to make this an order-8
    // area.
    order8.m_order8 = dbReference<DbOrder8>(1);
    const dbReference<DbAdministrative> order8Area = insert(order8);
    // A parent without an order-8 reference, for the cases in which " CBD" must stay.
    DbAdministrative region;
    const dbReference<DbAdministrative> regionArea = insert(region);

    struct Case {
        const char16_t* name;
        bool alternative;
        dbReference<DbAdministrative> parent;
        const char16_t* officialCodes;
        const char* result;
    };
    // "GREATER MELBOURNE" loses its first 8 characters. The match is case-sensitive, so "Greater
    // Perth" stays, and a name that consists of nothing but the prefix or suffix is kept, so no
    // name becomes empty. One negative number in the code list is enough to keep " CBD", even
    // after a blank as in "5; -12".
    const Case cases[] = {
        { u"GREATER MELBOURNE", true, regionArea, u"", "MELBOURNE" },
        { u"GREATER ", true, regionArea, u"", "GREATER " }, // 8 characters only
        { u"Greater Perth", true, regionArea, u"", "Greater Perth" },
        { u"PERTH CBD", true, order8Area, u"", "PERTH CBD" }, // alternative areas drop only GREATER
        { u"PERTH CBD", false, order8Area, u"5;12", "PERTH" },
        { u"PERTH CBD", false, order8Area, u"5; -12", "PERTH CBD" }, // a negative official code
        { u"PERTH CBD", false, regionArea, u"5;12", "PERTH CBD" }, // the parent is no order-8 area
        { u"PERTH CBD", false, dbReference<DbAdministrative>(), u"", "PERTH CBD" },
        { u" CBD", false, order8Area, u"", " CBD" }, // 4 characters only
        { u"GREATER PERTH", false, order8Area, u"", "GREATER PERTH" },
    };
    RegionalSettingsFI* australia = RegionalSettingsManagerFDNT::GetInstance()->GetSettings(210);
    for (const Case& c : cases) {
        DbAdministrative area;
        area.m_names.append(DbAdministrativeName { AddString(c.name, u"", 1), 1 });
        // A second name with neither prefix nor suffix must come through unchanged and in second
        // place.
        area.m_names.append(DbAdministrativeName { AddString(u"Other", u"", 1), 2 });
        // Only whether this reference is set matters here; no record stands behind it.
        if (c.alternative)
            area.m_alternativeAdministrative = dbReference<DbAlternativeAdministrative>(3);
        area.m_parent = c.parent;
        area.m_officialCodeHierarchy = c.officialCodes;
        // The FDTA call at the end of the loop fills the same array again, so the checks of the
        // first result must come before it.
        WkArrayExtL<NameTextEntry> entries;
        EXPECT_FALSE(australia->GetNameEntries(area, &entries));
        ASSERT_EQ(entries.GetSize(), 2);
        EXPECT_EQ(Utf8(entries[0].m_text), c.result) << Utf8(ZtString(c.name));
        EXPECT_EQ(Utf8(entries[1].m_text), "Other");
        EXPECT_EQ(entries[0].m_languageCode, 1);
        // The TeleAtlas family keeps the names as they are.
        RegionalSettingsManagerFDTA::GetInstance()->GetSettings(210)->GetNameEntries(area, &entries);
        EXPECT_EQ(Utf8(entries[0].m_text), Utf8(ZtString(c.name)));
    }
}

} // namespace name_texts_test
