// Name and administrative-cluster identifiers of the permanent store.
#include "StoreTestSupport.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"
#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLNameTable.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace permanent_storage_country_test {

using namespace StoreTest;

namespace {

// Tests ask for identifiers through m_agent, which works on the fixture's opened m_store, and then
// look at the stored rows through m_raw, a separate connection that sees only what reached the
// server. Identifiers are counted per country and kind: a text known in the same language gets its
// old number, a new one takes the counter's value, which then moves on. The tests of whole lists
// and of several processes hold the agent to that same rule.
class PermanentStorageCountry : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. After a skip
        // m_store is still null here, so going on would dereference it.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_store->Open();
        m_agent = m_store->GetCountryAgent();
    }
    // A second store of its own database, made empty and opened; null when it cannot be made.
    std::unique_ptr<PermanentStorageImpl> OpenEmptyStore(const std::string& database)
    {
        // Noted first, so that TearDown drops the database even when Init fails or the test ends
        // early.
        AlsoDrop(database);
        m_raw->Execute("DROP DATABASE IF EXISTS " + Identifier(database));
        std::unique_ptr<PermanentStorageImpl> store = MakeStore(database);
        // Returns null rather than asserting, because gtest's ASSERT macros need a function that
        // returns void; the callers assert on the pointer instead.
        if (!store->Init())
            return nullptr;
        store->Open();
        return store;
    }
    // Fetched once in SetUp. The test that closes and reopens the store goes on using the same
    // pointer, so the agent has to outlast a reconnect.
    PSTCountryAgent* m_agent = nullptr;
};

enum Kind { Street, City, Poi, Administrative };

// Routes one step to the agent method of its kind. Administrative clusters are asked for without a
// language, so the argument is dropped for them.
uint32_t Ask(PSTCountryAgent& agent, Kind kind, uint32_t country, const ZtString& text, uint32_t language)
{
    switch (kind) {
    case Street:
        return agent.GetStreetNameId(country, text, language);
    case City:
        return agent.GetCityNameId(country, text, language);
    case Poi:
        return agent.GetPoiNameId(country, text, language);
    case Administrative:
        break;
    }
    return agent.GetAdministrativeClusterId(country, text);
}

// U+20000, a character outside the BMP (a surrogate pair in UTF-16).
const char16_t kOutsideBmp[] = { u'X', 0xD840, 0xDC00, u'Y', 0 };
// A text with a U+0000 inside.
const char16_t kWithNul[] = { u'a', 0, u'b' };

} // namespace

TEST_F(PermanentStorageCountry, KnownTextsKeepTheirIdentifierNewOnesTakeTheNextOfTheirKind)
{
    EXPECT_EQ(m_agent->m_firstStreetNameId, 0u);
    EXPECT_EQ(m_agent->m_firstAdministrativeClusterId, 1000u);
    EXPECT_EQ(m_agent->m_firstCityNameId, 0u);
    EXPECT_EQ(m_agent->m_firstPoiNameId, 0u);
    // The steps share one database and run in order, so an expected id depends on the steps before
    // it. A step inserted with a new text shifts the later ids of its country and kind, and with
    // them the counters and streetId lookups at the end.
    struct Step {
        const char* what;
        Kind kind;
        uint32_t country;
        ZtString text;
        uint32_t language;
        uint32_t id;
    };
    const Step steps[] = {
        { "first street of a country", Street, 49, ZtString("Hauptstrasse"), 1, 0 },
        { "asked again", Street, 49, ZtString("Hauptstrasse"), 1, 0 },
        { "same text in another language", Street, 49, ZtString("Hauptstrasse"), 2, 1 },
        { "same text in another country", Street, 43, ZtString("Hauptstrasse"), 1, 0 },
        { "same text as a city has its own counter", City, 49, ZtString("Hauptstrasse"), 1, 0 },
        { "first administrative cluster", Administrative, 49, ZtString("276/09/162"), 0, 1000 },
        { "and a POI", Poi, 49, ZtString("Hauptstrasse"), 1, 0 },
        { "letter case counts", Street, 49, ZtString("hauptstrasse"), 1, 2 },
        { "a trailing blank counts", Street, 49, ZtString("Hauptstrasse "), 1, 3 },
        { "quotes and backslashes", Street, 49, ZtString("a\"b\\c'd\\\""), 1, 4 },
        { "found again", Street, 49, ZtString("a\"b\\c'd\\\""), 1, 4 },
        { "no SQL from a name", Street, 49, ZtString("x' OR '1'='1"), 1, 5 },
        { "percent and underscore are plain", Street, 49, ZtString("%_"), 1, 6 },
        { "wildcards match nothing else", Street, 49, ZtString("%"), 1, 7 },
        { "outside the BMP", Street, 49, ZtString::FromUtf16(kOutsideBmp), 1, 8 },
        { "found again outside the BMP", Street, 49, ZtString::FromUtf16(kOutsideBmp), 1, 8 },
        { "a U+0000 inside a name", Street, 49, ZtString::FromUtf16(kWithNul, 3), 1, 9 },
        { "differs from the text before it", Street, 49, ZtString("a"), 1, 10 },
        { "administrative clusters count on", Administrative, 49, ZtString("276/09"), 0, 1001 },
        { "cities count on", City, 49, ZtString("M\xfcnchen"), 1, 1 },
        { "the first kind counted on", Street, 49, ZtString("Ring"), 1, 11 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(Ask(*m_agent, step.kind, step.country, step.text, step.language), step.id);
    }
    // Texts are stored as sent, as UTF-8.
    EXPECT_EQ(m_raw->Value("SELECT HEX(streetName) FROM `" + m_databaseName + "`.TStreetName WHERE streetId=8"),
        "58F0A0808059");
    EXPECT_EQ(
        m_raw->Value("SELECT HEX(streetName) FROM `" + m_databaseName + "`.TStreetName WHERE streetId=9"), "610062");
    EXPECT_EQ(
        m_raw->Value("SELECT streetName FROM `" + m_databaseName + "`.TStreetName WHERE streetId=4"), "a\"b\\c'd\\\"");
    // One row per country with all four counters.
    const auto rows = m_raw->Rows("SELECT * FROM `" + m_databaseName + "`.TCountry ORDER BY countryCode");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string> { "43", "1", "1000", "0", "0" }));
    // Country 49 took streets 0 to 11, clusters 1000 and 1001, cities 0 and 1 and POI 0; each
    // counter stands at the next free number.
    EXPECT_EQ(rows[1], (std::vector<std::string> { "49", "12", "1002", "2", "1" }));
}

// With a single street asked for, the country's row appears with the street counter at 1 and the
// other kinds at their starting values; the name's row holds country, identifier, text and
// language.
TEST_F(PermanentStorageCountry, TheFirstStreetOfACountryWritesItsCountersRow)
{
    EXPECT_EQ(m_agent->GetStreetNameId(7, ZtString("Main"), 3), 0u);
    EXPECT_EQ(m_raw->Rows("SELECT * FROM `" + m_databaseName + "`.TCountry"),
        (std::vector<std::vector<std::string>> { { "7", "1", "1000", "0", "0" } }));
    EXPECT_EQ(m_raw->Rows("SELECT * FROM `" + m_databaseName + "`.TStreetName"),
        (std::vector<std::vector<std::string>> { { "7", "0", "Main", "3" } }));
}

TEST_F(PermanentStorageCountry, IdentifiersBeyondTwentyFourBitsAreHandedOutLikeOthers)
{
    MySQLCountry::Counters counters;
    // The largest 24-bit value. The name after it must get 0x1000000 rather than wrap to 0.
    counters.m_nextStreetNameId = 0xFFFFFF;
    counters.m_nextAdministrativeClusterId = 1000;
    counters.m_nextCityNameId = 0;
    // Above the range of a signed 32-bit integer, so the counter has to be written and read back
    // as unsigned.
    counters.m_nextPoiNameId = 0xFFFFFFFE;
    // Writes the counters straight into the table, since reaching them by asking would take
    // millions of names.
    Database().GetCountryTables()->WriteCountry(1, counters);
    EXPECT_EQ(m_agent->GetStreetNameId(1, ZtString("a"), 1), 0xFFFFFFu);
    EXPECT_EQ(m_agent->GetStreetNameId(1, ZtString("b"), 1), 0x1000000u);
    EXPECT_EQ(m_agent->GetPoiNameId(1, ZtString("c"), 1), 0xFFFFFFFEu);
    EXPECT_EQ(m_agent->GetStreetNameId(1, ZtString("a"), 1), 0xFFFFFFu);
}

TEST_F(PermanentStorageCountry, StoredCountersThatDoNotParseAreReportedAsInconsistent)
{
    ASSERT_TRUE(m_raw->Execute("INSERT INTO `" + m_databaseName + "`.TCountry VALUES (3, NULL, 1000, 0, 0)"));
    try {
        m_agent->GetStreetNameId(3, ZtString("Main"), 1);
        FAIL() << "a counter that does not parse";
    } catch (const PSTException& exception) {
        EXPECT_EQ(exception.GetType(), PSTException::DatabaseInconsistence);
        EXPECT_STREQ(exception.what(), "Error in Table TCountry: nextStreetNameID is not an uint32");
    }
    EXPECT_EQ(m_raw->Count(m_databaseName, "TStreetName"), 0) << "nothing stored";
    // m_raw gives up on a lock after one second, so a lock left behind by the exception makes this
    // fail instead of hang.
    EXPECT_TRUE(m_raw->Execute("SELECT * FROM `" + m_databaseName + "`.TStreetName")) << "and the locks released";
}

TEST_F(PermanentStorageCountry, TwoProcessesAskingForTheSameNewNamesGetTheSameIdentifiers)
{
    // Closed before the fork, so that the children do not inherit a live connection whose socket
    // they would share; each opens its own store.
    m_store->Close();
    const std::string config = WriteConfig(m_databaseName);
    const auto results = RunTogether(2, [&](int child) {
        PermanentStorageImpl store(ZtString::FromUtf8(config.c_str()));
        if (!store.Init())
            return std::string("no init");
        store.Open();
        std::string ids;
        for (int i = 0; i < 20; i++) {
            // The children ask in opposite orders.
            const int name = child == 0 ? i : 19 - i;
            // Written as pairs of name and identifier with a blank after each, for example "3=5 ",
            // so that the parent can compare the answers by name.
            ids += std::to_string(name) + "="
                + std::to_string(
                    store.GetCountryAgent()->GetCityNameId(9, ZtString(("City " + std::to_string(name)).c_str()), 1))
                + " ";
        }
        return ids;
    });
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(results[0].m_status, 0) << results[0].m_output;
    ASSERT_EQ(results[1].m_status, 0) << results[1].m_output;
    // Each name once, the identifiers 0 to 19 each once, and both children agree.
    EXPECT_EQ(m_raw->Rows("SELECT COUNT(*), COUNT(DISTINCT cityName), COUNT(DISTINCT cityId), MAX(cityId) FROM `"
                  + m_databaseName + "`.TCityName"),
        (std::vector<std::vector<std::string>> { { "20", "20", "20", "19" } }));
    // Twenty distinct identifiers with a maximum of 19 leave no gap from 0, and the counter stands
    // one past the last.
    EXPECT_EQ(m_raw->Value("SELECT nextCityNameID FROM `" + m_databaseName + "`.TCountry WHERE countryCode=9"), "20");
    // Cuts the output at its blanks and sorts the pairs, which removes the order of asking. Each
    // pair is followed by a blank, so start lands on the size after the last one and the loop
    // stops.
    auto sorted = [](const std::string& text) {
        std::vector<std::string> pairs;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find(' ', start);
            pairs.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    };
    EXPECT_EQ(sorted(results[0].m_output), sorted(results[1].m_output));
}

TEST_F(PermanentStorageCountry, ManyNamesAtOnceGetTheIdentifiersOfAskingOneByOne)
{
    // Names already stored, new ones (more than a statement or a lock takes), repeats inside the
    // list, other languages, letter case, quotes, a U+0000 and a character outside the BMP.
    ASSERT_EQ(m_agent->GetStreetNameId(49, ZtString("Ring"), 1), 0u);
    // Stored with language 2. The list below asks for "Weg 17" in language 1 (17 % 7 = 3), which
    // counts as a new name.
    ASSERT_EQ(m_agent->GetStreetNameId(49, ZtString("Weg 17"), 2), 1u);
    std::vector<ZtString> names;
    std::vector<uint32_t> languages;
    auto add = [&](const ZtString& name, uint32_t language) {
        names.push_back(name);
        languages.push_back(language);
    };
    add(ZtString("Weg 5"), 1);
    add(ZtString("Ring"), 1);
    add(ZtString("Ring"), 2);
    add(ZtString("ring"), 1);
    add(ZtString("a\"b\\c'd"), 1);
    add(ZtString::FromUtf16(kWithNul, 3), 1);
    add(ZtString::FromUtf16(kOutsideBmp), 1);
    // Larger than the lock limit and the lookup batch together, so that the list crosses the
    // borders of both and the numbering has to carry on across them.
    const size_t many = MySQLCountry::kNewNamesPerLock + MySQLNameTable::kFindBatch + 3;
    // The modulus brings the numbers 0 to 39 back in the last 40 passes: a repeat far from its
    // first use, in the same language or the other.
    for (size_t i = 0; i < many; i++)
        add(ZtString(("Weg " + std::to_string(i % (many - 40))).c_str()), i % 7 == 0 ? 2 : 1);
    add(ZtString("Ring"), 1);
    std::vector<uint32_t> ids;
    m_agent->GetStreetNameIds(49, names, languages, ids);
    ASSERT_EQ(ids.size(), names.size());
    // A city name asked in the same way counts on its own kind only.
    std::vector<uint32_t> cityIds;
    m_agent->GetCityNameIds(49, { ZtString("Ring"), ZtString("Burg") }, { 1, 1 }, cityIds);
    EXPECT_EQ(cityIds, (std::vector<uint32_t> { 0, 1 }));

    // The same asked one by one of another database.
    const std::string other = m_databaseName + "_one";
    // The fixture cuts its database name to 60 characters, so the suffix "_one" just keeps within
    // the 64 that the server allows.
    std::unique_ptr<PermanentStorageImpl> store = OpenEmptyStore(other);
    ASSERT_TRUE(store);
    PSTCountryAgent& oneByOne = *store->GetCountryAgent();
    oneByOne.GetStreetNameId(49, ZtString("Ring"), 1);
    oneByOne.GetStreetNameId(49, ZtString("Weg 17"), 2);
    // Equal identifiers mean that the list call numbers new names by their first place in the
    // list, not by lookup batch or sort order.
    for (size_t i = 0; i < names.size(); i++)
        EXPECT_EQ(ids[i], oneByOne.GetStreetNameId(49, names[i], languages[i])) << i;
    oneByOne.GetCityNameId(49, ZtString("Ring"), 1);
    oneByOne.GetCityNameId(49, ZtString("Burg"), 1);
    store->Close();
    for (const char* table : { "TStreetName", "TCityName", "TCountry" }) {
        SCOPED_TRACE(table);
        // Rows come back in no guaranteed order without this. TCountry has one row per country, so
        // its first column is enough; TCityName also begins with "TC", which is why the third
        // character is tested as well.
        const std::string order = std::string(" ORDER BY ") + (table[1] == 'C' && table[2] == 'o' ? "1" : "1, 2, 4");
        EXPECT_EQ(m_raw->Rows("SELECT * FROM " + Identifier(m_databaseName) + "." + table + order),
            m_raw->Rows("SELECT * FROM " + Identifier(other) + "." + table + order));
    }
}

TEST_F(PermanentStorageCountry, ManyClusterHierarchiesAtOnceGetTheIdentifiersOfAskingOneByOne)
{
    // Stored ones, new ones (more than a statement or a lock takes), repeats, letter case, quotes and
    // a U+0000; a name of another kind counts on its own.
    ASSERT_EQ(m_agent->GetAdministrativeClusterId(49, ZtString("DE;09")), 1000u);
    // Takes street number 0 for a text that is also asked for as a cluster, where it must get a
    // cluster identifier of its own.
    ASSERT_EQ(m_agent->GetStreetNameId(49, ZtString("DE;10"), 0), 0u);
    // DE;09 is stored as 1000, so DE;10 takes 1001, de;09 takes 1002, and the last two take 1003
    // and 1004.
    std::vector<ZtString> keys { ZtString("DE;10"), ZtString("DE;09"), ZtString("de;09"), ZtString("a\"b\\c'd"),
        ZtString::FromUtf16(kWithNul, 3) };
    const size_t many = MySQLCountry::kNewNamesPerLock + MySQLNameTable::kFindBatch + 3;
    // The numbers are not padded: 9 gives "DE;9", a different key from "DE;09", while 10 repeats
    // the "DE;10" from the head of the list.
    for (size_t i = 0; i < many; i++)
        keys.push_back(ZtString(("DE;" + std::to_string(i % (many - 40))).c_str()));
    keys.push_back(ZtString("DE;09"));
    std::vector<uint32_t> ids;
    m_agent->GetAdministrativeClusterIds(49, keys, ids);
    ASSERT_EQ(ids.size(), keys.size());

    const std::string other = m_databaseName + "_one";
    std::unique_ptr<PermanentStorageImpl> store = OpenEmptyStore(other);
    ASSERT_TRUE(store);
    PSTCountryAgent& oneByOne = *store->GetCountryAgent();
    oneByOne.GetAdministrativeClusterId(49, ZtString("DE;09"));
    oneByOne.GetStreetNameId(49, ZtString("DE;10"), 0);
    for (size_t i = 0; i < keys.size(); i++)
        EXPECT_EQ(ids[i], oneByOne.GetAdministrativeClusterId(49, keys[i])) << i;
    store->Close();
    for (const char* table : { "TAdministrativeCluster", "TStreetName", "TCountry" }) {
        SCOPED_TRACE(table);
        EXPECT_EQ(m_raw->Rows("SELECT * FROM " + Identifier(m_databaseName) + "." + table + " ORDER BY 1, 2"),
            m_raw->Rows("SELECT * FROM " + Identifier(other) + "." + table + " ORDER BY 1, 2"));
    }
}

TEST_F(PermanentStorageCountry, IdentifiersMetBeforeAreForgottenWhenTheStoreConnectsAgain)
{
    EXPECT_EQ(m_agent->GetStreetNameId(49, ZtString("Ring"), 1), 0u);
    std::vector<uint32_t> ids;
    m_agent->GetStreetNameIds(49, { ZtString("Weg") }, { 1 }, ids);
    EXPECT_EQ(ids, (std::vector<uint32_t> { 1 }));
    // Another database behind the same name: nothing met on the old one may answer.
    m_store->Close();
    ASSERT_TRUE(m_raw->Execute("DROP DATABASE " + Identifier(m_databaseName)));
    m_store->Open();
    // Weg had 1 in the dropped database; in the new one it is the first street and gets 0.
    EXPECT_EQ(m_agent->GetStreetNameId(49, ZtString("Weg"), 1), 0u);
    // ids still holds one entry from the earlier call; the result has to replace it, not follow
    // it. Ring and Weg have swapped numbers.
    m_agent->GetStreetNameIds(49, { ZtString("Ring"), ZtString("Weg") }, { 1, 1 }, ids);
    EXPECT_EQ(ids, (std::vector<uint32_t> { 1, 0 }));
}

TEST_F(PermanentStorageCountry, TwoProcessesAskingForManyNewNamesAtOnceStoreEachOnce)
{
    m_store->Close();
    const std::string config = WriteConfig(m_databaseName);
    // 500 more than one lock takes, so the first child cannot store its names under a single lock
    // and the other process may get in between.
    const int count = static_cast<int>(MySQLCountry::kNewNamesPerLock) + 500;
    const auto results = RunTogether(2, [&](int child) {
        PermanentStorageImpl store(ZtString::FromUtf8(config.c_str()));
        if (!store.Init())
            return std::string("no init");
        store.Open();
        // The children ask in opposite orders, the second child for every second name only.
        std::vector<ZtString> names;
        // Holds the number of each name asked for. The second child skips the odd ones, so the
        // position in ids alone does not tell the name.
        std::vector<int> numbers;
        for (int i = 0; i < count; i++) {
            const int name = child == 0 ? i : count - 1 - i;
            if (child == 1 && name % 2 == 1)
                continue;
            numbers.push_back(name);
            names.push_back(ZtString(("Strasse " + std::to_string(name)).c_str()));
        }
        std::vector<uint32_t> ids;
        store.GetCountryAgent()->GetStreetNameIds(9, names, std::vector<uint32_t>(names.size(), 1), ids);
        std::string text;
        for (size_t i = 0; i < ids.size(); i++)
            text += std::to_string(numbers[i]) + "=" + std::to_string(ids[i]) + " ";
        return text;
    });
    ASSERT_EQ(results.size(), 2u);
    ASSERT_EQ(results[0].m_status, 0) << results[0].m_output;
    ASSERT_EQ(results[1].m_status, 0) << results[1].m_output;
    const std::string total = std::to_string(count);
    // The first child asks for all names, so the total is count whatever the second adds. As many
    // distinct identifiers as rows, with count - 1 the highest, leave neither gap nor duplicate.
    EXPECT_EQ(m_raw->Rows("SELECT COUNT(*), COUNT(DISTINCT streetName), COUNT(DISTINCT streetId), MAX(streetId) FROM `"
                  + m_databaseName + "`.TStreetName"),
        (std::vector<std::vector<std::string>> { { total, total, total, std::to_string(count - 1) } }));
    EXPECT_EQ(
        m_raw->Value("SELECT nextStreetNameId FROM `" + m_databaseName + "`.TCountry WHERE countryCode=9"), total);
    // Where both asked for a name they got the same identifier, the one stored.
    std::map<std::string, std::string> stored;
    // "Strasse " has 8 characters; what substr leaves is the number, the same key that the
    // children's pairs use.
    for (const auto& row : m_raw->Rows("SELECT streetName, streetId FROM `" + m_databaseName + "`.TStreetName"))
        stored[row[0].substr(8)] = row[1];
    for (const auto& result : results) {
        size_t start = 0;
        while (start < result.m_output.size()) {
            const size_t end = result.m_output.find(' ', start);
            const std::string pair = result.m_output.substr(start, end - start);
            const size_t equals = pair.find('=');
            EXPECT_EQ(stored[pair.substr(0, equals)], pair.substr(equals + 1)) << pair;
            start = end + 1;
        }
    }
}

} // namespace permanent_storage_country_test
