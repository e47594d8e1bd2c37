/*
 * Drives GPSNavibe over a pseudo terminal against a scripted logger that answers its $BG728
 * commands. The fixture leads the model to the terminal through an environment variable; a test
 * then makes the public calls and compares the results with what the logger received or holds. The
 * logger's lists and its reply hook are touched under logger.lock, which is released before gps is
 * called. The read timeout belongs to NavibePort as a whole, not to one model, so each test
 * shortens it and sets it back.
 */
#include "devices/GPSNavibe.h"
#include "devices/NavibePort.h"

#include "ScriptedLogger.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

class GPSNavibeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(pty.isOpen());
        ::setenv("VENTORA_COM5", pty.slaveName().c_str(), 1);
        // Tests with a silent logger wait out this timeout many times over, so it is kept short.
        NavibePort::setReadTimeout(30);
        // The 5 belongs to the 5 in VENTORA_COM5; change them together.
        gps.setPort(5);
    }
    void TearDown() override
    {
        ::unsetenv("VENTORA_COM5");
        NavibePort::setReadTimeout(1000);
    }
    // Gives a copy taken under the lock, so a test can walk it freely. It doesn't follow later
    // commands; call again to see those.
    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        return logger.received;
    }

    // Must stay above logger, which is built from it: members are constructed in the order of
    // their declaration.
    PtyPair pty;
    ScriptedLogger logger { pty };
    GPSNavibe gps;
};

} // namespace

TEST(NavibePort, CommandChecksumsAreTwoLowerCaseDigits)
{
    // XOR of the characters between "$" and "*".
    EXPECT_EQ(NavibePort::checksum("$BG728,0,14*"),
        QString::asprintf("%02x", 'B' ^ 'G' ^ '7' ^ '2' ^ '8' ^ ',' ^ '0' ^ ',' ^ '1' ^ '4'));
    // A single character is its own XOR, so 0x10 gives "10"; 0x0a shows the leading zero and the
    // lower case.
    EXPECT_EQ(NavibePort::checksum("$\x10*"), "10");
    EXPECT_EQ(NavibePort::checksum("$\x0a*"), "0a");
    // The empty field between two commas is kept, so later fields don't shift, and everything from
    // "*" on is dropped.
    EXPECT_EQ(NavibePort::split("$BG728,0,16,,5*1f"), QList<QByteArray>({ "$BG728", "0", "16", "", "5" }));
    GPSNavibe fresh;
    EXPECT_EQ(fresh.getBaud(), 115200);
    EXPECT_EQ(fresh.getConnectionType(), 2);
    EXPECT_EQ(fresh.modelName(), "Navibe GPS");
    EXPECT_FALSE(fresh.supportsUsbConnection());
    EXPECT_FALSE(fresh.canSendTracks());
    EXPECT_TRUE(fresh.canLoadSingleRoute());
}

TEST_F(GPSNavibeTest, RoutesAreWrittenIntoTheSlotsAndReadBack)
{
    GpsRoute route;
    // GpsWaypoint takes the longitude first, while the command carries the latitude first and only
    // six significant digits: 48.137154 goes out as 48.1372.
    route.waypoints = { GpsWaypoint("a", 11.5, 48.137154), GpsWaypoint("b", 120, -33.5), GpsWaypoint("c", -0.25, 51) };
    ASSERT_TRUE(gps.sendRoute(route)) << gps.takeErrorText().toStdString();
    const auto sent = received();
    // One opening command, one for each of the 99 slots and one closing command make 101.
    ASSERT_GE(sent.size(), 101u);
    EXPECT_EQ(sent.front().substr(0, 14), "$BG728,1,20,0*");
    EXPECT_EQ(sent[1].substr(0, sent[1].find('*')), "$BG728,1,15,1,48.1372,11.5");
    // The three waypoints fill slots 1 to 3. Slot 4 is the first unused one and is marked with
    // 99,199, which lies outside the range of real latitudes and longitudes.
    EXPECT_EQ(sent[4].substr(0, sent[4].find('*')), "$BG728,1,15,4,99,199");
    EXPECT_EQ(sent.back().substr(0, 14), "$BG728,1,20,1*");

    auto routes = gps.loadRoutes();
    ASSERT_TRUE(routes);
    ASSERT_EQ(routes->size(), 1);
    EXPECT_EQ(routes->at(0).name(), "Route");
    ASSERT_EQ(routes->at(0).waypointCount(), 3);
    EXPECT_NEAR(routes->at(0).waypoints[1].position.longitude, 120, 1e-9); // east of 98 still present
    EXPECT_NEAR(routes->at(0).waypoints[2].position.longitude, -0.25, 1e-9);

    P2D position;
    EXPECT_TRUE(gps.loadWaypoint(0, position));
    // P2D carries the latitude in y. The logger kept the shortened value, so the comparison is not
    // with 48.137154.
    EXPECT_NEAR(position.y, 48.1372, 1e-9);
    EXPECT_FALSE(gps.loadWaypoint(98, position)); // slot 99, empty
    // Index 98 is the last slot, 99, so index 99 is out of range.
    EXPECT_FALSE(gps.loadWaypoint(99, position));
    // The closing command comes last here too, even after reads that found nothing.
    EXPECT_NE(received().back().find("1,20,1"), std::string::npos);
    EXPECT_FALSE(gps.sendRoutes({}));
}

TEST_F(GPSNavibeTest, WaypointsReplaceOnlyTheFirstStoredPositions)
{
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        // Keyed from 0, latitude before longitude. Entries 2 and 3 lie behind the two waypoints
        // sent below and must survive.
        logger.positions[2] = { 47.5, 9.25 };
        logger.positions[3] = { -12.5, -77 };
    }
    ASSERT_TRUE(gps.sendWaypoints({ GpsWaypoint("x", 8, 50), GpsWaypoint("y", 7, 49) }));
    auto waypoints = gps.loadWaypoints();
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 4);
    // The names are letters given by position on loading; the "x" and "y" that were sent don't
    // come back.
    EXPECT_EQ(waypoints->at(0).name, "A");
    EXPECT_EQ(waypoints->at(3).name, "D");
    EXPECT_NEAR(waypoints->at(1).position.latitude, 49, 1e-9);
    EXPECT_NEAR(waypoints->at(2).position.longitude, 9.25, 1e-9);
    EXPECT_NEAR(waypoints->at(3).position.latitude, -12.5, 1e-9);

    // An empty list succeeds and changes nothing, and a single waypoint replaces only the first
    // position: longitude 1 appears at index 0 while the 7 sent earlier stays at index 1.
    EXPECT_TRUE(gps.sendWaypoints({}));
    EXPECT_TRUE(gps.sendWaypoint(GpsWaypoint("z", 1, 2)));
    waypoints = gps.loadWaypoints();
    ASSERT_TRUE(waypoints);
    EXPECT_NEAR(waypoints->at(0).position.longitude, 1, 1e-9);
    EXPECT_NEAR(waypoints->at(1).position.longitude, 7, 1e-9);
}

TEST_F(GPSNavibeTest, SilenceAndBadReadBacksFailInsteadOfDestroyingStoredPositions)
{
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.positions[2] = { 47.5, 9.25 };
        // Silent to the read of the stored positions.
        logger.reply = [](const std::string& command, const std::string& answer) {
            // With 0 as its start, rfind can match only at the very beginning, so this asks
            // whether the command starts with the text.
            return command.rfind("$BG728,0,14", 0) == 0 ? std::string() : answer;
        };
    }
    // Sending first reads what is stored, since the positions not replaced have to be kept.
    // Without an answer to that read it must stop before its first write.
    EXPECT_FALSE(gps.sendWaypoints({ GpsWaypoint("x", 8, 50) }));
    EXPECT_EQ(gps.takeErrorText(), "Das GPS hat nicht geantwortet.");
    for (const std::string& command : received())
        EXPECT_NE(command.rfind("$BG728,1,14", 0), 0u) << "nothing may be written: " << command;
    EXPECT_FALSE(gps.loadWaypoints());
    EXPECT_EQ(gps.takeErrorText(), "Das GPS hat nicht geantwortet.");

    // Read-backs that never match: three attempts, then a failure.
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.received.clear();
        logger.reply = [](const std::string& command, const std::string& answer) {
            if (command.rfind("$BG728,1,14", 0) == 0 || command.rfind("$BG728,1,15", 0) == 0)
                return std::string("$BG728,1,15,1,1,1,1,1,1,1,1,1\r\n");
            return answer;
        };
    }
    EXPECT_FALSE(gps.sendWaypoints({ GpsWaypoint("x", 8, 50) }));
    EXPECT_EQ(gps.takeErrorText(), "Die Daten wurden vom GPS nicht bestätigt.");
    int writes = 0;
    for (const std::string& command : received())
        writes += command.rfind("$BG728,1,14", 0) == 0;
    EXPECT_EQ(writes, 3);
    // A route without waypoints still writes the slots, so it needs the confirmation as well.
    EXPECT_FALSE(gps.sendRoute(GpsRoute()));
    EXPECT_EQ(gps.takeErrorText(), "Die Daten wurden vom GPS nicht bestätigt.");

    // No port at all.
    ::setenv("VENTORA_COM5", "/nonexistent/tty", 1);
    EXPECT_FALSE(gps.loadTracks());
    EXPECT_FALSE(gps.loadRoutes());
    EXPECT_FALSE(gps.loadWaypoints());
    EXPECT_FALSE(gps.sendWaypoint(GpsWaypoint("x", 1, 1)));
    // A port that can't be opened makes the calls fail but leaves no text.
    EXPECT_EQ(gps.takeErrorText(), QString());
}

TEST_F(GPSNavibeTest, TheLogIsSplitIntoTracksAtTheNewTrackFlags)
{
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        for (int i = 0; i < 60; ++i) {
            // Flags at 5 and 40 make three tracks: points 0 to 4, 5 to 39 and 40 to 59.
            const bool flag = i == 5 || i == 40;
            char point[160];
            // The date is month, day, year, so 031708 is 17 March 2008. Seconds, latitude and
            // height follow i: point 40 reads 10:15:40, -33.54 and 140, the values checked below.
            std::snprintf(point, sizeof point, "10:15:%02d,031708,%f,%f,%d,x,10.0,77,x,%d", i % 60, -33.5 - i * 0.001,
                -18.4, 100 + i, flag ? 1 : 0);
            logger.log.push_back(point);
        }
        // Point 7 never answers.
        logger.reply = [](const std::string& command, const std::string& answer) {
            return command.rfind("$BG728,0,17,7*", 0) == 0 ? std::string() : answer;
        };
    }
    auto tracks = gps.loadTracks();
    ASSERT_TRUE(tracks);
    ASSERT_EQ(tracks->size(), 3);
    EXPECT_EQ(tracks->at(0).points.size(), 5); // the points before the first flag are kept
    EXPECT_EQ(tracks->at(1).points.size(), 34); // 5..39 without point 7
    EXPECT_EQ(tracks->at(2).points.size(), 20);
    EXPECT_EQ(tracks->at(2).name(), "Track");
    const GpsTrackPoint& p = tracks->at(2).points[0];
    EXPECT_EQ(p.time(), QDateTime(QDate(2008, 3, 17), QTime(10, 15, 40), Qt::UTC));
    EXPECT_NEAR(p.position.latitude, -33.54, 1e-9);
    EXPECT_NEAR(p.position.longitude, -18.4, 1e-9);
    EXPECT_DOUBLE_EQ(p.position.height, 140);
    // The logged speed is in knots: 10 * 1.852 is 18.52 km/h, and divided by 3.6 about 5.144 m/s.
    EXPECT_NEAR(p.speed, 10 * 1.852 / 3.6, 1e-9);
    EXPECT_TRUE(p.hasCadence);
    int reads7 = 0;
    for (const std::string& command : received())
        reads7 += command.rfind("$BG728,0,17,7*", 0) == 0;
    // A silent point is asked for ten times and then skipped; the download goes on with the next
    // one.
    EXPECT_EQ(reads7, 10);
    // The lost point makes the second track partial.
    EXPECT_EQ(gps.lastTrackShortfall().listedPoints, 60);
    EXPECT_EQ(gps.lastTrackShortfall().missingPoints, 1);
    // Indexes into the track list, from 0: point 7 lies within 5 to 39, the second track.
    EXPECT_EQ(gps.lastTrackShortfall().partialTracks, QVector<int>({ 1 }));
    // The text is left although loadTracks succeeded, so a result alone doesn't say that the log
    // is complete.
    EXPECT_EQ(gps.takeErrorText(), "Das GPS hat nicht geantwortet.");
}

TEST_F(GPSNavibeTest, GarbledRepliesGiveNoValues)
{
    {
        std::lock_guard<std::mutex> guard(logger.lock);
        logger.reply = [](const std::string&, const std::string&) {
            // Several kinds of bad reply at once: a sentence with the right start but unreadable
            // and empty fields, one with no command at all, and a line of 3000 characters.
            return std::string("$BG728,0,17,\xff\xfe,,,,*zz\r$,,\r") + std::string(3000, 'x') + "\r";
        };
    }
    // Garbage is no answer, not an empty log.
    EXPECT_FALSE(gps.loadTracks());
    EXPECT_EQ(gps.takeErrorText(), "Das GPS hat nicht geantwortet.");
    EXPECT_FALSE(gps.loadWaypoints());
}
