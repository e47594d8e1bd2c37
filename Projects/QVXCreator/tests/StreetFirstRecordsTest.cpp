// The street-first records: the street administrative item's check and merging, and the record's
// name in each encoding.
#include "FormatSets.h"

#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/BasicStreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetAdminItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace street_first_records_test {

namespace {

typedef std::vector<uint8_t> Bytes;

StreetAdminItem MakeItem(const char* key, std::initializer_list<uint32_t> numbers)
{
    StreetAdminItem item(ZtString::FromUtf8(key));
    for (uint32_t number : numbers) {
        StreetAdminIndexEntry entry;
        entry.m_number = number;
        item.AddEntry(entry);
    }
    return item;
}

} // namespace

TEST(StreetAdminItem, MergesInGatheringOrderAndChecksItsNode)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    IndexItemCollector<StreetAdminItem> collector = BasicStreetFirstExporter::NewCollector();
    EXPECT_EQ(1, collector.Add(MakeItem("HAUPTSTRASSE", { 40 })));
    EXPECT_EQ(2, collector.Add(MakeItem("HAUPTSTRASSE", { 9 })));
    const StreetAdminItem* item = collector.Find(ZtString("HAUPTSTRASSE"));
    ASSERT_NE(nullptr, item);
    AssertionRecorder recorder;
    Bytes node;
    item->Serialize(node, set);
    EXPECT_EQ(Bytes({ 0x04 | 0x08 | (40 << 5 & 0xFF), 40 >> 3, 0x09 << 3 }), node);
    EXPECT_TRUE(item->Matches(set, node.data()));
    EXPECT_EQ(node.size(), StreetAdminItem::LeafSize(&set, node.data()));
    EXPECT_EQ(0u, recorder.Count());
    // Another number, a chain that ends early and one that goes on are differences.
    Bytes other = node;
    other[2] = 10 << 3;
    EXPECT_FALSE(item->Matches(set, other.data()));
    EXPECT_FALSE(MakeItem("X", { 40, 9, 1 }).Matches(set, node.data()));
    EXPECT_FALSE(MakeItem("X", { 40 }).Matches(set, node.data()));
    Bytes none;
    StreetAdminItem("LEER").Serialize(none, set);
    EXPECT_TRUE(none.empty());
    EXPECT_GE(recorder.Count(), 4u);
}

TEST(StreetFirstRecord, NamesInEachEncodingWithTheirTerminators)
{
    const ZtString name = ZtString::FromUtf8("Straße");
    struct Case {
        uint32_t encoding;
        Bytes bytes;
    };
    const Case cases[] = {
        { 0, { 'S', 't', 'r', 'a', 0xDF, 'e', 0 } },
        { 1, { 'S', 't', 'r', 'a', 0xC3, 0x9F, 'e', 0 } },
        { 2, { 'S', 0, 't', 0, 'r', 0, 'a', 0, 0xDF, 0, 'e', 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        Bytes record(StreetFirstExporter::kFixedSize + 2, 0);
        record[0] = static_cast<uint8_t>(c.encoding);
        ASSERT_TRUE(StreetFirstExporter::EncodeName(name, c.encoding, record));
        EXPECT_EQ(c.bytes, Bytes(record.begin() + StreetFirstExporter::kFixedSize + 2, record.end())) << c.encoding;
        EXPECT_TRUE(StreetFirstExporter::ReadName(record) == name) << c.encoding;
        // Without its terminator the name does not read back.
        record.pop_back();
        EXPECT_TRUE(StreetFirstExporter::ReadName(record).IsEmpty()) << c.encoding;
    }
    Bytes record;
    EXPECT_FALSE(StreetFirstExporter::EncodeName(name, 3, record));
    EXPECT_TRUE(record.empty());
}

} // namespace street_first_records_test
