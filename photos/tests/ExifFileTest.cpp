/*
 * Runs the EXIF reader and writer over small JPEG and TIFF files that are built in memory, saved
 * to a temporary folder and read back. The fixture lays out its directories at predictable
 * offsets, so a test can break one chosen field or foretell how many bytes an insertion adds.
 * Writer results are judged by reading them back, by comparing raw bytes and, in some tests, by
 * the output of the exiv2 program, which must then be installed. A mutation loop with a fixed seed
 * ends the run. Reader and writer number their errors separately: 3 is a broken segment for the
 * one and an unknown format for the other.
 */
#include "photos/ExifData.h"
#include "photos/ExifReader.h"
#include "photos/ExifWriter.h"
#include "photos/tests/ExifFixture.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>

namespace {

// Gives an empty array when the file cannot be opened, because the result of open is not checked.
// A test that expects an empty file therefore also has to ask whether the file exists.
QByteArray exifFileRead(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Returns the full path so that the call can stand directly as an argument of read or write. The
// QFile is closed and flushed when it goes out of scope, before the caller uses the path.
std::string exifFileWrite(const TempFolder& folder, const char* name, const QByteArray& bytes)
{
    const std::string path = folder.file(name);
    QFile file(QString::fromStdString(path));
    // WriteOnly alone truncates, so a shorter content leaves no tail of an earlier one; the
    // mutation loop relies on this when it reuses one file name.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Copies the bytes, so the vector may be a temporary, as it is in several calls.
QByteArray exifFileBytes(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
}

// What `exiv2 -pa` prints for the file (all tags, interpreted).
QString exifFileExiv2(const std::string& path)
{
    // Reads standard output only, and simplified() turns the padded columns into single spaces,
    // which the searched texts depend on. If exiv2 is missing or takes longer than ten seconds the
    // text is empty or incomplete, and the checks on it fail.
    QProcess process;
    process.start(QStringLiteral("exiv2"), { QStringLiteral("-pa"), QString::fromStdString(path) });
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The GPS tags the position writer gives, in its order 0, 3, 4, 1, 2.
void exifFileGps(ExifData& data, const char* latRef, uint32_t latDeg, const char* lonRef, uint32_t lonDeg)
{
    TiffTag* version = TiffTag::create(1, 4, 0);
    version->setByte(0, 2);
    version->setByte(1, 2);
    data.add(ExifData::Gps, version);
    // Count 2 covers the letter and its closing NUL; only the letter is set, the second byte stays
    // as create left it.
    auto letter = [](int id, const char* text) {
        TiffTag* tag = TiffTag::create(2, 2, id);
        tag->setByte(0, static_cast<uint8_t>(text[0]));
        return tag;
    };
    // Three rationals for degrees, minutes and seconds. Seconds come in hundredths: 1234 is stored
    // as 1234/100, which is 12.34 seconds.
    auto dms = [](int id, uint32_t degrees, uint32_t minutes, uint32_t seconds100) {
        TiffTag* tag = TiffTag::create(5, 3, id);
        tag->setRational(0, degrees, 1);
        tag->setRational(1, minutes, 1);
        tag->setRational(2, seconds100, 100);
        return tag;
    };
    // The order is deliberately not ascending, so a test that finds the tags sorted in the file
    // shows that the writer sorted them. The minutes and seconds are fixed: longitude adds 30'
    // 12.34", latitude 8' 59.99".
    data.add(ExifData::Gps, letter(3, lonRef));
    data.add(ExifData::Gps, dms(4, lonDeg, 30, 1234));
    data.add(ExifData::Gps, letter(1, latRef));
    data.add(ExifData::Gps, dms(2, latDeg, 8, 5999));
}

// A photo's EXIF data: IFD0 with Make, the EXIF pointer and a tag above the GPS pointer's number
// (each with values out of line), the thumbnail directory with its JPEG offset, a directory chained
// after that one, the EXIF directory with the original date and the interoperability pointer.
ExifFixture exifFileCamera(ByteOrder order, const std::string& make, bool withGps)
{
    ExifFixture f(order);
    // The fixture places directories in the order they are requested and its header points at
    // offset 8, so IFD0 has to be requested first.
    const int ifd0 = f.directory();
    const int ifd1 = f.directory();
    const int exif = f.directory();
    const int interop = f.directory();
    const int behind = f.directory();
    f.ascii(ifd0, 0x010F, make);
    f.pointer(ifd0, 0x8769, exif);
    f.raw(ifd0, 50341, 7, 6, { 'P', 'r', 'i', 'n', 't', 'M' });
    f.chain(ifd0, ifd1);
    f.shortValue(ifd1, 0x0103, 6);
    f.blobPointer(ifd1, 0x0201);
    f.chain(ifd1, behind);
    // Hangs behind the thumbnail directory; a reader that followed the chain any further would
    // list this tag 0x010E.
    f.ascii(behind, 0x010E, "never read");
    f.ascii(exif, 0x9003, "2008:07:14 10:22:05");
    f.pointer(exif, 0xA005, interop);
    f.ascii(interop, 0x0001, "R98");
    f.raw(interop, 0x0002, 7, 4, { '0', '1', '0', '0' });
    if (withGps) {
        const int gps = f.directory();
        // Appended after tag 50341 although 0x8825 is the smaller number, so with GPS data IFD0 is
        // not sorted and the reader must not count on ascending tags.
        f.pointer(ifd0, 0x8825, gps);
        f.raw(gps, 0, 1, 4, { 2, 2, 0, 0 });
        f.ascii(gps, 1, "S");
        f.rationals(gps, 2, { 10, 1, 20, 1, 30, 1 });
        f.ascii(gps, 3, "W");
        f.rationals(gps, 4, { 40, 1, 50, 1, 0, 1 });
        f.rationals(gps, 6, { 512, 1 });
    }
    // Not a decodable picture: the start and end markers enclose a word that a test can look for
    // at the thumbnail's offset.
    f.setBlob({ 0xFF, 0xD8, 'T', 'H', 'U', 'M', 'B', 0xFF, 0xD9 });
    return f;
}

// The segment name is written "exif" here instead of "Exif", and the segment lies behind the APP0
// that Qt writes; neither may keep the reader from finding it.
TEST(ExifReaderTest, AJpegWithLowerCaseExifAfterJfifIsRead)
{
    TempFolder folder;
    const std::string path
        = exifFileWrite(folder, "a.jpg", ExifFixture::jpegWithExif(exifFileCamera(0, "Kamera", true).bytes(), "exif"));
    ExifData data;
    ExifReader reader;
    ASSERT_TRUE(reader.read(path, data));
    EXPECT_EQ(reader.error(), 0);
    // Four entries are in the file. The two pointers 0x8769 and 0x8825 are followed and not
    // listed, whereas the interoperability pointer in the EXIF directory below is kept as a tag.
    EXPECT_EQ(data.count(ExifData::Ifd0), 2) << "Make and the tag 50341; the pointers are no tags";
    EXPECT_EQ(data.tagText(ExifData::Ifd0, 0), "Kamera");
    EXPECT_EQ(data.count(ExifData::Ifd1), 2);
    EXPECT_EQ(data.count(ExifData::Exif), 2) << "the original date and the interoperability pointer";
    EXPECT_EQ(data.count(ExifData::Gps), 6);
    EXPECT_EQ(data.count(ExifData::Unknown), 0);
    GpsCoordinate lat;
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 2, lat));
    EXPECT_EQ(lat.ref, 'S');
    // 10 + 20/60 + 30/3600 is about 10.3417. The value stays positive for a southern latitude; the
    // hemisphere is only in ref.
    EXPECT_NEAR(lat.degrees, 10 + 20 / 60.0 + 30 / 3600.0, 1e-9);
}

// The same tags as in the JPEG case, now big-endian and without a JPEG around them, so the format
// is told from the content and the byte order from the header.
TEST(ExifReaderTest, ABigEndianTiffFileFillsItsListsButNotTheDirectoryBehindTheThumbnail)
{
    TempFolder folder;
    const std::vector<uint8_t> tiff = exifFileCamera(1, "Grossformat", true).bytes();
    ExifData data;
    ExifReader reader;
    ASSERT_TRUE(reader.read(exifFileWrite(folder, "b.tif", exifFileBytes(tiff)), data));
    EXPECT_EQ(data.count(ExifData::Ifd0), 2);
    EXPECT_EQ(data.count(ExifData::Ifd1), 2);
    EXPECT_EQ(data.findTag(ExifData::Ifd1, 0x010E), -1) << "the chained directory is not read";
    EXPECT_EQ(data.count(ExifData::Exif), 2);
    EXPECT_EQ(data.count(ExifData::Gps), 6);
    ExifDateTime t;
    ASSERT_TRUE(data.dateTime(ExifData::Exif, 0x9003, t));
    EXPECT_EQ(t.year, 2008);
    EXPECT_EQ(data.findTag(ExifData::Ifd0, 0x8769), -1);
    EXPECT_EQ(data.findTag(ExifData::Ifd0, 0x8825), -1);
}

// Damage to one entry or directory costs only that part: parsing still succeeds and the neighbours
// stay readable.
TEST(ExifReaderTest, OffsetsAndCountsOutsideTheDataAreSkipped)
{
    // Builds a little-endian TIFF with IFD0 (Make, EXIF pointer) and an EXIF directory (the date),
    // then breaks one field: (byte position, new 32-bit value).
    auto broken = [](size_t at, uint32_t value, size_t truncateTo = 0) {
        ExifFixture f(0);
        const int ifd0 = f.directory();
        const int exif = f.directory();
        f.ascii(ifd0, 0x010F, "Kamera");
        f.pointer(ifd0, 0x8769, exif);
        f.ascii(exif, 0x9003, "2008:07:14 10:22:05");
        f.ascii(exif, 0x9004, "2008:07:14 10:22:06");
        std::vector<uint8_t> tiff = f.bytes();
        // npos means that no field is changed. The second condition keeps the four-byte write
        // inside the vector.
        if (at != std::string::npos && at + 4 <= tiff.size())
            tiffWrite32(0, tiff.data() + at, value);
        // Cutting comes after the change of the field; 0 keeps the full length.
        if (truncateTo)
            tiff.resize(truncateTo);
        return tiff;
    };
    // IFD0 at 8: Make's entry at 10 (offset field 18), the pointer's value at 30; IFD0 ends at 38,
    // Make's text at 38..44, the EXIF directory at 45 with the date's offset field at 55.
    struct Case {
        const char* what;
        std::vector<uint8_t> tiff;
        int ifd0;
        int exif;
    };
    // The last two numbers of a row are the tags expected in IFD0 and in the EXIF directory. The
    // huge count guards against wrapped sums: the date's text lies at 75, and 75 + 4294967295 in
    // 32 bits gives 74, which would look like a valid end. An EXIF pointer of 8 leads back to IFD0
    // and must yield no EXIF tags. The cut at 60 falls into the directory's second entry, and then
    // its first date is not listed either.
    const Case cases[] = {
        { "intact", broken(std::string::npos, 0), 1, 2 },
        { "Make's values past the end", broken(18, 0xFFFFFFF0u), 0, 2 },
        { "Make's values straddle the end", broken(18, 0), 0, 2 },
        { "EXIF directory past the end", broken(30, 100000), 1, 0 },
        { "EXIF directory pointing at IFD0", broken(30, 8), 1, 0 },
        { "a date's values past the end", broken(55, 4000), 1, 1 },
        { "count of 2^32 - 1 values", broken(51, 0xFFFFFFFFu), 1, 1 },
        { "IFD0 past the end", broken(4, 0x7FFFFFFF), 0, 0 },
        { "cut inside the EXIF directory", broken(std::string::npos, 0, 60), 1, 0 },
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> tiff = c.tiff;
        // This offset depends on the finished length, so it is set here and not in the table. The
        // data is 115 bytes long, so Make's 7 bytes would start at 112 and end at 119, four past
        // the end.
        if (std::string(c.what) == "Make's values straddle the end")
            tiffWrite32(0, tiff.data() + 18, static_cast<uint32_t>(tiff.size() - 3));
        ExifData data;
        // True even for an IFD0 offset far outside the data: a valid header is enough for success,
        // and the lists are just empty.
        EXPECT_TRUE(ExifReader::parseTiff(tiff.data(), tiff.size(), data)) << c.what;
        EXPECT_EQ(data.count(ExifData::Ifd0), c.ifd0) << c.what;
        EXPECT_EQ(data.count(ExifData::Exif), c.exif) << c.what;
    }
    ExifData none;
    // A complete little-endian header but for its magic number, which is 43.
    const uint8_t header[] = { 'I', 'I', 43, 0, 8, 0, 0, 0 };
    EXPECT_FALSE(ExifReader::parseTiff(header, sizeof header, none)) << "not 42";
    EXPECT_FALSE(ExifReader::parseTiff(header, 4, none)) << "too short for a header";
}

// Separates a file without EXIF data, which gives false with code 0, from damaged files, whose
// code tells the stage that failed: 1 opening, 2 the file's first bytes, 3 the chain of segments,
// 4 the TIFF header inside APP1.
TEST(ExifReaderTest, BrokenJpegSegmentsGiveTheirCodes)
{
    TempFolder folder;
    const QByteArray plain = ExifFixture::plainJpeg();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool result;
        int error;
    };
    // The byte strings carry explicit sizes because they contain NUL bytes, at which a plain
    // literal would end. A segment length counts its own two bytes, so 2 is the smallest possible
    // and 1 is an error. An APP1 that holds something other than EXIF is skipped, which ends in
    // code 0.
    const Case cases[] = {
        { "no APP1", plain, false, 0 },
        { "APP1 Exif with a broken header", ExifFixture::jpegWithExif({ 'I', 'X', 42, 0, 8, 0, 0, 0 }), false, 4 },
        { "APP1 Exif shorter than its header", ExifFixture::jpegWithExif({ 'I', 'I' }), false, 4 },
        { "segment length 1", QByteArray("\xFF\xD8\xFF\xE1\x00\x01", 6), false, 3 },
        { "segment cut short", QByteArray("\xFF\xD8\xFF\xE1\x01\x00Exif", 10), false, 3 },
        { "no marker after SOI", QByteArray("\xFF\xD8\x00", 3), false, 3 },
        { "ends in fill bytes", QByteArray("\xFF\xD8\xFF\xFF\xFF", 5), false, 3 },
        { "APP1 of another kind", QByteArray("\xFF\xD8\xFF\xE1\x00\x06http\xFF\xD9", 12), false, 0 },
        { "unknown start", QByteArray("GIF89a"), false, 2 },
        { "one byte", QByteArray("\xFF", 1), false, 2 },
    };
    for (const Case& c : cases) {
        ExifData data;
        ExifReader reader;
        EXPECT_EQ(reader.read(exifFileWrite(folder, "x.jpg", c.bytes), data), c.result) << c.what;
        EXPECT_EQ(reader.error(), c.error) << c.what;
    }
    ExifReader reader;
    ExifData data;
    // The file is never created, so this is the failure to open.
    EXPECT_FALSE(reader.read(folder.file("fehlt.jpg"), data));
    EXPECT_EQ(reader.error(), 1);
    EXPECT_STREQ(ExifReader::errorText(4), "Korruptes JPEG-APP1 Header (TIFF)");
}

// The photo already has both coordinates with their letters, so the writer can overwrite the
// values where they lie and no offset has to move.
TEST(ExifWriterTest, AnExistingGpsDirectoryIsUpdatedInPlace)
{
    TempFolder folder;
    const QByteArray source = ExifFixture::jpegWithExif(exifFileCamera(1, "Kamera", true).bytes());
    const std::string in = exifFileWrite(folder, "in.jpg", source);
    ExifData gps;
    exifFileGps(gps, "N", 48, "E", 11);
    ExifWriter writer;
    ASSERT_TRUE(writer.write(in, folder.file("out.jpg"), gps)) << writer.error();
    const QByteArray written = exifFileRead(folder.file("out.jpg"));
    // An insertion would lengthen the file; an equal size shows that the existing entries were
    // used.
    EXPECT_EQ(written.size(), source.size()) << "the file keeps its size";
    ExifData back;
    ExifReader().read(folder.file("out.jpg"), back);
    GpsCoordinate lat, lon;
    ASSERT_TRUE(back.gpsCoordinate(ExifData::Gps, 2, lat));
    ASSERT_TRUE(back.gpsCoordinate(ExifData::Gps, 4, lon));
    EXPECT_EQ(lat.ref, 'N');
    EXPECT_EQ(lon.ref, 'E');
    EXPECT_NEAR(lat.degrees, 48 + 8 / 60.0 + 59.99 / 3600.0, 1e-9);
    EXPECT_NEAR(lon.degrees, 11 + 30 / 60.0 + 12.34 / 3600.0, 1e-9);
    // Five tags were passed in; the sixth is the altitude, tag 6, which only the source had.
    EXPECT_EQ(back.count(ExifData::Gps), 6) << "the altitude stays";
    // Counts changed bytes over the whole file. Each coordinate takes three rationals of 8 bytes,
    // 24 in all, so with the two letters at most 50 bytes may differ.
    int differing = 0;
    for (int i = 0; i < source.size(); ++i)
        differing += source[i] != written[i];
    EXPECT_LE(differing, 2 * 24 + 2) << "only the values and the two letters change";
}

// The photo has no GPS directory. IFD0 needs one more entry, which pushes everything behind it
// back, so each offset that points there has to grow as well.
TEST(ExifWriterTest, InsertingAGpsDirectoryShiftsEveryOffsetBehindIt)
{
    struct Case {
        ByteOrder order;
        const char* make; // its length sets the parity of the TIFF data's length
    };
    // Without GPS data the TIFF part is 211 bytes long with "Kamera" and 212 with "Kamera1", so
    // both byte orders are run with an odd and an even length.
    for (const Case& c : { Case { 0, "Kamera" }, Case { 0, "Kamera1" }, Case { 1, "Kamera" }, Case { 1, "Kamera1" } }) {
        SCOPED_TRACE(std::string(c.order ? "MM " : "II ") + c.make);
        TempFolder folder;
        const std::vector<uint8_t> tiff = exifFileCamera(c.order, c.make, false).bytes();
        const QByteArray source = ExifFixture::jpegWithExif(tiff);
        const std::string in = exifFileWrite(folder, "in.jpg", source);
        ExifData gps;
        exifFileGps(gps, "S", 33, "W", 70);
        ExifWriter writer;
        const std::string out = folder.file("out.jpg");
        ASSERT_TRUE(writer.write(in, out, gps)) << writer.error();
        const QByteArray written = exifFileRead(out);
        // The pointer entry takes 12 bytes, the GPS directory 2 + 5 * 12 + 4 = 66 and its two
        // coordinates 48, together 126. An odd length of the TIFF data costs one byte more.
        EXPECT_EQ(written.size() - source.size(), tiff.size() % 2 ? 127 : 126);

        // The new segment: IFD0 gained the pointer before the tag 50341.
        const int app1 = written.indexOf("Exif") - 4;
        // Four bytes of marker and length and the six of "Exif" with two NULs come before the TIFF
        // header. Offsets inside the TIFF data count from this point, not from the start of the
        // file.
        const uint8_t* t = reinterpret_cast<const uint8_t*>(written.constData()) + app1 + 10;
        // The stored length covers itself (2) and the name with its NULs (6), but not the marker.
        // A length left at its former value would make readers lose the next segment.
        EXPECT_EQ(((static_cast<uint8_t>(written[app1 + 2]) << 8) | static_cast<uint8_t>(written[app1 + 3])),
            static_cast<int>(tiff.size()) + 8 + (tiff.size() % 2 ? 127 : 126));
        const uint32_t ifd0 = tiffRead32(c.order, t + 4);
        ASSERT_EQ(tiffRead16(c.order, t + ifd0), 4);
        // TIFF wants the entries of a directory in ascending order, so 0x8825 belongs between
        // 0x8769 and 50341.
        const uint16_t tags[] = { 0x010F, 0x8769, 0x8825, 50341 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(tiffRead16(c.order, t + ifd0 + 2 + 12 * i), tags[i]) << i;

        ExifData back;
        ExifReader reader;
        ASSERT_TRUE(reader.read(out, back));
        EXPECT_EQ(back.tagText(ExifData::Ifd0, 0), c.make);
        const TiffTag* print = back.tag(ExifData::Ifd0, back.findTag(ExifData::Ifd0, 50341));
        ASSERT_TRUE(print);
        EXPECT_EQ(print->undefinedAt(5), 'M') << "out-of-line values behind the insertion moved with their offsets";
        EXPECT_TRUE(back.tagText(ExifData::Exif, 0).rfind("2008:07:14", 0) == 0);
        const TiffTag* thumb = back.tag(ExifData::Ifd1, back.findTag(ExifData::Ifd1, 0x0201));
        ASSERT_TRUE(thumb);
        // Read through the raw bytes, because the entry would look just as plausible with an
        // offset that had not been moved.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(t) + thumb->longAt(0), 7), QByteArray("\xFF\xD8THUMB", 7))
            << "the thumbnail's offset follows its bytes";
        GpsCoordinate lon;
        ASSERT_TRUE(back.gpsCoordinate(ExifData::Gps, 4, lon));
        EXPECT_EQ(lon.ref, 'W');
        EXPECT_NEAR(lon.degrees, 70 + 30 / 60.0 + 12.34 / 3600.0, 1e-9);

        // A second, independent reader judges the file, so an error shared by the project's reader
        // and writer would still show. It prints whole seconds, 12.34 as 12.
        const QString printed = exifFileExiv2(out);
        EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLatitudeRef Ascii 2 South")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLongitude Rational 3 70deg 30' 12\"")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Exif.Iop.InteroperabilityIndex Ascii 4 R98")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("Exif.Image.Make Ascii")) << printed.toStdString();
        // The picture itself must still decode after the longer segment.
        EXPECT_FALSE(QImage(QString::fromStdString(out)).isNull());
    }
}

// Nothing can be updated here, so the writer has to build a whole segment with IFD0, EXIF and GPS
// directories and place it directly behind APP0.
TEST(ExifWriterTest, AJpegWithoutExifGetsItsSegmentBeforeTheTables)
{
    TempFolder folder;
    const QByteArray source = ExifFixture::plainJpeg();
    const std::string in = exifFileWrite(folder, "in.jpg", source);
    ExifData data;
    // Count 11 is ten letters and the closing NUL, which the loop does not set.
    TiffTag* software = TiffTag::create(2, 11, 0x0131);
    for (int i = 0; i < 10; ++i)
        software->setByte(i, static_cast<uint8_t>("Trailboard"[i]));
    data.add(ExifData::Ifd0, software);
    TiffTag* date = TiffTag::create(2, 20, 0x9003);
    for (int i = 0; i < 19; ++i)
        date->setByte(i, static_cast<uint8_t>("2008:07:14 10:22:05"[i]));
    data.add(ExifData::Exif, date);
    exifFileGps(data, "N", 48, "E", 9);
    ExifWriter writer;
    const std::string out = folder.file("out.jpg");
    ASSERT_TRUE(writer.write(in, out, data)) << writer.error();
    const QByteArray written = exifFileRead(out);

    // The start marker and APP0's own marker take four bytes, and the length at 4 and 5 counts
    // itself; a length of 16 puts the end at 20.
    const int app0End = 4 + ((static_cast<uint8_t>(source[4]) << 8) | static_cast<uint8_t>(source[5]));
    ASSERT_EQ(source.mid(app0End, 2), QByteArray("\xFF\xDB", 2)) << "Qt's JPEG has its tables right after APP0";
    EXPECT_EQ(written.left(app0End), source.left(app0End));
    ASSERT_EQ(written.mid(app0End, 2), QByteArray("\xFF\xE1", 2));
    // The segment's length without its marker, so the untouched rest starts two bytes further on
    // than the length alone says.
    const int length = (static_cast<uint8_t>(written[app0End + 2]) << 8) | static_cast<uint8_t>(written[app0End + 3]);
    EXPECT_EQ(written.mid(app0End + 2 + length), source.mid(app0End)) << "the rest byte for byte";
    EXPECT_TRUE(written.endsWith("\xFF\xD9"));

    ExifData back;
    ASSERT_TRUE(ExifReader().read(out, back));
    std::vector<int> gpsOrder;
    // Goes through the tags by position to see the order in the file; a search by tag number would
    // hide a wrong one.
    for (int i = 0; i < back.count(ExifData::Gps); ++i)
        gpsOrder.push_back(back.tag(ExifData::Gps, i)->tagId);
    EXPECT_EQ(gpsOrder, std::vector<int>({ 0, 1, 2, 3, 4 })) << "entries sorted by tag";
    EXPECT_EQ(back.tagText(ExifData::Ifd0, 0), "Trailboard");
    // The 59.99 seconds of latitude appear rounded as 60 in this output.
    const QString printed = exifFileExiv2(out);
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLatitude Rational 3 48deg 8' 60\"")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.GPSInfo.GPSLongitudeRef Ascii 2 East")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.Photo.DateTimeOriginal Ascii 20 2008:07:14 10:22:05")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Exif.Image.Software Ascii 11 Trailboard")) << printed.toStdString();

    // Nothing to write: a byte-identical copy.
    ExifData empty;
    // An empty set of tags counts as success, not as an error.
    ASSERT_TRUE(writer.write(in, folder.file("same.jpg"), empty));
    EXPECT_EQ(exifFileRead(folder.file("same.jpg")), source);
}

// In a TIFF file the image data hangs on an offset in IFD0 too, so an insertion that forgot tag
// 0x0111 would lose the picture.
TEST(ExifWriterTest, ATiffFileGetsItsGpsAndItsStripsMoveWithTheirOffsets)
{
    TempFolder folder;
    ExifFixture f(1);
    const int ifd0 = f.directory();
    f.shortValue(ifd0, 0x0100, 2);
    f.shortValue(ifd0, 0x0101, 1);
    f.ascii(ifd0, 0x010F, "Scanner");
    f.blobPointer(ifd0, 0x0111);
    f.shortValue(ifd0, 0x0115, 1);
    // The strip's length of 2, already encoded big-endian because raw() does not convert; it has
    // to match the blob's size.
    f.raw(ifd0, 0x0117, 4, 1, { 0, 0, 0, 2 });
    f.setBlob({ 0xAB, 0xCD });
    const std::string in = exifFileWrite(folder, "in.tif", exifFileBytes(f.bytes()));
    ExifData gps;
    exifFileGps(gps, "N", 1, "W", 2);
    ExifWriter writer;
    const std::string out = folder.file("out.tif");
    ASSERT_TRUE(writer.write(in, out, gps)) << writer.error();
    ExifData back;
    ExifReader().read(out, back);
    const QByteArray written = exifFileRead(out);
    const TiffTag* strip = back.tag(ExifData::Ifd0, back.findTag(ExifData::Ifd0, 0x0111));
    ASSERT_TRUE(strip);
    // For a plain TIFF file offsets count from the start of the file, so the value can be used as
    // a position directly.
    EXPECT_EQ(written.mid(static_cast<int>(strip->longAt(0)), 2), QByteArray("\xAB\xCD"))
        << "the strip's offset points at its bytes again";
    EXPECT_EQ(back.count(ExifData::Gps), 5);
    EXPECT_TRUE(exifFileExiv2(out).contains("Exif.GPSInfo.GPSLongitudeRef Ascii 2 West"));

    // A GPS directory without entries.
    ExifFixture empty(0);
    // The pointer is valid but the directory it leads to has a count of 0. The writer refuses this
    // and does not treat it like a missing GPS directory.
    const int first = empty.directory();
    const int gpsDir = empty.directory();
    empty.pointer(first, 0x8825, gpsDir);
    EXPECT_FALSE(
        writer.write(exifFileWrite(folder, "e.tif", exifFileBytes(empty.bytes())), folder.file("e2.tif"), gps));
    EXPECT_EQ(writer.error(), 10);
    EXPECT_STREQ(ExifWriter::errorText(10), "Korrupte GPS Information");
}

// Covers GPS directories that exist but cannot take the new values where they are. The write must
// still succeed and bring a complete position.
TEST(ExifWriterTest, AGpsDirectoryWithoutLongitudeIsReplacedKeepingItsOtherEntries)
{
    TempFolder folder;
    ExifFixture f(0);
    const int ifd0 = f.directory();
    const int exif = f.directory();
    const int gpsDir = f.directory();
    f.pointer(ifd0, 0x8769, exif);
    f.pointer(ifd0, 0x8825, gpsDir);
    f.ascii(exif, 0x9003, "2008:07:14 10:22:05");
    // Only a latitude and an altitude, without letters or a longitude, so there is no place for
    // half of the new values.
    f.rationals(gpsDir, 2, { 10, 1, 0, 1, 0, 1 });
    f.rationals(gpsDir, 6, { 512, 1 });
    const std::string in = exifFileWrite(folder, "in.jpg", ExifFixture::jpegWithExif(f.bytes()));
    ExifData gps;
    exifFileGps(gps, "N", 48, "E", 9);
    ExifWriter writer;
    ASSERT_TRUE(writer.write(in, folder.file("out.jpg"), gps)) << writer.error();
    ExifData back;
    ASSERT_TRUE(ExifReader().read(folder.file("out.jpg"), back));
    GpsCoordinate lon;
    ASSERT_TRUE(back.gpsCoordinate(ExifData::Gps, 4, lon));
    EXPECT_NEAR(lon.degrees, 9 + 30 / 60.0 + 12.34 / 3600.0, 1e-9);
    // The altitude was not among the tags passed in, so it can only come from the replaced
    // directory.
    const TiffTag* altitude = back.tag(ExifData::Gps, back.findTag(ExifData::Gps, 6));
    ASSERT_TRUE(altitude);
    EXPECT_EQ(altitude->rationalAt(0), std::make_pair(512u, 1u));

    // A latitude whose values would lie on IFD0 itself: written in a new directory instead.
    ExifFixture overlapping(0);
    const int first = overlapping.directory();
    const int exif2 = overlapping.directory();
    const int gps2 = overlapping.directory();
    overlapping.pointer(first, 0x8769, exif2);
    overlapping.pointer(first, 0x8825, gps2);
    overlapping.ascii(exif2, 0x9003, "2008:07:14 10:22:05");
    overlapping.ascii(gps2, 1, "S");
    // Four bytes stay inside the entry and so act as its offset, here 8. The 24 bytes of the
    // latitude would cover 8 to 31, while IFD0 with its two entries lies at 8 to 37; writing in
    // place would destroy its count and entries.
    overlapping.raw(gps2, 2, 5, 3, { 8, 0, 0, 0 });
    overlapping.ascii(gps2, 3, "W");
    overlapping.rationals(gps2, 4, { 1, 1, 0, 1, 0, 1 });
    const std::string over = exifFileWrite(folder, "over.jpg", ExifFixture::jpegWithExif(overlapping.bytes()));
    ASSERT_TRUE(writer.write(over, folder.file("over2.jpg"), gps)) << writer.error();
    ExifData again;
    ASSERT_TRUE(ExifReader().read(folder.file("over2.jpg"), again));
    GpsCoordinate lat;
    ASSERT_TRUE(again.gpsCoordinate(ExifData::Gps, 2, lat));
    EXPECT_NEAR(lat.degrees, 48 + 8 / 60.0 + 59.99 / 3600.0, 1e-9);

    // Entries that cannot take a value in place: a second latitude whose values lie past the end,
    // a reference kept out of line. Each directory is replaced; nothing is written outside.
    for (int variant = 0; variant < 2; ++variant) {
        ExifFixture odd(1);
        const int first2 = odd.directory();
        const int gps3 = odd.directory();
        odd.pointer(first2, 0x8825, gps3);
        // Variant 0 has an ordinary letter of two bytes. Variant 1 stores "South" with its NUL,
        // six bytes, which do not fit into the entry's four and are kept elsewhere in the data.
        odd.raw(gps3, 1, 2, variant == 0 ? 2 : 6,
            variant == 0 ? std::vector<uint8_t> { 'S', 0 } : std::vector<uint8_t> { 'S', 'o', 'u', 't', 'h', 0 });
        odd.rationals(gps3, 2, { 10, 1, 0, 1, 0, 1 });
        // A duplicate of tag 2 whose offset, big-endian 0x00100000, is 1048576 and far past the
        // end. Checking only the first latitude would miss it.
        if (variant == 0)
            odd.raw(gps3, 2, 5, 3, { 0, 0x10, 0, 0 });
        odd.ascii(gps3, 3, "W");
        odd.rationals(gps3, 4, { 1, 1, 0, 1, 0, 1 });
        const std::string name = "odd" + std::to_string(variant);
        ASSERT_TRUE(writer.write(exifFileWrite(folder, (name + ".jpg").c_str(), ExifFixture::jpegWithExif(odd.bytes())),
            folder.file(name + "b.jpg"), gps))
            << variant << " " << writer.error();
        ExifData oddBack;
        ExifReader().read(folder.file(name + "b.jpg"), oddBack);
        GpsCoordinate oddLat;
        ASSERT_TRUE(oddBack.gpsCoordinate(ExifData::Gps, 2, oddLat)) << variant;
        EXPECT_EQ(oddLat.ref, 'N') << variant;
        EXPECT_NEAR(oddLat.degrees, 48 + 8 / 60.0 + 59.99 / 3600.0, 1e-9) << variant;
    }
}

// False does not mean that there is no target: depending on the failure it is a whole copy of the
// source or an empty file, so callers must look at the result and not at the file.
TEST(ExifWriterTest, FailedUpdatesReportFalse)
{
    TempFolder folder;
    ExifData gps;
    exifFileGps(gps, "N", 48, "E", 9);
    ExifWriter writer;

    // An EXIF segment that has no room for a GPS directory: copied unchanged, and false.
    ExifFixture big(0);
    const int ifd0 = big.directory();
    // The TIFF data is 26 + 65400 = 65426 bytes and the segment length 65434. The 126 bytes of a
    // GPS insertion would make it 65560, more than the 65535 that the 16-bit length can hold.
    big.raw(ifd0, 0x927C, 7, 65400, std::vector<uint8_t>(65400, 'x'));
    const QByteArray full = ExifFixture::jpegWithExif(big.bytes());
    EXPECT_FALSE(writer.write(exifFileWrite(folder, "full.jpg", full), folder.file("full2.jpg"), gps));
    EXPECT_EQ(writer.error(), 5);
    EXPECT_EQ(exifFileRead(folder.file("full2.jpg")), full) << "the picture is still copied whole";

    // Broken pointers in IFD0: refused before anything changes.
    ExifFixture loose(0);
    const int first = loose.directory();
    // Little-endian 0x0000FFF0, an EXIF pointer of 65520 in data of only 26 bytes.
    loose.raw(first, 0x8769, 4, 1, { 0xF0, 0xFF, 0, 0 });
    const QByteArray looseJpeg = ExifFixture::jpegWithExif(loose.bytes());
    EXPECT_FALSE(writer.write(exifFileWrite(folder, "loose.jpg", looseJpeg), folder.file("loose2.jpg"), gps));
    EXPECT_EQ(writer.error(), 5);
    EXPECT_EQ(exifFileRead(folder.file("loose2.jpg")), looseJpeg);

    // No coordinates to insert.
    ExifData lettersOnly;
    // A latitude letter without any degrees. The camera picture has no GPS directory that could
    // supply them, so there is no position to write.
    TiffTag* letter = TiffTag::create(2, 2, 1);
    letter->setByte(0, 'N');
    lettersOnly.add(ExifData::Gps, letter);
    const QByteArray camera = ExifFixture::jpegWithExif(exifFileCamera(0, "K", false).bytes());
    EXPECT_FALSE(writer.write(exifFileWrite(folder, "cam.jpg", camera), folder.file("cam2.jpg"), lettersOnly));
    EXPECT_EQ(writer.error(), 5);

    // Neither JPEG nor TIFF: an empty target.
    EXPECT_FALSE(writer.write(exifFileWrite(folder, "t.txt", "Text"), folder.file("t2.jpg"), gps));
    EXPECT_EQ(writer.error(), 3);
    // A missing file would also read as empty, so its existence is checked separately.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file("t2.jpg"))));
    EXPECT_EQ(exifFileRead(folder.file("t2.jpg")).size(), 0);
}

// Mutated fixtures through the reader and the writer: nothing reads or writes outside its data
// (the sanitizer build watches), and whatever the writer accepts reads back.
TEST(ExifFuzzTest, MutatedFixturesDoNoHarm)
{
    TempFolder folder;
    ExifData gps;
    exifFileGps(gps, "N", 48, "E", 9);
    // Both formats, both byte orders, with and without GPS data, so updating and inserting are
    // both reached. The longest segment ends at 387 if APP0 ends at 20: 10 bytes up to the TIFF
    // header and 357 of TIFF data.
    const std::vector<QByteArray> seeds = {
        ExifFixture::jpegWithExif(exifFileCamera(0, "Kamera", true).bytes()),
        ExifFixture::jpegWithExif(exifFileCamera(1, "Kamera1", false).bytes()),
        exifFileBytes(exifFileCamera(1, "Scanner", false).bytes()),
        exifFileBytes(exifFileCamera(0, "Scanner", true).bytes()),
    };
    // The fixed seed gives the same sequence in each run, so the round number in a failure message
    // is enough to repeat it.
    std::mt19937 random(4711);
    const std::string in = folder.file("in.bin");
    const std::string out = folder.file("out.bin");
    for (int round = 0; round < 1200; ++round) {
        QByteArray bytes = seeds[round % seeds.size()];
        // Only the metadata is worth mutating: the first 400 bytes hold it.
        const int span = std::min(bytes.size(), 400);
        // One to six edits per round; each overwrites a byte, flips one bit, sets a byte to 0xFF
        // or 0x00, or cuts the file.
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const int at = static_cast<int>(random() % span);
            switch (random() % 4) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 2:
                bytes[at] = static_cast<char>(random() % 2 ? 0xFF : 0x00);
                break;
            default:
                // Keeps at least two bytes. A length beyond the present end changes nothing, so
                // some of these edits have no effect.
                bytes.truncate(std::max(2, at + static_cast<int>(random() % 64)));
                break;
            }
        }
        exifFileWrite(folder, "in.bin", bytes);
        ExifData data;
        ExifReader reader;
        // The result is ignored on purpose: damaged input may be refused or accepted, as long as
        // the call returns without touching foreign memory.
        reader.read(in, data);
        ExifWriter writer;
        // Refusing is allowed too. Only a reported success carries a promise, namely that the
        // latitude can be read from the new file.
        if (writer.write(in, out, gps)) {
            ExifData back;
            ExifReader().read(out, back);
            GpsCoordinate lat;
            EXPECT_TRUE(back.gpsCoordinate(ExifData::Gps, 2, lat)) << "round " << round;
        }
    }
}

} // namespace
