// Administrative names, time zones and city index entries from a small cluster database: the name
// lists in the forms of the cluster headers, read back against the database; the time zone record of
// a zone with summer time; population ranks; the city entries of an area; and the country record.
#include "FormatSets.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/CountryExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace administrative_names_test {

namespace {

typedef std::vector<uint8_t> Bytes;

class AdministrativeNames : public testing::Test {
protected:
    void SetUp() override
    {
        // Builds a new database for every test: one country and one order-8 city below it, which
        // carries all the names, the time zone and the population the tests ask for.
        path = folder.file("cluster.dbs");
        ClusterFixtureBuilder b(path);
        b.AddClusterConfig(1, 0, 0);
        b.AddCountry(49, u"DE", u"DEU", u"Germany");
        country = b.AddArea(AreaKind::Country, u"Deutschland", dbReference<DbAdministrative>(), 1, 49);
        // Created without a name of its own; its three names are appended further down.
        city = b.AddArea(AreaKind::Order8, u"", country);
        DbTimeZone zone;
        zone.m_timeOffset = 60;
        zone.m_hasDST = true;
        // The two dates begin with different numbers, 0 and 2, so that the time zone test covers
        // two kinds of rule in one record.
        zone.m_fromDate = { 0, 3, 31, 0, 2 };
        zone.m_toDate = { 2, 10, 25, 7, 3 };
        const dbReference<DbTimeZone> timeZone = insert(zone);
        const dbReference<DbPhonemData> phoneme = b.AddPhoneme(u"bERli:n", 3);
        dbCursor<DbAdministrative> areas(dbCursorForUpdate);
        // A reference into the cursor's current record: the changes below reach the database with
        // areas.update().
        DbAdministrative& area = *areas.at(city);
        // Two names of one text (German with a phoneme, English), one with a transliteration.
        for (const dbReference<DbString>& name : { b.AddString(u"Berlin Mitte", u"", 3, 49, phoneme),
                 b.AddString(u"Berlin Mitte", u"", 1, 49), b.AddString(u"Берлин", u"Berlin", 7, 49) }) {
            DbAdministrativeName entry;
            entry.m_name = name;
            // One id for all three names; the city index entries give it back as m_extraValue.
            entry.m_nameId = 4711;
            area.m_names.append(entry);
        }
        area.m_adornment.append(b.AddString(u"Spree"));
        // This population gives the rank 208 that the index entries are checked against.
        area.m_population = 3500000;
        area.m_timeZone = timeZone;
        areas.update();
        // The order in the list sets the positions: country 0, city 1. The index entries refer to
        // the city as cluster 7, position 1.
        b.AddAdministrativeCluster(7, { country, city });
        b.Finish();
        // The exporters read from this one shared database, so it has to be open before a test
        // body runs, and the fixture has to be finished before it is opened read-only.
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(path, dbDatabase::dbReadOnly));
    }
    // The database object outlives the fixture, so it is closed here for the next test to open its
    // own file.
    void TearDown() override { ProDatabase::GetClusterDatabase().close(); }

    TempFolder folder { "administrative-names" };
    std::string path;
    dbReference<DbAdministrative> country;
    dbReference<DbAdministrative> city;
    OnBFormatConfigSet set;
};

} // namespace

TEST_F(AdministrativeNames, NameListsInTheFormsOfTheClusterHeaders)
{
    struct Case {
        const char* what;
        bool languageCodes;
        bool phonemes;
        bool phonemeCodes;
        Bytes list;
    };
    // UTF-8 of the six Cyrillic letters, two bytes each, and the closing 0. The plain case drops
    // that 0, because there the adornment continues the same text.
    const Bytes cyrillic = { 0xD0, 0x91, 0xD0, 0xB5, 0xD1, 0x80, 0xD0, 0xBB, 0xD0, 0xB8, 0xD0, 0xBD, 0 };
    // The first byte of a list counts its texts: 2 in the plain form, 4 with language codes, where
    // the transliteration counts as a text of its own. Bit 7 marks a transliteration's language
    // (0x80 | 7 = 0x87) and also the language byte of a phoneme (0x80 | 3 = 0x83). Without phoneme
    // codes a missing phoneme shrinks to its closing 0.
    const Case cases[] = {
        // Without language codes the second "Berlin Mitte" is left out, the adornment follows every name.
        { "plain", false, false, false,
            JoinBytes({ { 2 }, TextBytes("Berlin Mitte (Spree)"), Bytes(cyrillic.begin(), cyrillic.end() - 1),
                TextBytes(" (Spree)") }) },
        // With language codes every name is written, the transliteration after its name with bit 7.
        { "codes", true, false, false,
            JoinBytes({ { 4, 3 }, TextBytes("Berlin Mitte"), { 1 }, TextBytes("Berlin Mitte"), { 7 }, cyrillic,
                { 0x87 }, TextBytes("Berlin") }) },
        // Phonemes with their language byte; a name without phoneme gets 0x80 and an empty one.
        { "phonemes", true, true, true,
            JoinBytes(
                { { 4, 3 }, TextBytes("Berlin Mitte"), { 0x83 }, TextBytes("bERli:n"), { 1 }, TextBytes("Berlin Mitte"),
                    { 0x80, 0 }, { 7 }, cyrillic, { 0x80, 0 }, { 0x87 }, TextBytes("Berlin"), { 0x80, 0 } }) },
        { "phonemes without codes", true, true, false,
            JoinBytes({ { 4, 3 }, TextBytes("Berlin Mitte"), TextBytes("bERli:n"), { 1 }, TextBytes("Berlin Mitte"),
                { 0 }, { 7 }, cyrillic, { 0 }, { 0x87 }, TextBytes("Berlin"), { 0 } }) },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBAdministrativeClusterHeader header;
        header.m_withLanguageCodes = c.languageCodes;
        header.m_nameEncoding = 1;
        header.m_withPhonemes = c.phonemes;
        header.m_withPhonemeLanguageCodes = c.phonemeCodes;
        AdministrativeExporter exporter;
        exporter.SetUp(&set, city, header);
        // The names start behind 18 bytes that are already in the record; WriteNames appends to
        // them, and the comparison skips them.
        Bytes record(18, 0xAA);
        exporter.WriteNames(record, 18);
        EXPECT_EQ(c.list, Bytes(record.begin() + 18, record.end())) << c.what;
        EXPECT_TRUE(exporter.CheckNames(record, 18)) << c.what;
        // Has to come before the text is changed, since the failing read-back raises assertions of
        // its own.
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        // A changed text is found by the read-back.
        record[20] ^= 0x20;
        // Byte 20 is the third byte of the list: the "e" of "Berlin" in the plain form, the "B" in
        // the others. Flipping 0x20 changes only the case of that letter, so the length and the
        // layout stay valid and the comparison of the text itself has to notice it.
        EXPECT_FALSE(exporter.CheckNames(record, 18)) << c.what;
        EXPECT_GE(recorder.Count(), 1u) << c.what;
    }
}

TEST_F(AdministrativeNames, TimeZoneWithSummerTimeAndPopulationRanks)
{
    AssertionRecorder recorder;
    AdministrativeExporter exporter;
    exporter.SetUp(&set, city, OnBAdministrativeClusterHeader());
    const dbReference<DbTimeZone> zone = dbCursor<DbAdministrative>().at(city)->m_timeZone;
    // One byte in front shows that the zone is appended and that CheckTimeZone starts at the
    // position it is given, here 1.
    Bytes record = { 0xEE };
    exporter.WriteTimeZone(zone, record);
    // The 8 bytes include the one in front, so the zone itself takes 7.
    EXPECT_EQ(8u, record.size()) << "2 + a type-0 rule + a type-2 rule";
    EXPECT_EQ(0xF3, record[1]);
    EXPECT_EQ(0x10, record[2]) << "summer time";
    EXPECT_TRUE(exporter.CheckTimeZone(zone, record, 1));
    Bytes none;
    // An area without a time zone gets the single byte 0, which the check accepts only together
    // with a null reference.
    exporter.WriteTimeZone(dbReference<DbTimeZone>(), none);
    EXPECT_EQ(Bytes({ 0 }), none);
    EXPECT_TRUE(exporter.CheckTimeZone(dbReference<DbTimeZone>(), none, 0));
    EXPECT_FALSE(exporter.CheckTimeZone(zone, none, 0));
    // Only the mismatch just above raises an assertion; the recorder has run since the start of
    // the test, so the valid calls are shown to raise none.
    EXPECT_EQ(1u, recorder.Count());

    // The expected ranks fit floor(log10(population) * 255 / 8): 100000 gives 5 * 31.875 = 159.4,
    // so 159, and 3500000 gives 6.544 * 31.875 = 208.6, so 208. A population of 0, which has no
    // logarithm, ranks 0 like 1.
    const struct {
        int32_t population;
        uint8_t rank;
    } ranks[] = { { 0, 0 }, { 1, 0 }, { 10, 31 }, { 100000, 159 }, { 3500000, 208 }, { 99999999, 254 } };
    for (const auto& r : ranks)
        EXPECT_EQ(r.rank, AdministrativeExporter::PopulationRank(r.population)) << r.population;
}

// A word that two names share gives one entry; the context is reduced to its first index word and
// follows a tab; the rank goes to the first name's last word only.
TEST_F(AdministrativeNames, CityIndexEntriesOfAnArea)
{
    AssertionRecorder recorder;
    AdministrativeExporter exporter;
    exporter.SetUp(&set, city, OnBAdministrativeClusterHeader());
    IndexItemCollector<CityIndexItem> cities(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 100);
    exporter.AddCityIndexEntries(cities, 49, ZtString());
    EXPECT_EQ(0u, recorder.Count());
    // The keys are upper-case forms of the names, taken as UTF-8 so that std::count can compare
    // them with plain literals.
    std::vector<std::string> keys;
    for (int32_t i = 0; i < cities.GetCount(); i++)
        keys.push_back(cities.GetAt(i).GetKey().ToUtf8().GetConstData());
    // An empty collector would let the loop further down pass without checking anything.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(1, std::count(keys.begin(), keys.end(), "BERLIN MITTE")) << "one entry for both names";
    EXPECT_EQ(1, std::count(keys.begin(), keys.end(), "MITTE")) << "the tail after the blank";
    for (int32_t i = 0; i < cities.GetCount(); i++) {
        const CityIndexItem& item = cities.GetAt(i);
        // Stops here on failure because the next line takes the first entry of the item; a second
        // entry would mean that the two equal names were not merged.
        ASSERT_EQ(1u, item.GetEntryCount());
        const CityIndexEntry& entry = item.GetEntries()[0];
        EXPECT_EQ(7u, entry.m_clusterId);
        EXPECT_EQ(1u, entry.m_clusterPosition);
        EXPECT_EQ(1u, entry.m_groupA) << "an order-8 area";
        EXPECT_EQ(4711u, entry.m_extraValue);
        // The key of the whole name carries the population rank and m_groupB 1, while its tail
        // "MITTE" has 0 in both.
        if (item.GetKey() == ZtString("BERLIN MITTE")) {
            EXPECT_EQ(208u, entry.m_rank);
            EXPECT_EQ(1u, entry.m_groupB);
            EXPECT_EQ(0u, entry.m_extraFlag) << "German is the country's language";
        }
        if (item.GetKey() == ZtString("MITTE")) {
            EXPECT_EQ(0u, entry.m_rank);
            EXPECT_EQ(0u, entry.m_groupB);
        }
    }
    // A second collector keeps the entries with context apart from those above, which have none.
    IndexItemCollector<CityIndexItem> withContext(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 100);
    exporter.AddCityIndexEntries(withContext, 49, ZtString("Bezirk Nord"));
    bool found = false;
    for (int32_t i = 0; i < withContext.GetCount(); i++)
        found = found || withContext.GetAt(i).GetKey() == ZtString("BERLIN MITTE\tBEZIRK NORD");
    EXPECT_TRUE(found);
}

TEST_F(AdministrativeNames, CountryRecord)
{
    AssertionRecorder recorder;
    OnBAdministrativeClusterHeader header;
    // Switched on so that the country's missing time zone shows as a byte at the end of the
    // record.
    header.m_withTimeZones = true;
    header.m_nameEncoding = 1;
    CountryExporter exporter;
    Bytes record;
    EXPECT_TRUE(exporter.Export(&set, country, header, record));
    EXPECT_EQ(0u, recorder.Count());
    // The 18 bytes in front of the names are all 0 here, then come the count 1 and the name
    // without a language byte. The text is the name of the country's area, "Deutschland", not the
    // "Germany" given to AddCountry.
    EXPECT_EQ(JoinBytes({ Bytes(18, 0), { 1 }, TextBytes("Deutschland"), { 0 } }), record)
        << "no time zone: one byte 0";
    // An order-8 area is no country.
    CountryExporter other;
    EXPECT_FALSE(other.Export(&set, city, header, record));
    EXPECT_EQ(1u, recorder.Count());
}

} // namespace administrative_names_test
