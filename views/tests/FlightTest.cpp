// Camera flights along a line: the derived speed and heights, the flown distance driven by the
// elapsed time (at most one second's worth a step), the camera kept above the terrain, the end of
// the line, and a line deleted under a running flight.
#include "View3DTestSupport.h"

#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "views/FlightManager.h"
#include "views/TerrainPoint.h"

#include <cmath>

namespace flight_test {

using namespace view3dtest;

namespace {

// The manager back at its defaults, its clock the test's.
FlightManager* freshFlights(QTime* clock)
{
    FlightManager* f = FlightManager::instance();
    f->active = false;
    f->path = nullptr;
    f->heightSetting = 23;
    f->speedSetting = 7;
    f->minimalSetting = 0;
    f->constantHeight = false;
    f->continueFlight = false;
    f->started = false;
    f->startTime = QTime(0, 0);
    f->distance = 0;
    f->clock = [clock] { return *clock; };
    return f;
}

std::unique_ptr<Path> line(std::initializer_list<P2D> points)
{
    auto path = std::make_unique<Path>(Path::lineType);
    for (const P2D& p : points) {
        PathPoint point;
        point.setPosition(p.x, p.y);
        path->appendPoint(point, false);
    }
    return path;
}

TEST(FlightValuesTest, DerivedValuesAndThePositionByPercent)
{
    QTime clock(10, 0);
    FlightManager* f = freshFlights(&clock);
    EXPECT_EQ(f->flightHeight(), 2650.0);
    EXPECT_NEAR(f->speed(), 102.6, 1e-12);
    EXPECT_EQ(f->heightAboveTerrain(), 430.0);
    EXPECT_EQ(f->lookAhead(), 1200.0);
    f->constantHeight = true;
    EXPECT_EQ(f->lookAhead(), 1900.0);
    f->speedSetting = 0;
    EXPECT_EQ(f->speed(), 20.0);
    f->speedSetting = 100;
    EXPECT_EQ(f->speed(), 1200.0);

    f->setPositionPercent(50); // no line: nothing
    EXPECT_EQ(f->distance, 0);
    const auto path = line({ { 0, 0 }, { 6000, 0 }, { 6000, 4000 } });
    f->path = path.get();
    EXPECT_EQ(f->pathLength(), 10000.0);
    f->setPositionPercent(50);
    EXPECT_EQ(f->distance, 5000);
    f->path = nullptr;
}

class FlightTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ASSERT_TRUE(settle());
        flights = freshFlights(&clock);
        QObject::connect(flights, &FlightManager::sigSetPosition, [&](int p) { positions.push_back(p); });
        QObject::connect(flights, &FlightManager::sigDeactivateFlight, [&] { ++ends; });
        // 10000 map units: north up the valley's west side, then east.
        path = line({ { 3503000, 5403000 }, { 3503000, 5408000 }, { 3508000, 5408000 } });
    }
    void TearDown() override
    {
        flights->disconnect();
        flights->active = false;
        flights->path = nullptr;
        View3DTest::TearDown();
    }
    void step(int milliseconds)
    {
        clock = clock.addMSecs(milliseconds);
        flights->doCameraFlight(path.get());
    }
    double groundUnderEye()
    {
        const P3D eye = camera().eye;
        return terrainPointAt(eye.x + originX, eye.y + originY).z;
    }

    QTime clock { 10, 0 };
    FlightManager* flights = nullptr;
    std::unique_ptr<Path> path;
    std::vector<int> positions;
    int ends = 0;
};

TEST_F(FlightTest, AFlightFollowsTheLineAtItsSpeedAboveTheTerrain)
{
    const P3D start = camera().eye;
    step(0);
    EXPECT_FALSE(flights->started); // not switched on
    flights->active = true;
    flights->path = path.get();
    step(0);
    EXPECT_TRUE(flights->started);
    EXPECT_EQ(flights->distance, 0);
    EXPECT_EQ(camera().eye, start); // the first step takes the time only

    // A pause of five seconds advances one second's worth.
    step(5000);
    EXPECT_EQ(flights->distance, 102);
    // Map to scene through geographic coordinates: within a few centimetres.
    EXPECT_NEAR(flights->target.x, 3000, 0.05);
    EXPECT_NEAR(flights->target.y, 3102, 0.05);
    EXPECT_NEAR(camera().eye.z, groundUnderEye() + 430, 1e-6);
    // The eye trails the target by the look-ahead, towards the camera's start.
    const P3D eye = camera().eye;
    EXPECT_NEAR(std::hypot(flights->target.x - eye.x, flights->target.y - eye.y),
        1200 * std::hypot((flights->target - start).x, (flights->target - start).y)
            / (flights->target - start).length(),
        1e-6);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 1);

    step(500);
    EXPECT_EQ(flights->distance, 153);
    // Past the corner, on the second segment.
    flights->setPositionPercent(70);
    step(100);
    EXPECT_EQ(flights->distance, 7010);
    EXPECT_NEAR(flights->target.x, 5010, 0.05);
    EXPECT_NEAR(flights->target.y, 8000, 0.05);
    EXPECT_EQ(positions.back(), 70);

    // Switched off and on: the clock starts again, the distance stays.
    flights->active = false;
    step(100);
    EXPECT_FALSE(flights->started);
    flights->active = true;
    step(3000);
    step(0);
    EXPECT_EQ(flights->distance, 7010);
}

TEST_F(FlightTest, WithConstantHeightTheEyeKeepsItsLevelOverLowTerrain)
{
    flights->active = true;
    flights->path = path.get();
    flights->constantHeight = true;
    step(0);
    for (int percent : { 0, 20, 60, 90 }) {
        flights->setPositionPercent(percent);
        step(200);
        const double ground = groundUnderEye();
        EXPECT_NEAR(camera().eye.z, std::max(0.6 * 2650, ground + 430), 1e-6) << percent;
    }
}

TEST_F(FlightTest, TheEndOfTheLineStopsOrStartsAgain)
{
    flights->active = true;
    flights->path = path.get();
    step(0);
    flights->setPositionPercent(100);
    step(100);
    step(100);
    // Without continuing the flight ends on every step while the panel keeps it active.
    EXPECT_EQ(ends, 2);
    flights->continueFlight = true;
    step(100);
    EXPECT_EQ(flights->distance, 0);
    EXPECT_EQ(positions.back(), 0);
    EXPECT_EQ(ends, 2);
}

TEST_F(FlightTest, ALineDeletedUnderTheFlightEndsIt)
{
    flights->active = true;
    flights->path = path.get();
    step(0);
    step(300);
    GeoObjectManager::instance()->emitDeletingPath(path.get());
    EXPECT_EQ(flights->path, nullptr);
    EXPECT_EQ(ends, 1);
    // Another line's deletion leaves the flight.
    flights->path = path.get();
    const auto other = line({ { 3500000, 5400000 }, { 3501000, 5400000 } });
    GeoObjectManager::instance()->emitDeletingPath(other.get());
    EXPECT_EQ(flights->path, path.get());
    EXPECT_EQ(ends, 1);
}

} // namespace

} // namespace flight_test
