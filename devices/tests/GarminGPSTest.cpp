/*
 * Tests how waypoints, routes and tracks become the Garmin library's buffers of NUL-separated
 * fields and how such buffers are read back, and in which order GarminGPS tries its addresses. The
 * fixture has a substitute library loaded through environment variables and deals with it through
 * files in a temporary folder: a test puts replies or accept files there, then reads the written
 * buffers and the list of calls. The extension of such a file is the address it applies to.
 * Splitting, naming and damaged input are mostly tested on GarminBuffer directly, without a
 * device.
 */
#include "devices/GarminGPS.h"
#include "devices/GarminBuffer.h"

#include "testsupport/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

// The bytes of a literal with its NULs, without the one that ends it.
template<std::size_t N> QByteArray bytes(const char (&literal)[N])
{
    // The length is passed because a QByteArray built from the pointer alone would end at the
    // first NUL.
    return QByteArray(literal, static_cast<int>(N - 1));
}

// Plays a Garmin device through the stand-in library in a folder of its own.
class GarminGPSTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("VENTORA_GARMIN_LIBRARY", VENTORA_GARMIN_STANDIN, 1);
        ::setenv("VENTORA_GARMIN_STANDIN_DIR", folder.path().c_str(), 1);
        ::unsetenv("VENTORA_GARMIN_STANDIN_DRIVE");
    }
    void TearDown() override
    {
        ::unsetenv("VENTORA_GARMIN_LIBRARY");
        ::unsetenv("VENTORA_GARMIN_STANDIN_DIR");
        ::unsetenv("VENTORA_GARMIN_STANDIN_DRIVE");
    }
    QString file(const QString& name) const { return QString::fromStdString(folder.path()) + "/" + name; }
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when f goes out of scope, so the library finds all the bytes once put
        // has returned.
        f.write(bytes);
    }
    QByteArray get(const QString& name) const
    {
        QFile f(file(name));
        // A missing file reads as empty, so calls() gives an empty list when the library wasn't
        // called.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList calls() const { return QString::fromLatin1(get("calls")).split('\n', Qt::SkipEmptyParts); }

    TempFolder folder { "garmin" };
};

GpsTrack track(const QString& name, int points)
{
    GpsTrack t;
    t.setName(name);
    for (int i = 0; i < points; ++i)
        t.points.append(GpsTrackPoint(i, -i, 100 + i));
    return t;
}

// The names and point counts of the pieces in a track buffer.
QVector<QPair<QString, int>> pieces(const QByteArray& buffer)
{
    QVector<QPair<QString, int>> result;
    const QList<QByteArray> fields = buffer.split('\0');
    // Field 0 is the format number; the first name follows it.
    int i = 1;
    // A piece is a name, three fields for each point and an empty field that closes it. An empty
    // field where a name should stand ends the buffer.
    while (i < fields.size() && !fields.at(i).isEmpty()) {
        QPair<QString, int> piece(QString::fromLatin1(fields.at(i++)), 0);
        while (i < fields.size() && !fields.at(i).isEmpty()) {
            i += 3;
            ++piece.second;
        }
        ++i;
        result.append(piece);
    }
    return result;
}

} // namespace

TEST_F(GarminGPSTest, WritesExactBuffersAndFallsBackThroughTheAddresses)
{
    GarminGPS gps;
    EXPECT_EQ(gps.getConnectionType(), 2);
    EXPECT_EQ(gps.getBaud(), 4800);
    gps.setPort(2);
    // An accept file makes the library take writes at its address. There is none for port 2, so
    // the write has to move on to -1.
    put("accept.-1", "");
    GpsWaypoint named("Gipfel", 11.5, -47.25, 2962);
    GpsWaypoint unnamed("", -0.5, 51.75);
    EXPECT_TRUE(gps.sendWaypoints({ named, unnamed }));
    EXPECT_EQ(gps.takeErrorText(), QString());
    // Each waypoint is name, longitude, latitude, height. One without a name is written as WP1,
    // and one without a height gets 0.000000.
    EXPECT_EQ(get("written_wp.-1"),
        bytes("100\0Gipfel\0"
              "11.500000\0-47.250000\0"
              "2962.000000\0"
              "WP1\0-0.500000\0"
              "51.750000\0"
              "0.000000\0\0\0"));
    // A write looks for the drive first and then tries the port and -1. Reading, tested further
    // down, looks for the drive only after both have failed.
    EXPECT_EQ(calls(), QStringList({ "find_drive", "write_wp 2", "write_wp -1" }));

    GpsRoute route;
    route.setName("Ründe");
    route.waypoints = { GpsWaypoint("A", 1, 2), GpsWaypoint("", 3, 4) };
    EXPECT_TRUE(gps.sendRoute(route));
    // Unlike in the waypoint buffer, an unnamed waypoint of a route keeps its empty name and a
    // missing height is a plain 0. The umlaut is one Latin-1 byte.
    EXPECT_EQ(get("written_rte.-1"),
        bytes("100\0R\xfcnde\0"
              "A\0"
              "1.000000\0"
              "2.000000\0"
              "0\0"
              "\0"
              "3.000000\0"
              "4.000000\0"
              "0\0\0\0"));

    // No address accepts: each kind's own text.
    QFile::remove(file("accept.-1"));
    EXPECT_FALSE(gps.sendTrack(track("T", 2)));
    EXPECT_EQ(gps.takeErrorText(), "Die Tracks konnten nicht übertragen werden.");
    EXPECT_FALSE(gps.sendRoutes({}));
    EXPECT_EQ(gps.takeErrorText(), "Die Routen konnten nicht übertragen werden.");
    EXPECT_FALSE(gps.sendWaypoints({}));
    EXPECT_EQ(gps.takeErrorText(), "Es wurde kein Garmin-GPS gefunden.");
    // An empty track list is turned down with a text of its own before the library is called. The
    // old list of calls is removed so that the check below sees this send alone.
    QFile::remove(file("calls"));
    EXPECT_FALSE(gps.sendTracks({}));
    EXPECT_EQ(gps.takeErrorText(), "Keine Tracks zum Übertragen ausgewählt.");
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(GarminGPSTest, SplitsLongTracksAndRoutesWithinTheDeviceLimit)
{
    // Neighbouring pieces share a point, so 1200 points with a limit of 500 make 500, 500 and 202:
    // the later two repeat one point each, and 500 + 499 + 201 is 1200. With a limit of 1 there is
    // no room to repeat a point, and three points make three pieces.
    struct Case {
        // A track name is held to 13 characters. A piece's number is appended to a shorter name,
        // as in Eins1, but replaces the last character of a full one: Dreizehn-Zchn becomes
        // Dreizehn-Zch1.
        QString name;
        int points, max;
        // Without distribution the points beyond max are dropped: 500 of 1200 remain, and a max of
        // 0 leaves a name with no points.
        bool distribute;
        QVector<QPair<QString, int>> expected;
    } cases[] = {
        { "Alpenrunde", 1200, 500, true, { { "Alpenrunde", 500 }, { "Alpenrunde1", 500 }, { "Alpenrunde2", 202 } } },
        { "Alpenrunde", 1200, 500, false, { { "Alpenrunde", 500 } } },
        { "Dreizehn-Zchn", 30, 10, true,
            { { "Dreizehn-Zchn", 10 }, { "Dreizehn-Zch1", 10 }, { "Dreizehn-Zch2", 10 }, { "Dreizehn-Zch3", 3 } } },
        { "Ein sehr langer Trackname", 5, 10, true, { { "Ein sehr lang", 5 } } },
        { "Eins", 3, 1, true, { { "Eins", 1 }, { "Eins1", 1 }, { "Eins2", 1 } } },
        { "Null", 3, 0, false, { { "Null", 0 } } },
    };
    for (const Case& c : cases) {
        QString text;
        ASSERT_TRUE(GarminBuffer::tracksText({ track(c.name, c.points) }, c.max, c.distribute, text));
        // tracksText separates the fields with tabs; toBytes turns them into the NULs that
        // pieces() splits at.
        EXPECT_EQ(pieces(GarminBuffer::toBytes(text)), c.expected) << c.name.toStdString() << " " << c.max;
    }
    // A piece begins with the point that ended the one before.
    QString text;
    GarminBuffer::tracksText({ track("T", 5) }, 3, true, text);
    EXPECT_EQ(text,
        "100\tT\t0.000000\t0.000000\t100.000000\t1.000000\t-1.000000\t101.000000\t"
        "2.000000\t-2.000000\t102.000000\t\tT1\t2.000000\t-2.000000\t102.000000\t"
        "3.000000\t-3.000000\t103.000000\t4.000000\t-4.000000\t104.000000\t\t");
    // Splitting with no usable limit is refused before the library is called.
    EXPECT_FALSE(GarminBuffer::tracksText({ track("T", 5) }, 0, true, text));
    GarminGPS gps;
    gps.setMaxTrackPoints(0);
    EXPECT_FALSE(gps.sendTracks({ track("T", 5) }));
    EXPECT_EQ(gps.takeErrorText(), "Die Tracks konnten nicht übertragen werden.");
    EXPECT_TRUE(calls().isEmpty());

    // Route names aren't cut to 13 characters. In a longer name the number replaces the 13th
    // character, here the h of Zeichen, so a number of two digits makes the name one longer. A
    // name of up to 12 characters gets the number appended.
    struct NameCase {
        QString name;
        int k;
        QString expected;
    } names[] = {
        { "Zwanzig Zeichen Name", 1, "Zwanzig Zeic1en Name" },
        { "Zwoelf Zchn!", 1, "Zwoelf Zchn!1" },
        { "Runde", 1, "Runde1" }, // a short name is numbered too, so that the pieces differ
        { "Zwanzig Zeichen Name", 12, "Zwanzig Zeic12en Name" },
    };
    for (const NameCase& c : names)
        EXPECT_EQ(GarminBuffer::routePieceName(c.name, c.k), c.expected);
}

TEST_F(GarminGPSTest, ReadsFormats100And300AndRefusesOthers)
{
    GarminGPS gps;
    // A new model stands on port 1, so this file answers at the first address tried.
    put("wp.1",
        bytes("100\0Gipfel\0"
              "11.5\0-47.25\0"
              "2962\0\0"));
    auto waypoints = gps.loadWaypoints();
    ASSERT_TRUE(waypoints);
    ASSERT_EQ(waypoints->size(), 1);
    EXPECT_EQ(waypoints->at(0).name, "Gipfel");
    // The buffer has no description field; the name serves for both.
    EXPECT_EQ(waypoints->at(0).description(), "Gipfel");
    EXPECT_DOUBLE_EQ(waypoints->at(0).position.latitude, -47.25);
    EXPECT_TRUE(waypoints->at(0).position.hasHeight);
    EXPECT_EQ(calls(), QStringList({ "read_wp 1", "free" }));

    // Address fallback: nothing at the port, nothing at -1, the drive code answers.
    ::setenv("VENTORA_GARMIN_STANDIN_DRIVE", "E", 1);
    // 69 is the character code of E, the drive set above. Format 300 has seven fields for each
    // point: date, time, longitude, latitude, height, pulse and cadence.
    put("tr3.69",
        bytes("300\0Runde\0"
              "20080317\0"
              "101530\0"
              "-18.42\0-33.5\0"
              "12\0"
              "130\0"
              "255\0"
              "20080317\0"
              "101531\0"
              "-18.43\0-33.6\0"
              "13\0"
              "0\0"
              "90\0\0\0"));
    QFile::remove(file("calls"));
    auto tracks = gps.loadTracks();
    ASSERT_TRUE(tracks);
    EXPECT_EQ(calls(), QStringList({ "read_tr3 1", "read_tr3 -1", "find_drive", "read_tr3 69", "free" }));
    ASSERT_EQ(tracks->size(), 1);
    const GpsTrack& t = tracks->at(0);
    EXPECT_EQ(t.name(), "Runde");
    ASSERT_EQ(t.points.size(), 2);
    EXPECT_EQ(t.points[0].time(), QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30)));
    EXPECT_TRUE(t.points[0].hasPulse);
    EXPECT_FALSE(t.points[0].hasCadence); // 255 is no cadence
    // For the pulse it is 0 that means no reading, while the cadence uses 255.
    EXPECT_FALSE(t.points[1].hasPulse);
    EXPECT_TRUE(t.points[1].hasCadence);
    EXPECT_DOUBLE_EQ(t.points[1].position.longitude, -18.43);

    // An empty reply is judged by its kind: waypoints fail the version check, tracks and routes
    // count as not found on the device. The file rte.9 lies at an address that isn't tried, so
    // that load ends as if no device were there.
    struct Refused {
        const char* file;
        QByteArray bytes;
        std::function<bool(GarminGPS&)> load;
        const char* text;
    } refused[] = {
        { "tr3.1", bytes("100\0T\0\0\0"), [](GarminGPS& g) { return bool(g.loadTracks()); },
            "Diese Version des Garmin-Protokolls kann nicht gelesen werden." },
        { "wp.1",
            bytes("300\0A\0"
                  "1\0"
                  "2\0"
                  "3\0\0"),
            [](GarminGPS& g) { return bool(g.loadWaypoints()); },
            "Diese Version des Garmin-Protokolls kann nicht gelesen werden." },
        { "wp.1", bytes(""), [](GarminGPS& g) { return bool(g.loadWaypoints()); },
            "Diese Version des Garmin-Protokolls kann nicht gelesen werden." },
        { "tr3.1", bytes(""), [](GarminGPS& g) { return bool(g.loadTracks()); },
            "Es wurden keine Tracks auf dem Gerät gefunden." },
        { "rte.1", bytes(""), [](GarminGPS& g) { return bool(g.loadRoutes()); },
            "Es wurden keine Routen auf dem Gerät gefunden." },
        { "rte.9", bytes(""), [](GarminGPS& g) { return bool(g.loadRoutes()); }, "Es wurde kein Garmin-GPS gefunden." },
    };
    for (const Refused& r : refused) {
        put(r.file, r.bytes);
        // One gps and one folder serve all the cases, so the calls are cleared before each load
        // and the reply file after it.
        QFile::remove(file("calls"));
        ::unsetenv("VENTORA_GARMIN_STANDIN_DRIVE");
        EXPECT_FALSE(r.load(gps)) << r.file;
        EXPECT_EQ(gps.takeErrorText(), QString::fromUtf8(r.text)) << r.file;
        // Every buffer obtained goes back to the library.
        EXPECT_EQ(calls().count("free"), QString(r.file).endsWith(".1") ? 1 : 0) << r.file;
        QFile::remove(file(r.file));
    }

    // The height field holds x, which is no number: the waypoint is kept, only without a height.
    put("rte.1",
        bytes("100\0Tour\0A\0"
              "1\0"
              "2\0x\0\0\0"));
    auto routes = gps.loadRoutes();
    ASSERT_TRUE(routes);
    ASSERT_EQ(routes->size(), 1);
    EXPECT_EQ(routes->at(0).name(), "Tour");
    ASSERT_EQ(routes->at(0).waypointCount(), 1);
    EXPECT_FALSE(routes->at(0).waypoints[0].position.hasHeight);
    EXPECT_EQ(gps.routeName(0), QString());
    EXPECT_EQ(gps.takeErrorText(), "Es kann kein Routenname erfragt werden.");

    ::setenv("VENTORA_GARMIN_LIBRARY", "/nonexistent/libgrmdll.so", 1);
    // A library that can't be loaded is reported with the same text as a missing device.
    EXPECT_FALSE(gps.loadWaypoints());
    EXPECT_EQ(gps.takeErrorText(), "Es wurde kein Garmin-GPS gefunden.");
}

TEST(GarminBuffer, TruncatedOrRandomBuffersEndTheParse)
{
    const QByteArray whole = bytes("300\0Runde\0"
                                   "20080317\0"
                                   "101530\0"
                                   "-18.42\0-33.5\0"
                                   "12\0"
                                   "130\0"
                                   "255\0\0\0");
    // Each shorter beginning of the buffer must be refused, from the empty one to the one lacking
    // only its last NUL. The reader has to respect the size given, since the remaining bytes still
    // follow in memory.
    for (int cut = 0; cut < whole.size(); ++cut) {
        GarminBuffer::FieldReader reader(whole.constData(), static_cast<std::size_t>(cut));
        GpsTrackList list;
        EXPECT_FALSE(GarminBuffer::parseTracks(reader, list)) << cut;
    }
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(45);
    for (int round = 0; round < 2000; ++round) {
        QByteArray input(static_cast<int>(random() % 64), '\0');
        for (char& c : input)
            c = static_cast<char>(random() % 4 == 0 ? 0 : '0' + random() % 60);
        // A known format number in front lets the parsers get beyond the version check and into
        // the random part.
        input.prepend(round % 2 ? bytes("100\0") : bytes("300\0"));
        GpsTrackList tracks;
        GpsRouteList routes;
        GpsWaypointList waypoints;
        const auto size = static_cast<std::size_t>(input.size());
        // Each parser gets a reader of its own, so that each starts at the front of the input.
        GarminBuffer::FieldReader a(input.constData(), size), b(input.constData(), size), c(input.constData(), size);
        // The results are not checked: the input is arbitrary, and what counts is that each parser
        // comes to an end within the buffer.
        GarminBuffer::parseTracks(a, tracks);
        GarminBuffer::parseRoutes(b, routes);
        GarminBuffer::parseWaypoints(c, waypoints);
    }
}
