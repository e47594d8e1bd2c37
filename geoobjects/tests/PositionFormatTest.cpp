/*
 * Checks the text form of positions in both directions: formatting a longitude and latitude under
 * a chosen system and variant, and parsing such texts back. The display format is state inside the
 * CoordManager singleton that all tests share, so the helper format sets it before formatting, and
 * a parse that follows works with the format left behind. Tests that only parse set it themselves.
 * GeographicLib supplies reference values and exact grid positions for the UTM texts.
 */
#include "geoobjects/coords/CoordManager.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <gtest/gtest.h>

namespace {

class PositionFormatTest : public testing::Test {
protected:
    // Reset on both sides: before, so that no format left by other code counts, and after, so that
    // later tests do not inherit this one. TearDown runs even when an assertion has ended the
    // test.
    void SetUp() override { cm->reset(); }
    void TearDown() override { cm->reset(); }

    std::pair<QString, QString> format(int system, int variant, double lon, double lat, bool labels)
    {
        cm->setDisplayFormat(system, variant);
        QString a, b;
        cm->formatPosition(lon, lat, a, b, labels);
        return { a, b };
    }

    CoordManager* cm = CoordManager::instance();
};

TEST_F(PositionFormatTest, MetricSystemsPrintTheVariantsDecimals)
{
    // In this system the variant is the number of decimals. The leading 3 is the zone, whose
    // central meridian is 9 degrees.
    auto t = format(csGK, 2, 9.5, 50.0, false);
    EXPECT_TRUE(t.first.startsWith("3"));
    EXPECT_EQ(t.first.size(), 10); // zone, six digits, point, two decimals
    EXPECT_EQ(t.second.indexOf('.'), t.second.size() - 3);
    t = format(csGK, 2, 9.5, 50.0, true);
    EXPECT_TRUE(t.first.startsWith("Rechts: 3"));
    EXPECT_TRUE(t.second.startsWith("Hoch: "));

    // Variants outside 0 to 4 are limited rather than refused: 7 prints four decimals and -3 none,
    // and displayVariant returns the limited number.
    t = format(csGK, 7, 9.5, 50.0, false);
    EXPECT_EQ(t.first.size() - t.first.indexOf('.') - 1, 4);
    EXPECT_EQ(cm->displayVariant(), 4);
    t = format(csGK, -3, 9.5, 50.0, false);
    EXPECT_EQ(t.first.indexOf('.'), -1);
    EXPECT_EQ(cm->displayVariant(), 0);

    for (int system : { csLUREF, csCH1903, csBMN }) {
        // Each system gets a position inside the country its grid is made for.
        const double lon = system == csLUREF ? 6.13 : system == csCH1903 ? 7.44 : 14.3;
        const double lat = system == csLUREF ? 49.61 : system == csCH1903 ? 46.95 : 47.8;
        t = format(system, 1, lon, lat, false);
        bool ok = false;
        const P2D back = cm->parsePosition(t.first, t.second, &ok);
        EXPECT_TRUE(ok) << system;
        // One decimal rounds by up to 0.05 metres, less than 1e-6 degrees here, so the tolerance
        // covers the rounding.
        EXPECT_NEAR(back.x, lon, 2e-6) << system;
        EXPECT_NEAR(back.y, lat, 2e-6) << system;
    }
}

TEST_F(PositionFormatTest, UtmTextsCarryZoneAndTheRealLatitudeBand)
{
    auto t = format(csUTM, 0, 9.5, 50.0, false);
    EXPECT_TRUE(t.first.startsWith("32 "));
    // Two zone digits, a space and six digits of easting make 9; the northing has seven digits and
    // no zone.
    EXPECT_EQ(t.first.size(), 9);
    EXPECT_EQ(t.second.size(), 7);
    t = format(csUTM, 0, 9.5, 50.0, true);
    EXPECT_TRUE(t.first.startsWith("32U Rechts: "));
    EXPECT_TRUE(t.second.startsWith("Hoch: "));

    // The values lie on both sides of band limits: 47.9 is still T while 50.0 is U, and 0.0 is N
    // while -0.1 is M. X reaches from 72 up to 84 degrees and is longer than the other bands,
    // hence two values for it.
    const std::vector<std::pair<double, char>> bands = { { 50.0, 'U' }, { 47.9, 'T' }, { 60.5, 'V' }, { 72.0, 'X' },
        { 83.9, 'X' }, { -33.9, 'H' }, { -79.9, 'C' }, { 0.0, 'N' }, { -0.1, 'M' } };
    for (const auto& b : bands) {
        EXPECT_EQ(CoordManager::utmBand(b.first), QLatin1Char(b.second)) << b.first;
        // Only northern latitudes are also formatted. The letter follows the two zone digits, and
        // just the letter is compared, not the zone.
        if (b.first >= 0) {
            t = format(csUTM, 0, 9.5, b.first, true);
            EXPECT_EQ(t.first.at(2), QLatin1Char(b.second)) << b.first;
        }
    }
}

TEST_F(PositionFormatTest, MgrsTextsMatchTheReferenceAndParseBack)
{
    const std::vector<std::pair<double, double>> points
        = { { 9.5, 50.0 }, { 13.4, 52.5 }, { 3.2, 45.1 }, { 16.9, 60.2 } };
    for (const auto& p : points) {
        auto t = format(csUTM, 1, p.first, p.second, false);
        // Both texts have a prefix like "32U MU ", seven characters, followed by five digits and
        // three dots in either order. The fixed positions used below depend on this length.
        ASSERT_EQ(t.first.size(), 15) << t.first.toStdString();
        ASSERT_EQ(t.second.size(), 15);
        EXPECT_TRUE(t.first.endsWith("..."));
        EXPECT_EQ(t.second.mid(7, 3), "...");

        int zone;
        bool north;
        double x, y;
        // GeographicLib takes the latitude first, while the pairs hold the longitude first.
        GeographicLib::UTMUPS::Forward(p.second, p.first, zone, north, x, y);
        std::string mgrs;
        GeographicLib::MGRS::Forward(zone, north, x, y, p.second, 5, mgrs);
        // The reference has no spaces: zone and band fill the first three characters, the square
        // the next two, then five digits each for easting and northing.
        const QString ref = QString::fromStdString(mgrs);
        // "32U MU 12345..." and "32U MU ...67890": within one metre of the reference.
        EXPECT_EQ(t.first.left(6), ref.left(3) + " " + ref.mid(3, 2));
        EXPECT_NEAR(t.first.mid(7, 5).toInt(), ref.mid(5, 5).toInt(), 1);
        EXPECT_NEAR(t.second.right(5).toInt(), ref.mid(10, 5).toInt(), 1);

        bool ok = false;
        const P2D back = cm->parsePosition(t.first, t.second, &ok);
        EXPECT_TRUE(ok) << t.first.toStdString();
        // Cutting to whole metres loses up to a metre, which at 60.2 degrees north is about 1.8e-5
        // degrees of longitude.
        EXPECT_NEAR(back.x, p.first, 2e-5) << p.first;
        EXPECT_NEAR(back.y, p.second, 2e-5) << p.first;

        t = format(csUTM, 1, p.first, p.second, true);
        EXPECT_TRUE(t.first.contains("Rechts: "));
        EXPECT_TRUE(t.second.startsWith("Hoch: "));
    }
    // Zones below 10 keep two digits.
    auto t = format(csUTM, 1, -159.0, 21.3, false);
    // Longitude -159 lies in zone 4, printed as "04" so that the positions of the later characters
    // stay the same.
    EXPECT_TRUE(t.first.startsWith("04Q ")) << t.first.toStdString();
}

// MGRS truncates to the metre; a position on the metre that went through geographic coordinates
// keeps its metre, one a little below it does not.
TEST_F(PositionFormatTest, MgrsKeepsTheMetreOfAPositionOnIt)
{
    // The digits are the last five before the decimal point, cut and not rounded: 5400999.6 gives
    // "00999", not "01000".
    struct Case {
        double easting, northing;
        const char* eastDigits;
        const char* northDigits;
    } const cases[] = {
        { 509000, 5410000, "09000", "10000" },
        { 510000, 5408000, "10000", "08000" },
        { 498000, 5398000, "98000", "98000" },
        { 509000.6, 5400999.6, "09000", "00999" },
        { 508999.4, 5401000.4, "08999", "01000" },
    };
    for (const Case& c : cases) {
        double lat = 0, lon = 0;
        // The way through degrees can turn 509000 into a value a tiny bit smaller, which plain
        // cutting would print as 08999. The whole-metre cases guard against that.
        GeographicLib::UTMUPS::Reverse(32, true, c.easting, c.northing, lat, lon);
        const auto t = format(csUTM, 1, lon, lat, false);
        EXPECT_EQ(t.first.mid(7, 5).toStdString(), c.eastDigits) << c.easting;
        EXPECT_EQ(t.second.right(5).toStdString(), c.northDigits) << c.northing;
    }
}

TEST_F(PositionFormatTest, UtmParsingAcceptsOnlyZones31To33North)
{
    cm->setDisplayFormat(csUTM, 0);
    int meridian = 0;
    double e = 0, n = 0;
    EXPECT_TRUE(cm->parseUtm("33 512345", "5300000", meridian, e, n));
    EXPECT_EQ(meridian, 15);
    // The zone is put in front of the easting: 33 * 1000000 + 512345. The meridian is 33 * 6 - 183
    // = 15.
    EXPECT_EQ(e, 33512345.0);
    EXPECT_FALSE(cm->parseUtm("34 512345", "5300000", meridian, e, n));
    EXPECT_TRUE(cm->parseUtm("32UMU", "", meridian, e, n) == false);
    EXPECT_TRUE(cm->parseUtm("32umu1234567890", "", meridian, e, n));
    EXPECT_EQ(meridian, 9);
    // The digits may be split over both fields, and the next line shows that the whole reference
    // may also stand in the second field alone.
    EXPECT_TRUE(cm->parseUtm("32UMU12345", "67890", meridian, e, n));
    EXPECT_TRUE(cm->parseUtm("", "32UMU1234567890", meridian, e, n));
    EXPECT_FALSE(cm->parseUtm("34UDU1234567890", "", meridian, e, n));
    EXPECT_FALSE(cm->parseUtm("32HMU1234567890", "", meridian, e, n)); // southern band
    EXPECT_FALSE(cm->parseUtm("32UMU12345678901234567", "", meridian, e, n));

    // Starting at 1 shows that a failed parse sets both results to 0 instead of leaving them
    // alone.
    double lon = 1, lat = 1;
    EXPECT_FALSE(cm->parseCoordinates("garbage", "text", lon, lat));
    EXPECT_EQ(lon, 0);
    EXPECT_EQ(lat, 0);
    EXPECT_TRUE(cm->parseCoordinates("32 512345", "5540000", lon, lat));
    // The easting is 12345 metres east of the meridian at 9 degrees; at this latitude a degree of
    // longitude is about 72 kilometres, so the result is near 9.17.
    EXPECT_NEAR(lon, 9.17, 0.01);
}

TEST_F(PositionFormatTest, GaussKruegerParseTakesZoneThreeWithoutPrefix)
{
    cm->setDisplayFormat(csGK, 0);
    double lon1, lat1, lon2, lat2;
    EXPECT_TRUE(cm->parseCoordinates("512345", "5540000", lon1, lat1));
    EXPECT_TRUE(cm->parseCoordinates("3512345", "5540000", lon2, lat2));
    // Exact equality holds because the short easting must be treated as 3512345 before any
    // calculation.
    EXPECT_EQ(lon1, lon2);
    EXPECT_EQ(lat1, lat2);
    EXPECT_FALSE(cm->parseCoordinates("3512345", "55400x0", lon2, lat2));
}

TEST_F(PositionFormatTest, GeographicTextsSplitTheAbsoluteValue)
{
    struct Case {
        int variant;
        double value;
        const char* text;
    };
    // The sign goes in front of the split absolute value, so -0.5 keeps its minus although its
    // degrees are 0. Rounding has to carry: 59.99995 minutes leave 59.997 seconds, which print as
    // 60.00 and so become the next degree, while 59.9999 minutes leave 59.994 and stay at 59.99.
    const Case cases[] = {
        { 0, 7.5, "7° 30' 0.00\"" },
        { 1, 7.5, "7° 30.0000'" },
        { 2, 7.5, "7.500000°" },
        { 0, -7.5, "-7° 30' 0.00\"" },
        { 1, -7.5, "-7° 30.0000'" },
        { 2, -7.5, "-7.500000°" },
        { 0, -0.5, "-0° 30' 0.00\"" },
        { 0, 7.51, "7° 30' 36.00\"" },
        { 0, 8.0 - 1e-7, "8° 0' 0.00\"" },
        { 0, 7.0 + 59.99995 / 60, "8° 0' 0.00\"" },
        { 0, 7.0 + 59.9999 / 60, "7° 59' 59.99\"" },
        { 1, 8.0 - 1e-9, "8° 0.0000'" },
        { 0, 0.0, "0° 0' 0.00\"" },
    };
    for (const Case& c : cases) {
        // The same value serves as longitude and latitude, so one expected text fits both results.
        auto t = format(csGEO, c.variant, c.value, c.value, false);
        EXPECT_EQ(t.first, QString::fromUtf8(c.text)) << c.value << " " << c.variant;
        EXPECT_EQ(t.second, QString::fromUtf8(c.text));
    }
    auto t = format(csGEO, 9, 7.5, 50.25, true);
    EXPECT_EQ(cm->displayVariant(), 2);
    EXPECT_EQ(t.first, QString::fromUtf8("Länge: 7.500000°"));
    EXPECT_EQ(t.second, QString::fromUtf8("Breite: 50.250000°"));
}

TEST_F(PositionFormatTest, GeographicParsingAppliesTheSignToTheWholeAngle)
{
    cm->setDisplayFormat(csGEO, 0);
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    // The minus covers the whole angle: -7° 30' is -(7 + 0.5) = -7.5, not -6.5. An angle needs its
    // degrees, so minutes alone are refused.
    const Case cases[] = {
        { "7.5", 7.5, true },
        { "7° 30'", 7.5, true },
        { "7° 30' 36\"", 7.51, true },
        { "-7° 30'", -7.5, true },
        { "-0° 30'", -0.5, true },
        { " -12.25 ", -12.25, true },
        { "7°30'36\"", 7.51, true },
        { "30'", 0, false },
        { "7° x'", 7, false },
        { "abc", 0, false },
    };
    for (const Case& c : cases) {
        double lon = 0, lat = 0;
        const bool ok = cm->parseCoordinates(QString::fromUtf8(c.text), "1", lon, lat);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(lon, c.value, 1e-12) << c.text;
        }
        // The latitude text "1" must be read in every case, even when the longitude beside it
        // fails.
        EXPECT_EQ(lat, 1.0);
    }
    // What is printed parses back.
    for (int variant : { 0, 1, 2 }) {
        auto t = format(csGEO, variant, -71.123456, -33.987654, false);
        bool ok = false;
        const P2D back = cm->parsePosition(t.first, t.second, &ok);
        EXPECT_TRUE(ok);
        // The coarsest variant prints hundredths of a second and rounds by up to 1.4e-6 degrees,
        // just inside the tolerance.
        EXPECT_NEAR(back.x, -71.123456, 2e-6) << variant;
        EXPECT_NEAR(back.y, -33.987654, 2e-6) << variant;
    }
}

TEST_F(PositionFormatTest, SplitDegreesForTheEntryFields)
{
    double d = 1, m = 1, s = 1;
    CoordManager::splitDegrees(7.51, 0, d, m, s);
    EXPECT_EQ(d, 7);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 36, 1e-9);
    // For separate entry fields the sign stays with the degrees and the minutes are positive: -7.5
    // becomes -7 and 30.
    CoordManager::splitDegrees(-7.5, 0, d, m, s);
    EXPECT_EQ(d, -7);
    EXPECT_EQ(m, 30);
    EXPECT_NEAR(s, 0, 1e-9);
    CoordManager::splitDegrees(-7.5, 1, d, m, s);
    EXPECT_EQ(d, -7);
    EXPECT_EQ(m, 30);
    EXPECT_EQ(s, 0);
    CoordManager::splitDegrees(-7.5, 2, d, m, s);
    EXPECT_EQ(d, -7.5);
    // An unknown variant must not write to the degrees, which the value 42 makes visible.
    d = m = s = 42;
    CoordManager::splitDegrees(-7.5, 3, d, m, s);
    EXPECT_EQ(d, 42);
}

} // namespace
