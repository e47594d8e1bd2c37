/*
 * Checks how a log of NMEA sentences becomes a path, from raw bytes to points, status and the text
 * about lines left out. The tests write a log with the fixture's helpers, import it as type 12 and
 * then look up the resulting path in the manager, which the fixture shares with the importer. The
 * expected messages are in German and compared as text. One test builds its logs by hand, one runs
 * through a table of odd inputs and one has gpsbabel write the logs.
 */
#include "formats/nmealog/LOGFormat.h"

#include "formats/FormatTable.h"

#include "formats/tests/FormatTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// The sentence with "*" and its checksum.
QByteArray nmeaSentence(const QByteArray& body)
{
    // The checksum is the XOR of the characters between "$" and "*", so the loop starts at 1 to
    // skip the "$". The star is added only afterwards.
    unsigned char sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    // Two hex digits are needed even for a small sum: 5 becomes "05".
    return body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

class LOGFormatTest : public FormatFixture {
protected:
    // Returns the first path in the manager's order, or nullptr if there is none. A path left from
    // an earlier import could be found instead of the new one, so tests that import more than once
    // call deleteAll() in between.
    Path* importedPath()
    {
        for (KtGeoObject* object : manager->allObjects())
            if (auto* p = dynamic_cast<Path*>(object))
                return p;
        return nullptr;
    }
};

TEST_F(LOGFormatTest, FixesBecomePointsWithTheParsersLastValues)
{
    // The order of the lines matters: a point takes the date, speed and height last read when it
    // is made, so moving a sentence changes the values expected below.
    QByteArray log;
    // An RMC first: its date and speed go to the GGA points after it.
    log += nmeaSentence("$GPRMC,101500,A,4807.038,N,01131.000,E,010.0,084.4,230394,003.1,W");
    log += nmeaSentence("$GPGGA,101500,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"); // same fix
    log += nmeaSentence("$GPGGA,101501,4807.100,N,01131.000,E,1,08,0.9,546.0,M,46.9,M,,");
    log += nmeaSentence("$GPGGA,101502,4807.1000001,N,01131.000,E,1,08,0.9,547.0,M,46.9,M,,"); // stands still
    log += nmeaSentence("$GPRMC,101503,V,4808.000,N,01132.000,E,000.0,084.4,230394,003.1,W"); // void fix
    log += nmeaSentence("$GPGGA,101504,4809.000,N,01133.000,E,0,00,,,M,,M,,"); // no fix
    log += nmeaSentence("$GPGLL,4810.000,N,01134.000,E,101505,V"); // void
    // The sentence itself is good; the extra "0" after its star shifts the checksum digits. If it
    // were accepted, it would add a seventh point, as its position differs from the one before.
    log += "garbage\n"
        + nmeaSentence("$GPGGA,101506,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,").replace("*", "*0");
    log += nmeaSentence("$GPGLL,3352.120,S,01825.200,W,101507,A");
    put("ride.log", log);
    ASSERT_TRUE(importer->importFile(12, file("ride.log"))) << importer->status();
    EXPECT_EQ(importer->status(), 0);
    Path* path = importedPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->name(), file("ride.log"));
    // Void fixes and a GGA without fix still carry their positions.
    ASSERT_EQ(path->pointCount(), 6);
    const PathPoint& first = *path->pointAt(0);
    // x is the longitude and y the latitude, in degrees. NMEA packs degrees and minutes together:
    // 01131.000 is 11 + 31/60 = 11.516667, and 4807.038 is 48 + 7.038/60 = 48.1173.
    EXPECT_NEAR(first.geoPosition().x, 11.516667, 1e-6);
    EXPECT_NEAR(first.geoPosition().y, 48.1173, 1e-6);
    // The GGA at the same position makes no new point, and its 545.4 is not added to the existing
    // one.
    EXPECT_FALSE(first.hasHeight()); // the RMC came first
    // RMC gives knots, points keep km/h: 10.0 * 1.852 = 18.52.
    EXPECT_NEAR(first.speed(), 18.52, 1e-9);
    EXPECT_EQ(first.dateTime(), QDateTime(QDate(1994, 3, 23), QTime(10, 15, 0), Qt::UTC)); // UTC, as sent
    const PathPoint& second = *path->pointAt(1);
    EXPECT_DOUBLE_EQ(second.height(), 546.0);
    EXPECT_NEAR(second.speed(), 18.52, 1e-9); // from the RMC before
    // The time of day is the GGA's own; only the date comes from the RMC.
    EXPECT_EQ(second.dateTime().toUTC().time(), QTime(10, 15, 1));
    const PathPoint& voidFix = *path->pointAt(2);
    EXPECT_NEAR(voidFix.geoPosition().x, 11.533333, 1e-6);
    EXPECT_NEAR(voidFix.geoPosition().y, 48.133333, 1e-6);
    EXPECT_DOUBLE_EQ(voidFix.height(), 547.0); // of the GGA that stood still
    EXPECT_EQ(voidFix.dateTime(), QDateTime(QDate(1994, 3, 23), QTime(10, 15, 3), Qt::UTC));
    EXPECT_NEAR(path->pointAt(3)->geoPosition().y, 48.15, 1e-6); // GGA of fix quality 0
    EXPECT_NEAR(path->pointAt(4)->geoPosition().y, 48.166667, 1e-6); // void GLL
    // West and south turn negative: 18 + 25.2/60 = 18.42 and 33 + 52.12/60 = 33.868667.
    EXPECT_NEAR(path->pointAt(5)->geoPosition().x, -18.42, 1e-9);
    EXPECT_NEAR(path->pointAt(5)->geoPosition().y, -33.868667, 1e-6);
    // The two lines left out are told.
    EXPECT_EQ(importer->unreadText().toStdString(),
        "Gelesen: 6 Punkte aus 8 NMEA-Sätzen.\nNicht gelesen:\nZeile 8: kein NMEA-Satz\n"
        "Zeile 9: Prüfsumme falsch");
}

// One readable sentence is enough for an import to succeed, with the bad lines only told. Status
// 23 is for a file that has lines but no sentence among them; an empty file still succeeds and
// gives a path without points.
TEST_F(LOGFormatTest, TextWithoutSentencesIsRefusedAndLinesLeftOutAreTold)
{
    const QByteArray fix = nmeaSentence("$GPGLL,4807.038,N,01131.000,E,101507,A");
    const QByteArray nextFix = nmeaSentence("$GPGLL,4808.038,N,01131.000,E,101508,A");
    const struct {
        const char* what;
        // The binary case passes its length of 15, because a QByteArray made from a plain literal
        // would end at the leading zero byte.
        QByteArray bytes;
        int status; // 0: imported
        // Compared only when the status is 0. A single fix at 0, 0 makes no point, though the path
        // is there.
        int points;
        const char* unread; // the lines told after "Nicht gelesen:"
    } cases[] = {
        { "empty", "", 0, 0, "" },
        { "first fix at 0, 0", nmeaSentence("$GPGGA,101500,0000.000,N,00000.000,E,1,08,0.9,5.0,M,46.9,M,,"), 0, 0, "" },
        { "GGA only: heights, no times", nmeaSentence("$GPGGA,101500,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
            0, 1, "" },
        { "blank lines between", fix + "\r\n  \n" + nextFix, 0, 2, "" },
        { "a long line in pieces", QByteArray(1500, 'x') + fix, 23, 0, "Zeile 1: kein NMEA-Satz" },
        { "binary", QByteArray("\0\xff$GP\n$\n*\n,,,,\n", 15), 23, 0,
            "Zeile 1: kein NMEA-Satz\nZeile 2: kein NMEA-Satz\nZeile 3: kein NMEA-Satz\nZeile 4: kein NMEA-Satz" },
        { "a shopping list", "Einkaufsliste:\nBrot\n", 23, 0, "Zeile 1: kein NMEA-Satz\nZeile 2: kein NMEA-Satz" },
        { "cut in half", fix + nextFix + "$GPGGA,101509,4809.0", 0, 2, "Zeile 3: die Datei endet mitten im Satz" },
        { "cut after the star", fix + nextFix.left(nextFix.size() - 3), 0, 1,
            "Zeile 2: die Datei endet mitten im Satz" },
        { "a field short", fix + "$GPGGA,101509,4809.000,N,01131.000,E,1,08,0.9,545.4,M,46.9,M\n" + nextFix, 0, 2,
            "Zeile 2: Satz unvollständig" },
    };
    for (const auto& c : cases) {
        manager->deleteAll();
        put("c.log", c.bytes);
        EXPECT_EQ(importer->importFile(12, file("c.log")), c.status == 0) << c.what;
        EXPECT_EQ(importer->status(), c.status) << c.what;
        const QString unread = importer->unreadText();
        // Drops the first two lines, the count and "Nicht gelesen:". When nothing was left out the
        // result is empty.
        EXPECT_EQ(unread.section(QLatin1Char('\n'), 2).toStdString(), c.unread) << c.what;
        Path* path = importedPath();
        if (c.status != 0) {
            EXPECT_EQ(path, nullptr) << c.what << ": a refused file adds nothing";
            continue;
        }
        ASSERT_NE(path, nullptr) << c.what;
        EXPECT_EQ(path->pointCount(), c.points) << c.what;
        // Compared as std::string, since == on two char pointers would compare addresses. The
        // checks hang on this text: if the case is renamed, they are silently skipped.
        if (std::string(c.what) == "GGA only: heights, no times") {
            EXPECT_TRUE(path->pointAt(0)->hasHeight());
            // A GGA has a time of day but no date, and the time alone is not kept.
            EXPECT_FALSE(path->pointAt(0)->hasDateTime());
        }
    }
    // A height beyond what a project keeps: the point without it, and told.
    manager->deleteAll();
    // 1e39 reads well as a double but exceeds the largest 32-bit float, about 3.4e38.
    put("h.log", nmeaSentence("$GPGGA,101500,4807.038,N,01131.000,E,1,08,0.9,1e39,M,46.9,M,,"));
    ASSERT_TRUE(importer->importFile(12, file("h.log"))) << importer->status();
    ASSERT_NE(importedPath(), nullptr);
    ASSERT_EQ(importedPath()->pointCount(), 1);
    EXPECT_FALSE(importedPath()->pointAt(0)->hasHeight());
    EXPECT_TRUE(
        importer->unreadText().contains(QString::fromUtf8("Punkt 1: H\u00f6he verworfen, unlesbar oder au\u00dferhalb "
                                                          "des Wertebereichs: H\u00f6he=\"1e+39\" in Zeile 1")))
        << importer->unreadText().toStdString();

    // Any file name opens, also one outside Latin-1.
    manager->deleteAll();
    const QString cyrillic = QString::fromUtf8("Жуков.log");
    put(cyrillic, nmeaSentence("$GPGLL,4807.038,N,01131.000,E,101507,A"));
    ASSERT_TRUE(importer->importFile(12, file(cyrillic))) << importer->status();
    ASSERT_NE(importedPath(), nullptr);
    EXPECT_EQ(importedPath()->pointCount(), 1);

    manager->deleteAll();
    EXPECT_FALSE(importer->importFile(12, file("missing.log")));
    // A file that can't be opened has its own status, 20, and unlike an empty file leaves no path
    // behind.
    EXPECT_EQ(importer->status(), 20);
    EXPECT_EQ(manager->topLevelCount(), 0);
    // No export index: the row has none, and the factory writes nothing outside its table.
    ASSERT_NE(FileFormats::ofImport(12), nullptr);
    EXPECT_EQ(FileFormats::ofImport(12)->exportType, -1);
    EXPECT_FALSE(exporter->exportObjects(FormatFactory::exportTypeCount, file("x.log")));
    LOGFormat format;
    EXPECT_FALSE(format.exportObjects(file("x.log")));
    // The refusal sets no error status, so only the return value tells of it.
    EXPECT_EQ(format.status(), 0);
    EXPECT_FALSE(QFile::exists(file("x.log")));
}

TEST_F(LOGFormatTest, GpsbabelLogsImportWithTheirPositionsHeightsAndTimes)
{
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed";
    // gpsbabel writes a fix as void unless the point says what fix it had; void fixes are read too.
    const auto track = [](const QByteArray& fix) {
        return "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
               "<trk><name>Runde</name><trkseg>"
               "<trkpt lat=\"49.25\" lon=\"9.5\"><ele>210.5</ele><time>2008-03-17T10:15:30Z</time>"
            + fix
            + "</trkpt>"
              "<trkpt lat=\"-12.25\" lon=\"-70.5\"><ele>3400</ele><time>2008-03-17T10:15:32Z</time>"
            + fix
            + "</trkpt>"
              "</trkseg></trk></gpx>";
    };
    const struct {
        double lon, lat, height;
        QDateTime time;
    } expected[] = { { 9.5, 49.25, 210.5, QDateTime(QDate(2008, 3, 17), QTime(10, 15, 30), Qt::UTC) },
        { -70.5, -12.25, 3400, QDateTime(QDate(2008, 3, 17), QTime(10, 15, 32), Qt::UTC) } };
    // With RMC sentences the points get their dates; each fix's RMC comes before its GGA, so the
    // heights are those of the GGA before. Without RMC sentences the GGA heights are the points' own.
    for (const bool withFix : { true, false })
        for (const bool withRmc : { true, false }) {
            put("in.gpx", track(withFix ? "<fix>3d</fix>" : ""));
            QProcess run;
            // "-t" makes gpsbabel convert tracks, and "gprmc=0" turns its RMC sentences off.
            run.start(gpsbabel,
                { "-t", "-i", "gpx", "-f", file("in.gpx"), "-o", withRmc ? "nmea" : "nmea,gprmc=0", "-F",
                    file("theirs.log") });
            // Also false if the program could not be started, not only after 20 seconds.
            ASSERT_TRUE(run.waitForFinished(20000));
            ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            manager->deleteAll();
            ASSERT_TRUE(importer->importFile(12, file("theirs.log"))) << importer->status();
            Path* path = importedPath();
            ASSERT_NE(path, nullptr);
            // With RMC on, both an RMC and a GGA are written for each fix, yet they must merge
            // into one point.
            ASSERT_EQ(path->pointCount(), 2) << get("theirs.log").constData();
            EXPECT_EQ(importer->unreadText(), QString()) << get("theirs.log").constData();
            for (int i = 0; i < 2; ++i) {
                const PathPoint& p = *path->pointAt(i);
                // 1e-5 degrees is about a metre of latitude, which leaves room for the rounded
                // minutes in the log.
                EXPECT_NEAR(p.geoPosition().x, expected[i].lon, 1e-5) << i;
                EXPECT_NEAR(p.geoPosition().y, expected[i].lat, 1e-5) << i;
                if (withRmc) {
                    EXPECT_EQ(p.dateTime(), expected[i].time) << i;
                } else {
                    EXPECT_NEAR(p.height(), expected[i].height, 0.01) << i;
                    EXPECT_FALSE(p.hasDateTime());
                }
            }
        }
}

} // namespace
