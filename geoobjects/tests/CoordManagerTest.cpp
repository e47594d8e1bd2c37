/*
 * Checks how CoordManager converts between map, scene, display and geographic coordinates, and
 * what it tells about each coordinate system. The manager is one shared instance, so the fixture
 * resets it around each test and a test sets the systems it needs before converting. Points hold
 * longitude in x and latitude in y when they are geographic. Listeners and the user settings lie
 * outside that reset or outlive it, and the tests that touch them clean up by hand.
 */
#include "geoobjects/coords/CoordManager.h"
#include "app/Product.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/coords/CoordTransform.h"
#include "geoobjects/coords/IWinCoordWidget.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications, so a test sees a missing call as well as a superfluous one.
class CountingWidget : public IWinCoordWidget {
public:
    void coordSystemChanged() override { ++calls; }
    int calls = 0;
};

class CoordManagerTest : public testing::Test {
protected:
    // Reset on both sides: the instance outlives the test, and tests without this fixture may
    // follow.
    void SetUp() override { cm->reset(); }
    void TearDown() override { cm->reset(); }
    CoordManager* cm = CoordManager::instance();
};

// Names match as a whole and by case: a trailing blank or a missing "cs" already gives -1.
TEST(CoordSystemNameTest, OnlyTheExactNamesAreKnown)
{
    const std::vector<std::pair<const char*, int>> cases = {
        { "csGK", 0 },
        { "csGEO", 1 },
        { "csUTM", 2 },
        { "csLUREF", 3 },
        { "csCH1903", 4 },
        { "csBMN", 5 },
        { "csgk", -1 },
        { "CSUTM", -1 },
        { "", -1 },
        { "GK", -1 },
        { "csGK ", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(coordSystemFromName(c.first), c.second) << c.first;

    Product product;
    // A product without the value answers -1, the same as for an unknown name.
    EXPECT_EQ(product.coordSystem(), -1);
    product.setValue("COORDSYSTEM", "csBMN");
    product.setValue("GK_ZONE", "31");
    EXPECT_EQ(product.coordSystem(), 5);
    EXPECT_EQ(product.gkZone(), 31);
}

TEST_F(CoordManagerTest, StartsInTheDocumentedState)
{
    EXPECT_EQ(cm->mapSystem(), 0);
    EXPECT_EQ(cm->mapZone(), -1);
    EXPECT_EQ(cm->sceneZone(), -1);
    EXPECT_EQ(cm->displayFormat(), 0);
    EXPECT_EQ(cm->firstAxisLabel(), "X: ");
    EXPECT_EQ(cm->secondAxisLabel(), "Y: ");
    // Asking for an id that has no system is allowed and gives variant 0.
    EXPECT_EQ(cm->coordSystemInfo(42).currentVariant, 0);
}

TEST_F(CoordManagerTest, MapConversionsFollowTheMapSystem)
{
    cm->setMapSystem(csUTM, 32);
    // The leading 32 is the zone number in front of the easting 512345. Reading accepts both
    // forms, but geoToMap below writes the one with the zone.
    const P2D withPrefix = cm->mapToGeo(P2D(32512345.0, 5540000.0));
    const P2D without = cm->mapToGeo(P2D(512345.0, 5540000.0));
    EXPECT_DOUBLE_EQ(withPrefix.x, without.x);
    EXPECT_DOUBLE_EQ(withPrefix.y, without.y);
    P2D map;
    cm->geoToMap(withPrefix, map);
    EXPECT_NEAR(map.x, 32512345.0, 0.001);
    EXPECT_NEAR(map.y, 5540000.0, 0.001);

    cm->setMapSystem(csGK, 3);
    // Strip 3 has its central meridian at 3 * 3 = 9 degrees, where the easting is 3500000. The
    // datum shift moves the result a little, hence the wide tolerance.
    const P2D gk = cm->mapToGeo(P2D(3500000.0, 5600000.0));
    EXPECT_NEAR(gk.x, 9.0, 0.01);
    cm->geoToMap(gk, map);
    EXPECT_NEAR(map.x, 3500000.0, 0.05);
    EXPECT_NEAR(map.y, 5600000.0, 0.05);

    cm->setMapSystem(csGEO, 0);
    // A geographic map is not converted: both directions give the zero point instead of passing
    // the values through.
    EXPECT_EQ(cm->mapToGeo(P2D(8, 50)), P2D(0, 0));
    cm->geoToMap(P2D(8, 50), map);
    EXPECT_EQ(map, P2D(0, 0));
}

TEST_F(CoordManagerTest, BmnMapStripIsChosenFromTheEasting)
{
    cm->setMapSystem(csBMN, 0);
    // The strips meet at eastings 300000 and 600000, and each limit belongs to the strip east of
    // it: 299999 uses meridian 10.33, 300000 uses 13.33.
    const std::vector<std::pair<double, double>> cases = { { 299999.0, 10.3333333333 }, { 300000.0, 13.3333333333 },
        { 599999.0, 13.3333333333 }, { 600000.0, 16.3333333333 } };
    for (const auto& c : cases) {
        CoordTransform t;
        t.setupBmnToWgs84();
        double lat = 0, lon = 0;
        // The direct conversion takes the meridian before easting and northing and returns
        // latitude first, so lon is compared with geo.x below.
        t.bmnToGeo(c.second, c.first, 250000.0, lat, lon);
        const P2D geo = cm->mapToGeo(P2D(c.first, 250000.0));
        EXPECT_DOUBLE_EQ(geo.x, lon) << c.first;
        EXPECT_DOUBLE_EQ(geo.y, lat) << c.first;
    }
}

TEST_F(CoordManagerTest, SceneConversionsSubtractTheOriginAndRoundTrip)
{
    cm->setSceneSystem(csGK, 4);
    cm->setSceneOrigin(4590000.0, 5820000.0);
    // The area is given in full grid coordinates, not relative to the scene origin.
    cm->setArea(BBox2D(P2D(4580000.0, 5810000.0), P2D(4600000.0, 5830000.0)));
    const P2D berlin(13.3777, 52.5163);
    P2D scene;
    cm->geoToScene(berlin, scene);
    // Berlin lies about 1.38 degrees east of meridian 12, an easting near 4593500. Less the
    // origin, a few thousand metres remain; without the subtraction the value would be in the
    // millions.
    EXPECT_LT(std::fabs(scene.x), 10000.0);
    EXPECT_LT(std::fabs(scene.y), 10000.0);
    EXPECT_EQ(cm->geoToSceneValue(berlin), scene);
    P2D back;
    cm->sceneToGeo(scene, back);
    EXPECT_NEAR(back.x, berlin.x, 1e-6);
    EXPECT_NEAR(back.y, berlin.y, 1e-6);
    EXPECT_TRUE(cm->geoToSceneInArea(berlin));
    // One degree west of the meridian the easting is near 4432000, outside the area.
    EXPECT_FALSE(cm->geoToSceneInArea(P2D(11.0, 52.5)));

    cm->setSceneSystem(csGEO, 0);
    cm->geoToScene(berlin, scene);
    EXPECT_EQ(scene, P2D(0, 0)); // no conversion: the origin is not subtracted
}

TEST_F(CoordManagerTest, DisplayConversionsChooseZonesAndStrips)
{
    double e = 0, n = 0, lon = 0, lat = 0;
    cm->geoToSystem(8.5, 49.0, csGEO, 0, e, n);
    EXPECT_EQ(e, 8.5);
    EXPECT_EQ(n, 49.0);
    // With zone -1 the strip follows from the longitude: 10.6 / 3 is 3.53, so strip 4 is nearest
    // and leads the easting. On the way back it is read from that digit.
    cm->geoToSystem(10.6, 49.0, csGK, -1, e, n);
    EXPECT_EQ(static_cast<int>(e / 1000000), 4);
    cm->systemToGeo(e, n, csGK, -1, lon, lat);
    EXPECT_NEAR(lon, 10.6, 1e-6);
    // In UTM the same longitude falls between 6 and 12 degrees, which is zone 32.
    cm->geoToSystem(10.6, 49.0, csUTM, -1, e, n);
    EXPECT_EQ(static_cast<int>(e / 1000000), 32);
    cm->systemToGeo(e, n, csUTM, -1, lon, lat);
    EXPECT_NEAR(lat, 49.0, 1e-7);
    // Strip 34 is forced here although 14.0 lies nearer to the middle one. The easting comes out
    // near 574500, which by itself would point to the middle strip, so the inverse must be given
    // 34 again.
    cm->geoToSystem(14.0, 47.5, csBMN, 34, e, n);
    cm->systemToGeo(e, n, csBMN, 34, lon, lat);
    EXPECT_NEAR(lon, 14.0, 1e-6);
    // Left to choose, the conversion takes the middle strip, whose eastings lie between 300000 and
    // 600000. The inverse can then find it from the easting.
    cm->geoToSystem(14.0, 47.5, csBMN, -1, e, n);
    EXPECT_GT(e, 300000.0);
    EXPECT_LT(e, 600000.0);
    cm->systemToGeo(e, n, csBMN, 0, lon, lat);
    EXPECT_NEAR(lon, 14.0, 1e-6);

    cm->setMapSystem(csGK, 3);
    cm->setDisplayFormat(csUTM, 0);
    double de = 0, dn = 0;
    // Goes from one grid to another by way of longitude 9, which lies in UTM zone 32.
    cm->mapToDisplay(P2D(3500000.0, 5600000.0), -1, &de, &dn);
    EXPECT_EQ(static_cast<int>(de / 1000000), 32);
    double me = 0, mn = 0;
    cm->displayToMap(de, dn, -1, &me, &mn);
    EXPECT_NEAR(me, 3500000.0, 0.05);
    EXPECT_NEAR(mn, 5600000.0, 0.05);
}

TEST_F(CoordManagerTest, DisplayFormatSetsLabelsAndTellsEveryListener)
{
    CountingWidget first, second;
    cm->addListener(&first);
    cm->addListener(&second);
    const std::vector<std::tuple<int, const char*, const char*>> cases = {
        { 0, "Rechts: ", "Hoch:   " },
        { 1, "Länge:  ", "Breite: " },
        { 2, "Rechts: ", "Hoch:   " },
        { 3, "Rechts: ", "Hoch:   " },
        { 4, "y: ", "x:   " },
        { 5, "Rechts: ", "Hoch:   " },
    };
    for (const auto& c : cases) {
        cm->setDisplayFormat(std::get<0>(c), 1);
        EXPECT_EQ(cm->firstAxisLabel(), QString::fromUtf8(std::get<1>(c)));
        EXPECT_EQ(cm->secondAxisLabel(), QString::fromUtf8(std::get<2>(c)));
    }
    // An id without a system still gets the default labels and is announced: six calls from the
    // loop and this one make 7.
    cm->setDisplayFormat(7, 3);
    EXPECT_EQ(cm->firstAxisLabel(), "Rechts: ");
    EXPECT_EQ(first.calls, 7);
    EXPECT_EQ(second.calls, 7);

    cm->removeListener(&first);
    // Removing a listener a second time must do no harm.
    cm->removeListener(&first);
    // Format 7 keeps the variant 3 from above. Nobody is told either, since second has just one
    // more call after the setDisplayFormat below.
    cm->setDisplayVariant(2);
    EXPECT_EQ(cm->coordSystemInfo(7).currentVariant, 3);
    cm->setDisplayFormat(1, 0);
    EXPECT_EQ(first.calls, 7);
    EXPECT_EQ(second.calls, 8);
    // The widgets are locals, but the manager lives on and would keep a dangling pointer.
    cm->removeListener(&second);
}

TEST_F(CoordManagerTest, FormatIdFromTheSettingsIsRangeChecked)
{
    // A corrupt "COORD_SYSTEM" value in the user settings file.
    ConfigManager::instance()->setCoordSystem(123456);
    // An id out of range falls back to csGK, and the variant is stored under that id, not under
    // the bad one.
    cm->setDisplayFormat(ConfigManager::instance()->coordSystem(), 2);
    EXPECT_EQ(cm->displayFormat(), csGK);
    EXPECT_EQ(cm->coordSystemInfo(0).currentVariant, 2);
    cm->setDisplayFormat(-5, 1);
    EXPECT_EQ(cm->displayFormat(), csGK);
    EXPECT_TRUE(cm->coordSystemInfo(100).title.isEmpty());
    EXPECT_TRUE(cm->coordSystemInfo(-1).gridSpacings.isEmpty());
    // The fixture does not reset the settings, so the value is put back here for the tests that
    // follow.
    ConfigManager::instance()->setCoordSystem(0);
}

TEST_F(CoordManagerTest, SystemDescriptions)
{
    const CoordSystemInfo utm = cm->coordSystemInfo(csUTM);
    EXPECT_EQ(utm.title, "UTM Koordinaten");
    // Zones 31 to 50 have their meridian at 6 * zone - 183, so 3 to 117 degrees, and begin 3
    // degrees west of it.
    ASSERT_EQ(utm.zones.size(), 20);
    EXPECT_EQ(utm.zones.first().zone, 31);
    EXPECT_EQ(utm.zones.first().centralMeridian, 3);
    EXPECT_EQ(utm.zones.last().zone, 50);
    EXPECT_EQ(utm.zones.last().centralMeridian, 117);
    EXPECT_EQ(utm.zones.last().west, 114);
    EXPECT_EQ(utm.variantNames, (QStringList { "Standard UTM", "MGRS (UTMRef)" }));

    const CoordSystemInfo gk = cm->coordSystemInfo(csGK);
    EXPECT_EQ(gk.title, QString::fromUtf8("Gauß-Krüger Koordinaten"));
    // Strips 3 degrees wide with meridians from 3 to 117 make 39, each reaching 1.5 degrees to
    // either side.
    ASSERT_EQ(gk.zones.size(), 39);
    EXPECT_EQ(gk.zones.first().centralMeridian, 3);
    EXPECT_EQ(gk.zones.last().centralMeridian, 117);
    EXPECT_EQ(gk.zones.first().west, 1.5);
    EXPECT_TRUE(gk.variantNames.isEmpty());
    ASSERT_EQ(gk.gridSpacings.size(), 18);
    EXPECT_EQ(gk.gridSpacings.first(), 10);
    EXPECT_EQ(gk.gridSpacings.last(), 5000000);

    const CoordSystemInfo geo = cm->coordSystemInfo(csGEO);
    ASSERT_EQ(geo.gridSpacings.size(), 44);
    EXPECT_DOUBLE_EQ(geo.gridSpacings.first(), 1 / (360 * std::pow(60.0, 7)));
    // Entry 39 is exactly one degree, which leaves four coarser steps up to 20 degrees.
    EXPECT_DOUBLE_EQ(geo.gridSpacings.at(39), 1.0);
    EXPECT_EQ(geo.gridSpacings.last(), 20);
    EXPECT_EQ(geo.variantNames.size(), 3);

    const CoordSystemInfo bmn = cm->coordSystemInfo(csBMN);
    ASSERT_EQ(bmn.zones.size(), 3);
    EXPECT_EQ(bmn.zones.at(1).zone, 31);
    for (int f : { 3, 4, 5 })
        EXPECT_EQ(cm->coordSystemInfo(f).gridSpacings.size(), 18) << f;

    // Each format remembers its own variant: switching to format 1 leaves the 3 of format 0 alone.
    cm->setDisplayFormat(0, 3);
    cm->setDisplayFormat(1, 2);
    EXPECT_EQ(cm->coordSystemInfo(1).currentVariant, 2);
    EXPECT_EQ(cm->coordSystemInfo(0).currentVariant, 3);
    EXPECT_EQ(cm->currentCoordSystemInfo().title, "Geographische Koordinaten");

    // Id 6 has no title and no zones, yet its variant is stored and returned.
    cm->setDisplayFormat(6, 4);
    const CoordSystemInfo unknown = cm->coordSystemInfo(6);
    EXPECT_TRUE(unknown.title.isEmpty());
    EXPECT_TRUE(unknown.zones.isEmpty());
    EXPECT_EQ(unknown.currentVariant, 4);
}

} // namespace
