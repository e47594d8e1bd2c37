/*
 * Runs the full street search, the search within a place and the type-ahead searches on a small
 * map database, and compares what they find with texts written out by hand. StreetTables creates
 * and fills the tables in its constructor, and each test builds its own. A table of cases feeds
 * query texts to a search, and the entries are joined into one string, so that a wrong order, an
 * extra entry or a wrong field all show in a single comparison. Cancelling is simulated by the
 * function passed to the search, which answers a constant.
 */
#include "searchrouting/engines/StreetSearch.h"
#include "searchrouting/engines/FastSearch.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include "geoobjects/coords/CoordManager.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The main street runs through Dresden (two segments, odd numbers left, even right) and Aue (one); the
// Kaiser's Weg has one segment in Dresden.
struct StreetTables : StreetGraphFixture {
    // The base fixture is constructed first, so its connection is ready for the statements here.
    // The tables must exist before addSegment writes to two of them.
    StreetTables()
    {
        run("CREATE TABLE AdminBndy (AdminBndyID INTEGER, AreaID INTEGER, Name TEXT, X REAL, Y REAL)");
        run("CREATE TABLE AdmBndyNameIndex (AdminBndyID INTEGER, Name TEXT)");
        run("CREATE TABLE PLZ (AREA_ID INTEGER, PLZ INTEGER, X REAL, Y REAL, TreeID INTEGER)");
        run("CREATE TABLE StreetNames (NameID INTEGER, Name TEXT)");
        run("CREATE TABLE StreetNamesNameIndex (NameID INTEGER, Name TEXT)");
        run("CREATE TABLE FeatureStreet (ID INTEGER, NameID INTEGER, LeftStartNumber INTEGER, LeftEndNumber INTEGER, "
            "RightStartNumber INTEGER, RightEndNumber INTEGER, LeftArea INTEGER, RightArea INTEGER, X REAL, Y REAL, "
            "LeftPostalCode INTEGER, RightPostalCode INTEGER, Flags INTEGER, VecData BLOB)");
        run("CREATE TABLE FeatureStreet_TreeID (to_id INTEGER, TreeID INTEGER)");
        // The row id and the area id differ on purpose of the lookup: the name index refers to 1
        // and 3, while postal codes and street segments refer to 10 and 30.
        run("INSERT INTO AdminBndy VALUES (1, 10, 'Dresden', 0, 0), (3, 30, 'Aue', 0, 0)");
        run("INSERT INTO AdmBndyNameIndex VALUES (1, 'dresden'), (3, 'aue')");
        // Postal codes are integers, so 01067 is stored as 1067 and the searches have to cope with
        // a typed leading zero.
        run("INSERT INTO PLZ VALUES (10, 1067, 0, 0, 0), (30, 8280, 0, 0, 0)");
        // The literal is broken after \xDF because a hexadecimal escape takes in every hex digit
        // that follows, and the next letter, e, is one. The doubled apostrophe is SQL's way to
        // write one inside a string.
        run("INSERT INTO StreetNames VALUES (5, 'Hauptstra\xDF"
            "e'), (6, 'Kaiser''s Weg')");
        run("INSERT INTO StreetNamesNameIndex VALUES (5, 'hauptstra\xDF"
            "e'), (6, 'kaiser''s weg')");
        // The four numbers are left start, left end, right start and right end; 0, 0 stands for a
        // side without numbers. This segment has a different postal code on each side, which the
        // results show as 1067/1069.
        addSegment(100, 5, { 1, 9, 2, 10 }, 10, 1067, 1069, { P2D(1000, 1000), P2D(1100, 1000) });
        addSegment(101, 5, { 11, 19, 0, 0 }, 10, 1067, 1067, { P2D(1100, 1000), P2D(1200, 1000) });
        addSegment(102, 5, { 1, 5, 2, 6 }, 30, 8280, 8280, { P2D(3000, 3000), P2D(3100, 3000) });
        addSegment(103, 6, { 0, 0, 0, 0 }, 10, 1067, 1067, { P2D(1500, 1500), P2D(1500, 1600) });
    }
    // Writes one segment and its tile entry. The same area goes to both sides, and the tile is
    // that of the first point only, so a search restricted to an area finds the segment through
    // that point.
    void addSegment(int id, int nameId, std::array<int, 4> numbers, int area, int leftCode, int rightCode,
        const std::vector<P2D>& points)
    {
        SimpleStreetShape shape;
        for (const P2D& p : points)
            shape.addPoint(p);
        // Parameters are bound by a position counted from 0. The Flags column is the literal 0 and
        // takes no position, so the shape in the last column is number 12.
        std::unique_ptr<SQLPreparedCommand> insert(
            connection.prepare("INSERT INTO FeatureStreet VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,?)"));
        const int ints[] = { id, nameId, numbers[0], numbers[1], numbers[2], numbers[3], area, area };
        for (int i = 0; i < 8; ++i)
            insert->bindInt(i, ints[i]);
        // X and Y are the same for every segment; only the shape and the tile entry tell the
        // segments apart by place.
        insert->bindDouble(8, 13.7);
        insert->bindDouble(9, 51.0);
        insert->bindInt(10, leftCode);
        insert->bindInt(11, rightCode);
        // The bytes stay in a local variable until execute has run, because bindBlob gets only a
        // pointer and a size.
        const std::vector<std::uint8_t> blob = shape.toBlob();
        insert->bindBlob(12, blob.data(), static_cast<int>(blob.size()));
        EXPECT_TRUE(insert->execute());
        run("INSERT INTO FeatureStreet_TreeID VALUES (" + std::to_string(id) + ","
            + std::to_string(tileAt(points[0].x, points[0].y)) + ")");
    }
};

// Each entry ends with a semicolon, and no entries give an empty text. An empty house number
// leaves two blanks in a row, as in the expected text for Kaiser's Weg.
std::string describe(const searchv5::StreetSearchResult& result)
{
    std::string text;
    for (const searchv5::StreetSearchEntry& e : result.entries)
        text += std::to_string(e.id) + " " + e.streetName.toStdString() + " " + e.houseNumbers.toStdString() + " "
            + e.placeName.toStdString() + " " + e.postalCode.toStdString() + ";";
    return text;
}

const CitySearchContext context { StreetGraphFixture::extent(), 2, 5 };

} // namespace

TEST(StreetSearch, StreetsByNameWithTheirPlacesPostalCodesAndHouseNumbers)
{
    StreetTables tables;
    const auto never = [] { return false; };
    // Letter case does not matter, but ss does not stand for \xDF. A number picks the segments
    // whose range holds it on the side of its parity: 13 lies in 11-19, 4 lies in both 2-10 and
    // 2-6, and 40 in none. The number asked for then replaces the ranges in the entry. The last
    // text contains SQL syntax and has to be taken as a plain name, which matches nothing.
    const struct {
        const char* street;
        std::string found;
    } cases[] = {
        { "Hauptstra\xDF"
          "e",
            "100 Hauptstra\xDF"
            "e 1-9/2-10 Dresden 1067/1069;101 Hauptstra\xDF"
            "e 11-19 Dresden 1067;"
            "102 Hauptstra\xDF"
            "e 1-5/2-6 Aue 8280;" },
        { "HAUPTSTRA\xDF"
          "E",
            "100 Hauptstra\xDF"
            "e 1-9/2-10 Dresden 1067/1069;101 Hauptstra\xDF"
            "e 11-19 Dresden 1067;"
            "102 Hauptstra\xDF"
            "e 1-5/2-6 Aue 8280;" },
        { "Hauptstrasse", "" },
        { "hauptstra\xDF"
          "e 13",
            "101 Hauptstra\xDF"
            "e 13 Dresden 1067;" },
        { "Hauptstra\xDF"
          "e 4",
            "100 Hauptstra\xDF"
            "e 4 Dresden 1067/1069;102 Hauptstra\xDF"
            "e 4 Aue 8280;" },
        { "Hauptstra\xDF"
          "e 40",
            "" },
        { "Kaiser's Weg", "103 Kaiser's Weg  Dresden 1067;" },
        { "x') OR 1=1 --", "" },
    };
    for (const auto& c : cases) {
        SearchQuery query;
        query.streetText = c.street;
        const auto result = doSearchStreet(&tables.connection, query, context, never);
        // The result is dereferenced below, so a null must end the test here.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(describe(*result), c.found) << c.street;
    }
    // A placed house number lies beside its segment: 13 of 11-19 on the left, a fifth of the way along.
    SearchQuery query;
    query.streetText = "Hauptstra\xDF"
                       "e 13";
    const auto placed = doSearchStreet(&tables.connection, query, context, never);
    ASSERT_EQ(placed->entries.size(), 1u);
    // Segment 101 runs east from x = 1100 to 1200. Number 13 is the second of the five odd numbers
    // 11 to 19, and the middle of the second fifth is 1.5 / 5 = 3 / 10, hence x = 1130. Left of an
    // eastward line is north, here 10 m, hence y = 1010.
    const P2D expected = CoordManager::instance()->mapToGeo(P2D(1100 + 100.0 * 3 / 10, 1010));
    EXPECT_NEAR(placed->entries[0].longitude, expected.x, 1e-6);
    EXPECT_NEAR(placed->entries[0].latitude, expected.y, 1e-6);
    EXPECT_EQ(placed->entries[0].shape.getPointCount(), 2);

    // Restricted to the visible area: only the segments of its tiles.
    query.streetText = "Hauptstra\xDF"
                       "e";
    query.inArea = true;
    // The box holds (3000, 3000), where segment 102 starts; the two Dresden segments of that name
    // start at (1000, 1000) and (1100, 1000).
    query.area = BBox2D(P2D(2900, 2900), P2D(3200, 3100));
    EXPECT_EQ(describe(*doSearchStreet(&tables.connection, query, context, never)),
        "102 Hauptstra\xDF"
        "e 1-5/2-6 Aue 8280;");
}

TEST(StreetSearch, StreetsInAPlaceAndCancelling)
{
    StreetTables tables;
    const auto never = [] { return false; };
    // The place is given as a name, as a postal code with its leading zero, as both, or by area id
    // with an empty text; -1 means that no area is given. Aue with Kaiser's Weg finds nothing,
    // because that street has its only segment in Dresden.
    const struct {
        const char* place;
        int areaId;
        const char* street;
        std::string found;
    } cases[] = {
        { "Dresden", -1,
            "Hauptstra\xDF"
            "e",
            "100 Hauptstra\xDF"
            "e 1-9/2-10 Dresden 1067/1069;101 Hauptstra\xDF"
            "e 11-19 Dresden 1067;" },
        { "01067 Dresden", -1,
            "Hauptstra\xDF"
            "e 3",
            "100 Hauptstra\xDF"
            "e 3 Dresden 1067/1069;" },
        { "08280", -1,
            "Hauptstra\xDF"
            "e",
            "102 Hauptstra\xDF"
            "e 1-5/2-6 Aue 8280;" },
        { "", 30,
            "Hauptstra\xDF"
            "e",
            "102 Hauptstra\xDF"
            "e 1-5/2-6 Aue 8280;" },
        { "Aue", -1, "Kaiser's Weg", "" },
    };
    for (const auto& c : cases) {
        SearchQuery query;
        query.placeText = c.place;
        query.placeAreaId = c.areaId;
        query.streetText = c.street;
        const auto result = doSearchStreetInCity(&tables.connection, query, context, never);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(describe(*result), c.found) << c.place << " / " << c.street;
    }
    SearchQuery query;
    query.streetText = "Hauptstra\xDF"
                       "e";
    // A missing connection gives null, whereas a cancelled search gives a result that is marked
    // aborted and has no entries. Callers must tell the two apart.
    EXPECT_EQ(doSearchStreet(nullptr, query, context, never), nullptr);
    const auto cancelled = doSearchStreet(&tables.connection, query, context, [] { return true; });
    ASSERT_NE(cancelled, nullptr);
    EXPECT_TRUE(cancelled->aborted);
    EXPECT_TRUE(cancelled->entries.empty());
}

TEST(FastSearch, TypeAheadPlacesStreetsAndAddresses)
{
    StreetTables tables;
    const auto never = [] { return false; };
    SearchQuery query;
    // The stored numbers 1067 and 8280 do not begin with 0; only their five-digit forms 01067 and
    // 08280 do, and both places are expected. Aue comes before Dresden.
    query.placeText = "0";
    auto places = doFastSearchCity(&tables.connection, query, context, never);
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->entries.size(), 2u);
    EXPECT_EQ(places->entries[0].name, QByteArray("Aue"));
    EXPECT_EQ(places->entries[0].postalCodes, std::vector<std::int32_t> { 8280 });
    EXPECT_EQ(places->entries[1].postalCodes, std::vector<std::int32_t> { 1067 });
    query.placeText = "DRESDEN";
    places = doFastSearchCity(&tables.connection, query, context, never);
    ASSERT_EQ(places->entries.size(), 1u);
    EXPECT_EQ(places->entries[0].areaId, 10);
    EXPECT_EQ(doFastSearchCity(&tables.connection, query, context, [] { return true; }), nullptr)
        << "a cancelled type-ahead search delivers nothing";
    EXPECT_EQ(doFastSearchCity(nullptr, query, context, never), nullptr);

    // One entry stands for the name, though three segments bear it. The area id changes nothing in
    // this count: 99, which belongs to no place in the tables, gives one entry as well.
    const struct {
        int area;
        std::size_t found;
    } areas[] = { { -1, 1 }, { 30, 1 }, { 99, 1 } };
    for (const auto& a : areas) {
        SearchQuery streets;
        streets.streetText = "hauptstra\xDF"
                             "e";
        streets.placeAreaId = a.area;
        const auto names = doFastSearchStreet(&tables.connection, streets, never);
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->entries.size(), a.found) << a.area;
    }

    // Each candidate as its running number, postal code, place, street and house number.
    const struct {
        const char* text;
        std::string found;
    } addresses[] = {
        { "Dresden, Hauptstra\xDF"
          "e 3",
            "1 1067 Dresden Hauptstra\xDF"
            "e 3;" },
        { "Dresden, Hauptstra\xDF"
          "e 13",
            "1 1067 Dresden Hauptstra\xDF"
            "e 13;" },
        { "Dresden, Hauptstra\xDF"
          "e 21",
            "" },
        { "Dresden, Hauptstra\xDF"
          "e",
            "1 1067 Dresden Hauptstra\xDF"
            "e -1;2 1067 Dresden Hauptstra\xDF"
            "e -1;" },
        { "Dresden", "1 1067 Dresden  -1;" },
        { "", "1 8280 Aue  -1;2 1067 Dresden  -1;" },
    };
    for (const auto& a : addresses) {
        SearchQuery address;
        address.placeText = a.text;
        const auto result = doFastSearchCityAndStreet(&tables.connection, address, context);
        ASSERT_NE(result, nullptr);
        std::string text;
        for (const FastCityAndStreetEntry& e : result->entries)
            text += std::to_string(e.number) + " " + std::to_string(e.postalCode) + " " + e.name.toStdString() + " "
                + e.secondLine.toStdString() + " " + std::to_string(e.houseNumber) + ";";
        EXPECT_EQ(text, a.found) << a.text;
    }
}
