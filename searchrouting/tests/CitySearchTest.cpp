/*
 * Runs doSearchCity against a few place tables in a test database and compares its entries,
 * flattened to text, with the expected ones. The cases go through search, which fills in the
 * query, and then describe, which keeps the order of the entries, so their sorting is checked too.
 * A null result stands for a search that could not run, while one that found nothing or was
 * cancelled gives an empty result.
 */
#include "searchrouting/engines/CitySearch.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <gtest/gtest.h>

namespace {

// Places with their name keys and postal codes: Dresden has three postal codes, Kaiser's Hof one.
struct PlaceTables : StreetGraphFixture {
    // AreaID ties a place to its PLZ rows, AdminBndyID to its name key. Postal codes are integers,
    // so 01067 is stored as 1067.
    PlaceTables()
    {
        run("CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, X REAL, Y REAL)");
        run("CREATE TABLE AdmBndyNameIndex (AdminBndyID INTEGER, Name TEXT)");
        run("CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER)");
        run("INSERT INTO AdminBndy VALUES (1, 10, 'Dresden', 13.7, 51.0), (2, 20, 'Kaiser''s Hof', 12.0, 50.0), "
            "(3, 30, 'Aue', 12.7, 50.6)");
        run("INSERT INTO AdmBndyNameIndex VALUES (1, 'dresden'), (2, 'kaiser''s hof'), (3, 'aue')");
        run("INSERT INTO PLZ VALUES (10, 1067, 0, 0, 0), (10, 1069, 0, 0, 0), (10, 1097, 0, 0, 0), "
            "(20, 8000, 0, 0, 0), (30, 8280, 0, 0, 0)");
    }
};

std::string describe(const CitySearchResult& result)
{
    std::string text;
    for (const CitySearchEntry& e : result.entries)
        text += e.name.toStdString() + " " + std::to_string(e.postalCode) + ";";
    return text;
}

std::unique_ptr<CitySearchResult> search(
    SQLConnection* connection, const char* place, int areaId = -1,
    const std::function<bool()>& cancelled = [] { return false; })
{
    SearchQuery query;
    query.placeText = place;
    query.placeAreaId = areaId;
    return doSearchCity(connection, query, CitySearchContext { StreetGraphFixture::extent(), 2, 5 }, cancelled);
}

} // namespace

TEST(CitySearch, PlacesByPostalCodeAndNameWithAnEntryPerPostalCode)
{
    PlaceTables tables;
    // Typed digits are the start of a five-digit code: 0106 covers 01060 to 01069, so 1067 and
    // 1069 but not 1097; 08 covers 8000 to 8999, listed by name with Aue first.
    const struct {
        const char* text;
        std::string found;
    } cases[] = {
        { "Dresden", "Dresden 1067;Dresden 1069;Dresden 1097;" },
        { "DRESDEN", "Dresden 1067;Dresden 1069;Dresden 1097;" },
        { "01069", "Dresden 1069;" },
        { "0106 Dresden", "Dresden 1067;Dresden 1069;" },
        { "0106 Aue", "" },
        { "08", "Aue 8280;Kaiser's Hof 8000;" },
        { "Kaiser's Hof", "Kaiser's Hof 8000;" },
        { "x' OR '1'='1", "" },
        { "100%", "" },
        { "99999", "" },
    };
    for (const auto& c : cases) {
        const auto result = search(&tables.connection, c.text);
        ASSERT_NE(result, nullptr) << c.text;
        EXPECT_EQ(describe(*result), c.found) << c.text;
        EXPECT_FALSE(result->aborted);
    }
    // A place chosen before: its postal codes within the typed range.
    const auto chosen = search(&tables.connection, "0106", 10);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(describe(*chosen), "Dresden 1067;Dresden 1069;");
}

TEST(CitySearch, NoDatabaseMissingTablesAndCancelling)
{
    PlaceTables tables;
    EXPECT_EQ(search(nullptr, "Dresden"), nullptr);
    // Cancelling still gives a result, marked aborted, which tells it apart from a failure.
    const auto cancelled = search(&tables.connection, "Dresden", -1, [] { return true; });
    ASSERT_NE(cancelled, nullptr);
    EXPECT_TRUE(cancelled->aborted);
    EXPECT_TRUE(cancelled->entries.empty());

    tables.run("DROP TABLE AdminBndy");
    EXPECT_EQ(search(&tables.connection, "Dresden"), nullptr) << "the place statement does not prepare";
    // A place chosen by its area id needs the dropped table as well.
    EXPECT_EQ(search(&tables.connection, "x", 10), nullptr);
}
