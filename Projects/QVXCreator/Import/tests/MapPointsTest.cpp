// The map points of a zoom level: POIs by their zoom range, freeway exits named by their numbers,
// and city centres by population class, capitals and the world cities of the fixed table.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapCityCenterHandler.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/CustomMapData/MapPOIHandlerFI.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace map_points_test {

using GeocodingTest::ClusterDb;

namespace {

// The points of a list, deleted with it.
struct Points {
    // After a handler has taken points back, the list holds null entries, and deleting null does
    // nothing, so such a list can still be destroyed here. An entry that does not come from new
    // must be removed from the list first.
    ~Points()
    {
        for (int32_t i = 0; i < list.GetSize(); i++)
            delete list[i];
    }
    // The cast holds only because the tests fill their lists with MapPoint objects; the index is
    // not checked here.
    const MapPoint& operator[](int32_t i) const { return *static_cast<const MapPoint*>(list[i]); }
    // Returns UTF-8 so that the result compares directly with the string literals of the tests.
    // Official and alternate names share one index: a POI with one of each has the alternate name
    // at 1.
    std::string Name(int32_t i, int32_t name = 0) const
    {
        return (*this)[i].m_names[name].m_text.ToUtf8().GetConstData();
    }
    MapShapeList list;
};

// Official names get language code 7 and an empty transliteration, alternate names code 8 and
// "translit", so a test can tell from a point which of the two lists a name came from. Zone and
// position are the same for all POIs made here.
dbReference<DbPOI> AddPOI(ClusterDb& db, uint16_t type, int32_t minGrade, int32_t maxGrade, bool isVirtual = false,
    const std::vector<std::u16string>& official = {}, const std::vector<std::u16string>& alternate = {})
{
    DbPOI poi;
    poi.m_type = type;
    poi.m_minZoomGrade = minGrade;
    poi.m_maxZoomGrade = maxGrade;
    poi.m_virtual = isVirtual;
    poi.m_exportZone = 3;
    poi.m_position = DbCoord { 100, 200 };
    for (const std::u16string& name : official)
        poi.m_officialNames.append(db->AddString(name, u"", 7));
    for (const std::u16string& name : alternate)
        poi.m_alternateNames.append(db->AddString(name, u"translit", 8));
    return insert(poi);
}

void SetWorldRegion(int32_t region)
{
    // The cursor has to be opened for update, since a read-only one cannot write the record back,
    // and select() must place it on the record before the field is changed.
    dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
    configs.select();
    configs->m_worldRegion = region;
    configs.update();
}

// An area with a city centre of its own.
dbReference<DbAdministrative> AddCity(ClusterDb& db, const std::u16string& name, dbReference<DbAdministrative> parent,
    int32_t population, int32_t x, int32_t y, bool capital = false, AreaKind kind = AreaKind::Plain, uint32_t zone = 1)
{
    const dbReference<DbAdministrative> area = db->AddArea(kind, name, parent, zone);
    // AddArea takes no population, centre or capital flag, so these are written into the stored
    // record afterwards.
    GeocodingTest::Change(area, [&](DbAdministrative& record) {
        record.m_population = population;
        record.m_cityCenter = DbCoord { x, y };
        record.m_cityCenterValid = true;
        record.m_isCapitalOfCountry = capital;
    });
    return area;
}

} // namespace

TEST(MapPOIs, ZoomRangesVirtualPOIsAndNames)
{
    ClusterDb db(1);
    AssertionRecorder assertions;
    AddPOI(db, 700, 3, 5, false, { u"Museum" }, { u"Musée" });
    // Has the same grades as the museum, so only the virtual flag can keep it out of the results.
    AddPOI(db, 701, 3, 5, true, { u"Virtuell" });
    // The extension is inserted before the exit, because the exit stores the reference that insert
    // returns. The exit gets no names of its own, so the name of its point can only come from the
    // exit numbers, joined by a slash.
    DbPOIExtensionFreeway freeway;
    freeway.m_exitNumbers.append(db->Keep(u"12"));
    freeway.m_exitNumbers.append(db->Keep(u"12a"));
    DbPOI exit;
    exit.m_type = 281;
    // The range 0 to 100 overlaps all the ranges asked for below, so the exit shows up wherever
    // POIs are given at all.
    exit.m_minZoomGrade = 0;
    exit.m_maxZoomGrade = 100;
    exit.m_freewayExtension = insert(freeway);
    const dbReference<DbPOI> exitRef = insert(exit);

    MapPOIHandlerFI handler(10);
    {
        Points points;
        // The museum ends at grade 5 and the request begins there: both ends of a range count as
        // inside. With the exit that makes two points.
        EXPECT_EQ(handler.GetPOIs(4, 5, 9, points.list, true), 2);
        EXPECT_EQ(points[0].m_type, 700);
        EXPECT_EQ(points[0].m_exportZone, 3);
        EXPECT_EQ(points[0].m_pos, IntPoint(100, 200));
        ASSERT_EQ(points[0].m_names.GetSize(), 2);
        EXPECT_EQ(points.Name(0, 0), "Museum");
        EXPECT_EQ(points.Name(0, 1), "Musée");
        EXPECT_EQ(points[0].m_names[1].m_languageCode, 8);
        EXPECT_EQ(points[0].m_names[1].m_transliteration.ToUtf8(), ZtString("translit").ToUtf8());
        ASSERT_EQ(points[1].m_names.GetSize(), 1);
        EXPECT_EQ(points.Name(1), "12/12a");
        EXPECT_EQ(points[1].m_poiRef, exitRef);
    }
    {
        Points points;
        EXPECT_EQ(handler.GetPOIs(4, 6, 9, points.list, true), 1) << "grades 3 to 5 miss 6 to 9";
    }
    LogCapture log;
    {
        Points points;
        // The grades 0 to 11 would match the museum and the exit, so the zero comes from the last
        // argument being false; the same call with true gives both.
        EXPECT_EQ(handler.GetPOIs(9, 0, 11, points.list, false), 0);
        EXPECT_TRUE(log.Has(" => no POIs will be added to the map."));
        EXPECT_EQ(handler.GetPOIs(9, 0, 11, points.list, true), 2);
        EXPECT_TRUE(log.Has(" => Vantel raster map special handling."));
    }
    {
        // The handler was made before this change, so the test also requires that GetPOIs goes by
        // the supplier stored at the time of the call. The block ends the update cursor before the
        // handler reads again.
        dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
        configs.select();
        configs->m_supplier = 4;
        configs.update();
    }
    Points points;
    EXPECT_EQ(handler.GetPOIs(4, 0, 100, points.list, true), 0);
    EXPECT_TRUE(log.Has("Providing no map POIs, as supplier is Nav2"));
    EXPECT_EQ(assertions.Count(), 0u);
}

// A level takes its POIs in the order of their ids with their own names, whether it takes few of
// them or most.
TEST(MapPOIs, FewOrMostOfManyInIdOrder)
{
    ClusterDb db(1);
    AssertionRecorder assertions;
    // POI i has the grades i to i + 3 and the name "P<i>"; every fifth one is virtual.
    for (int32_t i = 0; i < 40; i++) {
        const std::string name = "P" + std::to_string(i);
        // The type 500 + i identifies a POI in the results. The virtual ones are 4, 9 and so on up
        // to 39, eight in all, which leaves 32 that can be taken.
        AddPOI(db, static_cast<uint16_t>(500 + i), i, i + 3, i % 5 == 4, { std::u16string(name.begin(), name.end()) });
    }
    struct Case {
        int32_t low, high;
        std::vector<int32_t> taken;
    };
    std::vector<int32_t> most;
    // Expected for the grades 5 to 100. POI 2 is the first to reach grade 5, as 2 + 3 = 5, while
    // POI 1 ends at 4. Without the virtual ones 30 of the 32 remain.
    for (int32_t i = 2; i < 40; i++)
        if (i % 5 != 4)
            most.push_back(i);
    // A POI is taken if i <= high and i + 3 >= low. For 10 to 10 these are 7 to 10 without the
    // virtual 9; for 38 to 50 they are 35 to 39 without 39. The highest grade of all is 39 + 3 =
    // 42, so 60 to 70 finds nothing.
    const Case cases[] = {
        { 10, 10, { 7, 8, 10 } },
        { 38, 50, { 35, 36, 37, 38 } },
        { 5, 100, most },
        { 60, 70, {} },
    };
    // One handler serves all cases, so nothing it keeps from one request may change the result of
    // the next.
    MapPOIHandlerFI handler(10);
    for (const Case& c : cases) {
        Points points;
        EXPECT_EQ(handler.GetPOIs(4, c.low, c.high, points.list, true), static_cast<int32_t>(c.taken.size()))
            << c.low << " to " << c.high;
        ASSERT_EQ(points.list.GetSize(), static_cast<int32_t>(c.taken.size()));
        for (size_t k = 0; k < c.taken.size(); k++) {
            const int32_t i = static_cast<int32_t>(k);
            EXPECT_EQ(points[i].m_type, 500 + c.taken[k]) << c.low << " to " << c.high << ", point " << k;
            EXPECT_EQ(points.Name(i), "P" + std::to_string(c.taken[k]));
        }
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

// Levels that hand their points back give each next level what a handler of its own would: the
// shared POIs' points as they were, the others read, in the order of the ids; a range of the list
// that is not what the last level gave is left alone.
TEST(MapPOIs, PointsHandedBackToTheNextLevel)
{
    ClusterDb db(1);
    AssertionRecorder assertions;
    for (int32_t i = 0; i < 40; i++) {
        const std::string name = "P" + std::to_string(i);
        AddPOI(db, static_cast<uint16_t>(500 + i), i, i + 3, i % 5 == 4, { std::u16string(name.begin(), name.end()) });
    }
    // The order covers the ways two levels can relate: 20 to 25 lies within the level before, 10
    // to 22 overlaps it in part, 36 to 36 shares no POI with it, 0 to 100 takes all that are not
    // virtual, and 2 to 8 is a small part again.
    const std::pair<int32_t, int32_t> levels[]
        = { { 0, 30 }, { 20, 25 }, { 10, 22 }, { 36, 36 }, { 0, 100 }, { 2, 8 } };
    MapPOIHandlerFI handler(10);
    for (size_t level = 0; level < std::size(levels); level++) {
        const auto [low, high] = levels[level];
        SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high));
        handler.ReleaseOutside(low, high);
        Points points;
        // A foreign shape in front moves the level's points to the indexes 1 to count, so the
        // handler must work with an offset into the list. The object lives on the stack and must
        // leave the list before Points deletes the entries.
        MapPoint other(1, 1, 5, 5, 0, ZtString("city"), ZtString(), false);
        points.list.Add(&other);
        const int32_t count = handler.GetPOIs(4, low, high, points.list, true);
        // A handler without any history gives the expected result for the same grades; its points
        // belong to fresh and are deleted with it.
        Points fresh;
        MapPOIHandlerFI alone(10);
        ASSERT_EQ(alone.GetPOIs(4, low, high, fresh.list, true), count);
        ASSERT_EQ(points.list.GetSize(), count + 1);
        for (int32_t i = 0; i < count; i++) {
            EXPECT_EQ(points[i + 1].m_type, fresh[i].m_type) << i;
            EXPECT_EQ(points[i + 1].m_poiRef, fresh[i].m_poiRef) << i;
            EXPECT_EQ(points[i + 1].m_pos, fresh[i].m_pos) << i;
            EXPECT_EQ(points[i + 1].m_exportZone, fresh[i].m_exportZone) << i;
            EXPECT_EQ(points.Name(i + 1), fresh.Name(i)) << i;
        }
        // Level 3 passes a range that starts one entry too early, at the foreign shape. The points
        // stay in the list, are deleted with it, and the next level has to do without them.
        if (level == 3) {
            handler.TakeBack(points.list, 0, count);
            for (int32_t i = 1; i <= count; i++)
                EXPECT_NE(points.list[i], nullptr) << "a range that is not the level's points is left alone";
        } else {
            // Entries taken back become null in the list, so Points does not delete what the
            // handler has kept for the next level.
            handler.TakeBack(points.list, 1, count);
            for (int32_t i = 1; i <= count; i++)
                EXPECT_EQ(points.list[i], nullptr) << i;
        }
        EXPECT_EQ(points.list[0], &other);
        points.list.RemoveAt(0);
    }
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST(MapCityCenters, CityTypes)
{
    // The values sit on both sides of the class limits: 4999 is still 60001 and 5000 is 60002,
    // 199999 is still 60008 and 200000 is 60009. A population of 0 has a class of its own.
    const std::pair<int32_t, uint16_t> table[] = { { 0, 60000 }, { 1, 60001 }, { 4999, 60001 }, { 5000, 60002 },
        { 99999, 60007 }, { 100000, 60008 }, { 199999, 60008 }, { 200000, 60009 }, { 999999, 60016 },
        { 1000000, 60017 }, { 9999999, 60025 }, { 10000000, 60026 }, { 15999999, 60028 }, { 16000000, 60029 } };
    for (const auto& entry : table)
        EXPECT_EQ(MapCityCenterHandler::GetCityType(entry.first, false), entry.second) << entry.first;
    AssertionRecorder assertions;
    // Capital types lie 40 above the plain ones: 100000 gives 60008, and as a capital 60048. 60040
    // is already in the capital range, so converting it once more raises the one assertion
    // expected below.
    EXPECT_EQ(MapCityCenterHandler::GetCityType(100000, true), 60048);
    EXPECT_EQ(MapCityCenterHandler::ToNonCapitalType(60048), 60008);
    EXPECT_EQ(assertions.Count(), 0u);
    MapCityCenterHandler::ToCapitalType(60040);
    EXPECT_EQ(assertions.Count(), 1u) << "a capital type is no source of a capital type";
    EXPECT_EQ(MapCityCenterHandler::GetMinimumPopulation(3, 0), 250000);
    EXPECT_EQ(MapCityCenterHandler::GetMinimumPopulation(3, 2), 750000);
    EXPECT_EQ(MapCityCenterHandler::GetMinimumPopulation(6, 1), 0);
}

TEST(MapCityCenters, ThresholdsCapitalsAndWorldCities)
{
    ClusterDb db(1);
    const dbReference<DbAdministrative> country = db->AddArea(AreaKind::Country, u"Frankreich", {}, 1, 49);
    const dbReference<DbAdministrative> region = db->AddArea(AreaKind::Order8, u"Region", country, 7);
    const MercatorPosition paris(WGSPosition(2.34, 48.86));
    // The Mercator scale grows with latitude, so the length of a kilometre in map units is taken
    // at the y of Paris.
    const int32_t km = static_cast<int32_t>(MercatorPosition::MetresToUnits(paris.m_y, 1000));
    AddCity(db, u"PARIS", region, 2000000, paris.m_x + 15 * km, paris.m_y);
    AddCity(db, u"Paris", region, 400000, paris.m_x + 25 * km, paris.m_y); // too far: an ordinary city
    // This city and the next one lie on both sides of the limit for level 0: 500000 is drawn,
    // 499999 is not.
    AddCity(db, u"Groß", region, 500000, 10, 10);
    AddCity(db, u"Klein", region, 499999, 20, 20);
    AddCity(db, u"Hauptstadt", region, 1000, 30, 30, true);
    const dbReference<DbAdministrative> alternative = db->AddArea(AreaKind::Alternative, u"Anders", country, 9);
    AddCity(db, u"Fern", alternative, 600000, 40, 40);
    AddCity(db, u"Region", region, 900000, 50, 50); // the name of its parent: no city of its own
    {
        // The region's own centre is valid too, so its namesake below it names no city of its own.
        GeocodingTest::Change(region, [](DbAdministrative& record) { record.m_cityCenterValid = true; });
    }

    AssertionRecorder assertions;
    MapCityCenterHandler handler;
    Points points;
    // The five points are PARIS twice, Groß, Hauptstadt and Fern.
    EXPECT_EQ(handler.CreateCityCenters(0, points.list), 5);
    std::map<std::string, std::vector<uint16_t>> types;
    std::map<std::string, int32_t> zones;
    // Types are collected in list order, so the order of the two PARIS points can be checked. The
    // cities themselves were added with zone 1, so the zones 7 and 9 can only come from the areas
    // above them.
    for (int32_t i = 0; i < points.list.GetSize(); i++) {
        types[points.Name(i)].push_back(points[i].m_type);
        zones[points.Name(i)] = points[i].m_exportZone;
    }
    EXPECT_EQ(types["PARIS"], (std::vector<uint16_t> { 60058, 60018 })) << "capital type first, then the plain one";
    EXPECT_EQ(types["Groß"], (std::vector<uint16_t> { 60012 }));
    // Uses count, because operator[] would add an empty entry for a missing name.
    EXPECT_EQ(types.count("Klein"), 0u);
    EXPECT_EQ(types["Hauptstadt"], (std::vector<uint16_t> { 60001 })) << "a capital keeps the normal type";
    EXPECT_EQ(types.count("Paris"), 0u) << "25 km off the table position, and too small for the level";
    EXPECT_EQ(types.count("Region"), 0u);
    EXPECT_EQ(zones["Groß"], 7) << "the order-8 area's zone";
    EXPECT_EQ(zones["Fern"], 9) << "the alternative area's zone";
    for (int32_t i = 0; i < points.list.GetSize(); i++)
        EXPECT_EQ(points[i].m_capital != 0, points.Name(i) == "Hauptstadt");
    EXPECT_EQ(assertions.Count(), 0u);

    // Outside world region 0 a capital needs the population of the level.
    SetWorldRegion(2);
    MapCityCenterHandler northAmerica;
    // Hauptstadt has 1000 inhabitants, and GetMinimumPopulation(3, 2) is 750000. Only its absence
    // matters here, so the number of points is not checked.
    Points level3;
    northAmerica.CreateCityCenters(3, level3.list);
    for (int32_t i = 0; i < level3.list.GetSize(); i++)
        EXPECT_NE(level3.Name(i), "Hauptstadt");
}

} // namespace map_points_test
