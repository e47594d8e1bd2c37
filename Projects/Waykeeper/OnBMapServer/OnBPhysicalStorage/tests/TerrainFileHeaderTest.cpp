/*
 * Checks the terrain file header at byte level: setters write into a caller's buffer, and the
 * results are read back at raw offsets or through getters. The first test keeps one buffer from
 * start to end, so later steps rely on the bytes and the report count that earlier steps left. The
 * second compares whole serialized records with literal little-endian bytes.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMFileHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terrain_file_header_test {

TEST(TerrainFileHeader, DateNameRectangleAndVersionDependentFields)
{
    AssertionRecorder asserts;
    std::vector<uint8_t> buffer(OnBDTMFileHeaderWriter::kSize, 0xAA);
    OnBDTMFileHeaderWriter header(buffer.data());
    header.SetHeaderSize();
    // The buffer starts as 0xAA, so the packed word is zeroed first; bits that the field setters
    // leave alone would otherwise show up in the expected value.
    header.SetCreationDate(0);
    header.SetCreationDay(5);
    header.SetCreationMonth(3);
    header.SetCreationYear(2009);
    header.SetCreationHour(7);
    header.SetCreationMinute(4);
    EXPECT_EQ(503090704u, OnBByteOrder::ReadU32(&buffer[18]));
    EXPECT_EQ(150u, OnBByteOrder::ReadU32(&buffer[10]));
    // The second and fourth arguments trade places in storage: 20 lands at offset 104 and 40 at
    // 112.
    header.SetWgsRect(10, 40, 30, 20);
    EXPECT_EQ(20, OnBByteOrder::ReadI32(&buffer[104]));
    EXPECT_EQ(40, OnBByteOrder::ReadI32(&buffer[112]));
    EXPECT_EQ(0u, asserts.Count());

    // The name behind the later separator; 63 characters whole, 64 cut to 62.
    struct Case {
        std::string path;
        std::string stored;
    };
    const std::string name63(63, 'n');
    const std::string name64(64, 'm');
    const Case cases[] = { { "C:\\data/db\\terrain.dbs", "terrain.dbs" }, { "\\x\\y/z.dbs", "z.dbs" },
        { "db.dbs", "db.dbs" }, { "/t/" + name63, name63 }, { name64, name64.substr(0, 62) } };
    for (const Case& c : cases) {
        std::fill(buffer.begin() + 22, buffer.begin() + 86, 0xAA);
        header.SetSourceDatabase(c.path);
        EXPECT_EQ(c.stored, header.GetSourceDatabase());
        EXPECT_EQ(0, buffer[22 + c.stored.size()]);
    }
    // Depends on the 64-character case running last: its 62 characters fill bytes 22 to 83, the
    // terminator is byte 84, and byte 85 keeps the refilled 0xAA.
    EXPECT_EQ(0xAA, buffer[22 + 63]) << "a 62-character name leaves the last byte";

    // Years count from 2000. 2764800 is 32 days of 86400 seconds and 35942400 is 13 such months,
    // so month 3 and day 5 go in without subtracting one and later dates still give larger stamps.
    EXPECT_EQ((9u * 35942400u) + 3u * 2764800u + 5u * 86400u + 7u * 3600u + 4u * 60u + 1u,
        OnBDTMFileHeaderWriter::SourceTimeStamp(2009, 3, 5, 7, 4, 1));

    // Format 1.0 reads as regular content and minimum version 1.0 whatever the bytes hold.
    header.SetU16(OnBDTMFileHeaderWriter::kFormatMajor, 1);
    header.SetU16(OnBDTMFileHeaderWriter::kFormatMinor, 0);
    EXPECT_EQ(0u, header.GetContentType());
    EXPECT_EQ(1u, header.GetMinimumApplicationMajor());
    EXPECT_EQ(-1, header.CompareFormatVersion(1, 1));
    header.SetU16(OnBDTMFileHeaderWriter::kFormatMinor, 1);
    EXPECT_EQ(0, header.CompareFormatVersion(1, 1));
    // The major number decides first: 1.1 ranks above 0.9 although its minor number is smaller.
    EXPECT_EQ(1, header.CompareFormatVersion(0, 9));
    header.SetContentType(1);
    header.SetMinimumApplicationVersion(1, 0);
    EXPECT_EQ(1u, header.GetContentType());
    EXPECT_EQ(0u, asserts.Count());

    // Each value out of range is reported and dropped rather than cut to its bits, so the packed
    // word stays as it was.
    header.SetCreationMonth(13);
    header.SetCreationYear(2100);
    EXPECT_EQ(2u, asserts.Count());
    EXPECT_EQ(503090704u, OnBByteOrder::ReadU32(&buffer[18]));
}

TEST(TerrainFileHeader, ConfigurationAndIndexHeaderRecords)
{
    AssertionRecorder asserts;
    const std::vector<uint8_t> configuration = OnBDTMConfigurationRecord(17, 2, { 4096 });
    EXPECT_EQ((std::vector<uint8_t> { 1, 0, 17, 0, 2, 0, 0, 0x10, 0, 0 }), configuration);
    const std::vector<uint8_t> index = OnBDTMIndexHeaderRecord({ OnBDTMLayerIndex { 1, 0x1234, 8192 } });
    // The two 0xBB bytes come from the function, not from the arguments; 8192 is 0x2000, hence 00
    // 20 00 00.
    EXPECT_EQ((std::vector<uint8_t> { 1, 0, 0xBB, 0xBB, 1, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0x20, 0, 0 }), index);
    EXPECT_EQ(0u, asserts.Count());
}

} // namespace terrain_file_header_test
