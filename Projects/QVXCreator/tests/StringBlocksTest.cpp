// Strings in their three encodings, string lists, condensed offset arrays, counted 24-bit lists and
// the offset tables of index clusters.
#include "FormatSets.h"

#include "Projects/QVXCreator/Export/Common/CondensedOffsetArrayExporter.h"
#include "Projects/QVXCreator/Export/Common/QVXOffsetArrayExporter.h"
#include "Projects/QVXCreator/Export/Common/StringBlockWriter.h"
#include "Projects/QVXCreator/Export/Common/StringExporter.h"
#include "Projects/QVXCreator/Export/Common/WriteU24List.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBOffsetTable.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace string_blocks_test {

namespace {
typedef std::vector<uint8_t> Bytes;
}

TEST(StringExporter, TheThreeEncodings)
{
    struct Case {
        ZtString text;
        uint32_t encoding;
        Bytes bytes;
        size_t reports;
    };
    const Case cases[] = {
        { ZtString(""), 0, { 0 }, 0 },
        { ZtString(""), 1, { 0 }, 0 },
        { ZtString(""), 2, { 0, 0 }, 0 },
        { ZtString(u"Ä€"), 0, { 0xC4, '?', 0 }, 0 },
        { ZtString(u"Ä€"), 1, { 0xC3, 0x84, 0xE2, 0x82, 0xAC, 0 }, 0 },
        { ZtString(u"Ä€"), 2, { 0xC4, 0x00, 0xAC, 0x20, 0, 0 }, 0 },
        { ZtString("x"), 3, {}, 1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        Bytes out(8, 0xEE);
        const uint32_t written = StringExporter::Export(c.text, c.encoding, out.data());
        EXPECT_EQ(Bytes(out.begin(), out.begin() + written), c.bytes) << c.encoding;
        EXPECT_EQ(StringExporter::GetSize(c.text, c.encoding), c.bytes.size());
        EXPECT_EQ(recorder.Count(), c.reports);
    }
}

TEST(StringBlockWriter, CountedListsAndTheCursor)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    ZtStringArray strings;
    strings.Add(ZtString("Ab"));
    strings.Add(ZtString("C"));
    struct Case {
        const char* name;
        StringBlockWriter::StringListSettings settings;
        Bytes bytes;
    };
    const Case cases[] = {
        { "plain UTF-8", { false, 1, false, false }, { 2, 'A', 'b', 0, 'C', 0 } },
        { "marker and second part with separator", { true, 0, true, true },
            { 2, 0x7E, 'A', 'b', 0, 0x80, 0, 0x7E, 'C', 0, 0x80, 0 } },
        { "second part without separator, UTF-16", { false, 2, true, false },
            { 2, 'A', 0, 'b', 0, 0, 0, 0, 'C', 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        Bytes buffer = { 0x11, 0 };
        const uint32_t written = StringBlockWriter::WriteStringList(buffer, 1, strings, 0x7E, c.settings, set);
        EXPECT_EQ(written, c.bytes.size()) << c.name;
        EXPECT_EQ(Bytes(buffer.begin() + 1, buffer.end()), c.bytes) << c.name;
        EXPECT_EQ(buffer[0], 0x11) << c.name;
    }
    Bytes block;
    uint32_t cursor = 3;
    EXPECT_EQ(StringBlockWriter::WriteString(block, cursor, ZtString("xy"), 1), 3u);
    EXPECT_EQ(cursor, 6u);
    EXPECT_EQ(StringBlockWriter::WriteString(block, cursor, ZtString("z"), 9), 0u) << "another encoding writes nothing";
    EXPECT_EQ(block, (Bytes { 0, 0, 0, 'x', 'y', 0 }));
}

TEST(CondensedOffsetArrayExporter, WidthsAndRelativeEntries)
{
    struct Case {
        std::vector<uint32_t> offsets;
        uint32_t base;
        bool relative;
        uint32_t width;
        std::vector<uint32_t> entries;
    };
    const Case cases[] = {
        { { 0, 10, 254 }, 0, false, 0, { 0, 10, 254 } },
        { { 0, 255 }, 0, false, 1, { 0, 255 } },
        { { 0, 5, 9 }, 0, true, 0, { 6, 11, 15 } },
        { { 0, 65530 }, 4, false, 1, { 4, 65534 } },
        { { 0, 65531 }, 4, false, 2, { 4, 65535 } },
        { { 1, 16777214 }, 0, false, 2, { 1, 16777214 } },
        { { 1, 16777215 }, 0, false, 3, { 1, 16777215 } },
        // 248 + 4n + 3 = 255 with n = 1 reaches the two-byte width.
        { { 248 }, 0, true, 1, { 248 + 5 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        Bytes array;
        EXPECT_TRUE(CondensedOffsetArrayExporter::Export(c.offsets, c.base, c.relative, array));
        EXPECT_EQ(array.size(), 3 + c.offsets.size() * (c.width + 1));
        EXPECT_EQ(OnBCondensedOffsetArrayWriter::GetWidthCode(array.data()), c.width);
        ASSERT_EQ(OnBCondensedOffsetArrayWriter::GetCount(array.data()), c.offsets.size());
        for (size_t i = 0; i < c.entries.size(); i++)
            EXPECT_EQ(OnBCondensedOffsetArrayWriter::GetEntry(array.data(), static_cast<uint32_t>(i)), c.entries[i]);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    AssertionRecorder recorder;
    Bytes array;
    CondensedOffsetArrayExporter::Export({}, 0, false, array);
    EXPECT_EQ(recorder.Count(), 1u) << "an empty list";
}

TEST(QVXOffsetArrayExporter, RunningEndsOfTheClusters)
{
    Bytes table;
    ASSERT_TRUE(QVXOffsetArrayExporter::Export({}, 0, table));
    EXPECT_EQ(table, (Bytes { 0, 0 }));
    ASSERT_TRUE(QVXOffsetArrayExporter::Export({ 10, 20, 5 }, 100, table));
    EXPECT_EQ(table.size(), 4u * 3 + 6);
    for (uint32_t k = 0; k <= 3; k++)
        EXPECT_EQ(OnBOffsetTable::GetOffset(table.data(), k), (std::vector<uint32_t> { 100, 110, 130, 135 })[k]);
}

TEST(WriteU24List, CountedValues)
{
    Bytes list;
    WriteU24List({ 1, 0xABCDEF }, list);
    EXPECT_EQ(list, (Bytes { 2, 1, 0, 0, 0xEF, 0xCD, 0xAB }));
    AssertionRecorder recorder;
    WriteU24List(std::vector<uint32_t>(256, 7), list);
    EXPECT_EQ(list.size(), 3u * 256 + 1);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(recorder.Count(), 1u);
}

} // namespace string_blocks_test
