// The street-first records: streets grouped by key, country, export zone and, in the US, state; the
// store's ids with the state number in the top byte; the languages of all streets of a record.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/QVXCreator/Import/GeocodingFI/StreetFirstHandlerFI.h"

namespace street_first_test {

using namespace GeocodingTest;

namespace {

// A detached copy of one stored record, so that the tests can compare it after the cursor that
// read it is gone. It holds no country, so tests with several countries tell the records apart by
// their order and their streets.
struct Record {
    std::string key;
    uint32_t zone;
    int32_t id;
    std::vector<dbReference<DbStreet>> streets;
    std::vector<int> languages;
};

// Reads the whole table in cursor order. The tests address the result by position, so they also
// pin the order in which the handler makes its records.
std::vector<Record> Records()
{
    std::vector<Record> records;
    dbCursor<DbStreetAdministrative> cursor;
    // When the select finds nothing, the pointer starts as null and the loop body is skipped, so
    // an empty table gives an empty vector.
    for (DbStreetAdministrative* r = cursor.select() ? cursor.get() : nullptr; r != nullptr; r = cursor.next()) {
        Record record { Utf8(r->m_key), r->m_exportZone, r->m_id, {}, {} };
        for (const dbReference<DbStreet>& street : r->m_streets)
            record.streets.push_back(street);
        // The codes are widened from uint8_t to int, as a failed comparison would otherwise print
        // them as characters rather than numbers.
        for (uint8_t language : r->m_languageCodes)
            record.languages.push_back(language);
        records.push_back(record);
    }
    return records;
}

// A store whose street name ids do not fit in 24 bits.
class WideIdStore : public FakePermanentStorage {
public:
    class Agent : public StoreTest::FakeCountryAgent {
    public:
        // 0x1000000 is 16777216, one more than 0xFFFFFF, the largest value of 24 bits. It is thus
        // the smallest id that must be refused, whatever key is asked for.
        uint32_t GetStreetNameId(uint32_t, const ZtString&, uint32_t) override { return 0x1000000; }
    };
    // The pointer leads to a member, so it is valid only as long as the store itself.
    PSTCountryAgent* GetCountryAgent() override { return &m_wide; }
    Agent m_wide;
};

// A store whose street name id of one key does not fit in 24 bits.
class OneWideIdStore : public FakePermanentStorage {
public:
    class Agent : public StoreTest::FakeCountryAgent {
    public:
        // Only "Weg" gets the id that is one too large. Other names go to the base agent, so a run
        // can make records before it meets the failing key.
        uint32_t GetStreetNameId(uint32_t country, const ZtString& name, uint32_t language) override
        {
            return name == ZtString::FromUtf8("Weg")
                ? 0x1000000
                : StoreTest::FakeCountryAgent::GetStreetNameId(country, name, language);
        }
    };
    PSTCountryAgent* GetCountryAgent() override { return &m_agent; }
    Agent m_agent;
};

// The test framework constructs this fixture anew for each test, so database and store start fresh
// and no test sees the records of another.
class StreetFirst : public ::testing::Test {
protected:
    // Makes a street and links it both ways: the street names its unit, and the unit lists the
    // street. The order of calls for one unit is therefore the order in that unit's list.
    dbReference<DbStreet> Street(dbReference<DbSmallestUnit> unit, const std::u16string& name, uint8_t language,
        const std::u16string& transliteration = u"")
    {
        DbStreet street;
        street.m_name = m_db->AddString(name, transliteration, language);
        street.m_smallestUnit = unit;
        // The insert comes first because it yields the reference that the unit's list then takes.
        const dbReference<DbStreet> made = insert(street);
        Change(unit, [&](DbSmallestUnit& record) { record.m_streets.append(made); });
        return made;
    }

    // Each call uses a handler of its own, so a second run in the same test can build only on what
    // the database and the store hold.
    bool Run(PermanentStorage& store)
    {
        StreetFirstHandlerFI handler;
        handler.SetPermanentStorage(&store);
        return handler.Run();
    }

    ClusterDb m_db;
    FakePermanentStorage m_store;
};

} // namespace

TEST_F(StreetFirst, StreetsOfOneKeyByExportZoneWithTheLanguagesOfAll)
{
    const auto country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto munich = m_db->AddArea(AreaKind::Order8, u"München", country, 1);
    const auto berlin = m_db->AddArea(AreaKind::Order8, u"Berlin", country, 2);
    const auto unitA = m_db->AddSmallestUnit(munich, u"80331");
    const auto unitB = m_db->AddSmallestUnit(munich, u"80333");
    const auto unitC = m_db->AddSmallestUnit(berlin, u"10115");
    const auto first = Street(unitA, u"Hauptstraße", 7);
    const auto second = Street(unitB, u"Hauptstraße", 9);
    const auto third = Street(unitC, u"Hauptstraße", 7);
    // Its transliteration trims to its name: filed once.
    const auto ring = Street(unitA, u"Ring", 3, u" Ring ");
    // The capture must stand before the run whose lines it is asked for below.
    LogCapture log;

    ASSERT_TRUE(Run(m_store));

    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].key, "Hauptstraße");
    EXPECT_EQ(records[0].zone, 1u);
    EXPECT_EQ(records[0].streets, (std::vector<dbReference<DbStreet>> { first, second }));
    EXPECT_EQ(records[0].languages, (std::vector<int> { 7, 9 })) << "the first street's language too";
    // Outside the US no state number is added, so the whole id equals the one from the store. It
    // is asked for with language 7, that of the first street, although the record also holds 9.
    EXPECT_EQ(static_cast<uint32_t>(records[0].id),
        m_store.m_country.GetStreetNameId(49, ZtString::FromUtf8("Hauptstraße"), 7));
    EXPECT_EQ(records[1].key, "Ring");
    EXPECT_EQ(records[1].streets, std::vector<dbReference<DbStreet>> { ring });
    EXPECT_EQ(records[2].zone, 2u);
    EXPECT_EQ(records[2].streets, std::vector<dbReference<DbStreet>> { third });
    // The id does not tell export zones apart: the records of zones 1 and 2 share it, so it cannot
    // serve as a unique key of the table.
    EXPECT_EQ(records[2].id, records[0].id) << "one key, one id";
    EXPECT_TRUE(log.Has("Starting StreetFirstHandler..."));
    EXPECT_TRUE(log.Has("Setting StreetAdministratives in Country:Deutschland"));
    EXPECT_TRUE(log.Has("StreetFirstHandler completed."));

    // A second run builds the records anew.
    ASSERT_TRUE(Run(m_store));
    // Had the records of the first run stayed beside the new ones, six would be read here.
    EXPECT_EQ(Records().size(), 3u);
}

// A key of many streets keeps each street once, also where a street's two texts give the key twice
// after its list has grown long.
TEST_F(StreetFirst, AKeyOfManyStreetsListsEachOnce)
{
    const auto country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto area = m_db->AddArea(AreaKind::Order8, u"München", country, 1);
    std::vector<dbReference<DbStreet>> streets;
    for (int i = 0; i < 70; i++) {
        // The two digits of i are spread over the code to make it unique: 37 gives 83337 and 69
        // gives 86339.
        const auto unit = m_db->AddSmallestUnit(area,
            u"8" + std::u16string(1, char16_t(u'0' + i / 10)) + u"33" + std::u16string(1, char16_t(u'0' + i % 10)));
        // Every tenth street's transliteration trims to its name.
        streets.push_back(Street(unit, u"Hauptstraße", 7, i % 10 == 9 ? u" Hauptstraße " : u""));
    }

    ASSERT_TRUE(Run(m_store));

    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 1u);
    // Seven of the 70 streets (9, 19, up to 69) give the key twice, so listing them twice would
    // make 77 entries. The comparison also requires the order in which the streets were made.
    EXPECT_EQ(records[0].streets, streets);
}

TEST_F(StreetFirst, StatesOfTheUSSplitTheRecordsAndNumberTheirIds)
{
    const auto country = m_db->AddArea(AreaKind::Country, u"United States", {}, 1, 100);
    const auto california = m_db->AddArea(AreaKind::Plain, u"California", country);
    // Nevada has no streets but still counts as a child of the country. Without it Texas would be
    // number 1 instead of 2.
    m_db->AddArea(AreaKind::Plain, u"Nevada", country);
    const auto texas = m_db->AddArea(AreaKind::Plain, u"Texas", country);
    const auto dallas = m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Dallas", texas), u"75201");
    const auto austin = m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Austin", texas), u"78701");
    const auto fresno = m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Fresno", california), u"93650");
    // "W Main St" and "Main St" both file under "Main", so the two Texan streets share a record.
    const auto inDallas = Street(dallas, u"W Main St", 1);
    const auto inAustin = Street(austin, u"Main St", 1);
    const auto inFresno = Street(fresno, u"Main St", 1);

    ASSERT_TRUE(Run(m_store));

    const std::vector<Record> records = Records();
    // The country's streets come state by state.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].key, "Main");
    // Fresno's street was made last but comes first here, because California is the earlier child.
    EXPECT_EQ(records[0].streets, std::vector<dbReference<DbStreet>> { inFresno });
    EXPECT_EQ(static_cast<uint32_t>(records[0].id) >> 24, 0u);
    EXPECT_EQ(records[1].streets, (std::vector<dbReference<DbStreet>> { inDallas, inAustin }));
    EXPECT_EQ(static_cast<uint32_t>(records[1].id) >> 24, 2u) << "Texas is the country's third child";
    // The same key has the same lower 24 bits in both states; only the top byte differs, 0 against
    // 2.
    EXPECT_EQ(records[0].id & 0xFFFFFF, records[1].id & 0xFFFFFF);
}

TEST_F(StreetFirst, AnIdBeyond24BitsFailsTheStep)
{
    const auto country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    Street(m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"München", country), u"80331"), u"Ring", 3);
    WideIdStore store;
    AssertionRecorder assertions;
    LogCapture log;
    EXPECT_FALSE(Run(store));
    // The very first id fails, so nothing has been stored yet.
    EXPECT_TRUE(Records().empty());
    EXPECT_TRUE(log.Has("ERROR: Street name id 16777216 of key 'Ring' does not fit in 24 bits."));
    EXPECT_EQ(assertions.LastLine(), 198);
}

TEST_F(StreetFirst, ACountryOfTheCodeOfAnEarlierOneJoinsItsRecordsAndAnotherCodeMakesItsOwn)
{
    // Three countries, the first two of one code: the second one's streets go into the records the
    // first one's made, changed where they take a street; the third one's key gets a record of its own.
    const auto first = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto second = m_db->AddArea(AreaKind::Country, u"Bayern", {}, 1, 49);
    const auto third = m_db->AddArea(AreaKind::Country, u"Österreich", {}, 1, 43);
    const auto inFirst
        = Street(m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Köln", first), u"50667"), u"Ring", 7);
    const auto alsoInFirst
        = Street(m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Bonn", first), u"53111"), u"Weg", 7);
    const auto secondUnit = m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"München", second), u"80331");
    const auto inSecond = Street(secondUnit, u"Ring", 9);
    const auto newInSecond = Street(secondUnit, u"Allee", 9);
    const auto inThird
        = Street(m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"Wien", third), u"1010"), u"Ring", 5);

    ASSERT_TRUE(Run(m_store));

    const std::vector<Record> records = Records();
    // Five streets give four records, as only the two "Ring" streets of code 49 share one.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].key, "Ring");
    EXPECT_EQ(records[0].streets, (std::vector<dbReference<DbStreet>> { inFirst, inSecond }));
    // Language 9 comes from the second country's street and is added to the record that the first
    // country made.
    EXPECT_EQ(records[0].languages, (std::vector<int> { 7, 9 }));
    EXPECT_EQ(records[1].key, "Weg");
    EXPECT_EQ(records[1].streets, std::vector<dbReference<DbStreet>> { alsoInFirst });
    EXPECT_EQ(records[2].key, "Allee");
    EXPECT_EQ(records[2].streets, std::vector<dbReference<DbStreet>> { newInSecond });
    // A key is unique only within a country code: this "Ring" belongs to code 43 and stays apart
    // from the first record.
    EXPECT_EQ(records[3].key, "Ring");
    EXPECT_EQ(records[3].streets, std::vector<dbReference<DbStreet>> { inThird });
    EXPECT_EQ(records[3].languages, std::vector<int> { 5 });
}

// The streets come as Ring, Weg, Allee, and the id of Weg is refused. A false result therefore
// does not mean an empty table: what was stored earlier remains.
TEST_F(StreetFirst, AFailingIdKeepsTheRecordsMadeBeforeIt)
{
    const auto country = m_db->AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto unit = m_db->AddSmallestUnit(m_db->AddArea(AreaKind::Order8, u"München", country), u"80331");
    const auto ring = Street(unit, u"Ring", 3);
    Street(unit, u"Weg", 3);
    // Allee would get a usable id. That it has no record shows that the run ends at the failure
    // instead of passing over the one key.
    Street(unit, u"Allee", 3);
    OneWideIdStore store;
    AssertionRecorder assertions;
    EXPECT_FALSE(Run(store));
    const std::vector<Record> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, "Ring");
    EXPECT_EQ(records[0].streets, std::vector<dbReference<DbStreet>> { ring });
    EXPECT_EQ(assertions.LastLine(), 198);
}

// With no area added, the run succeeds without touching the table, unlike a run over a country,
// which replaces the records.
TEST_F(StreetFirst, WithoutAWorldTheRecordsStay)
{
    DbStreetAdministrative record;
    record.m_key = u"Alt";
    insert(record);
    ASSERT_TRUE(Run(m_store));
    EXPECT_EQ(Records().size(), 1u);
}

} // namespace street_first_test
