/*
 * Checks the TIFF tag classes and the EXIF catalogue all the way from raw bytes to display text.
 * tiffTagOf() builds a tag with the factory and fills it in byte order 0, from bytes that the
 * small helpers lay out lowest byte first. The TiffTag tests ask the tags themselves for text,
 * defaults and written bytes; the catalogue tests hand tags to an ExifData and ask it for names,
 * rule texts, coordinates and dates. Texts are compared exactly, trailing spaces included, so a
 * changed separator shows up here.
 */
#include "photos/ExifData.h"
#include "photos/TiffTagTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// A tag read from little-endian value bytes.
std::unique_ptr<TiffTag> tiffTagOf(int type, int count, int tagId, const std::vector<uint8_t>& bytes)
{
    // The type must be one the factory has a class for, because the tag is used at once.
    std::unique_ptr<TiffTag> tag(TiffTag::create(type, count, tagId));
    std::vector<uint8_t> padded(bytes);
    // read() is given no length, so the buffer has to cover byteSize(). Short input is filled up
    // with zeros; longer input keeps its length.
    padded.resize(std::max<size_t>(padded.size(), static_cast<size_t>(tag->byteSize())));
    tag->read(0, padded.data());
    return tag;
}

std::vector<uint8_t> tiffTagShorts(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint16_t v : values) {
        // Low byte first: 0x0102 becomes 02 01.
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return bytes;
}

std::vector<uint8_t> tiffTagLongs(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    // The shifts are 0, 8, 16 and 24, so 4000000000 (0xEE6B2800) becomes 00 28 6B EE. Signed
    // values are passed as their two's complement, -2 as 0xFFFFFFFE.
    for (uint32_t v : values)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * b)));
    return bytes;
}

std::vector<uint8_t> tiffTagText(const char* text, size_t length)
{
    // The length is given by the caller because the texts may hold zero bytes in the middle. It
    // may count the literal's own closing zero: "abc" with length 4 gives four bytes.
    return std::vector<uint8_t>(text, text + length);
}

TEST(TiffTagTest, TheFactoryPicksTheSubclassByTypeAndCount)
{
    // Types without a class give null instead of a general tag.
    for (int type : { 0, 6, 8, 11, 12, 13, 255 })
        EXPECT_EQ(TiffTag::create(type, 1, 1), nullptr) << type;
    struct Case {
        int type;
        int count;
        const std::type_info& expected;
    };
    // The counts sit on both sides of each border. Four BYTEs, two SHORTs or one LONG fill the
    // four-byte value field of a TIFF entry and have a class of their own; one more gives the
    // general class. A LONG with count 0 is general too, so the single-value class is for exactly
    // 1.
    const Case cases[] = {
        { 1, 4, typeid(TiffTagByte4) },
        { 1, 5, typeid(TiffTagByte) },
        { 2, 4, typeid(TiffTagAscii4) },
        { 2, 5, typeid(TiffTagAscii) },
        { 3, 2, typeid(TiffTagShort2) },
        { 3, 3, typeid(TiffTagShort) },
        { 4, 1, typeid(TiffTagLong1) },
        { 4, 0, typeid(TiffTagLong) },
        { 4, 2, typeid(TiffTagLong) },
        { 5, 1, typeid(TiffTagRational1) },
        { 5, 3, typeid(TiffTagRational) },
        { 7, 4, typeid(TiffTagUndefined4) },
        { 7, 5, typeid(TiffTagUndefined) },
        { 9, 1, typeid(TiffTagSLong1) },
        { 9, 0, typeid(TiffTagSLong) },
        { 10, 1, typeid(TiffTagSRational1) },
        { 10, 2, typeid(TiffTagSRational) },
    };
    for (const Case& c : cases) {
        std::unique_ptr<TiffTag> tag(TiffTag::create(c.type, c.count, 0x0110));
        ASSERT_TRUE(tag) << c.type;
        // typeid of the dereferenced pointer gives the class of the object itself, not the TiffTag
        // base.
        EXPECT_EQ(typeid(*tag), c.expected) << c.type << " x " << c.count;
        EXPECT_EQ(tag->type, c.type);
        EXPECT_EQ(tag->count, c.count);
        EXPECT_EQ(tag->knownIndex, 21) << "Model is the catalogue's 22nd entry";
    }
    // An id that the catalogue does not list still gives a usable tag; only its index is -1.
    std::unique_ptr<TiffTag> unknown(TiffTag::create(3, 1, 50341));
    EXPECT_EQ(unknown->knownIndex, -1);
    // 65537 is 0x10001, and its low 16 bits are 1.
    std::unique_ptr<TiffTag> wide(TiffTag::create(4, 65537, 1));
    EXPECT_EQ(wide->count, 1) << "counts are kept in 16 bits";
}

TEST(TiffTagTest, ValuesTextsAndDefaultsOfEachShape)
{
    struct Case {
        int type;
        int count;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // In these rows the single-value classes and the two-SHORT class end without a space, while
    // the general number classes put one after each value: 7, 8 gives "7 8", but 1, 2, 65535 gives
    // "1 2 65535 ". Rationals stay unreduced as numerator/denominator, and the signed types show
    // 0xFFFFFFFF as -1.
    const Case cases[] = {
        { 1, 2, { 2, 2 }, "Nicht interpretierbar" },
        { 7, 6, { 1, 2, 3, 4, 5, 6 }, "Nicht interpretierbar" },
        { 2, 4, tiffTagText("abc", 4), "abc" },
        { 2, 6, tiffTagText("Alpen\0", 6), "Alpen" },
        { 3, 1, tiffTagShorts({ 7 }), "7" },
        { 3, 2, tiffTagShorts({ 7, 8 }), "7 8" },
        { 3, 3, tiffTagShorts({ 1, 2, 65535 }), "1 2 65535 " },
        { 4, 1, tiffTagLongs({ 4000000000u }), "4000000000" },
        { 4, 2, tiffTagLongs({ 1, 2 }), "1 2 " },
        { 9, 1, tiffTagLongs({ 0xFFFFFFFEu }), "-2" },
        { 9, 2, tiffTagLongs({ 0xFFFFFFFFu, 3 }), "-1 3 " },
        { 5, 1, tiffTagLongs({ 3, 4 }), "3/4" },
        { 5, 2, tiffTagLongs({ 1, 2, 3, 4 }), "1/2 3/4 " },
        { 10, 1, tiffTagLongs({ 0xFFFFFFFFu, 2 }), "-1/2" },
        { 10, 2, tiffTagLongs({ 1, 0xFFFFFFFDu, 5, 6 }), "1/-3 5/6 " },
    };
    for (const Case& c : cases) {
        auto tag = tiffTagOf(c.type, c.count, 1, c.bytes);
        EXPECT_EQ(tag->toString(), c.text) << c.type << " x " << c.count;
        // Written back in either order and read again: the same values.
        for (ByteOrder order : { 0, 1 }) {
            // Sized by byteSize() alone, which therefore has to match what write() puts out.
            std::vector<uint8_t> out(static_cast<size_t>(tag->byteSize()));
            tag->write(order, out.data());
            std::unique_ptr<TiffTag> again(TiffTag::create(c.type, c.count, 1));
            again->read(order, out.data());
            EXPECT_EQ(again->toString(), c.text) << c.type << " order " << order;
            // The input was laid out in order 0, so only that order must give the same bytes back.
            // In order 1 the bytes of each SHORT or LONG are reversed.
            if (order == 0) {
                EXPECT_EQ(out, c.bytes) << c.type << " x " << c.count;
            }
        }
    }
    // Past the stored values and for other types: the defaults.
    auto shorts = tiffTagOf(3, 2, 1, tiffTagShorts({ 7, 8 }));
    // Index 1 is the last of two values. Index 2 and the accessor of another type both answer 0,
    // so callers cannot tell a missing value from a stored 0.
    EXPECT_EQ(shorts->shortAt(1), 8);
    EXPECT_EQ(shorts->shortAt(2), 0);
    EXPECT_EQ(shorts->longAt(0), 0u);
    EXPECT_EQ(shorts->text(), nullptr);
    auto rationals = tiffTagOf(5, 2, 1, tiffTagLongs({ 1, 2, 3, 4 }));
    // The index counts pairs, not LONGs: index 1 is made of the third and fourth number.
    EXPECT_EQ(rationals->rationalAt(1), std::make_pair(3u, 4u));
    EXPECT_EQ(rationals->rationalAt(2), std::make_pair(0u, 0u));
    EXPECT_EQ(rationals->srationalAt(0), std::make_pair(0, 0));
    auto undefined = tiffTagOf(7, 4, 1, { 9, 8, 7, 6 });
    EXPECT_EQ(undefined->undefinedAt(3), 6);
    EXPECT_EQ(undefined->undefinedAt(4), 0);
    EXPECT_EQ(undefined->bytes(), nullptr);
    // An ASCII value without its zero byte still ends.
    auto unterminated = tiffTagOf(2, 4, 1, tiffTagText("WXYZ", 4));
    EXPECT_STREQ(unterminated->text(), "WXYZ");
    std::unique_ptr<TiffTag> empty(TiffTag::create(4, 3, 1));
    // Filled with 0xAA beforehand, so that a byte write() left alone would not pass for a written
    // zero. Three LONGs take 12 bytes.
    std::vector<uint8_t> zeros(12, 0xAA);
    empty->write(1, zeros.data());
    EXPECT_EQ(zeros, std::vector<uint8_t>(12, 0)) << "values never set are written as zeros";
}

TEST(TiffTagTest, ByteOrderReadersAndWriters)
{
    // Four different bytes, so that any swap shows. Order 0 takes the first byte as the lowest (12
    // 34 reads as 0x3412), order 1 as the highest (0x1234).
    const uint8_t bytes[4] = { 0x12, 0x34, 0x56, 0x78 };
    EXPECT_EQ(tiffRead16(0, bytes), 0x3412);
    EXPECT_EQ(tiffRead16(1, bytes), 0x1234);
    EXPECT_EQ(tiffRead32(0, bytes), 0x78563412u);
    EXPECT_EQ(tiffRead32(1, bytes), 0x12345678u);
    uint8_t out[4] = {};
    tiffWrite32(1, out, 0x12345678u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    tiffWrite16(0, out, 0x3412);
    EXPECT_EQ(std::memcmp(out, bytes, 2), 0);
}

TEST(ExifCatalogueTest, NamesAndRuleTexts)
{
    struct Case {
        int tagId;
        int type;
        int count;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // The rule belongs to the tag id, but type and count matter as well. For 0x9214 the number of
    // SHORTs picks point, circle or rectangle. For 0x8298 a zero separates two names: an empty
    // first one leaves a leading space, an empty second one adds nothing. For 0x9286 the first 8
    // bytes name the encoding and the text follows, with an inner zero shown as a comma. Flash
    // value 95 is 64+16+8+4+2+1: red-eye reduction, auto mode, return light detected, fired. For
    // 0x9203 and 0x9206, 0xFFFFFFFF as numerator and 0 as denominator have texts of their own,
    // before any division.
    const Case cases[] = {
        { 0x0103, 3, 1, tiffTagShorts({ 6 }), "JPEG compression (thumbnails only)" },
        { 0x0103, 4, 1, tiffTagLongs({ 6 }), "Reserved (0)" }, // a LONG is read as SHORT 0
        { 0x0106, 3, 1, tiffTagShorts({ 3 }), "Reserved (3)" },
        { 0x0112, 3, 1, tiffTagShorts({ 1 }),
            "The 0th row is at the visual top of the image, and the 0th column is the visual left-hand side" },
        { 0x0112, 3, 1, tiffTagShorts({ 9 }), "Reserved (9)" },
        { 0x0212, 3, 2, tiffTagShorts({ 2, 1 }), "YCbCr4:2:2" },
        { 0x0212, 3, 2, tiffTagShorts({ 2, 2 }), "YCbCr4:2:0" },
        { 0x0212, 3, 2, tiffTagShorts({ 3, 3 }), "Reserved (3,3)" },
        { 0x0128, 3, 1, tiffTagShorts({ 2 }), "inches" },
        { 0x8298, 2, 10, tiffTagText("Alice\0Bob\0", 10), "Alice Bob" },
        { 0x8298, 2, 5, tiffTagText("\0Bob\0", 5), " Bob" },
        { 0x8298, 2, 7, tiffTagText("Alice\0\0", 7), "Alice" },
        { 0x9000, 7, 4, tiffTagText("0220", 4), "0220" },
        { 0xA000, 7, 4, tiffTagText("0100", 4), "Flashpix Format Version 1.0" },
        { 0xA000, 7, 4, tiffTagText("0101", 4), "Reserved (0101)" },
        { 0xA001, 3, 1, tiffTagShorts({ 65535 }), "Uncalibrated" },
        { 0x9101, 7, 4, { 1, 2, 3, 0 }, "Y Cb Cr does not exist " },
        { 0x9101, 7, 4, { 1, 9, 2, 3 }, "Reserved (9)Cb Cr " },
        { 0x9286, 7, 12, tiffTagText("ASCII\0\0\0a\0bc", 12), "a,bc" },
        { 0x9286, 7, 10, tiffTagText("JIS\0\0\0\0\0ab", 10),
            "Nicht interpretierbar: JIS momentan nicht unterst\u00fctzt" },
        { 0x9286, 7, 8, tiffTagText("UNICODE\0", 8), "Nicht interpretierbar: Unicode momentan nicht unterst\u00fctzt" },
        { 0x9286, 7, 8, std::vector<uint8_t>(8, 0),
            "Nicht interpretierbar: Undefined momentan nicht unterst\u00fctzt" },
        { 0x9286, 7, 8, tiffTagText("Foo\0\0\0\0\x01", 8), "Reserved: Unknown encoder (46 6F 6F 00 00 00 00 01)" },
        { 0x8822, 3, 1, tiffTagShorts({ 2 }), "Normal program" },
        { 0x9207, 3, 1, tiffTagShorts({ 255 }), "other" },
        { 0x9208, 3, 1, tiffTagShorts({ 12 }), "Daylight fluorescent (D 5700 \u2013 7100K)" },
        { 0x9208, 3, 1, tiffTagShorts({ 16 }), "Reserved (16)" },
        { 0x9209, 3, 1, tiffTagShorts({ 95 }),
            "Flash fired, auto mode, return light detected, red-eye reduction mode" },
        { 0x9209, 3, 1, tiffTagShorts({ 2 }), "Reserved (2)" },
        { 0x9214, 3, 2, tiffTagShorts({ 10, 20 }), "subject at point x=10, y=20" },
        { 0x9214, 3, 3, tiffTagShorts({ 10, 20, 5 }), "subject in circle x=10, y=20, diameter=5" },
        { 0x9214, 3, 4, tiffTagShorts({ 1, 2, 3, 4 }), "subject in recangle x=1, y=2, area width=3, area height=4" },
        { 0x9214, 3, 5, tiffTagShorts({ 1, 2, 3, 4, 5 }), "Reserved (5)" },
        { 0xA217, 3, 1, tiffTagShorts({ 5 }), "Color sequential area sensor" },
        { 0xA217, 3, 1, tiffTagShorts({ 6 }), "Reserved (6)" },
        { 0xA40A, 3, 1, tiffTagShorts({ 2 }), "Hard" },
        { 0xA409, 3, 1, tiffTagShorts({ 1 }), "Low saturation" },
        { 0xA40C, 3, 1, tiffTagShorts({ 3 }), "Distant view" },
        { 0x9203, 10, 1, tiffTagLongs({ 0xFFFFFFFFu, 1 }), "Unknown" },
        { 0x9203, 10, 1, tiffTagLongs({ 5, 0 }), "Brightness unknown" },
        { 0x9203, 10, 1, tiffTagLongs({ 0xFFFFFFFBu, 2 }), "-2.50" },
        { 0x9206, 5, 1, tiffTagLongs({ 0xFFFFFFFFu, 1 }), "Infinity" },
        { 0x9206, 5, 1, tiffTagLongs({ 1, 0 }), "Distance unknown" },
        { 0x9206, 5, 1, tiffTagLongs({ 10, 3 }), "3.33" },
        { 0x0000, 1, 4, { 2, 2, 0, 0 }, "2 2 0 0" },
        { 0x0000, 3, 2, tiffTagShorts({ 2, 2 }), "Nicht interpretierbar" },
        { 0x010F, 2, 6, tiffTagText("Kamer", 6), "Kamer" }, // no rule: the tag's own text
        { 50341, 3, 1, tiffTagShorts({ 1 }), "" },
    };
    for (const Case& c : cases) {
        // A new container for each row keeps the tag at position 0, which is what tagText() is
        // asked for below.
        ExifData data;
        // release() gives up the helper's ownership, so nothing in this test deletes the tag after
        // add().
        data.add(ExifData::Ifd0, tiffTagOf(c.type, c.count, c.tagId, c.bytes).release());
        EXPECT_EQ(data.tagText(ExifData::Ifd0, 0), c.text) << std::hex << c.tagId;
    }
    ExifData names;
    names.add(ExifData::Ifd0, TiffTag::create(3, 1, 50341));
    // Names depend on the directory: id 2 is looked up as a GPS tag here.
    names.add(ExifData::Gps, TiffTag::create(5, 3, 0x0002));
    EXPECT_EQ(names.tagName(ExifData::Ifd0, 0), "Unbekannt (id=50341)");
    EXPECT_EQ(names.tagName(ExifData::Gps, 0), "Latitude");
    // findTag() takes an id and returns the position in the directory, or -1 when the id is
    // absent.
    EXPECT_EQ(names.findTag(ExifData::Gps, 2), 0);
    EXPECT_EQ(names.findTag(ExifData::Gps, 4), -1);
}

TEST(ExifCatalogueTest, GpsCoordinatesAndDegreeParts)
{
    ExifData data;
    // Three pairs for degrees, minutes and seconds: 48/1 + (30/1)/60 + 0 = 48.5. No reference tag
    // is added for the latitude, so 'N' below is the default.
    data.add(ExifData::Gps, tiffTagOf(5, 3, 2, tiffTagLongs({ 48, 1, 30, 1, 0, 1 })).release());
    // 7/0 counts as 0 and 1800/100 is 18 seconds, so the result is 9 + 18/3600 = 9.005.
    data.add(ExifData::Gps, tiffTagOf(5, 3, 4, tiffTagLongs({ 9, 1, 7, 0, 1800, 100 })).release());
    // Tag 3 holds the reference letter for tag 4. The value stays positive; only ref tells west
    // from east.
    data.add(ExifData::Gps, tiffTagOf(2, 2, 3, tiffTagText("W", 2)).release());
    GpsCoordinate c;
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 2, c));
    EXPECT_DOUBLE_EQ(c.degrees, 48.5);
    EXPECT_EQ(c.ref, 'N');
    ASSERT_TRUE(data.gpsCoordinate(ExifData::Gps, 4, c));
    EXPECT_DOUBLE_EQ(c.degrees, 9.005) << "the minutes part with denominator 0 counts as 0";
    EXPECT_EQ(c.ref, 'W');

    // 0.5125 * 60 = 30.75 gives 30 minutes, and 0.75 * 60 gives 45 seconds.
    const DegreeParts parts = splitDegrees(48.5125);
    EXPECT_EQ(parts.degrees, 48.0);
    EXPECT_EQ(parts.minutes, 30.0);
    EXPECT_NEAR(parts.seconds, 45.0, 1e-9);
    // The cast cuts off decimals, so the small addend keeps a result like 4499.9999999 from
    // becoming 4499.
    EXPECT_EQ(static_cast<uint32_t>(parts.seconds * 100.0 + 1e-6), 4500u);

    ExifData dates;
    // The date text has 19 characters, and its closing zero makes the count 20.
    dates.add(ExifData::Exif, tiffTagOf(2, 20, 0x9003, tiffTagText("2008:07:14 10:22:05", 20)).release());
    dates.add(ExifData::Exif, tiffTagOf(2, 20, 50000, tiffTagText("2008:07:14 10:22:05", 20)).release());
    ExifDateTime t;
    EXPECT_TRUE(dates.dateTime(ExifData::Exif, 0x9003, t));
    EXPECT_FALSE(dates.dateTime(ExifData::Exif, 50000, t)) << "a tag outside the catalogue has no text";
    // The lookup stays within the given directory; the same id in Exif is not found through Ifd0.
    EXPECT_FALSE(dates.dateTime(ExifData::Ifd0, 0x9003, t));
}

} // namespace
