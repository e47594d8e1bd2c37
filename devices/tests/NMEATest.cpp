/*
 * Tests the sentence parser on its own, then as part of a receiver that reads a pseudo terminal.
 * Most sentences are built by a helper that appends the right checksum, so a rejected value comes
 * from the field under test and not from the checksum. The parser keeps its values from one
 * sentence to the next, which is why some tests use a fresh parser for each row and others feed
 * one parser a sequence on purpose.
 */
#include "devices/files/NMEA.h"
#include "devices/NMEAGPS.h"

#include "testsupport/PtyPair.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// The sentence with its checksum in upper-case digits, as receivers send it.
QString withChecksum(const QString& body)
{
    // The sum is the exclusive or of what stands between "$" and "*", so the loop starts at index
    // 1 and runs before the star is added.
    int sum = 0;
    for (int i = 1; i < body.size(); ++i)
        sum ^= body.at(i).unicode();
    // The width of two matters: a sum of 7 must be written "07".
    return body + "*" + QString::asprintf("%02X", sum);
}

const QString kGGA = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";

} // namespace

TEST(NMEA, SentencesAsTheReceiversSendThem)
{
    // The column parsed is the return value of parseSentence, which is 1 also for a sentence that
    // is well formed but gives no position, such as GPGSV. Angles are degrees followed by minutes:
    // 4807.038 is 48 + 7.038 / 60 = 48.1173, and 01131.000 is 11 + 31 / 60 = 11.516667. South and
    // west turn the sign.
    struct Case {
        QString sentence;
        int parsed;
        bool hasPosition;
        double lon, lat;
    } cases[] = {
        { withChecksum(kGGA), 1, true, 11.516667, 48.1173 },
        { withChecksum(kGGA) + "\r\n", 1, true, 11.516667, 48.1173 }, // a log line with its end
        { kGGA, 1, true, 11.516667, 48.1173 }, // no checksum
        { kGGA + "*00", 0, false, 0, 0 }, // wrong checksum
        { withChecksum("$GNGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,"), 1, true, -11.516667,
            -48.1173 },
        { withChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,"), 1, false, 0, 0 }, // 13 commas
        { withChecksum("$GPGLL,4916.45,N,12311.12,W,225444,A"), 1, true, -123.185333, 49.274167 },
        { withChecksum("$GPGLL,4916.45,N,12311.12,W,225444,A,A"), 1, false, 0, 0 }, // mode field: ignored
        { withChecksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"), 1, true, 11.516667,
            48.1173 },
        { withChecksum("$GPGGA,123519,4807.038,,01131.000,,1,08,0.9,545.4,M,46.9,M,,"), 1, true, 11.516667, 48.1173 },
        { withChecksum("$GPGSV,2,1,08,01,40,083,46"), 1, false, 0, 0 },
    };
    for (const Case& c : cases) {
        NMEA nmea;
        nmea.setSentence(c.sentence);
        EXPECT_EQ(nmea.parseSentence(), c.parsed) << c.sentence.toStdString();
        double lon = 0, lat = 0;
        // Rows without a position expect 0 for both values, so the checks below also show that a
        // failed getter leaves its argument alone.
        EXPECT_EQ(nmea.getLongitude(lon) && nmea.getLatitude(lat), c.hasPosition) << c.sentence.toStdString();
        EXPECT_NEAR(lon, c.lon, 1e-6) << c.sentence.toStdString();
        EXPECT_NEAR(lat, c.lat, 1e-4) << c.sentence.toStdString();
    }
}

TEST(NMEA, ChecksumDigitsAreUpperCaseHex)
{
    // A sentence whose checksum holds a letter.
    QString sentence;
    // Changing the two decimals of the minutes from 10 to 39 changes the checksum, until one of
    // its digits is a letter. Only then do upper and lower case differ.
    for (int n = 10; n < 40 && sentence.isEmpty(); ++n) {
        const QString s = withChecksum(QString("$GPGLL,4916.%1,N,12311.12,W,225444,A").arg(n));
        if (s.right(2).contains(QRegExp("[A-F]")))
            sentence = s;
    }
    ASSERT_FALSE(sentence.isEmpty());
    NMEA nmea;
    nmea.setSentence(sentence);
    EXPECT_TRUE(nmea.checksumValid());
    nmea.setSentence(sentence.left(sentence.size() - 2) + sentence.right(2).toLower());
    EXPECT_FALSE(nmea.checksumValid());
    nmea.setSentence(sentence.left(sentence.size() - 1));
    EXPECT_FALSE(nmea.checksumValid()); // one digit only
}

TEST(NMEA, ValuesAreStickyAndFieldsFailAlone)
{
    NMEA nmea;
    nmea.setSentence(withChecksum(kGGA));
    nmea.parseSentence();
    int h = 0, m = 0, s = 0;
    ASSERT_TRUE(nmea.getTime(h, m, s));
    // Packing the three numbers into one, 12 * 10000 + 35 * 100 + 19 = 123519, compares the whole
    // time at once.
    EXPECT_EQ(h * 10000 + m * 100 + s, 123519);
    double alt = 0;
    ASSERT_TRUE(nmea.getAltitude(alt));
    EXPECT_DOUBLE_EQ(alt, 545.4);

    // No fix: only the time changes.
    nmea.setSentence(withChecksum("$GPGGA,130000,,,,,0,00,,,M,,M,,"));
    // The empty fields do not make the sentence fail. The longitude of the first sentence stays,
    // while the hour moves from 12 to 13.
    EXPECT_EQ(nmea.parseSentence(), 1);
    double lon = 0;
    ASSERT_TRUE(nmea.getLongitude(lon));
    EXPECT_NEAR(lon, 11.516667, 1e-6);
    nmea.getTime(h, m, s);
    EXPECT_EQ(h, 13);

    // Hour 24 is no time, second 60 is.
    nmea.setSentence(withChecksum("$GPGLL,4916.45,N,12311.12,W,240000,A"));
    nmea.parseSentence();
    nmea.getTime(h, m, s);
    // 240000 was refused as a whole, so the hour is still that of 130000.
    EXPECT_EQ(h, 13);
    nmea.setSentence(withChecksum("$GPGLL,4916.45,N,12311.12,W,235960,A"));
    nmea.parseSentence();
    nmea.getTime(h, m, s);
    EXPECT_EQ(h * 10000 + m * 100 + s, 235960);
    // Times whose hours do not fit an integer: the conversion was undefined.
    for (const QString& time :
        { QString("22" + QString(200, '9')), QString("-2.5e9"), QString("1e10"), QString("-1") }) {
        // These hours are 22 followed by a long run of nines, two values too large for an integer
        // and a negative one. Each must leave 23:59:60 in place.
        nmea.setSentence(withChecksum(QString("$GPGLL,4916.45,N,12311.12,W,%1,A").arg(time)));
        nmea.parseSentence();
        nmea.getTime(h, m, s);
        EXPECT_EQ(h * 10000 + m * 100 + s, 235960) << time.left(20).toStdString();
    }

    // Two-digit years up to 50 belong to 2000 and those from 51 to 1900, so the last two rows
    // stand on either side of the border.
    struct DateCase {
        const char* date;
        int year;
    } dates[] = { { "230394", 1994 }, { "230310", 2010 }, { "230350", 2050 }, { "230351", 1951 } };
    for (const DateCase& c : dates) {
        nmea.setSentence(
            withChecksum(QString("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,%1,003.1,W").arg(c.date)));
        nmea.parseSentence();
        int d = 0, mo = 0, y = 0;
        ASSERT_TRUE(nmea.getDate(d, mo, y));
        EXPECT_EQ(d, 23);
        EXPECT_EQ(mo, 3);
        EXPECT_EQ(y, c.year) << c.date;
    }
    double kmh = 0;
    ASSERT_TRUE(nmea.getSpeed(kmh));
    // The sentence gives 22.4 knots, and 22.4 * 1.852 = 41.4848 km/h.
    EXPECT_NEAR(kmh, 41.4848, 1e-9);
}

TEST(NMEA, GpsbabelOutputParses)
{
    // Lines as gpsbabel's nmea writer gives them for a point west and south of 0.
    const char* lines[] = {
        "$GPRMC,101530.000,V,3352.120,S,01825.200,W,0.00,0.00,170308,,*18",
        "$GPGGA,101530.000,3352.120,S,01825.200,W,0,00,0.0,12.000,M,0.0,M,,*5F",
    };
    for (const char* line : lines) {
        NMEA nmea;
        nmea.setSentence(QString::fromLatin1(line));
        nmea.parseSentence();
        double lon = 0, lat = 0;
        // Without a checksum match no value is taken; both lines must parse.
        ASSERT_TRUE(nmea.getLongitude(lon) && nmea.getLatitude(lat)) << line;
        // 01825.200 W is -(18 + 25.2 / 60) = -18.42. The status V and quality 0 in these lines do
        // not keep the position from being taken.
        EXPECT_NEAR(lon, -18.42, 1e-9);
        EXPECT_NEAR(lat, -33.868667, 1e-6);
    }
}

TEST(NMEA, ReceiverReadsOneEndOfAPty)
{
    // Port 4 is tied to the slave side through the VENTORA_COM4 variable. The test writes to the
    // master side as a receiver would, and removes the variable at the end.
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    ::setenv("VENTORA_COM4", pty.slaveName().c_str(), 1);
    NMEAGPS gps;
    EXPECT_FALSE(gps.setActive(true)); // no port configured
    ASSERT_TRUE(gps.configurePort(4, 4800, 8, 0, 0));
    ASSERT_TRUE(gps.setActive(true));
    EXPECT_TRUE(gps.isActive());
    EXPECT_FALSE(gps.setActive(true)); // runs already

    // Line feeds alone never end a sentence; the CR-LF one does.
    pty.writeMaster(withChecksum("$GPGLL,1000.00,N,00100.00,E,225444,A").toStdString() + "\n");
    pty.writeMaster(withChecksum(kGGA).toStdString() + "\r\n");
    double lon = 0;
    QElapsedTimer clock;
    clock.start();
    // The bytes arrive independently of this thread, so the test polls for a longitude and gives
    // up after five seconds rather than hang.
    while (!gps.receiver().getLongitude(lon) && clock.elapsed() < 5000)
        QThread::msleep(10);
    // The first sentence alone would have given a longitude of 1, so this value comes from the
    // second.
    EXPECT_NEAR(lon, 11.516667, 1e-6);
    double lat = 0;
    gps.receiver().getLatitude(lat);
    EXPECT_NEAR(lat, 48.1173, 1e-4);

    P2D position;
    EXPECT_FALSE(gps.currentPosition(position)); // the area starts empty
    // The position (11.5167, 48.1173) lies inside this box; the getter answers only for positions
    // within the area.
    gps.setArea(BBox2D(P2D(11, 48), P2D(12, 49)));
    EXPECT_TRUE(gps.currentPosition(position));
    EXPECT_TRUE(gps.setActive(false));
    EXPECT_FALSE(gps.isActive());
    ::unsetenv("VENTORA_COM4");
}
