/*
 * Checks how street and POI hits are collected, joined with names, areas and postal codes,
 * filtered and turned into display texts. A test adds raw rows to a result object, may attach a
 * street shape, calls build and then reads the finished entries by index. Positions are given in
 * degrees but distances are measured in map units, so the common fixture first sets up the shared
 * coordinate manager. The parameterised tests run one body over a table of rows, and the first
 * member of a row becomes the test's name.
 */
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/search/PoiSearchResult.h"
#include "mapdata/search/StreetSearchResult.h"

#include <gtest/gtest.h>

#include <cstring>

namespace search_results_test {

namespace {

// Map coordinates in UTM zone 32 around (9 E, 48 N), where a kilometre is about 0.0134 degrees of
// longitude.
class SearchResults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The manager is one instance for the whole test program, so what an earlier test left
        // behind is cleared before zone 32 is chosen.
        CoordManager::instance()->reset();
        CoordManager::instance()->setMapSystem(csUTM, 32);
    }
    // The result depends on the zone chosen in SetUp, so values from it can be compared within one
    // test.
    static P2D toMap(double lon, double lat)
    {
        P2D map;
        CoordManager::instance()->geoToMap(P2D(lon, lat), map);
        return map;
    }
};

// One street row with a number range for each side, the number searched for (-1 for none) and
// whether the row survives build. A side given as 0, 0 has no numbers.
struct HouseNumberCase {
    const char* name;
    int houseNumber;
    int leftStart, leftEnd, rightStart, rightEnd;
    bool kept;
    const char* text;
};

class StreetHouseNumbers : public SearchResults, public ::testing::WithParamInterface<HouseNumberCase> { };

TEST_P(StreetHouseNumbers, SideByParityThenRange)
{
    const HouseNumberCase& c = GetParam();
    StreetSearchResult result;
    result.addName(4, "Hauptstrasse");
    result.addArea(1, 70, "Stuttgart");
    // Name number 4 and area number 70 link the row to the two texts added above; 71 has no text,
    // and the entry shows that of 70. Both postal codes are equal, so the text is one code and not
    // a pair.
    result.addStreet(1, 4, c.leftStart, c.leftEnd, c.rightStart, c.rightEnd, 70, 71, 70173, 70173, 0, 9.0, 48.0);
    result.build(c.houseNumber, nullptr);
    ASSERT_EQ(result.count(), c.kept ? 1 : 0);
    if (c.kept) {
        // No shape is attached here, and the text shows the whole ranges even when a number is
        // searched for; the next test attaches one and expects the number alone.
        EXPECT_STREQ(result.entry(0)->houseNumberText, c.text);
        EXPECT_STREQ(result.entry(0)->name, "Hauptstrasse");
        EXPECT_STREQ(result.entry(0)->areaName, "Stuttgart");
        EXPECT_STREQ(result.entry(0)->postalCodeText, "70173");
        EXPECT_EQ(result.entry(0)->houseNumber, c.houseNumber);
    }
}

// 7 is odd, so the side 1-9 decides and the row stays; 3 meets two even sides and the row goes. A
// range may run downwards: 8 lies within 20-2, and the text keeps that order. A side without
// numbers is left out of the text.
INSTANTIATE_TEST_SUITE_P(Rows, StreetHouseNumbers,
    ::testing::Values(HouseNumberCase { "odd_right_side", 7, 2, 20, 1, 9, true, "2-20/1-9" },
        // The odd side is chosen and 11 is outside it, though the left range spans 11.
        HouseNumberCase { "odd_outside_range", 11, 2, 20, 1, 9, false, "" },
        HouseNumberCase { "even_right_when_left_has_none", 4, 0, 0, 2, 10, true, "2-10" },
        HouseNumberCase { "no_number", -1, 2, 20, 1, 9, true, "2-20/1-9" },
        HouseNumberCase { "no_number_left_empty", -1, 0, 0, 1, 9, true, "1-9" },
        HouseNumberCase { "reversed_range", 8, 20, 2, 0, 0, true, "20-2" },
        HouseNumberCase { "no_side_of_that_parity", 3, 2, 20, 4, 8, false, "" }),
    [](const ::testing::TestParamInfo<HouseNumberCase>& info) { return std::string(info.param.name); });

TEST_F(SearchResults, HouseNumberIsInterpolatedAlongTheStreet)
{
    StreetSearchResult result;
    const P2D start = toMap(9.0, 48.0);
    auto* shape = new StreetShape();
    shape->addPoint(start);
    shape->addPoint(P2D(start.x + 100, start.y));
    // The left side has no numbers, so 5 matches the right side 1-9, which also decides the side
    // to which the point is moved.
    result.addStreet(5, 0, 0, 0, 1, 9, 0, 0, 123, 125, 0, 9.0, 48.0);
    // Here 5 is the street's id, as in addStreet, whereas the 5 given to build is the house
    // number.
    result.setStreetShape(5, shape);
    result.build(5, nullptr);
    ASSERT_EQ(result.count(), 1);
    const StreetSearchEntry& e = *result.entry(0);
    EXPECT_STREQ(e.houseNumberText, "5");
    EXPECT_STREQ(e.postalCodeText, "123/125");
    // d = 100 x 5 / 10 = 50: the middle, moved 10 to the right of the eastward street (south).
    const P2D at = toMap(e.x, e.y);
    // The entry holds degrees, so its position was converted back to map units; the tolerance
    // covers the conversions there and back.
    EXPECT_NEAR(at.x, start.x + 50, 1e-3);
    EXPECT_NEAR(at.y, start.y - 10, 1e-3);
    EXPECT_EQ(e.shape.getPointCount(), 2);
    // The list is filled when a shape is measured, so build must have done that before back() may
    // be called on it.
    EXPECT_DOUBLE_EQ(e.shape.getCumulativeLengths().back(), 100.0);
}

TEST_F(SearchResults, StreetAreaFiltersAndIdLists)
{
    StreetSearchResult result;
    // Number 0 and a null text are both refused, so just 12 and 40 enter the list.
    result.addName(0, "ignored");
    result.addName(12, "A");
    result.addName(7, nullptr);
    result.addName(40, "B");
    EXPECT_EQ(result.nameIdList(), "12,40");
    EXPECT_TRUE(result.containsName(40));
    EXPECT_FALSE(result.containsName(7));
    result.addStreet(1, 12, 0, 0, 0, 0, 5, 6, 1, 1, 0, 9.0, 48.0);
    result.addStreet(1, 40, 0, 0, 0, 0, 8, 8, 1, 1, 0, 9.0, 48.0); // same id: ignored
    result.addStreet(2, 12, 0, 0, 0, 0, 6, 6, 1, 1, 0, 9.5, 48.0);
    result.addStreet(3, 40, 0, 0, 0, 0, 7, 5, 1, 1, 0, 9.02, 48.0);
    EXPECT_EQ(result.streetIdList(), "1,2,3");
    // The second area of a street comes before its first, and repeats are dropped: street 1 gives
    // 6 and 5, street 2 nothing new, street 3 the 7. The ignored row's area 8 does not turn up.
    EXPECT_EQ(result.streetAreaIdList(), "6,5,7");
    EXPECT_EQ(result.streetNameIdList(), "12,40");
    EXPECT_EQ(result.areaIdList(), "");
    // Within 5 km of (9.01, 48.0): streets 1 and 3 (about 0.75 km away); street 2 is 36 km off.
    SearchArea area;
    // Kind 3 searches by radius: the name holds the radius in kilometres, and the circle lies
    // around the centre of the box.
    area.kind = 3;
    area.box = BBox2D(P2D(9.0, 47.99), P2D(9.02, 48.01));
    area.setName(QStringLiteral("5"));
    result.build(-1, &area);
    ASSERT_EQ(result.count(), 2);
    EXPECT_EQ(result.entry(0)->id, 1);
    EXPECT_EQ(result.entry(1)->id, 3);
    // An index past the last entry gives null.
    EXPECT_EQ(result.entry(2), nullptr);
    // Filtering removes rows for good: a later build without an area does not bring street 2 back.
    result.build(-1, nullptr);
    EXPECT_EQ(result.count(), 2);
}

TEST_F(SearchResults, RadiusThatIsNoNumberIsZero)
{
    SearchArea area;
    area.kind = 3;
    area.setName(QStringLiteral("2,5"));
    // The comma spoils the whole text, so the radius is 0 and not 2 km.
    EXPECT_EQ(area.radiusInMapUnits(), 0.0);
    area.setName(QStringLiteral("2.5"));
    EXPECT_EQ(area.radiusInMapUnits(), 2500.0);
    area.poiSubTypes = { 7, 12, -30 };
    EXPECT_EQ(area.poiSubTypeListText(), QStringLiteral("7,12,-30"));
    area.poiSubTypes = {};
    EXPECT_EQ(area.poiSubTypeListText(), QString());
}

// Makes an entry on the heap, which the tests hand straight to addEntry without keeping the
// pointer. The texts go through copySearchText because the entry's fields have a fixed size.
PoiSearchEntry* poi(
    const char* name, const char* postalCode, int type, int areaId = -1, double x = 9.0, double y = 48.0)
{
    auto* e = new PoiSearchEntry();
    copySearchText(e->name, name);
    copySearchText(e->postalCodeText, postalCode);
    e->type = type;
    e->areaId = areaId;
    e->x = x;
    e->y = y;
    return e;
}

struct DuplicateCase {
    const char* name;
    std::vector<int> types;
    std::vector<int> kept; // the types left, in order
};

class PlaceDuplicates : public SearchResults, public ::testing::WithParamInterface<DuplicateCase> { };

TEST_P(PlaceDuplicates, RepeatedPlacesGo)
{
    PoiSearchResult result;
    // Name, postal code and position are the same for all entries, so the type alone decides which
    // of them count as repeats.
    for (int type : GetParam().types)
        result.addEntry(poi("Mitte", "10115", type));
    result.build(nullptr);
    std::vector<int> kept;
    for (int i = 0; i < result.count(); ++i)
        kept.push_back(result.entry(i)->type);
    EXPECT_EQ(kept, GetParam().kept);
}

// Two of type 5 shrink to one. A 4 gives way to a 5 added after it and to a 4444 added before it,
// but two of type 4 both stay. Entries of type 12 are not thinned out, although they agree in name
// and postal code.
INSTANTIATE_TEST_SUITE_P(Places, PlaceDuplicates,
    ::testing::Values(DuplicateCase { "two_ortsteile", { 5, 5 }, { 5 } },
        DuplicateCase { "gemeinde_and_ortsteil", { 4, 5 }, { 5 } },
        DuplicateCase { "two_gemeinden", { 4, 4 }, { 4, 4 } },
        DuplicateCase { "gemeinde_and_4444", { 4444, 4 }, { 4444 } },
        DuplicateCase { "pois_stay", { 12, 12, 5 }, { 12, 12, 5 } }),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.name); });

TEST_F(SearchResults, PoiAreasAndPostalCodes)
{
    PoiSearchResult result;
    result.addEntry(poi("Bahnhof", "", 20, 5));
    result.addEntry(poi("Kirche", "99999", 21, 0));
    result.addEntry(poi("Rathaus", "70000", 22, 6));
    // Area number 0 is left out of the list, and that entry later gets no area name.
    EXPECT_EQ(result.entryAreaIdList(), "5,6");
    result.addArea(1, 5, "Mitte");
    result.addArea(2, 6, "Nord");
    // Area 5 has two postal codes: the entry shows the one added first, while the id list below
    // holds a 5 for each pair.
    result.addPostalCode(5, 10115);
    result.addPostalCode(5, 10117);
    EXPECT_EQ(result.areaIdList(), "5,6");
    EXPECT_EQ(result.postalCodeAreaIdList(), "5,5");
    result.build(nullptr);
    EXPECT_STREQ(result.entry(0)->areaName, "Mitte");
    EXPECT_STREQ(result.entry(0)->postalCodeText, "10115");
    EXPECT_STREQ(result.entry(1)->areaName, "");
    // An area without a postal-code pair keeps the engine's text.
    EXPECT_STREQ(result.entry(2)->areaName, "Nord");
    EXPECT_STREQ(result.entry(2)->postalCodeText, "70000");
}

TEST_F(SearchResults, PoiBoxFilters)
{
    PoiSearchResult result;
    result.addEntry(poi("a", "", 1, -1, 9.0, 48.0));
    result.addEntry(poi("b", "", 1, -1, 10.0, 48.0));
    result.addEntry(poi("c", "", 1, -1, 9.1, 48.1));
    SearchArea area;
    // Kind 2 filters by the box itself, in degrees: b at longitude 10 lies outside 8.9 to 9.2.
    area.kind = 2;
    area.box = BBox2D(P2D(8.9, 47.9), P2D(9.2, 48.2));
    result.build(&area);
    ASSERT_EQ(result.count(), 2);
    EXPECT_STREQ(result.entry(0)->name, "a");
    EXPECT_STREQ(result.entry(1)->name, "c");
    // Works directly on the entries that build has left; no further build is needed.
    result.filterByBox(BBox2D(P2D(0, 0), P2D(1, 1)));
    EXPECT_EQ(result.count(), 0);
}

TEST(SearchTexts, CutToTheirFields)
{
    PoiSearchEntry e;
    copySearchText(e.postalCodeText, "12345678901234");
    EXPECT_STREQ(e.postalCodeText, "123456789");
    StreetSearchResult result;
    // In full the text would be 1000000000-1000000001/1000000002-1000000003, which is 43
    // characters; the field holds 19 and the terminator.
    result.addStreet(1, 0, 1000000000, 1000000001, 1000000002, 1000000003, 0, 0, 1, 2, 0, 0, 0);
    result.build(-1, nullptr);
    EXPECT_EQ(std::strlen(result.entry(0)->houseNumberText), 19u);
}

} // namespace

} // namespace search_results_test
