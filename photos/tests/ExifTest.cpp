/*
 * Builds TIFF tags by hand, collects them in an ExifData and checks them in three ways: through
 * its own queries, through ExifWriter followed by ExifReader, and through the external exiv2
 * program, which must be installed for the round trip to pass. The helpers make the tags, a small
 * JPEG and the text that exiv2 prints. Tags handed to add are not deleted here, while the two that
 * are never added are deleted by their test.
 */
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstring>

namespace {

QString inFolder(const TempFolder& folder, const char* name)
{
    return QString::fromStdString(folder.file(name));
}

TiffTag* ascii(int id, const char* text)
{
    const int n = static_cast<int>(strlen(text));
    // The count is one more than the text, for the terminating zero: "N" gives 2. The loop leaves
    // that last byte as create made it.
    TiffTag* tag = TiffTag::create(2, n + 1, id);
    for (int i = 0; i < n; ++i)
        tag->setByte(i, static_cast<uint8_t>(text[i]));
    return tag;
}

// Seconds come in hundredths: dms(2, 48, 8, 5999) holds 48/1, 8/1 and 5999/100, so 59.99 seconds.
TiffTag* dms(int id, uint32_t d, uint32_t m, uint32_t s100)
{
    TiffTag* tag = TiffTag::create(5, 3, id);
    tag->setRational(0, d, 1);
    tag->setRational(1, m, 1);
    tag->setRational(2, s100, 100);
    return tag;
}

// The GPS tags the object manager writes: version, longitude and latitude with their letters.
void gpsTags(ExifData& data, const char* lonRef, uint32_t lonDeg, const char* latRef, uint32_t latDeg)
{
    // Two of the four bytes are set; the "2 2 0 0" expected from exiv2 relies on create leaving
    // the others at zero.
    TiffTag* version = TiffTag::create(1, 4, 0);
    version->setByte(0, 2);
    version->setByte(1, 2);
    data.add(ExifData::Gps, version);
    data.add(ExifData::Gps, ascii(3, lonRef));
    data.add(ExifData::Gps, dms(4, lonDeg, 30, 1234));
    data.add(ExifData::Gps, ascii(1, latRef));
    data.add(ExifData::Gps, dms(2, latDeg, 8, 5999));
}

QString makeJpeg(const QString& path)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
}

// The GPS keys and values as the exiv2 program prints them.
QString exiv2Gps(const QString& path)
{
    QProcess process;
    // If exiv2 cannot be started the output is empty, so the contains checks fail instead of being
    // skipped.
    process.start(
        QStringLiteral("exiv2"), { QStringLiteral("-PkV"), QStringLiteral("-g"), QStringLiteral("GPSInfo"), path });
    process.waitForFinished(10000);
    // Line breaks and column padding become single blanks, so a key and its value can be searched
    // for as one string.
    return QString::fromLatin1(process.readAllStandardOutput()).simplified();
}

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

TEST(ExifDataTest, TagsAndQueries)
{
    for (int type : { 0, 6, 8, 11, 12 })
        EXPECT_EQ(TiffTag::create(type, 1, 1), nullptr) << type;
    ExifData data;
    data.add(ExifData::Gps, dms(2, 48, 8, 5999));
    data.add(ExifData::Gps, dms(4, 11, 30, 0));
    data.add(ExifData::Gps, ascii(3, "W"));
    GpsCoordinate c;
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 2, c));
    // The three rationals add up to 48 + 0.133333 + 0.016664, about 48.149997 degrees.
    EXPECT_NEAR(c.degrees, 48 + 8 / 60.0 + 59.99 / 3600.0, 1e-9);
    EXPECT_EQ(c.ref, 'N') << "a missing latitude letter reads N";
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 4, c));
    EXPECT_EQ(c.ref, 'W');
    EXPECT_FALSE(data.gpsCoordinate(ExifData::Gps, 6, c));
    EXPECT_FALSE(data.gpsCoordinate(ExifData::Exif, 2, c));

    data.add(ExifData::Exif, ascii(36867, "2008:07:14 10:22:05"));
    data.add(ExifData::Exif, ascii(36868, "2008:07:14 10:22:0"));
    ExifDateTime t;
    ASSERT_TRUE(data.dateTime(ExifData::Exif, 36867, t));
    EXPECT_EQ(std::vector<int>({ t.year, t.month, t.day, t.hour, t.minute, t.second }),
        std::vector<int>({ 2008, 7, 14, 10, 22, 5 }));
    EXPECT_FALSE(data.dateTime(ExifData::Exif, 36868, t)) << "18 characters are too few";

    // Values pass through both byte orders unchanged.
    TiffTag* r = dms(2, 1, 2, 3);
    // Three rationals of two 32-bit numbers take 24 bytes. With 1 as its first argument write uses
    // big-endian order: the numerator 1 becomes 00 00 00 01, its low byte at index 3.
    // Little-endian order would put it at index 0.
    uint8_t big[24];
    r->write(1, big);
    EXPECT_EQ(big[3], 1);
    TiffTag* back = TiffTag::create(5, 3, 2);
    back->read(1, big);
    EXPECT_EQ(back->rationalAt(2), std::make_pair(3u, 100u));
    EXPECT_EQ(back->toString(), "1/1 2/1 3/100 ") << "each rational followed by a blank";
    delete r;
    delete back;
}

TEST(ExifWriterTest, GpsGoesIntoAJpegAndReadsBackHereAndInExiv2)
{
    TempFolder folder;
    const QString source = makeJpeg(inFolder(folder, "bild.jpg"));
    const QByteArray before = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ExifData tags;
    gpsTags(tags, "E", 11, "N", 48);
    const QString target = inFolder(folder, "neu.jpg");
    ExifWriter writer;
    ASSERT_TRUE(writer.write(local(source), local(target), tags)) << writer.error();
    EXPECT_EQ(writer.error(), 0);
    QFile original(source);
    original.open(QIODevice::ReadOnly);
    EXPECT_EQ(original.readAll(), before) << "the source stays untouched";
    EXPECT_FALSE(QImage(target).isNull());

    const QString printed = exiv2Gps(target);
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSVersionID 2 2 0 0")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLatitudeRef N")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLatitude 48/1 8/1 5999/100")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLongitude 11/1 30/1 1234/100")) << printed.toStdString();

    ExifData read;
    ExifReader reader;
    reader.read(local(target), read);
    GpsCoordinate lat;
    ASSERT_TRUE(read.gpsCoordinate(ExifData::Gps, 2, lat));
    EXPECT_EQ(lat.ref, 'N');
    EXPECT_NEAR(lat.degrees, 48 + 8 / 60.0 + 59.99 / 3600.0, 1e-9);

    // Writing again replaces the position: one latitude, the new one.
    ExifData again;
    gpsTags(again, "W", 3, "S", 33);
    const QString second = inFolder(folder, "zwei.jpg");
    ASSERT_TRUE(writer.write(local(target), local(second), again));
    const QString printedAgain = exiv2Gps(second);
    // The trailing blank keeps GPSLatitudeRef out of the count. A second match would mean that the
    // position from the first write had survived.
    EXPECT_EQ(printedAgain.count("GPSLatitude "), 1) << printedAgain.toStdString();
    EXPECT_TRUE(printedAgain.contains("Exif.GPSInfo.GPSLatitudeRef S")) << printedAgain.toStdString();
    EXPECT_TRUE(printedAgain.contains("Exif.GPSInfo.GPSLongitude 3/1 30/1 1234/100")) << printedAgain.toStdString();
}

TEST(ExifWriterTest, FailuresGiveTheirCodes)
{
    TempFolder folder;
    const QString jpeg = makeJpeg(inFolder(folder, "ok.jpg"));
    QFile text(inFolder(folder, "text.jpg"));
    text.open(QIODevice::WriteOnly);
    text.write("Kein Bild, nur Text.");
    text.close();
    QFile broken(inFolder(folder, "kaputt.jpg"));
    broken.open(QIODevice::WriteOnly);
    // The length 13 is given because the data holds a zero byte, where a plain C string would end.
    // After the JPEG start comes a segment of length 2, which covers just the length field itself,
    // and then text where the next marker should begin.
    broken.write(QByteArray("\xFF\xD8\xFF\xE1\x00\x02garbage", 13));
    broken.close();
    ExifData tags;
    gpsTags(tags, "E", 1, "N", 1);
    struct Case {
        QString source;
        QString target;
        int error;
    };
    // One cause for each code: the source is missing (1), the target's folder does not exist (2),
    // the source is of no known format (3), the JPEG's structure is broken (4).
    const Case cases[] = {
        { inFolder(folder, "fehlt.jpg"), inFolder(folder, "a.jpg"), 1 },
        { jpeg, inFolder(folder, "kein/Ordner/a.jpg"), 2 },
        { text.fileName(), inFolder(folder, "b.jpg"), 3 },
        { broken.fileName(), inFolder(folder, "c.jpg"), 4 },
    };
    for (const Case& c : cases) {
        ExifWriter writer;
        EXPECT_FALSE(writer.write(local(c.source), local(c.target), tags)) << c.error;
        EXPECT_EQ(writer.error(), c.error);
    }
    // The file's presence shows that the target is created before the source's format is judged.
    EXPECT_TRUE(QFile::exists(inFolder(folder, "b.jpg"))) << "the target of an unknown format is left empty";
    ExifReader reader;
    ExifData none;
    EXPECT_FALSE(reader.read(local(text.fileName()), none));
    EXPECT_EQ(reader.error(), 2);
    EXPECT_FALSE(reader.read(local(jpeg), none)) << "a JPEG without EXIF data";
    EXPECT_EQ(none.count(ExifData::Gps), 0);
}

} // namespace
