/*
 * Checks CoordTransform's projections and datum shifts against GeographicLib, against known points
 * and against their own inverses. A conversion needs the set-up call for its grid and direction
 * first, as that loads the ellipsoids and shift that later calls on the same object use. The
 * Forward and Inverse methods only project, while the geoTo and ToGeo methods convert whole
 * positions. The tests therefore check the projection by itself first, then the complete
 * conversion, and at last the round trips and helpers.
 */
#include "geoobjects/coords/CoordTransform.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercator.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Semi-major axis of the Bessel ellipsoid in metres, shared by the GK, BMN and Swiss grids.
const double besselA = 6377397.155;

// Forward and inverse transverse Mercator of the grids against GeographicLib's exact series.
TEST(CoordTransformTest, ProjectionsMatchTheReferenceTransverseMercator)
{
    // Semi-major axis, flattening, scale on the central meridian and that meridian in degrees
    // describe the projection. The false easting includes the zone number where the grid has one:
    // 32500000 is zone 32 and 500000.
    struct Case {
        const char* name;
        double a, f, k, cm;
        double falseEasting, falseNorthing;
        double lat, lon;
        double tolerance; // metres
    };
    // GeographicLib counts northings from the equator, so the LUREF and BMN rows take off millions
    // of metres to reach their grids' zero. Points far from the meridian get a wider tolerance: at
    // 2.9 degrees in UTM 33 it is 5 cm instead of 1 mm.
    const Case cases[] = {
        { "UTM 32 near meridian", 6378137.0, 0.003352810703192862, 0.9996, 9, 32500000, 0, 50.1, 9.4, 0.001 },
        { "UTM 33 edge", 6378137.0, 0.003352810703192862, 0.9996, 15, 33500000, 0, 47.0, 17.9, 0.05 },
        { "UTM 31 north", 6378137.0, 0.003352810703192862, 0.9996, 3, 31500000, 0, 69.0, 1.2, 0.01 },
        { "GK 3", besselA, 1 / 299.15282, 1.0, 9, 3500000, 0, 51.0, 9.8, 0.001 },
        { "GK 4 edge", besselA, 1 / 299.15282, 1.0, 12, 4500000, 0, 53.5, 13.4, 0.01 },
        { "LUREF", 6378388.0, 1 / 297.0, 1.0, 6.166666666666668, 80000, 100000 - 5522420, 49.6, 6.1, 0.001 },
        { "BMN M31", besselA, 1 / 299.15282, 1.0, 13.333333333333334, 450000, -5000000, 47.5, 14.0, 0.001 },
        { "BMN M28", besselA, 1 / 299.15282, 1.0, 10.333333333333334, 150000, -5000000, 47.2, 9.7, 0.001 },
    };
    for (const Case& c : cases) {
        const GeographicLib::TransverseMercator tm(c.a, c.f, c.k);
        double x = 0, y = 0;
        tm.Forward(c.cm, c.lat, c.lon, x, y);
        // The reference knows no false origin; its x is 0 on the meridian and its y is 0 on the
        // equator.
        const double refE = x + c.falseEasting;
        const double refN = y + c.falseNorthing;

        CoordTransform t;
        double e = 0, n = 0;
        const std::string name(c.name);
        // rfind with position 0 tests for a prefix. The names thus choose the projection, and a
        // row for a new grid needs a branch here and in the inverse below; otherwise it is treated
        // as BMN.
        if (name.rfind("UTM", 0) == 0) {
            t.setupUtm();
            // UTM and GK meridians are whole degrees, so the cast loses nothing. BMN meridians are
            // thirds of a degree and are passed as doubles.
            t.utmForward(static_cast<int>(c.cm), c.lat, c.lon, e, n);
        } else if (name.rfind("GK", 0) == 0) {
            t.setupWgs84ToGk();
            t.gkForward(static_cast<int>(c.cm), c.lat, c.lon, e, n);
        } else if (name == "LUREF") {
            t.setupWgs84ToLuref();
            t.lurefForward(c.lat, c.lon, e, n);
        } else {
            t.setupWgs84ToBmn();
            t.bmnForward(c.cm, c.lat, c.lon, e, n);
        }
        EXPECT_NEAR(e, refE, c.tolerance) << c.name;
        EXPECT_NEAR(n, refN, c.tolerance) << c.name;

        // The inverse uses the ellipsoid of the other slot: load the set-up of the other direction.
        double lat = 0, lon = 0;
        if (name.rfind("UTM", 0) == 0) {
            // The inverse starts from the reference coordinates, not from e and n, so an error in
            // the forward direction cannot cancel out. For UTM the set-up from above still serves.
            t.utmInverse(static_cast<int>(c.cm), refE, refN, lat, lon);
        } else if (name.rfind("GK", 0) == 0) {
            t.setupGkToWgs84();
            t.gkInverse(static_cast<int>(c.cm), refE, refN, lat, lon);
        } else if (name == "LUREF") {
            t.setupLurefToWgs84();
            t.lurefInverse(refE, refN, lat, lon);
        } else {
            t.setupBmnToWgs84();
            t.bmnInverse(c.cm, refE, refN, lat, lon);
        }
        const double metresPerDegree = 111000.0;
        // Ten times the metre tolerance, turned into degrees: 0.001 m becomes 1 cm or 9e-8
        // degrees. In longitude this is stricter, as a degree is shorter there.
        EXPECT_NEAR(lat, c.lat, 10 * c.tolerance / metresPerDegree) << c.name;
        EXPECT_NEAR(lon, c.lon, 10 * c.tolerance / metresPerDegree) << c.name;
    }
}

// A whole conversion with a datum shift against the same steps done with GeographicLib's exact
// geocentric conversions around our Helmert transformation.
TEST(CoordTransformTest, DatumShiftedConversionsMatchAReferencePipeline)
{
    struct Case {
        const char* name;
        double lat, lon;
    };
    const Case cases[] = { { "GK", 52.5163, 13.3777 }, { "LUREF", 49.61, 6.13 }, { "BMN", 48.2082, 16.3738 },
        { "CH1903", 46.9480, 7.4474 } };
    for (const Case& c : cases) {
        const std::string name(c.name);
        CoordTransform t;
        // Axis and flattening of the ellipsoid the grid is based on, where the reference path has
        // to end.
        double toA = 0, toF = 0;
        if (name == "GK") {
            t.setupWgs84ToGk();
            toA = besselA;
            toF = 0.0033427731017210533;
        } else if (name == "LUREF") {
            t.setupWgs84ToLuref();
            toA = 6378388.0;
            toF = 1 / 297.0;
        } else if (name == "BMN") {
            t.setupWgs84ToBmn();
            toA = besselA;
            toF = 0.0033427731017210533;
        } else {
            t.setupWgs84ToCh1903();
            toA = besselA;
            toF = 0.0033427731017210533;
        }
        const GeographicLib::Geocentric wgs(6378137.0, 0.003352810681182319);
        const GeographicLib::Geocentric target(toA, toF);
        double X, Y, Z, X2, Y2, Z2, lat, lon, h;
        wgs.Forward(c.lat, c.lon, 0, X, Y, Z);
        // Uses the shift parameters loaded by the set-up above. As these and the projection are
        // our own on both sides, this test checks the geocentric steps and their order, not the
        // parameters.
        t.helmert(X, Y, Z, X2, Y2, Z2);
        target.Reverse(X2, Y2, Z2, lat, lon, h);

        double e = 0, n = 0, refE = 0, refN = 0;
        if (name == "GK") {
            // Berlin's 13.3777 degrees lie nearest to meridian 12; the next strip would begin at
            // 13.5.
            t.geoToGk(12, c.lat, c.lon, e, n);
            t.gkForward(12, lat, lon, refE, refN);
        } else if (name == "LUREF") {
            t.geoToLuref(c.lat, c.lon, e, n);
            t.lurefForward(lat, lon, refE, refN);
        } else if (name == "BMN") {
            // Also checks the choice of strip: any meridian but 16.33 for Vienna would put the
            // eastings far apart.
            t.geoToBmnAuto(c.lat, c.lon, e, n);
            t.bmnForward(16.333333333333332, lat, lon, refE, refN);
        } else {
            t.geoToCh1903(c.lat, c.lon, e, n);
            t.ch1903Forward(lat, lon, refE, refN);
        }
        EXPECT_NEAR(e, refE, 0.01) << c.name;
        EXPECT_NEAR(n, refN, 0.01) << c.name;
        // The datum shift moves a point by tens to hundreds of metres.
        EXPECT_GT(std::hypot(lat - c.lat, (lon - c.lon) * std::cos(c.lat * M_PI / 180)), 1e-4) << c.name;
    }
}

TEST(CoordTransformTest, EveryGridRoundTripsWithinCentimetres)
{
    // One point in Luxembourg serves all grids, so some are used far outside their own area: in
    // BMN it lies more than 4 degrees west of the westernmost meridian.
    const double lat = 49.75, lon = 6.1;
    struct Step {
        const char* name;
        // The forward steps read lat and lon from outside, but the inverse steps capture nothing
        // and have just the grid values to work from. Each step sets up a fresh CoordTransform, so
        // no state passes between directions.
        std::function<void(double&, double&)> forward;
        std::function<void(double, double, double&, double&)> inverse;
    };
    const std::vector<Step> steps = {
        { "GK",
            [&](double& e, double& n) {
                CoordTransform t;
                t.setupWgs84ToGk();
                t.geoToGk(6, lat, lon, e, n);
            },
            [](double e, double n, double& la, double& lo) {
                CoordTransform t;
                t.setupGkToWgs84();
                t.gkToGeo(6, e, n, la, lo);
            } },
        { "UTM",
            [&](double& e, double& n) {
                CoordTransform t;
                t.setupUtm();
                // Meridian 3 belongs to the zone that ends at 6 degrees, so 6.1 is slightly beyond
                // its edge.
                t.geoToUtm(3, lat, lon, e, n);
            },
            [](double e, double n, double& la, double& lo) {
                CoordTransform t;
                t.setupUtm();
                t.utmToGeo(3, e, n, la, lo);
            } },
        { "LUREF",
            [&](double& e, double& n) {
                CoordTransform t;
                t.setupWgs84ToLuref();
                t.geoToLuref(lat, lon, e, n);
            },
            [](double e, double n, double& la, double& lo) {
                CoordTransform t;
                t.setupLurefToWgs84();
                t.lurefToGeo(e, n, la, lo);
            } },
        { "CH1903",
            [&](double& e, double& n) {
                CoordTransform t;
                t.setupWgs84ToCh1903();
                t.geoToCh1903(lat, lon, e, n);
            },
            [](double e, double n, double& la, double& lo) {
                CoordTransform t;
                t.setupCh1903ToWgs84();
                t.ch1903ToGeo(e, n, la, lo);
            } },
        { "BMN",
            [&](double& e, double& n) {
                CoordTransform t;
                t.setupWgs84ToBmn();
                t.geoToBmn(10.333333333333334, lat, lon, e, n);
            },
            [](double e, double n, double& la, double& lo) {
                CoordTransform t;
                t.setupBmnToWgs84();
                t.bmnToGeo(10.333333333333334, e, n, la, lo);
            } },
    };
    for (const Step& s : steps) {
        double e = 0, n = 0, la = 0, lo = 0;
        s.forward(e, n);
        s.inverse(e, n, la, lo);
        EXPECT_NEAR(la, lat, 5e-7) << s.name; // about 5 cm
        // A degree of longitude is about 72 km here, so 7e-7 is again about 5 cm.
        EXPECT_NEAR(lo, lon, 7e-7) << s.name;
    }
}

TEST(CoordTransformTest, SwissProjectionAndReferencePoints)
{
    CoordTransform t;
    t.setupWgs84ToCh1903();
    double y = 0, x = 0;
    // The origin of the Swiss grid in Bern, which must give exactly y 600000 and x 200000. Here y
    // points east and x north, and the result 0 means success.
    EXPECT_EQ(t.ch1903Forward(46.95240555555556, 7.439583333333333, y, x), 0);
    EXPECT_NEAR(y, 600000.0, 1e-6);
    EXPECT_NEAR(x, 200000.0, 1e-6);
    double lat = 0, lon = 0;
    // Works under the set-up of the forward direction, unlike the inverses of GK, LUREF and BMN
    // above.
    t.ch1903Inverse(y, x, lat, lon);
    EXPECT_NEAR(lat, 46.95240555555556, 1e-9);
    EXPECT_NEAR(lon, 7.439583333333333, 1e-9);

    // The published check point of the Swiss grid: WGS84 46 2' 38.87", 8 43' 49.79" lies at
    // y 700000, x 100000 (to about a metre with a three-parameter datum shift).
    t.geoToCh1903(46 + 2 / 60.0 + 38.87 / 3600, 8 + 43 / 60.0 + 49.79 / 3600, y, x);
    EXPECT_NEAR(y, 700000.0, 2.0);
    EXPECT_NEAR(x, 100000.0, 2.0);
}

TEST(CoordTransformTest, UtmInverseAcceptsEastingsWithAndWithoutZonePrefix)
{
    CoordTransform t;
    t.setupUtm();
    double lat1, lon1, lat2, lon2;
    // The first argument is the central meridian, not the zone: 9 degrees stands for zone 32, the
    // number in front of the first easting.
    t.utmToGeo(9, 32512345.0, 5540000.0, lat1, lon1);
    t.utmToGeo(9, 512345.0, 5540000.0, lat2, lon2);
    EXPECT_DOUBLE_EQ(lat1, lat2);
    EXPECT_DOUBLE_EQ(lon1, lon2);
    double e, n;
    t.geoToUtm(9, lat1, lon1, e, n);
    EXPECT_NEAR(e, 32512345.0, 0.001);
    EXPECT_NEAR(n, 5540000.0, 0.001);
}

TEST(CoordTransformTest, BmnStripFromTheLongitude)
{
    // The second value is the strip's false easting and selects the expected meridian below. The
    // strips meet midway between meridians, at 11.83 and 14.83 degrees, so 11.8 and 11.9 fall on
    // different sides.
    const std::vector<std::pair<double, double>> cases = { { 11.8, 150000 }, { 11.9, 450000 }, { 14.9, 750000 } };
    for (const auto& c : cases) {
        CoordTransform t;
        t.setupWgs84ToBmn();
        double e = 0, n = 0;
        t.geoToBmnAuto(47.5, c.first, e, n);
        CoordTransform u;
        u.setupWgs84ToBmn();
        double e2 = 0, n2 = 0;
        const double meridian = c.second == 150000 ? 10.333333333333334
            : c.second == 450000                   ? 13.333333333333334
                                                   : 16.333333333333332;
        u.geoToBmn(meridian, 47.5, c.first, e2, n2);
        EXPECT_DOUBLE_EQ(e, e2) << c.first;
        // A rough check that the easting belongs to the strip: 11.9 lies 1.43 degrees west of
        // 13.33 and gives about 342000, within 150000 of 450000.
        EXPECT_NEAR(e, c.second, 150000) << c.first;
    }
    // An unknown meridian leaves the easting as it was.
    CoordTransform t;
    t.setupWgs84ToBmn();
    // -1 is no easting the grid would give, so it shows whether e was written.
    double e = -1, n = 0;
    t.bmnForward(20.0, 47.5, 20.0, e, n);
    EXPECT_EQ(e, -1);
}

TEST(CoordTransformTest, HelpersMapRectanglesAndMercator)
{
    const BBox2D source(P2D(0, 0), P2D(10, 20));
    const BBox2D target(P2D(100, 200), P2D(200, 400));
    EXPECT_EQ(CoordTransform::mapRectToRect(0, 0, source, target), P2D(100, 200));
    EXPECT_EQ(CoordTransform::mapRectToRect(10, 20, source, target), P2D(200, 400));
    // Each axis is scaled by itself: 5 of 10 is half the width, 100 + 50, and 5 of 20 is a quarter
    // of the height, 200 + 50.
    EXPECT_EQ(CoordTransform::mapRectToRect(5, 5, source, target), P2D(150, 250));

    CoordTransform t;
    // y starts at 1 so that the expected 0 has to be written by the call.
    double x = 0, y = 1;
    t.mercatorY(0, 3, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_NEAR(y, 0, 1e-12);
    t.mercatorY(60, 3, x, y);
    double lat = 0;
    // x is both the input and the place for the returned longitude.
    t.mercatorLatitude(x, y, x, lat);
    EXPECT_NEAR(lat, 60, 1e-10);

    // Takes the strip number 3, where gkToGeo takes the meridian 9. No set-up call precedes it on
    // this object.
    P2D geo = t.gkToGeoPoint(3, 3500000, 5600000);
    EXPECT_NEAR(geo.x, 9.0, 0.01);
    EXPECT_NEAR(geo.y, 50.5, 0.1);
}

} // namespace
