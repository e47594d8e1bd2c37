// Block compression with read-back and the format configuration generators.
#include "MemoryStream.h"
#include "Projects/QVXCreator/Export/Common/QVXSection.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportPOIs/POIConfigGenerator.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNameConfigGenerator.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigReceiver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace export_format_test {

namespace {

// Repeats a 40-character phrase and shifts it by one every 4000 bytes, so the data compresses well
// without being one plain loop: byte 0 is 'H', byte 4000 is 'I'. The content depends on the index
// alone, which makes Text(4999) equal to Text(5000) without its last byte. At 300000 bytes the
// shift reaches 74 and the sums still fit a byte.
std::vector<uint8_t> Text(size_t size)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; i++)
        data[i] = static_cast<uint8_t>("Hauptstrasse Bahnhofstrasse Ringstrasse "[i % 40] + (i / 4000));
    return data;
}

// Generates the keys of all three generators and parses them back into set.
void GenerateAndParse(OnBFormatConfigSet& set, OnBStorageMetaDataController& controller)
{
    RoadNameConfigGenerator::Generate(controller);
    GeocodingConfigGenerator::Generate(controller);
    POIConfigGenerator::GetInstance().Generate(controller);
    std::vector<uint8_t> block;
    // ASSERT macros need a function returning void, hence the set is filled through a reference.
    // An empty serialisation stops here, before its data pointer would be handed to the parser.
    ASSERT_GT(controller.Serialize(block), 0u);
    // The receiver works on the caller's set through this pointer. That is how the parsed keys get
    // out of this function.
    OnBFormatConfigReceiver receiver(&set);
    ASSERT_TRUE(OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver));
}

} // namespace

// Pins the 13 bytes at the start of a block and then sends several sizes through the write, decode
// and checksum functions, the empty input included.
TEST(CompressionSupport, BlocksCarryTheirHeaderAndDecodeToTheInput)
{
    const std::vector<uint8_t> zeros(1000, 0);
    std::vector<uint8_t> block;
    ASSERT_TRUE(CompressionSupport::CompressArray(zeros, block));
    // The length 1000 appears twice in little-endian order, first in four bytes and then in eight:
    // 0xE8 + 0x03 * 256 = 232 + 768 = 1000.
    const std::vector<uint8_t> header = { 0x5D, 0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0 };
    // Has to be fatal, because the comparison below takes an iterator 13 bytes into the block.
    ASSERT_GT(block.size(), 13u);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 13), header);
    EXPECT_LT(block.size(), 100u);

    for (size_t size : { size_t(0), size_t(1), size_t(5000), size_t(300000) }) {
        const std::vector<uint8_t> data = Text(size);
        AssertionRecorder recorder;
        MemoryStream stream;
        // Starts at 1 so the test notices a checksum that is folded into the old value instead of
        // replacing it. The result must equal the one computed afresh over the written bytes.
        uint64_t checksum = 1;
        const uint32_t written
            = CompressionSupport::CompressAndWrite(data.data(), static_cast<uint32_t>(size), &stream, &checksum);
        ASSERT_GT(written, 0u) << size;
        EXPECT_EQ(written, stream.m_bytes.size());
        EXPECT_EQ(checksum, CompressionSupport::XorChecksum64(stream.m_bytes.data(), written));
        std::vector<uint8_t> decoded;
        EXPECT_TRUE(CompressionSupport::DecompressArray(stream.m_bytes, decoded)) << size;
        EXPECT_EQ(decoded, data) << size;
        // One byte more than the data, so the vector has storage to point at when size is 0.
        std::vector<uint8_t> out(size + 1);
        uint32_t expected = static_cast<uint32_t>(size);
        EXPECT_TRUE(CompressionSupport::Decompress(out.data(), &expected, stream.m_bytes.data(), written));
        EXPECT_EQ(recorder.Count(), 0u) << size;
    }
}

// Every failure is told apart by the source line of the last recorded assertion, so moving those
// assertions in the code under test means updating the numbers here.
TEST(CompressionSupport, ReadBackFailuresAreReported)
{
    const std::vector<uint8_t> data = Text(5000);
    std::vector<uint8_t> block;
    ASSERT_TRUE(CompressionSupport::CompressArray(data, block));
    std::vector<uint8_t> other = data;
    // Flips one bit and keeps the length. Only a comparison of the contents can notice it.
    other[4000] ^= 1;
    std::vector<uint8_t> damaged = block;
    // Hits the middle of the block, away from the lengths at its start, so the stored size still
    // looks right and decoding is what fails.
    damaged[block.size() / 2] ^= 0x55;
    // One byte short of the 13-byte header. The case expects the same line, 310, as a block whose
    // size does not match.
    std::vector<uint8_t> shortBlock(block.begin(), block.begin() + 12);
    struct Case {
        const char* name;
        std::vector<uint8_t> block;
        std::vector<uint8_t> data;
        int32_t line;
    };
    const Case cases[] = {
        { "other content", block, other, 314 },
        { "other size", block, Text(4999), 310 },
        { "damaged stream", damaged, data, 307 },
        { "twelve bytes", shortBlock, data, 310 },
    };
    for (const Case& c : cases) {
        // A recorder per case, so that LastLine cannot return the line left by the case before it.
        AssertionRecorder recorder;
        EXPECT_FALSE(CompressionSupport::Verify(
            c.block.data(), static_cast<uint32_t>(c.block.size()), c.data.data(), static_cast<uint32_t>(c.data.size())))
            << c.name;
        EXPECT_EQ(recorder.LastLine(), c.line) << c.name;
    }

    AssertionRecorder recorder;
    std::vector<uint8_t> out(6000);
    // The buffer really holds 6000 bytes while the block stores 5000. The refusal therefore comes
    // from the differing sizes and not from a lack of room.
    uint32_t expected = 6000;
    EXPECT_FALSE(
        CompressionSupport::Decompress(out.data(), &expected, block.data(), static_cast<uint32_t>(block.size())));
    EXPECT_EQ(recorder.LastLine(), 220) << "the stored size differs from the expected one";

    // Filled with three bytes beforehand, so finding it empty proves that a failed decode clears
    // the output.
    std::vector<uint8_t> decoded(3, 1);
    EXPECT_FALSE(CompressionSupport::DecompressArray(damaged, decoded));
    EXPECT_TRUE(decoded.empty());
}

TEST(CompressionSupport, ShortWritesAreReportedWithTheSmallerCount)
{
    AssertionRecorder recorder;
    const std::vector<uint8_t> data = Text(5000);
    // This stream takes ten bytes, fewer than the block needs. The call must return the count that
    // was really written, and the fourth argument, the checksum, may be left out.
    MemoryStream stream(10);
    EXPECT_EQ(CompressionSupport::CompressAndWrite(data.data(), 5000, &stream), 10u);
    EXPECT_EQ(recorder.LastLine(), 278);
}

TEST(CompressionSupport, XorChecksumFoldsBytesOntoEightLanes)
{
    // The ninth byte wraps round to the lowest lane: 1 ^ 9 = 8. The lanes above keep 2 to 8, which
    // read from the top gives 08 07 06 05 04 03 02 08.
    const uint8_t bytes[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    EXPECT_EQ(CompressionSupport::XorChecksum64(bytes, 9), 0x0807060504030208ull);
    EXPECT_EQ(CompressionSupport::XorChecksum64(bytes, 0), 0u);
    EXPECT_EQ(CompressionSupport::XorChecksum64(bytes, 1), 1u);
}

TEST(FormatConfigGenerators, GeneratedKeysParseBackAndPassEveryCheck)
{
    // Created before the generators run, so the zero count at the end covers generating, parsing
    // and checking together.
    AssertionRecorder recorder;
    OnBFormatConfigSet set;
    OnBStorageMetaDataController controller;
    GenerateAndParse(set, controller);
    EXPECT_TRUE(RoadNameConfigGenerator::Check(set));
    EXPECT_TRUE(GeocodingConfigGenerator::Check(set));
    EXPECT_TRUE(POIConfigGenerator::GetInstance().Check(set));
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(set.GetPOIConfig()->m_relatedEntrySize, 3) << "key 178 = 175 + 177";
    EXPECT_EQ(set.GetRoadNameConfig()->m_signpostValueCountWidth, 5);
    EXPECT_EQ(set.GetGeocodingConfig()->IndexItemHeadSize(), 13);
}

TEST(FormatConfigGenerators, EachDifferenceIsReportedOnce)
{
    // One deliberate change to a parsed set, the check that has to notice it, and the source name
    // under which the report must appear.
    struct Case {
        const char* name;
        std::function<void(OnBFormatConfigSet&)> change;
        std::function<bool(OnBFormatConfigSet&)> check;
        const char* source;
    };
    const Case cases[] = {
        { "road-name key 173",
            [](OnBFormatConfigSet& s) { s.GetRoadNameConfig()->m_routeNumberLanguageFlagPosition = 40; },
            [](OnBFormatConfigSet& s) { return RoadNameConfigGenerator::Check(s); }, "RoadNameConfigGenerator" },
        { "geocoding key 128", [](OnBFormatConfigSet& s) { s.GetGeocodingConfig()->m_fields[28] = 4; },
            [](OnBFormatConfigSet& s) { return GeocodingConfigGenerator::Check(s); }, "GeocodingConfigGenerator" },
        { "POI category list", [](OnBFormatConfigSet& s) { s.GetPOIConfig()->m_categoryList.pop_back(); },
            [](OnBFormatConfigSet& s) { return POIConfigGenerator::GetInstance().Check(s); }, "POIConfigGenerator" },
        { "general key 5", [](OnBFormatConfigSet& s) { s.GetGeneralConfig()->m_key5 = 9; },
            [](OnBFormatConfigSet& s) { return POIConfigGenerator::GetInstance().Check(s); }, "POIConfigGenerator" },
    };
    for (const Case& c : cases) {
        // Each case needs a fresh set. Two of them use the POI generator, and a category list
        // still shortened by the first would give the second two reports instead of one.
        OnBFormatConfigSet set;
        OnBStorageMetaDataController controller;
        GenerateAndParse(set, controller);
        c.change(set);
        // Created after the change, so it counts reports of the check alone.
        AssertionRecorder recorder;
        EXPECT_FALSE(c.check(set)) << c.name;
        EXPECT_EQ(recorder.Count(), 1u) << c.name;
        EXPECT_EQ(recorder.LastFileName(), c.source) << c.name;
    }
    AssertionRecorder recorder;
    // A set nothing was parsed into has no geocoding part. The check must answer false with a
    // single report.
    OnBFormatConfigSet empty;
    EXPECT_FALSE(GeocodingConfigGenerator::Check(empty)) << "no geocoding sub-configuration";
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(FormatConfigGenerators, POICategoryListAndCategories)
{
    const std::vector<uint16_t> expected
        = { 17, 1, 70, 2600, 2759, 70, 5401, 5500, 6, 1500, 1799, 5, 1200, 1499, 78, 2760, 2959, 78, 3860, 4999, 29,
              2450, 2599, 31, 2200, 2399, 35, 2000, 2199, 34, 1000, 1199, 34, 3160, 3859, 47, 2960, 3159, 46, 2400,
              2449, 65535, 0, 65534, 123, 5201, 5400, 126, 1800, 1999, 126, 5001, 5200, 68, 4, 151, 152, 109, 153 };
    const POIConfigGenerator& generator = POIConfigGenerator::GetInstance();
    EXPECT_EQ(generator.GetCategoryList(), expected);
    EXPECT_EQ(generator.GetCategoryList().size(), 59u);
    struct Case {
        uint16_t type;
        std::vector<uint16_t> categories;
    };
    // 2700 gives 70, which the list above follows with 2600 and 2759, and 152 gives 68, whose
    // entry names 152. 65535, followed by 0 and 65534, turns up for each type tried here, and for
    // type 7 it is the only answer.
    for (const Case& c : { Case { 2700, { 70, 65535 } }, Case { 152, { 65535, 68 } }, Case { 7, { 65535 } },
             Case { 5001, { 65535, 126 } } }) {
        std::vector<uint16_t> found = generator.GetMainCategories(c.type);
        // Both sides are sorted because the order of the categories is not part of what is tested.
        std::sort(found.begin(), found.end());
        std::vector<uint16_t> wanted = c.categories;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted) << c.type;
    }
}

TEST(TerrainSizeReport, LogsTheTableWithShares)
{
    LogCapture log;
    // The seven counts add up to 10000, so each share can be read off directly: 506 bytes are 5.06
    // %. The zero shows that an empty row is still printed.
    const uint32_t counts[7] = { 506, 94, 364, 6000, 3000, 0, 36 };
    EXPECT_TRUE(OnBDTMClusterWriter::LogSizeReport(counts));
    const std::vector<std::string> expected = { std::string(49, '-'), "Total QVX Content (10000 bytes)",
        " | Data Type            | size                |", " |----------------------+---------------------|",
        " | File Header          |        506 ( 5.06%) |", " | DTM Configuration    |         94 ( 0.94%) |",
        " | Index Header         |        364 ( 3.64%) |", " | DTM Cluster Block    |       6000 (60.00%) |",
        " | Normal Cluster Block |       3000 (30.00%) |", " | Index Block          |          0 ( 0.00%) |",
        " | Fill Bytes           |         36 ( 0.36%) |", " +--------------------------------------------+" };
    EXPECT_EQ(log.Lines(), expected);
}

TEST(QVXSection, ReferencesAreWrittenAndVerified)
{
    AssertionRecorder recorder;
    // Four bytes of offset followed by two bytes of size, low byte first.
    uint8_t record[6] = {};
    const QVXSection section(0x00123456, 300);
    EXPECT_TRUE(section.Write(record));
    EXPECT_TRUE(section.Verify(record));
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_TRUE(QVXSection().IsEmpty());

    // 70000 does not fit two bytes. Write reports it and returns false, yet stores the remainder:
    // 70000 - 65536 = 4464.
    const QVXSection large(16, 70000);
    EXPECT_FALSE(large.Write(record));
    EXPECT_EQ(recorder.LastFileName(), "QVXSection");
    EXPECT_EQ(recorder.LastLine(), 61);
    EXPECT_EQ(record[4] | (record[5] << 8), 4464);
    // Drops the report of the failed Write, so the count below belongs to Verify alone.
    recorder.Clear();
    // The record now holds offset 16 and size 4464, while section has 0x00123456 and 300. Two
    // reports show that Verify goes on to the size after the offset has failed.
    EXPECT_FALSE(section.Verify(record));
    EXPECT_EQ(recorder.Count(), 2u) << "offset (82) and size (83) differ";
    EXPECT_EQ(recorder.LastLine(), 83);
}

} // namespace export_format_test
