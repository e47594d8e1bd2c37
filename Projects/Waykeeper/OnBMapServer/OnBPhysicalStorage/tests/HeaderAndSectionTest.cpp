/*
 * Checks writers that put fields at fixed byte offsets into a buffer owned by the caller. The
 * tests set values through the writer and read them back from the raw bytes, so the offsets and
 * the low-byte-first order are pinned independently of the writer's own getters. Values too large
 * for their field are cut, and for texts and section sizes the cut must also be reported, which an
 * AssertionRecorder observes.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBQVXSectionWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageHeaderWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace header_and_section_test {

using namespace OnBByteOrder;

TEST(OnBStorageHeaderWriter, FieldsLandAtTheirOffsetsAndTouchNothingElse)
{
    // The 0xCC fill proves that Clear zeroes the whole header; the byte count at the end of the
    // test relies on that.
    std::vector<uint8_t> buffer(OnBStorageHeaderWriter::kHeaderSize, 0xCC);
    OnBStorageHeaderWriter header(buffer.data());
    header.Clear();
    EXPECT_EQ(buffer, std::vector<uint8_t>(OnBStorageHeaderWriter::kHeaderSize, 0));

    header.SetFormatVersion(50);
    header.SetHeaderSize(506);
    header.SetNumRoutingLayers(3);
    header.SetWorldRegion(0x1234); // a byte field keeps the low byte
    header.SetSupplier(1);
    header.SetIndexBlockSize(364);
    header.SetFormatRelease(1109);
    header.SetFormatRevision(7);
    header.SetExportZone(24);
    header.SetCreationTime(0xA1B2C3D4);
    header.SetUniqueIdMarker(1);
    header.SetUniqueId(0x1122334455667788ull);
    header.SetParentSubId(0x12345); // low 16 bits
    header.SetSubId(9);
    header.SetMetaDataBlockOffset(0x01020304);
    header.SetMaxPOIFreewayEdgeDistance(-5);

    EXPECT_EQ(ReadU32(&buffer[2]), 50u);
    EXPECT_EQ(ReadU32(&buffer[6]), 506u);
    EXPECT_EQ(ReadU32(&buffer[26]), 3u);
    EXPECT_EQ(buffer[310], 0x34);
    EXPECT_EQ(buffer[311], 1);
    EXPECT_EQ(ReadU32(&buffer[313]), 364u);
    EXPECT_EQ(ReadU16(&buffer[329]), 1109);
    EXPECT_EQ(ReadU16(&buffer[331]), 7);
    EXPECT_EQ(ReadU32(&buffer[333]), 24u);
    EXPECT_EQ(ReadU32(&buffer[345]), 0xA1B2C3D4u);
    EXPECT_EQ(buffer[367], 1);
    EXPECT_EQ(buffer[368], 0x88) << "low 32 bits first";
    EXPECT_EQ(ReadU64(&buffer[368]), 0x1122334455667788ull);
    EXPECT_EQ(ReadU16(&buffer[376]), 0x2345);
    EXPECT_EQ(ReadU16(&buffer[378]), 9);
    EXPECT_EQ(ReadU32(&buffer[386]), 0x01020304u);
    EXPECT_EQ(ReadU32(&buffer[394]), 0u) << "a negative distance is written as 0";
    size_t nonZero = 0;
    for (uint8_t b : buffer)
        nonZero += b != 0;
    // The sum covers just the non-zero bytes of the values above: 364 is 0x016C and adds two, the
    // unique id adds eight, and the negative distance adds none. A new setter call in this test
    // changes the total.
    EXPECT_EQ(nonZero, 32u) << "no byte outside the fields is touched";
}

TEST(OnBStorageHeaderWriter, TextsAreCutAt127CharactersAndReported)
{
    struct Case {
        std::string text;
        bool database;
        size_t stored;
        // The number expected from LastLine differs by setter, 135 for the database name and 144
        // for the file name, so it also shows which of the two reported.
        int32_t line; // 0: no report
    };
    const Case cases[] = {
        { "cluster.dbs", true, 11, 0 },
        { std::string(127, 'a'), false, 127, 0 },
        { std::string(130, 'b'), false, 127, 144 },
        { std::string(200, 'c'), true, 127, 135 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        std::vector<uint8_t> buffer(OnBStorageHeaderWriter::kHeaderSize, 0);
        // Each text field takes 128 bytes, 127 characters and a closing NUL: the first starts at
        // 34, the second at 34 + 128 = 162.
        buffer[c.database ? 34 + 127 : 162 + 127] = 0x55; // the last byte of the field must end as NUL
        OnBStorageHeaderWriter header(buffer.data());
        if (c.database)
            header.SetDatabaseName(ZtString(c.text.c_str()));
        else
            header.SetFileName(ZtString(c.text.c_str()));
        const char* field = reinterpret_cast<const char*>(&buffer[c.database ? 34 : 162]);
        // Building the string stops at the first NUL, so a text of 130 characters must read back
        // as its first 127.
        EXPECT_EQ(std::string(field), c.text.substr(0, c.stored));
        EXPECT_EQ(buffer[c.database ? 34 + 127 : 162 + 127], 0);
        EXPECT_EQ(recorder.Count(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(recorder.LastLine(), c.line);
        }
    }
}

TEST(OnBStorageHeaderWriter, RectangleFlagsAndLongHaulBit)
{
    std::vector<uint8_t> buffer(OnBStorageHeaderWriter::kHeaderSize, 0);
    OnBStorageHeaderWriter header(buffer.data());
    header.SetBoundingRect(BoundingRect(-10, 50, 20, -40));
    EXPECT_EQ(header.GetBoundingRect(), BoundingRect(-10, 50, 20, -40));
    // The rectangle is stored as four 32-bit numbers from byte 290 on, in the order left, top,
    // right, bottom, which puts the bottom at 302.
    EXPECT_EQ(ReadI32(&buffer[290]), -10);
    EXPECT_EQ(ReadI32(&buffer[302]), -40);

    struct Case {
        uint32_t code;
        bool longHaul;
        uint32_t flags;
    };
    // Bit 0 holds the long-haul mark and bits 1 and 2 the content code: code 2 with long haul
    // gives 2 x 2 + 1 = 5.
    for (const Case& c : { Case { 1, false, 2 }, Case { 2, true, 5 }, Case { 3, true, 7 }, Case { 0, false, 0 } }) {
        // The upper 29 bits are set beforehand, since both setters must change their own bits
        // only. This also clears the low three bits left by the previous case.
        header.SetFlags(0xFFFFFFF8u);
        header.SetIndexContentCode(c.code);
        header.SetLongHaul(c.longHaul);
        EXPECT_EQ(header.GetFlags(), 0xFFFFFFF8u | c.flags) << c.code;
    }
}

TEST(OnBQVXSectionWriter, StoresOffsetAndSizeAndRefusesSizesBeyond16Bits)
{
    AssertionRecorder recorder;
    uint8_t record[OnBQVXSectionWriter::kSize] = {};
    OnBQVXSectionWriter::SetOffset(record, 0x00ABCDEF);
    // 65535 is the largest size that the two bytes after the 32-bit offset can hold, so it passes
    // without a report.
    EXPECT_TRUE(OnBQVXSectionWriter::SetSize(record, 65535));
    EXPECT_EQ(ReadU32(record), 0x00ABCDEFu);
    EXPECT_EQ(ReadU16(record + 4), 65535);
    EXPECT_EQ(recorder.Count(), 0u);

    EXPECT_FALSE(OnBQVXSectionWriter::SetSize(record, 70000));
    // 70000 - 65536 = 4464, so the record then holds a wrong size and the return value must be
    // checked.
    EXPECT_EQ(ReadU16(record + 4), 4464) << "the low 16 bits are stored, but the caller learns of it";
    EXPECT_GE(recorder.Count(), 1u);
    EXPECT_EQ(recorder.LastLine(), 80);
}

} // namespace header_and_section_test
