/*
 * Runs the POI search over four handmade points in two places and compares each hit list,
 * flattened to one string, with the expected text. The fixture's constructor fills the tables
 * through its inherited connection, and the test passes that same connection to the searches. Two
 * closing checks cover the parsing of the sub-type list and a search without a connection.
 */
#include "searchrouting/engines/PoiSearch.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <gtest/gtest.h>

namespace {

// Two places with POIs of the sub-types 5 (hotels), 7 (museums) and 4444 (the same hotel again).
struct PoiTables : StreetGraphFixture {
    PoiTables()
    {
        run("CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, X REAL, Y REAL)");
        run("CREATE TABLE AdmBndyNameIndex (AdminBndyID INTEGER, Name TEXT)");
        run("CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER)");
        run("CREATE TABLE FeaturePOI (FeatureID INTEGER, Name TEXT, POISubType INTEGER, X REAL, Y REAL, AREA_ID "
            "INTEGER, "
            "TreeID INTEGER)");
        run("CREATE TABLE FeaturePOINameIndex (FeatureID INTEGER, Name TEXT)");
        run("INSERT INTO AdminBndy VALUES (1, 10, 'Dresden', 0, 0), (3, 30, 'Aue', 0, 0)");
        run("INSERT INTO AdmBndyNameIndex VALUES (1, 'dresden'), (3, 'aue')");
        // The code is stored as an integer, so its leading zero is gone: the text "01067" must
        // still match 1067, and results show 1067.
        run("INSERT INTO PLZ VALUES (10, 1067, 0, 0, 0), (30, 8280, 0, 0, 0)");
        // POIs 1 and 4 differ only in sub-type, so a search for both 5 and 4444 must list the
        // hotel once; the third case expects the entry with id 4.
        run("INSERT INTO FeaturePOI VALUES (1, 'Hotel am Markt', 5, 13.5, 51.0, 10, 0), (2, 'Zwinger', 7, 13.7, 51.05, "
            "10, 0), "
            "(3, 'Kaiser''s Museum', 7, 12.7, 50.6, 30, 0), (4, 'Hotel am Markt', 4444, 13.5, 51.0, 10, 0)");
        run("INSERT INTO FeaturePOINameIndex VALUES (1, 'hotel am markt'), (2, 'zwinger'), (3, 'kaiser''s museum'), "
            "(4, 'hotel am markt')");
    }
};

// Entries are joined in result order, so comparing the text also checks the order; no entries give
// an empty string.
std::string describe(const searchv5::PoiSearchResult& result)
{
    std::string text;
    for (const searchv5::PoiSearchResultEntry& e : result.entries)
        text += std::to_string(e.id) + " " + e.name.toStdString() + " " + e.placeName.toStdString() + " "
            + e.postalCode.toStdString() + ";";
    return text;
}

} // namespace

TEST(PoiSearch, PoisOfTheSubTypesByNameAndPlace)
{
    PoiTables tables;
    const struct {
        const char* place;
        const char* name;
        const char* subTypes;
        std::string found;
    } cases[] = {
        { "", "", "7", "2 Zwinger Dresden 1067;3 Kaiser's Museum Aue 8280;" },
        { "Aue", "", "5,7", "3 Kaiser's Museum Aue 8280;" },
        { "01067", "", "5,7,4444", "2 Zwinger Dresden 1067;4 Hotel am Markt Dresden 1067;" },
        { "", "KAISER'S MUSEUM", "7", "3 Kaiser's Museum Aue 8280;" },
        { "", "", "7) OR (1=1", "" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        SearchQuery query;
        query.placeText = c.place;
        query.poiText = c.name;
        // Text that is empty or no list of numbers must select nothing, not every POI: the last
        // two cases expect no entries.
        query.categories = c.subTypes;
        const auto result = doSearchPOI(
            &tables.connection, query, CitySearchContext { StreetGraphFixture::extent(), 2, 5 }, [] { return false; });
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(describe(*result), c.found) << c.place << " / " << c.name << " / " << c.subTypes;
    }
    // The blank before 12 goes and "x" vanishes together with its comma, while the negative number
    // stays.
    EXPECT_EQ(integerList("7, 12,x,-3"), "7,12,-3");
    // Without a connection the result is null, unlike a search without hits, which gives an empty
    // result.
    EXPECT_EQ(doSearchPOI(nullptr, SearchQuery(), CitySearchContext(), [] { return false; }), nullptr);
}
