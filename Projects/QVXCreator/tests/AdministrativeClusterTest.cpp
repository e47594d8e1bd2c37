// Administrative clusters as the geocoding block stores them: the record part with its header and
// condensed offsets, the smallest-unit and extension parts, each decoded again; and the extension
// directory of the smallest units' house numbers and intersections.
#include "FormatSets.h"

#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdminClusterExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitExtensionsExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingConfigGenerator.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitExtensions/OnBSmallestUnitExtensionHeader.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace administrative_cluster_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Splits a cluster into its decoded parts by the sizes the exporter gives.
std::vector<Bytes> Parts(const AdminClusterExporter& exporter)
{
    const Bytes& cluster = exporter.GetCluster();
    // The exporter gives no size for the record part, so it is what remains of the total after the
    // other two parts. The parts lie in the cluster in this order: records, smallest units,
    // extensions.
    const uint32_t first
        = exporter.GetTotalSize() - exporter.GetSmallestUnitPartSize() - exporter.GetExtensionPartSize();
    std::vector<Bytes> parts;
    uint32_t start = 0;
    for (uint32_t size : { first, exporter.GetSmallestUnitPartSize(), exporter.GetExtensionPartSize() }) {
        Bytes decoded;
        // A part of size 0 is not decompressed and stays an empty entry, so the result has three
        // elements whatever the cluster contains and the tests can index it directly.
        if (size > 0) {
            EXPECT_TRUE(CompressionSupport::DecompressArray(
                Bytes(cluster.begin() + start, cluster.begin() + start + size), decoded));
        }
        parts.push_back(decoded);
        start += size;
    }
    return parts;
}

} // namespace

TEST(AdminClusterExporter, PartsDecodeToHeaderOffsetsRecordsUnitsAndExtensions)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    OnBAdministrativeClusterHeader header;
    // Both cases share this header, which is why one pair of header bytes, 0x49 and 0x00, is
    // expected for each of them.
    header.m_withLanguageCodes = header.m_withTimeZones = true;
    header.m_nameEncoding = 1;
    struct Case {
        const char* what;
        std::vector<Bytes> records;
        std::vector<Bytes> units;
        Bytes extensions;
        Bytes offsets; // the condensed array after the 2-byte header
    };
    // Stored offsets count from the start of the offset array, not from the first record. With a
    // single record the array takes 4 bytes, so the record at 0 is stored as 4.
    const Case cases[] = {
        // Records at 0, 10 and 30: a one-byte array of 6 bytes storing 6, 16 and 36.
        { "three records", { Bytes(10, 1), Bytes(20, 2), Bytes(5, 3) }, {}, {}, { 3, 0, 0, 6, 16, 36 } },
        { "units and extensions", { Bytes(4, 7) }, { Bytes(3, 8), Bytes(2, 9) }, Bytes(6, 5), { 1, 0, 0, 4 } },
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the count below belongs to this case alone.
        AssertionRecorder recorder;
        // The number of records is announced here and has to match the AddRecord calls that
        // follow; the end of this test shows what happens otherwise.
        AdminClusterExporter exporter(&set, static_cast<uint32_t>(c.records.size()), header);
        for (const Bytes& record : c.records)
            exporter.AddRecord(record);
        for (const Bytes& unit : c.units)
            exporter.AddSmallestUnitRecord(unit);
        exporter.SetExtensionBlock(c.extensions);
        // Stops the test on failure, because Parts cuts the cluster by sizes that mean something
        // only after a successful export.
        ASSERT_TRUE(exporter.Export()) << c.what;
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        const std::vector<Bytes> parts = Parts(exporter);
        // The decoded first part is the two header bytes, the offset array and then the records
        // one after another without gaps.
        Bytes expected = { 0x01 | 0x08 | 0x40, 0x00 };
        expected.insert(expected.end(), c.offsets.begin(), c.offsets.end());
        for (const Bytes& record : c.records)
            expected.insert(expected.end(), record.begin(), record.end());
        EXPECT_EQ(expected, parts[0]) << c.what;
        // GetRecordPart gives the same bytes before compression.
        EXPECT_EQ(parts[0], exporter.GetRecordPart()) << c.what;
        Bytes units;
        for (const Bytes& unit : c.units)
            units.insert(units.end(), unit.begin(), unit.end());
        EXPECT_EQ(units, parts[1]) << c.what;
        EXPECT_EQ(c.extensions, parts[2]) << c.what;
        // Without units the part takes no bytes at all, not even those of a compressed empty
        // array.
        EXPECT_EQ(c.units.empty(), exporter.GetSmallestUnitPartSize() == 0) << c.what;
    }
    // A cluster announced with more areas than it got is not assembled.
    AssertionRecorder recorder;
    AdminClusterExporter exporter(&set, 2, header);
    exporter.AddRecord(Bytes(3, 1));
    // One record for two announced areas: Export returns false and raises exactly one assertion.
    EXPECT_FALSE(exporter.Export());
    EXPECT_EQ(1u, recorder.Count());
}

TEST(SmallestUnitExtensionsExporter, DirectoryListsTheNonEmptyExtensions)
{
    struct Case {
        const char* what;
        Bytes houseNumbers;
        Bytes intersections;
        Bytes directory;
    };
    // A directory is a count byte, then 5 bytes per entry: the type (1 house numbers, 2
    // intersections) and a 32-bit offset from the start of the block, low byte first. With both,
    // the directory takes 1 + 2 * 5 = 11 bytes, so the 3 bytes of house numbers start at 11 and
    // the intersections at 11 + 3 = 14. With no extension there is no directory either, not even a
    // count of 0.
    const Case cases[] = {
        { "none", {}, {}, {} },
        { "only intersections", {}, { 9, 9 }, { 1, 2, 6, 0, 0, 0 } },
        { "house numbers only", { 4, 4, 4 }, {}, { 1, 1, 6, 0, 0, 0 } },
        { "both", { 4, 4, 4 }, { 9, 9 }, { 2, 1, 11, 0, 0, 0, 2, 14, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        Bytes block;
        EXPECT_TRUE(SmallestUnitExtensionsExporter::Assemble(c.houseNumbers, c.intersections, block)) << c.what;
        EXPECT_EQ(0u, recorder.Count()) << c.what;
        EXPECT_EQ(c.directory, Bytes(block.begin(), block.begin() + c.directory.size())) << c.what;
        EXPECT_EQ(c.directory.size() + c.houseNumbers.size() + c.intersections.size(), block.size()) << c.what;
        uint32_t offset = 0, length = 0;
        // The directory stores no lengths. In the case with both, the block has 16 bytes and the
        // intersections start at 14, which gives the length 2 checked below; when there are none,
        // length has to stay 0.
        EXPECT_EQ(!c.intersections.empty(),
            OnBSmallestUnitExtensionHeader::Find(block.data(), static_cast<uint32_t>(block.size()),
                OnBSmallestUnitExtensionHeader::kIntersections, offset, length))
            << c.what;
        EXPECT_EQ(c.intersections.size(), length) << c.what;
    }
    // A directory that names an entry beyond its count or its block is refused.
    AssertionRecorder recorder;
    // The count promises two entries, 11 bytes of directory, but only 5 bytes are there, so not
    // even the first entry (bytes 1 to 5) is complete.
    const Bytes truncated = { 2, 1, 11, 0, 0 };
    uint8_t type = 0;
    uint32_t offset = 0;
    EXPECT_FALSE(OnBSmallestUnitExtensionHeader::GetEntry(truncated.data(), 5, 0, type, offset));
    uint32_t length = 0;
    EXPECT_FALSE(OnBSmallestUnitExtensionHeader::Find(truncated.data(), 5, 1, offset, length));
    // The two refused calls together raise one assertion.
    EXPECT_EQ(1u, recorder.Count());
}

} // namespace administrative_cluster_test
