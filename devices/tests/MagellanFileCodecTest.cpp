/*
 * Checks the codec for Magellan files by comparing written lines byte by byte, reading them back,
 * and feeding it old, damaged and random input. The tests share one codec instance, and the
 * fixture gives each of them its own temporary folder. Most tests write through the codec or put
 * raw bytes, then read into vectors and compare positions, names and times. Coordinates are
 * degrees times 100 plus minutes, with the sign carried by a letter for the hemisphere. Where the
 * gpsbabel program is installed, it serves as an independent reader and writer of the same files.
 */
#include "devices/files/MagellanFileCodec.h"
#include "devices/files/PmgnRecordParser.h"

#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The codec comes from instance() and is not owned here; only the folder belongs to the single
// test.
class MagellanFileCodecTest : public testing::Test {
protected:
    QString file(const QString& name) const { return QString::fromStdString(folder.path()) + "/" + name; }
    // A file that cannot be opened gives empty bytes, the same as an empty file. Tests that need
    // the difference ask QFile::exists().
    QByteArray get(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MagellanFileCodec* codec = MagellanFileCodec::instance();
    TempFolder folder { "magellan" };
};

// Longitude comes before latitude, as in the constructor of GpsWaypoint, while the lines in the
// files carry latitude first.
GpsWaypoint waypoint(const QString& name, double lon, double lat, double height)
{
    GpsWaypoint w(name, lon, lat, height);
    return w;
}

} // namespace

TEST_F(MagellanFileCodecTest, WritesTheLinesAsReceiversReadThem)
{
    // The name holds a comma, the separator of the fields, and an umlaut, which the file stores as
    // one Latin-1 byte.
    GpsWaypoint gipfel = waypoint("Gipfel, Süd", 11.5, 48.5, 499.9);
    gipfel.setDescription("Kreuz");
    const QVector<GpsWaypoint> waypoints { gipfel, waypoint("Kap", -18.25, -33.5, 12) };
    ASSERT_TRUE(codec->writeWaypointFile(file("w.upt"), &waypoints));
    // 48.5 degrees become 48 * 100 + 30 = 4830.0000. The height 499.9 is cut to 499, not rounded,
    // and the comma in the name turns into a space, which leaves two in a row. The literal is
    // broken after \xfc because the following "d" is a hex digit and would be taken into the
    // escape.
    const QByteArray expected = "$PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n"
        + MagellanFileCodec::appendChecksum(QString::fromLatin1("$PMGNWPL,4830.0000,N,1130.0000,E,499,M,Gipfel  S\xfc"
                                                                "d,Kreuz,a"))
              .toLatin1()
        + "\r\n" + MagellanFileCodec::appendChecksum("$PMGNWPL,3330.0000,S,1815.0000,W,12,M,Kap,,a").toLatin1() + "\r\n"
        + "$PMGNCMD,END*3D\r\n";
    EXPECT_EQ(get("w.upt"), expected);
    // The checksum is the XOR of the characters after the "$", written as two hex digits.
    EXPECT_EQ(MagellanFileCodec::appendChecksum("$PMGNCMD,END"), "$PMGNCMD,END*3D");

    QVector<GpsWaypoint> read;
    ASSERT_TRUE(codec->readWaypointFile(file("w.upt"), &read));
    ASSERT_EQ(read.size(), 2);
    // The comma is lost for good: the name comes back with two spaces.
    EXPECT_EQ(read[0].name, QString::fromUtf8("Gipfel  Süd"));
    EXPECT_EQ(read[0].description(), "Kreuz");
    EXPECT_NEAR(read[1].position.latitude, -33.5, 1e-6);
    EXPECT_NEAR(read[1].position.longitude, -18.25, 1e-6);
    EXPECT_DOUBLE_EQ(read[1].position.height, 12);

    // The old signed form still reads.
    put("old.upt",
        "$PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n"
        "$PMGNWPL,-3370.0000,N,1130.0000,E,3,F,A,,a*00\r\n$PMGNCMD,END*3D\r\n");
    // The signed value counts its minutes upwards from the lower degree: -3370 is -34 * 100 + 30,
    // so -34 + 30 / 60 = -33.5. The height of 3 is in feet, about 0.914 metres.
    read.clear();
    ASSERT_TRUE(codec->readWaypointFile(file("old.upt"), &read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_NEAR(read[0].position.latitude, -33.5, 1e-6);
    EXPECT_NEAR(read[0].position.height, 3 / 3.280839895013123, 1e-9);

    // An empty list and a null pointer are both refused, and the refused waypoint export leaves no
    // file behind.
    const QVector<GpsWaypoint> none;
    EXPECT_FALSE(codec->writeWaypointFile(file("none.upt"), &none));
    EXPECT_FALSE(codec->writeGeocacheFile(file("none.gs"), nullptr));
    EXPECT_FALSE(QFile::exists(file("none.upt")));
    EXPECT_FALSE(codec->readWaypointFile(file("missing.upt"), &read));
}

TEST_F(MagellanFileCodecTest, TracksGoToSafeFilesAndRoundTrip)
{
    GpsTrack a;
    a.setName("Runde");
    GpsTrackPoint p(11.5, 48.5, 499.9);
    // The milliseconds are chosen to show the loss: the file keeps hundredths, cut and not
    // rounded, so 30.456 s is written as 30.45 and read back as 450 ms.
    p.setTime(QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30, 456)));
    a.points = { p, GpsTrackPoint(-0.5, -0.25, 1) };
    const QVector<GpsTrack> one { a };
    ASSERT_TRUE(codec->writeTrackFiles(file("x.log"), &one));
    const QList<QByteArray> lines = get("x.log").split('\n');
    // Five pieces make four lines: the format line, two points and the end line, then the empty
    // rest after the last line break. Splitting at the line feed leaves the carriage return on
    // each line, which is why the expected texts add it.
    ASSERT_EQ(lines.size(), 5);
    // Unlike waypoints, track points round their height: 499.9 gives 500.
    EXPECT_EQ(lines[1],
        MagellanFileCodec::appendChecksum("$PMGNTRK,4830.0000,N,1130.0000,E,500,M,101530.45,A,Runde,170308").toLatin1()
            + "\r");
    // Below one degree only the minutes remain, without leading zeros: -0.25 is 15.0000,S. A point
    // without a time gets zeros and the date 010100.
    EXPECT_EQ(lines[2],
        MagellanFileCodec::appendChecksum("$PMGNTRK,15.0000,S,30.0000,W,1,M,000000.00,A,Runde,010100").toLatin1()
            + "\r");

    QVector<GpsTrack> read;
    ASSERT_TRUE(codec->readTrackFile(file("x.log"), &read));
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].points.size(), 2);
    EXPECT_EQ(read[0].name(), "Runde");
    EXPECT_EQ(read[0].points[0].time().time(), QTime(10, 15, 30, 450));
    EXPECT_TRUE(read[0].points[0].time().date().isNull()); // the format line declares no DATE
    EXPECT_NEAR(read[0].points[1].position.longitude, -0.5, 1e-6);

    // Several tracks: one file each beside the chosen one, never outside its folder.
    GpsTrack b;
    // As a path this name would climb out of the folder. Each ".." and each "/" becomes one
    // underscore, which gives "____evil_b". The third track has no name and is called after its
    // index, "Name_2".
    b.setName("../../evil/b");
    GpsTrack c;
    const QVector<GpsTrack> three { a, b, c };
    QDir().mkpath(file("out"));
    ASSERT_TRUE(codec->writeTrackFiles(file("out/x.log"), &three));
    QStringList written = QDir(file("out")).entryList(QDir::Files);
    // Sorted by character code, so the result does not depend on the order entryList() uses; the
    // underscore comes after the capital letters.
    written.sort();
    EXPECT_EQ(written, QStringList({ "Name_2.log", "Runde.log", "____evil_b.log" }));
    EXPECT_FALSE(QFile::exists(file("evil")));

    // A date read through a layout that declares it: two digits below 80 are this century.
    put("dated.log",
        "$PMGNFMT,%TRK,LAT,HEMI,LON,HEMI,ALT,UNIT,TIME,VALID,NAME,DATE,%META,ASCII\r\n"
        "$PMGNTRK,4830.0000,N,1130.0000,E,5,M,101530.00,A,A,170308*00\r\n"
        "$PMGNTRK,4830.0000,N,1130.0000,E,5,M,101530.00,A,B,170399*00\r\n"
        "$PMGNTRK,4830.0000,N,1130.0000,E,5,M,000000.00,A,A,010100*00\r\n"
        "$PMGNTRK,4830.0000,N,1130.0000,E,5,M,000000.00,A,A,010100\r\n"
        "$PMGNCMD,END*3D\r\n");
    read.clear();
    ASSERT_TRUE(codec->readTrackFile(file("dated.log"), &read));
    // The return to the name A after B starts a third track instead of adding to the first. The
    // checksums are not compared with the lines: they all read 00, and it is enough that two
    // digits are there.
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].name(), "A");
    EXPECT_EQ(read[0].points[0].time().date(), QDate(2008, 3, 17));
    EXPECT_EQ(read[1].points[0].time().date(), QDate(1999, 3, 17));
    EXPECT_EQ(read[2].points.size(), 1); // the line without "*hh" is skipped

    // A point whose coordinate is no number or beyond its degrees is left out, not put at 0.
    put("damaged.log",
        "$PMGNTRK,4830.0000,N,1130.0000,E,5,M,101530.00,A,A,170308*00\r\n"
        "$PMGNTRK,nan,N,1130.0000,E,5,M,101531.00,A,A,170308*00\r\n"
        "$PMGNTRK,4830.0000,N,1e39,E,5,M,101532.00,A,A,170308*00\r\n"
        "$PMGNTRK,,N,1130.0000,E,5,M,101533.00,A,A,170308*00\r\n"
        "$PMGNTRK,9530.0000,N,1130.0000,E,5,M,101534.00,A,A,170308*00\r\n"
        "$PMGNTRK,4831.0000,N,1131.0000,E,5,M,101535.00,A,A,170308*00\r\n");
    read.clear();
    ASSERT_TRUE(codec->readTrackFile(file("damaged.log"), &read));
    ASSERT_EQ(read.size(), 1);
    // Four of the six lines drop out: nan, 1e39, an empty field, and 9530, which would be 95.5
    // degrees of latitude. The gaps do not split the track, so its second point is the last line.
    ASSERT_EQ(read[0].points.size(), 2);
    EXPECT_NEAR(read[0].points[1].position.latitude, 48 + 31 / 60.0, 1e-6);

    put("empty.log", "nothing here\r\n");
    read.clear();
    // A file without a single record still reads as a success, with one empty track under the
    // default name. A caller cannot tell from the result alone that nothing was found.
    ASSERT_TRUE(codec->readTrackFile(file("empty.log"), &read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].name(), "Track");
    EXPECT_TRUE(read[0].points.isEmpty());
}

TEST_F(MagellanFileCodecTest, AWriteThatDoesNotFitKeepsTheOldFileAndFails)
{
    QVector<GpsWaypoint> many;
    // Forty waypoints make each kind of file larger than the 1024 bytes allowed below, so a write
    // has to fail part of the way through.
    for (int i = 0; i < 40; ++i)
        many.append(waypoint(QString("Punkt %1").arg(i), 11 + i * 0.01, 48, 500));
    GpsRoute route;
    route.setName("Tour");
    route.waypoints = many;
    const QVector<GpsRoute> routes { route };
    GpsTrack track;
    for (const GpsWaypoint& w : many)
        track.points.append(GpsTrackPoint(w.position.longitude, w.position.latitude, w.position.height));
    const QVector<GpsTrack> tracks { track };

    // Pairs a file name with the call that writes it, so the four writers go through the same
    // steps.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        { "w.upt", [&](const QString& f) { return codec->writeWaypointFile(f, &many); } },
        { "g.gs", [&](const QString& f) { return codec->writeGeocacheFile(f, &many); } },
        { "t.log", [&](const QString& f) { return codec->writeTrackFiles(f, &tracks); } },
        { "r.rte", [&](const QString& f) { return codec->writeRouteFile(f, &routes); } },
    };
    // Twenty lines of 17 bytes are 340 bytes, clearly different from any new content and well
    // below the limit.
    const QByteArray old = QByteArray("$PMGNCMD,END*3D\r\n").repeated(20);
    for (const Case& c : cases) {
        put(c.name, old);
        {
            // The limit holds only inside this block. Its destructor lifts it before the old file
            // is checked and the write is repeated with room. Without the check of active() a
            // limit that never took hold would look like a fault of the codec.
            const FileSizeLimit full(1024);
            ASSERT_TRUE(full.active());
            EXPECT_FALSE(c.write(file(c.name))) << c.name;
        }
        EXPECT_EQ(get(c.name), old) << c.name;
        // The failed write must not leave its temporary file beside the old one either.
        EXPECT_EQ(QDir(QString::fromStdString(folder.path())).entryList(QDir::Files).filter("_temp").size(), 0)
            << c.name;
        // With room the same write replaces the file.
        EXPECT_TRUE(c.write(file(c.name))) << c.name;
        EXPECT_GT(get(c.name).size(), 1024) << c.name;
    }
}

TEST_F(MagellanFileCodecTest, RoutesAndGeocachesRoundTrip)
{
    GpsRoute route;
    route.setName("Tour");
    // Three waypoints are an odd number on purpose: a route line takes two, so two lines are
    // needed and the second is filled up with an empty name. The numbers "2,1" and "2,2" are the
    // count of lines and the place of each.
    route.waypoints = { waypoint("a1", 1, 2, 0), waypoint("a2", 3, -4, 0), waypoint("a3", -5, 6, 0) };
    const QVector<GpsRoute> routes { route };
    ASSERT_TRUE(codec->writeRouteFile(file("r.rte"), &routes));
    const QList<QByteArray> lines = get("r.rte").split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[3], MagellanFileCodec::appendChecksum("$PMGNRTE,2,1,c,1,Tour,a1,a,a2,a").toLatin1() + "\r");
    EXPECT_EQ(lines[4], MagellanFileCodec::appendChecksum("$PMGNRTE,2,2,c,1,Tour,a3,a,,a").toLatin1() + "\r");
    QVector<GpsRoute> read;
    ASSERT_TRUE(codec->readRouteFile(file("r.rte"), &read));
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].waypointCount(), 3);
    // The route lines carry only names, so the positions come from the waypoint lines ahead of
    // them, matched by name.
    EXPECT_NEAR(read[0].waypoints[1].position.latitude, -4, 1e-6);
    EXPECT_NEAR(read[0].waypoints[2].position.longitude, -5, 1e-6);

    QVector<GpsWaypoint> caches { waypoint("GC1", 7.25, 46.75, 1500.7), waypoint("", 1, 1, 0) };
    ASSERT_TRUE(codec->writeGeocacheFile(file("g.gs"), &caches));
    EXPECT_TRUE(get("g.gs").startsWith(
        MagellanFileCodec::appendChecksum("$PMGNGEO,4645.0000,N,715.0000,E,1500,M,GC1,,,,Unknown,,,,").toLatin1()
        + "\r\n"));
    QVector<GpsWaypoint> readCaches;
    ASSERT_TRUE(codec->readGeocacheFile(file("g.gs"), &readCaches));
    ASSERT_EQ(readCaches.size(), 1); // a cache without name and message is dropped
    EXPECT_EQ(readCaches[0].name, "GC1");
}

TEST_F(MagellanFileCodecTest, GpsbabelReadsAndWritesTheFiles)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    const QVector<GpsWaypoint> waypoints { waypoint("Nord", 11.5, 48.125, 500), waypoint("Sued", -70.5, -33.25, 12) };
    ASSERT_TRUE(codec->writeWaypointFile(file("w.upt"), &waypoints));
    QProcess run;
    run.start(gpsbabel, { "-i", "magellanx", "-f", file("w.upt"), "-o", "csv", "-F", file("w.csv") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The csv output puts latitude before longitude, with the sign in place of the hemisphere
    // letter.
    const QString csv = QString::fromLatin1(get("w.csv"));
    EXPECT_TRUE(csv.contains("48.12500, 11.50000, Nord")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("-33.25000, -70.50000, Sued")) << csv.toStdString();

    // gpsbabel's own route file imports (its files carry no format line: the built-in layout).
    put("in.gpx",
        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
        "<rte><name>Tour</name><rtept lat=\"-12.5\" lon=\"-45.75\"><name>West</name></rtept>"
        "<rtept lat=\"47.25\" lon=\"8.5\"><name>Ost</name></rtept></rte></gpx>");
    // The same process object can be started again because waitForFinished() has seen the first
    // run end.
    run.start(gpsbabel, { "-r", "-i", "gpx", "-f", file("in.gpx"), "-o", "magellanx", "-F", file("b.rte") });
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0);
    QVector<GpsRoute> read;
    ASSERT_TRUE(codec->readRouteFile(file("b.rte"), &read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].name(), "Tour");
    ASSERT_EQ(read[0].waypointCount(), 2);
    EXPECT_EQ(read[0].waypoints[0].name, "West");
    EXPECT_NEAR(read[0].waypoints[0].position.latitude, -12.5, 1e-4);
    EXPECT_NEAR(read[0].waypoints[0].position.longitude, -45.75, 1e-4);
    EXPECT_NEAR(read[0].waypoints[1].position.longitude, 8.5, 1e-4);
}

TEST_F(MagellanFileCodecTest, TruncatedAndRandomFilesGiveNoCrash)
{
    GpsTrack a;
    a.setName("T");
    a.points = { GpsTrackPoint(1, 2, 3) };
    const QVector<GpsTrack> one { a };
    ASSERT_TRUE(codec->writeTrackFiles(file("t.log"), &one));
    const QByteArray whole = get("t.log");
    // The fixed seed makes each run produce the same files, so a failure can be repeated.
    std::mt19937 random(108);
    for (int round = 0; round < 300; ++round) {
        // The + 1 lets the cut leave anything from no byte at all to the whole file.
        QByteArray bytes = whole.left(static_cast<int>(random() % (whole.size() + 1)));
        // Up to four bytes are overwritten. The check for emptiness also prevents a division by
        // zero in the remainder below.
        for (int k = 0; k < 4 && !bytes.isEmpty(); ++k)
            bytes[static_cast<int>(random() % bytes.size())] = static_cast<char>(random() % 256);
        put("f", bytes);
        QVector<GpsTrack> tracks;
        QVector<GpsRoute> routes;
        QVector<GpsWaypoint> waypoints;
        // Every reader gets the same damaged track file, whatever its own format. Broken content
        // is no failure, unlike the missing file above: unusable lines are passed over and the
        // result is still true.
        EXPECT_TRUE(codec->readTrackFile(file("f"), &tracks));
        EXPECT_TRUE(codec->readRouteFile(file("f"), &routes));
        EXPECT_TRUE(codec->readWaypointFile(file("f"), &waypoints));
        EXPECT_TRUE(codec->readGeocacheFile(file("f"), &waypoints));
    }
    PmgnRecordParser parser;
    // The record name has to come before the field names, so this order is refused. In the next
    // line only one digit follows the asterisk.
    EXPECT_FALSE(parser.parseFormatLine("$PMGNFMT,LAT,%WPL"));
    EXPECT_FALSE(parser.parseDataLine("$PMGNWPL,1*0"));
    // After lines that were refused, the accessors still answer, with an empty text and a null
    // date.
    EXPECT_EQ(parser.fieldText(3), QString());
    EXPECT_TRUE(parser.fieldDate(0).isNull());
}
