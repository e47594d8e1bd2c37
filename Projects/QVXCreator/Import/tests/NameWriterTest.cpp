// The name writers: each distinct name written once to the cluster database, capital marks and case
// of NAVTEQ-family names, language codes, route numbers and road names.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/NameWriterFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/NameWriterFDTA.h"
#include "Projects/QVXCreator/tests/TestSupport.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records and the ZtString results are compared as UTF-8 std::string, so expected values can be
// plain literals and a failure prints readable text. The bytes are copied into the result, which
// therefore does not depend on what ToUtf8 returned.
std::string Utf8(const ZtString& text)
{
    return text.ToUtf8().GetConstData();
}

std::string Utf8(const char16_t* text)
{
    return Utf8(DbTextToZt(text));
}

ZtString Text(const char* utf8)
{
    return ZtString::FromUtf8(utf8);
}

// Makes a name from its values, as opposed to GDFName(reference), which names a record of the GDF
// database. The tests rely on the difference: the writer tells the two kinds apart when it looks
// for a name already written.
GDFName Name(const char* text, const char* language, const char* transliteration = "", const char* phoneme = "",
    const char* phonemeLanguage = "")
{
    return GDFName(Text(text), Text(language), Text(transliteration), Text(phoneme), Text(phonemeLanguage), 0);
}

// A select without a condition takes in every DbString record, so comparing the count before and
// after a call shows whether the call wrote a record or answered from the cache.
int StringCount()
{
    dbCursor<DbString> cursor;
    return cursor.select();
}

// A GDF database of the family with a few stored names, open for reading, and a cluster database
// whose configuration names it, with a small country table.
class NameWriterTest : public ::testing::Test {
protected:
    // Must run first in each test that uses the fixture, since m_writer is null until it ends. It
    // returns void because the ASSERT macros leave the function without a value.
    void Open(GdfSupplierFamily family)
    {
        {
            // The inner block ends the builder's life before the same file is opened for reading
            // below.
            GdfFixtureBuilder gdf(m_folder.file("gdf.dbs"), family);
            m_storedStreet = gdf.AddName(u"HAUPTSTRASSE", u"GER");
            m_storedRoad = gdf.AddName(u"RING", u"GER");
            // The same texts are added a second time to get two references that differ while their
            // texts do not.
            m_storedRoadAgain = gdf.AddName(u"RING", u"GER");
            gdf.Finish();
        }
        ASSERT_TRUE(ProDatabase::GetGDFDatabase().open(m_folder.file("gdf.dbs"), dbDatabase::dbReadOnly));
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(m_folder.file("cluster.dbs")));
        // The configuration and the country table are filled before the writer is constructed, so
        // the writer finds them whether it reads them at construction or at first use.
        DbClusterConfig config;
        config.m_gdfDbFile = u"gdf.dbs";
        config.m_supplier = family == GdfSupplierFamily::TeleAtlas ? 1 : 0;
        insert(config);
        // The ids are what the tests pass as country and expect back in m_countryCode, for example
        // 49 for DEU and 41 for CHE.
        const struct {
            uint8_t id;
            const char16_t* iso2;
            const char16_t* iso3;
        } countries[] = { { 49, u"DE", u"DEU" }, { 43, u"AT", u"AUT" }, { 41, u"CH", u"CHE" }, { 16, u"RU", u"RUS" },
            { 66, u"TH", u"THA" } };
        for (const auto& row : countries) {
            DbCountryCode country;
            country.m_id = row.id;
            country.m_iso2 = row.iso2;
            country.m_iso3 = row.iso3;
            insert(country);
        }
        // The family also chose m_supplier above, so the configuration and the writer class agree.
        // The tests reach either class through the base pointer.
        if (family == GdfSupplierFamily::TeleAtlas)
            m_writer.reset(new NameWriterFDTA());
        else
            m_writer.reset(new NameWriterFDNT());
    }
    // The writer goes before the databases are closed, so nothing it does while being destroyed
    // can meet a closed database.
    void TearDown() override
    {
        m_writer.reset();
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }

    // The text members of a record are pointers that need not outlive the cursor, which ends with
    // this call. Both texts are therefore copied into m_texts and the pointers of the copy turned
    // to them. The result stays usable as long as the fixture lives; m_phonem is a reference and
    // needs no such care.
    DbString ReadString(dbReference<DbString> reference)
    {
        dbCursor<DbString> cursor;
        DbString copy = *cursor.at(reference);
        m_texts.push_back(DbTextOf(copy.m_text));
        copy.m_text = m_texts.back().c_str();
        m_texts.push_back(DbTextOf(copy.m_transliteration));
        copy.m_transliteration = m_texts.back().c_str();
        return copy;
    }
    std::string TextOf(dbReference<DbString> reference) { return Utf8(ReadString(reference).m_text); }
    // Keeps the order of the references and any duplicates, so comparing the result checks the
    // sequence as well as the contents.
    std::vector<std::string> TextsOf(const dbArray<dbReference<DbString>>& references)
    {
        std::vector<std::string> texts;
        for (const dbReference<DbString>& reference : references)
            texts.push_back(TextOf(reference));
        return texts;
    }

    // Declared first and thus destroyed last, after the other members and after TearDown has
    // closed the files inside it.
    TempFolder m_folder;
    dbReference<DbName> m_storedStreet;
    dbReference<DbName> m_storedRoad;
    dbReference<DbName> m_storedRoadAgain; // another record of the same texts
    std::unique_ptr<NameWriterFI> m_writer;
    // A deque leaves its elements where they are on push_back. A vector could move them when it
    // grows, and the pointers that ReadString handed out earlier, above all into short strings
    // held inside the object, would dangle.
    std::deque<std::u16string> m_texts; // keeps the texts of copied records in place
};

} // namespace

TEST_F(NameWriterTest, EachDistinctNameIsWrittenOnce)
{
    Open(GdfSupplierFamily::TeleAtlas);
    // Starts at a value other than 0 to show that WriteName sets the flag itself and does not
    // merely leave it alone.
    uint8_t flag = 9;
    const dbReference<DbString> first = m_writer->WriteName(Name("Hauptstraße", "GER"), 49, flag);
    EXPECT_EQ(flag, 0);
    // The equal reference and the unchanged count belong together: the second call found the first
    // record and added none.
    EXPECT_EQ(m_writer->WriteName(Name("Hauptstraße", "GER"), 49, flag), first);
    EXPECT_EQ(StringCount(), 1);
    // A name made from its text is another name in another country.
    const dbReference<DbString> austria = m_writer->WriteName(Name("Hauptstraße", "GER"), 43, flag);
    EXPECT_NE(austria, first);
    EXPECT_EQ(StringCount(), 2);
    // Another language or transliteration is another name too.
    EXPECT_NE(m_writer->WriteName(Name("Hauptstraße", "ENG"), 49, flag), first);
    EXPECT_NE(m_writer->WriteName(Name("Hauptstraße", "GER", "Haupt"), 49, flag), first);
    // Two records before, plus one for the other language and one for the added transliteration.
    EXPECT_EQ(StringCount(), 4);

    // A stored source name is one name in every country, known by its reference.
    const dbReference<DbString> stored = m_writer->WriteName(GDFName(m_storedStreet), 49, flag);
    EXPECT_EQ(m_writer->WriteName(GDFName(m_storedStreet), 43, flag), stored);
    EXPECT_EQ(StringCount(), 5);
    // The record was written by the call with country 49. The later call with 43 only found it, so
    // the country code read here is still 49.
    const DbString record = ReadString(stored);
    EXPECT_EQ(Utf8(record.m_text), "HAUPTSTRASSE") << "TeleAtlas names keep their case";
    EXPECT_EQ(record.m_languageCode, 3);
    EXPECT_EQ(record.m_countryCode, 49);
    // An oid of 0 is the null reference: the name has no phoneme, so it points to no phoneme
    // record.
    EXPECT_EQ(record.m_phonem.getOid(), 0u);
    // Counts calls and not records: seven calls of WriteName so far, two of them answered from the
    // cache, have left five records.
    EXPECT_EQ(m_writer->GetWrittenNameCount(), 7u);

    // The lists write each name in order; the cache spans them.
    WkArrayExtL<GDFName> names;
    // Of the three entries only the first is new. "Hauptstraße" was written for country 49 at the
    // start, and the second RING repeats the first, so the count goes from 5 to 6.
    names.Add(GDFName(m_storedRoad));
    names.Add(Name("Hauptstraße", "GER"));
    names.Add(GDFName(m_storedRoad));
    WkArrayExtL<uint8_t> flags;
    const dbArray<dbReference<DbString>> written = m_writer->WriteNameListWithFlags(names, 49, flags);
    ASSERT_EQ(written.length(), 3u);
    EXPECT_EQ(written[1], first);
    EXPECT_EQ(written[0], written[2]);
    // One flag for each entry of the list, the repeated one included, so flags and references can
    // be walked with the same index.
    EXPECT_EQ(flags.GetSize(), 3);
    EXPECT_EQ(StringCount(), 6);
    EXPECT_EQ(m_writer->WriteNameList(names, 49).length(), 3u);
    EXPECT_EQ(StringCount(), 6);

    LogCapture log;
    m_writer->LogCacheSize();
    // Six distinct names are in the cache, as many as there are records at this point; repeated
    // calls added no entry.
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "StringMapSize:6" }));
    m_writer->ClearCache();
    // ClearCache forgets the entries but leaves the records. The writer does not search the
    // database for an equal record, so the same name now gets a second one and the count becomes
    // 7.
    EXPECT_NE(m_writer->WriteName(Name("Hauptstraße", "GER"), 49, flag), first) << "written again after a clear";
    EXPECT_EQ(StringCount(), 7);
}

// A stored name's entry is found by its texts for a name made from values of the same texts (and a
// country of 0, a stored name's kind): the entry added last of those, also when the same name was
// given just before.
TEST_F(NameWriterTest, NamesMadeFromValuesFindTheLastStoredNameOfTheirTexts)
{
    Open(GdfSupplierFamily::TeleAtlas);
    uint8_t flag = 0;
    const dbReference<DbString> road = m_writer->WriteName(GDFName(m_storedRoad), 49, flag);
    EXPECT_EQ(m_writer->WriteName(Name("RING", "GER"), 0, flag), road);
    // Names known by reference are told apart by reference, so RING gets a second record although
    // its texts equal those of the first.
    const dbReference<DbString> again = m_writer->WriteName(GDFName(m_storedRoadAgain), 49, flag);
    EXPECT_NE(again, road);
    // The same arguments gave road two calls earlier. The entry added in between now comes first,
    // so an answer remembered from the earlier lookup would be wrong here.
    EXPECT_EQ(m_writer->WriteName(Name("RING", "GER"), 0, flag), again);
    // Only the two stored names were written; both lookups by value found an entry and added none.
    EXPECT_EQ(StringCount(), 2);
}

TEST_F(NameWriterTest, NavteqNamesGetCapitalMarksAndDisplayCase)
{
    Open(GdfSupplierFamily::Navteq);
    struct Case {
        const char* text;
        const char* language;
        const char* transliteration;
        const char* stored;
        const char* storedTransliteration;
    };
    // Both texts of a name take the same path: letters are put into display case and a letter
    // between marks becomes a capital. "MC{D}ONALD" thus loses its capitals except the first and
    // the marked one. The French row shows small words staying in lower case, and the last row
    // that a name in UND is converted as well.
    const Case cases[] = {
        { "RUE DE LA PAIX", "FRE", "", "Rue de la Paix", "" },
        { "Mc{d}onald", "ENG", "MC{D}ONALD", "McDonald", "McDonald" },
        { "{A}B{C", "GER", "", "{a}b{c", "" }, // unbalanced marks stay, the case rules go on
        { "HAUPTSTRASSE", "UND", "", "Hauptstrasse", "" },
    };
    for (const Case& c : cases) {
        uint8_t flag = 0;
        // The name is written and then read back, since the conversion shows in the stored record
        // and not in the reference WriteName returns.
        const DbString record = ReadString(m_writer->WriteName(Name(c.text, c.language, c.transliteration), 49, flag));
        EXPECT_EQ(Utf8(record.m_text), c.stored) << c.text;
        EXPECT_EQ(Utf8(record.m_transliteration), c.storedTransliteration) << c.text;
    }
    uint8_t flag = 0;
    // The same stored name keeps its capitals when NameWriterFDTA writes it; the conversion
    // belongs to this writer and covers names given by reference too.
    EXPECT_EQ(TextOf(m_writer->WriteName(GDFName(m_storedStreet), 49, flag)), "Hauptstrasse");
}

// Needs neither database nor fixture, because ApplyCapitalMarks is static and works on the text
// alone.
TEST(NameWriterCapitalMarks, BracesMarkCapitalsWhenTheyPair)
{
    struct Case {
        const char* text;
        const char* result;
    };
    // In these rows the numbers of opening and closing braces decide, not their order: "}x{y" has
    // one of each and becomes "xY", while "{a}b{c" has two against one and is returned whole, its
    // complete first pair included. Marks that pair are removed even when nothing stands between
    // them, and a marked letter outside ASCII is raised too.
    const Case cases[] = { { "Mc{d}onald", "McDonald" }, { "{a}b{c", "{a}b{c" }, { "}x{y", "xY" }, { "{ä}", "Ä" },
        { "{{a}}", "A" }, { "plain", "plain" }, { "{}", "" }, { "a}", "a}" } };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(NameWriterFI::ApplyCapitalMarks(Text(c.text))), c.result) << c.text;
}

TEST_F(NameWriterTest, LanguageCodesPhonemesAndUnknownCodes)
{
    Open(GdfSupplierFamily::TeleAtlas);
    // Both captures have to exist before the name is written, as they take in only what is
    // reported during their lifetime.
    LogCapture log;
    AssertionRecorder recorder;
    uint8_t flag = 0;
    // An unknown language does not stop the write: the record gets language code 0, and the code
    // is reported once in the log and once as an assertion.
    const DbString unknown = ReadString(m_writer->WriteName(Name("Xanadu", "XYZ"), 49, flag));
    EXPECT_EQ(unknown.m_languageCode, 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string> { "Unknown Language code: XYZ" }));
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "NameWriterFDTA");

    const dbReference<DbString> russian = m_writer->WriteName(Name("Moskva", "RUL"), 16, flag);
    EXPECT_EQ(flag, 1) << "the Latin spelling of Russian is a variant";
    EXPECT_EQ(ReadString(russian).m_languageCode, 15);
    // The assignment in the argument list yields flag itself, so the writer gets the same variable
    // set back to 0. The 1 found afterwards must come from this call and not from the one before.
    m_writer->WriteName(Name("Moskva", "RUL"), 16, flag = 0);
    EXPECT_EQ(flag, 1) << "a cached name gives its flag again";

    // The phoneme has a language of its own, here ENG beside the name's GER. It is kept in a
    // separate record that the name refers to, so code 1 is expected there and code 3 in the name.
    const DbString spoken = ReadString(m_writer->WriteName(Name("Ring", "GER", "", "rIN", "ENG"), 49, flag));
    ASSERT_NE(spoken.m_phonem.getOid(), 0u);
    dbCursor<DbPhonemData> phonemes;
    const DbPhonemData* phoneme = phonemes.at(spoken.m_phonem);
    EXPECT_EQ(Utf8(phoneme->m_phonem), "rIN");
    EXPECT_EQ(phoneme->m_languageCode, 1);
    EXPECT_EQ(spoken.m_languageCode, 3);
}

// GetCountryId has one overload for a ZtString and one for a stored text. The test takes both
// through the same steps, then changes the table behind the writer to see which answers are kept.
TEST_F(NameWriterTest, CountryIdsAsTheCountryTableGivesThemKeptUntilTheCacheIsCleared)
{
    Open(GdfSupplierFamily::Navteq);
    LogCapture log;
    // The report numbers add up over a pass. An empty code gives 0 without a report, while XXX
    // gives 0 with one each time, so the total goes from 1 to 2 on the repeat.
    const struct {
        const char* code;
        uint8_t id;
        size_t reports; // after the call
    } cases[]
        = { { "DEU", 49, 0 }, { "AUT", 43, 0 }, { "DEU", 49, 0 }, { "", 0, 0 }, { "XXX", 0, 1 }, { "XXX", 0, 2 } };
    // The same answers and reports for a stored text as for a ZtString.
    for (const bool stored : { false, true }) {
        // Without the clear, the second pass could be answered from the ids kept by the first and
        // would not show a lookup of its own. The new recorder starts the reports at 0 again.
        m_writer->ClearCache();
        AssertionRecorder recorder;
        for (const auto& c : cases) {
            // Widens the code unit by unit, which is enough for these ASCII codes. The string must
            // outlive the call below, which takes only a pointer into it.
            const std::u16string units(c.code, c.code + std::strlen(c.code));
            EXPECT_EQ(stored ? m_writer->GetCountryId(units.c_str()) : m_writer->GetCountryId(Text(c.code)), c.id)
                << c.code;
            EXPECT_EQ(recorder.Count(), c.reports) << c.code << ": a code not found is reported at every call";
        }
    }

    // The table is changed through a cursor of the test, so the writer is not told and goes on
    // giving 49 through both overloads.
    dbCursor<DbCountryCode> countries(dbCursorForUpdate);
    ASSERT_TRUE(countries.selectByKey("m_iso3", u"DEU"));
    countries->m_id = 50;
    countries.update();
    EXPECT_EQ(m_writer->GetCountryId(Text("DEU")), 49) << "kept";
    EXPECT_EQ(m_writer->GetCountryId(u"DEU"), 49) << "kept";
    // The clear drops the kept country ids as well as the names; the changed table is read only
    // after it.
    m_writer->ClearCache();
    EXPECT_EQ(m_writer->GetCountryId(u"DEU"), 50) << "looked up again";
    EXPECT_EQ(m_writer->GetCountryId(Text("DEU")), 50);
}

// Numbers and directions are two lists matched by index, so entry i of one belongs to entry i of
// the other.
TEST_F(NameWriterTest, RouteNumbersJoinTheirDirections)
{
    Open(GdfSupplierFamily::TeleAtlas);
    WkArrayExtL<GDFName> numbers;
    WkArrayExtL<GDFName> directions;
    // Text and transliteration are joined separately, each with a space between: "A 7" and "N"
    // give "A 7 N", "A 7" and "North" give "A 7 North". The second number has an empty direction
    // and must come out without a trailing space.
    numbers.Add(Name("A 7", "GER", "A 7"));
    directions.Add(Name("N", "GER", "North"));
    numbers.Add(Name("A 7", "GER"));
    directions.Add(Name("", "GER"));
    AssertionRecorder recorder;
    const dbArray<dbReference<DbString>> written = m_writer->WriteRouteNumberNames(numbers, directions, 49);
    ASSERT_EQ(written.length(), 2u);
    const DbString joined = ReadString(written[0]);
    EXPECT_EQ(Utf8(joined.m_text), "A 7 N");
    EXPECT_EQ(Utf8(joined.m_transliteration), "A 7 North");
    EXPECT_EQ(TextOf(written[1]), "A 7");
    EXPECT_EQ(recorder.Count(), 0u);

    // Lists of different lengths are reported; every route number is still written.
    numbers.Add(Name("B 27", "GER"));
    const dbArray<dbReference<DbString>> uneven = m_writer->WriteRouteNumberNames(numbers, directions, 49);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastFileName(), "NameWriterFI");
    ASSERT_EQ(uneven.length(), 3u);
    EXPECT_EQ(TextOf(uneven[2]), "B 27");

    struct Direction {
        const char* text;
        uint8_t code;
        bool warned;
    };
    // "O" shares code 3 with "W". An empty direction is an ordinary case and gives 4 silently,
    // while a text that is not recognized gives 4 with a warning. Case matters: "n" is not "N".
    const Direction cases[] = { { "N", 0, false }, { "E", 1, false }, { "S", 2, false }, { "W", 3, false },
        { "O", 3, false }, { "North", 0, false }, { "", 4, false }, { "X", 4, true }, { "n", 4, true } };
    for (const Direction& c : cases) {
        // A new capture for each row, so that a warning from an earlier row cannot count for a
        // later one.
        LogCapture log;
        EXPECT_EQ(NameWriterFI::GetCompassDirection(Text(c.text)), c.code) << c.text;
        EXPECT_EQ(log.Has(std::string("Warning: Unknown Route Direction ") + c.text), c.warned) << c.text;
    }
}

// The preferred name changes places with the first one; the names between are not shifted. Rue,
// Strasse, Via with Italian preferred becomes Via, Strasse, Rue, and not Via, Rue, Strasse.
TEST_F(NameWriterTest, PreferredLanguageComesFirst)
{
    Open(GdfSupplierFamily::TeleAtlas);
    struct Case {
        std::vector<std::pair<const char*, const char*>> names; // text, language code
        const char* country;
        // With 0 the language of the country decides; another value is a language code that takes
        // its place. For CHE, 0 brings the German name forward and 7 the Italian one. With 19,
        // which no name has, the order stays as it was, without falling back to the German name.
        uint8_t preferred;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        { { { "Rue", "FRE" }, { "Strasse", "GER" }, { "Via", "ITA" } }, "CHE", 0, { "Strasse", "Rue", "Via" } },
        { { { "Rue", "FRE" }, { "Strasse", "GER" }, { "Via", "ITA" } }, "CHE", 7, { "Via", "Strasse", "Rue" } },
        { { { "Rue", "FRE" }, { "Strasse", "GER" } }, "CHE", 2, { "Rue", "Strasse" } },
        { { { "Rue", "FRE" }, { "Strasse", "GER" } }, "THA", 0, { "Rue", "Strasse" } }, // no language
        { { { "Rue", "FRE" }, { "Strasse", "GER" } }, "CHE", 19, { "Rue", "Strasse" } }, // none in it
        // A variant spelling is never put first.
        { { { "Red Square", "ENG" }, { "Krasnaya", "RUL" }, { "Красная", "RUS" } }, "RUS", 0,
            { "Красная", "Krasnaya", "Red Square" } },
    };
    for (const Case& c : cases) {
        WkArrayExtL<GDFName> names;
        for (const auto& name : c.names)
            names.Add(Name(name.first, name.second));
        WkArrayExtL<uint8_t> flags;
        // The flags tell which names are variant spellings and must stay in the order of the
        // references, so both come from the same call.
        dbArray<dbReference<DbString>> references = m_writer->WriteNameListWithFlags(names, 41, flags);
        m_writer->PutPreferredLanguageFirst(references, Name(c.country, ""), flags, c.preferred);
        EXPECT_EQ(TextsOf(references), c.order) << c.country << " " << int(c.preferred);
    }

    AssertionRecorder recorder;
    WkArrayExtL<GDFName> names;
    names.Add(Name("Rue", "FRE"));
    names.Add(Name("Strasse", "GER"));
    dbArray<dbReference<DbString>> references = m_writer->WriteNameList(names, 41);
    // One flag for two names: the mismatch is reported, but the German name is still put first.
    WkArrayExtL<uint8_t> shortFlags;
    shortFlags.Add(0);
    m_writer->PutPreferredLanguageFirst(references, Name("CHE", ""), shortFlags, 0);
    EXPECT_EQ(recorder.Count(), 1u) << "one flag per name is expected";
    EXPECT_EQ(TextsOf(references), (std::vector<std::string> { "Strasse", "Rue" }));

    // The lengths are compared even where there is nothing to reorder, so a list of one name
    // without flags brings the second report.
    dbArray<dbReference<DbString>> single;
    single.append(references[0]);
    m_writer->PutPreferredLanguageFirst(single, Name("CHE", ""), WkArrayExtL<uint8_t>(), 0);
    EXPECT_EQ(recorder.Count(), 2u) << "a single name without its flag";
}

TEST_F(NameWriterTest, RoadNamesWithRouteNumbersOrderedByType)
{
    Open(GdfSupplierFamily::TeleAtlas);
    RoadNameSource source;
    // The country is given by its code in the name's text. The writer turns DEU into id 49, which
    // is checked on the exit number below, and takes from it the language to put first.
    source.m_countryName = Name("DEU", "");
    source.m_officialNames.Add(Name("Ring Road", "ENG"));
    source.m_officialNames.Add(GDFName(m_storedRoad));
    source.m_alternateNames.Add(Name("Cityring", "GER"));
    source.m_additionalInfoNames.Add(Name("Ringstraße", "GER"));
    source.m_exitNumber = Name("12a", "GER");
    // No street 77 or unit 88 is created here; the references are only carried into the record and
    // compared by oid.
    source.m_streets.append(dbReference<DbStreet>(77));
    source.m_smallestUnits.append(dbReference<DbSmallestUnit>(88));
    // Deliberately not in order of type, so that the record shows the sorting.
    const struct {
        uint8_t type;
        const char* number;
        const char* direction;
    } routeNumbers[] = { { 3, "L 100", "" }, { 1, "A 7", "N" }, { 2, "B 27", "S" } };
    for (const auto& entry : routeNumbers) {
        RoadNameRouteNumber routeNumber;
        routeNumber.m_type = entry.type;
        routeNumber.m_number = Name(entry.number, "GER");
        routeNumber.m_direction = Name(entry.direction, "GER");
        source.m_routeNumbers.Add(routeNumber);
    }

    AssertionRecorder recorder;
    const dbReference<DbRoadName> reference = m_writer->WriteRoadName(source);
    EXPECT_EQ(recorder.Count(), 0u);
    dbCursor<DbRoadName> cursor;
    DbRoadName road = *cursor.at(reference);
    EXPECT_EQ(TextsOf(road.m_officialNames), (std::vector<std::string> { "RING", "Ring Road" }))
        << "German, the language of Germany, first";
    EXPECT_EQ(TextsOf(road.m_alternateNames), (std::vector<std::string> { "Cityring" }));
    EXPECT_EQ(TextsOf(road.m_additionalInfo), (std::vector<std::string> { "Ringstraße" }));
    // Names, types and directions are three parallel lists sorted together by type 1, 2, 3. Their
    // directions N, S and none therefore give the codes 0, 2 and 4 in that same order.
    EXPECT_EQ(TextsOf(road.m_routeNumberNames), (std::vector<std::string> { "A 7 N", "B 27 S", "L 100" }));
    ASSERT_EQ(road.m_routeNumberTypes.length(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(road.m_routeNumberTypes.begin(), road.m_routeNumberTypes.end()),
        (std::vector<uint8_t> { 1, 2, 3 }));
    EXPECT_EQ(
        std::vector<uint8_t>(road.m_routeNumberCompassDirections.begin(), road.m_routeNumberCompassDirections.end()),
        (std::vector<uint8_t> { 0, 2, 4 }));
    EXPECT_EQ(TextOf(road.m_exitNumber), "12a");
    EXPECT_EQ(ReadString(road.m_exitNumber).m_countryCode, 49);
    ASSERT_EQ(road.m_streets.length(), 1u);
    EXPECT_EQ(road.m_streets[0].getOid(), 77u);
    EXPECT_EQ(road.m_smallestUnits[0].getOid(), 88u);
    EXPECT_TRUE(road.m_signpostInfos.empty());

    // A road without exit number, names or route numbers.
    RoadNameSource bare;
    bare.m_countryName = Name("AUT", "");
    DbRoadName empty = *cursor.at(m_writer->WriteRoadName(bare));
    EXPECT_EQ(empty.m_exitNumber.getOid(), 0u);
    EXPECT_TRUE(empty.m_officialNames.empty());
    EXPECT_TRUE(empty.m_routeNumberTypes.empty());
}

// The geocoding stage's road element gives the record that a source with the same lists gives:
// further names as additional information, its language first, units without a street as the
// road's units, the route numbers' values as their types and their additional names as their
// directions. Written through a batch, it is the same record under the id it was given.
TEST_F(NameWriterTest, RoadElementGivesTheRoadNameOfItsSource)
{
    Open(GdfSupplierFamily::TeleAtlas);
    RoadElemGeocodingInfoFI element;
    element.m_countryName = Name("DEU", "");
    element.m_officialNames.Add(Name("Ring Road", "ENG"));
    element.m_officialNames.Add(GDFName(m_storedRoad));
    element.m_alternateNames.Add(Name("Cityring", "GER"));
    element.m_furtherNames.Add(Name("Ringstraße", "GER"));
    element.m_exitNumber = Name("12a", "GER");
    element.m_streets.Add(dbReference<DbStreet>(77));
    element.m_streets.Add(dbReference<DbStreet>(78));
    element.m_unitsWithoutStreet.Add(dbReference<DbSmallestUnit>(88));
    element.m_language = 1; // English, not the country's German
    const struct {
        int32_t type;
        const char* number;
        const char* direction;
    } routeNumbers[] = { { 3, "L 100", "" }, { 1, "A 7", "N" }, { 2, "B 27", "S" } };
    // Filled from the element's own names, so a difference between the two records can only come
    // from how the writer maps the element's members.
    RoadNameSource source;
    source.m_countryName = element.m_countryName;
    source.m_officialNames = element.m_officialNames;
    source.m_alternateNames = element.m_alternateNames;
    source.m_additionalInfoNames = element.m_furtherNames;
    source.m_exitNumber = element.m_exitNumber;
    source.m_streets.append(dbReference<DbStreet>(77));
    source.m_streets.append(dbReference<DbStreet>(78));
    source.m_smallestUnits.append(dbReference<DbSmallestUnit>(88));
    source.m_preferredLanguage = 1;
    for (const auto& entry : routeNumbers) {
        RouteNumberInfo info;
        info.m_value = entry.type;
        info.m_name = Name(entry.number, "GER");
        info.m_additionalName = Name(entry.direction, "GER");
        element.m_routeNumberInfos.Add(info);
        RoadNameRouteNumber routeNumber;
        // The element holds the type as a 32-bit value and the source as 8 bits; the values 1 to 3
        // fit both.
        routeNumber.m_type = static_cast<uint8_t>(entry.type);
        routeNumber.m_number = info.m_name;
        routeNumber.m_direction = info.m_additionalName;
        source.m_routeNumbers.Add(routeNumber);
    }

    AssertionRecorder recorder;
    dbCursor<DbRoadName> cursor;
    const DbRoadName fromSource = *cursor.at(m_writer->WriteRoadName(source));
    const DbRoadName fromElement = *cursor.at(m_writer->WriteRoadName(element));
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(TextsOf(fromElement.m_officialNames), (std::vector<std::string> { "Ring Road", "RING" }))
        << "the element's language first";
    EXPECT_EQ(TextsOf(fromElement.m_alternateNames), TextsOf(fromSource.m_alternateNames));
    EXPECT_EQ(TextsOf(fromElement.m_additionalInfo), (std::vector<std::string> { "Ringstraße" }));
    EXPECT_EQ(TextsOf(fromElement.m_routeNumberNames), (std::vector<std::string> { "A 7 N", "B 27 S", "L 100" }));
    EXPECT_TRUE(fromElement.m_routeNumberTypes == fromSource.m_routeNumberTypes);
    EXPECT_TRUE(fromElement.m_routeNumberCompassDirections == fromSource.m_routeNumberCompassDirections);
    // References can be compared directly because one writer wrote both roads: its cache gives the
    // second road the records made for the first. After a ClearCache in between, the texts would
    // match but the references would not.
    EXPECT_EQ(fromElement.m_exitNumber, fromSource.m_exitNumber);
    EXPECT_TRUE(fromElement.m_streets == fromSource.m_streets);
    EXPECT_TRUE(fromElement.m_smallestUnits == fromSource.m_smallestUnits);

    // With a batch, WriteRoadName returns a reference at once although the record may be inserted
    // later. The element is written again without the batch to show that the id was taken at the
    // call and not at the flush.
    dbInsertBatch<DbRoadName> batch;
    const dbReference<DbRoadName> batched = m_writer->WriteRoadName(element, &batch);
    const dbReference<DbRoadName> after = m_writer->WriteRoadName(element);
    EXPECT_LT(batched.getOid(), after.getOid()) << "the id of a record written at once then";
    // The flush has to come before the read below, which needs the record in the database under
    // the id given earlier.
    batch.flush();
    const DbRoadName fromBatch = *cursor.at(batched);
    EXPECT_TRUE(fromBatch.m_officialNames == fromElement.m_officialNames);
    EXPECT_TRUE(fromBatch.m_alternateNames == fromElement.m_alternateNames);
    EXPECT_TRUE(fromBatch.m_additionalInfo == fromElement.m_additionalInfo);
    EXPECT_TRUE(fromBatch.m_routeNumberNames == fromElement.m_routeNumberNames);
    EXPECT_TRUE(fromBatch.m_routeNumberTypes == fromElement.m_routeNumberTypes);
    EXPECT_TRUE(fromBatch.m_routeNumberCompassDirections == fromElement.m_routeNumberCompassDirections);
    EXPECT_EQ(fromBatch.m_exitNumber, fromElement.m_exitNumber);
    EXPECT_TRUE(fromBatch.m_streets == fromElement.m_streets);
    EXPECT_TRUE(fromBatch.m_smallestUnits == fromElement.m_smallestUnits);
}

// The key starts at 0 and becomes key * 33 + byte for each character, so "ab" gives 97 * 33 + 98 =
// 3299. Bytes count as signed: "ä" is 228 in Latin-1, thus -28, and "aä" gives 3201 - 28 = 3173 in
// unsigned arithmetic.
TEST(NameWriterCache, BucketsFollowTheSignedLatin1BytesOfTheText)
{
    EXPECT_EQ(HashKey(GDFName(ZtString(""))), 0u);
    EXPECT_EQ(HashKey(GDFName(ZtString("ab"))), 97u * 33 + 98);
    EXPECT_EQ(HashKey(GDFName(Text("ä"))), static_cast<uint32_t>(-28));
    EXPECT_EQ(HashKey(GDFName(Text("aä"))), 97u * 33 + static_cast<uint32_t>(-28));
    // Characters outside Latin-1 count as '?', which is 63, so this text and "Ā" below share a
    // key. Equal keys therefore do not mean equal names.
    EXPECT_EQ(HashKey(GDFName(Text("Ж"))), static_cast<uint32_t>('?')) << "outside Latin-1";
    EXPECT_EQ(HashKey(GDFName(Text("ÿ"))), static_cast<uint32_t>(-1)) << "the last Latin-1 character";
    EXPECT_EQ(HashKey(GDFName(Text("Ā"))), static_cast<uint32_t>('?')) << "the first one past it";
    // The emoji is two UTF-16 units and each is replaced separately: (3201 + 63) * 33 + 63 =
    // 107775.
    EXPECT_EQ(HashKey(GDFName(Text("a\U0001F600"))), (97u * 33 + '?') * 33 + '?') << "a '?' for each surrogate";
}
