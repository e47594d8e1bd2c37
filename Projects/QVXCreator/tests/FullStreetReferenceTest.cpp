// The data node of the full street reference index: the length codes of the smallest unit number in
// first and next nodes, the language code byte only with the flag, the fields the format leaves out,
// the read-back check of the item, merging in a collector, and damaged chains.
#include "FormatSets.h"

#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/FullStreetReferenceItem.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace full_street_reference_test {

namespace {

typedef std::vector<uint8_t> Bytes;
typedef OnBFullStreetReferenceIndex Node;

// Forces the language code to 0 when the flag is off. A node stores the code only with the flag,
// so any other value would be lost on reading and the comparisons of whole entries would fail.
FullStreetReferenceEntry MakeEntry(
    uint32_t unit, uint32_t cluster, uint32_t street, bool flag, uint8_t code, uint32_t nameId)
{
    FullStreetReferenceEntry entry;
    entry.m_smallestUnitNumber = unit;
    entry.m_clusterId = cluster;
    entry.m_streetNumber = street;
    entry.m_languageFlag = flag;
    entry.m_languageCode = flag ? code : 0;
    entry.m_nameId = nameId;
    return entry;
}

} // namespace

TEST(FullStreetReferenceIndex, FirstAndNextNodeLayout)
{
    // unit 3 fits two bits of the first node's head; the next node's 16 needs a second byte.
    const std::vector<Node::Entry> entries
        = { MakeEntry(3, 0x1234, 7, false, 0, 0x123456), MakeEntry(16, 2, 254, true, 0x45, 0x7FFFFF) };
    Bytes out;
    Node::Write(entries, Node::kAllFields, out);
    // Name ids are stored shifted left by one: 0x123456 becomes 0x2468AC, written AC 68 24. Unit
    // 16 puts its low four bits, all zero, into the head of the next node and 16 >> 4 = 1 into the
    // extra byte.
    const Bytes expected = {
        0x04 | (3 << 6), 0x34, 0x12, 7, 0xAC, 0x68, 0x24, // first: L 0, no flag, name id << 1
        0x02 | 0x08, 0x01, 2, 0, 254, 0x45 << 1, 0xFE, 0xFF, 0xFF, // next: L 1, flag, code
    };
    EXPECT_EQ(expected, out);
    std::vector<Node::Entry> read;
    uint32_t length = 0;
    ASSERT_TRUE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), Node::kAllFields, read, length));
    // The reported length must cover the whole chain, since a caller relies on it to know where
    // the chain ends.
    EXPECT_EQ(out.size(), length);
    EXPECT_TRUE(read == entries);
}

// A first node has two bits for the unit number and a next node four, and each extra byte adds
// eight. The limits are therefore 3 and 1023 for a first node, 15 and 4095 for a next node.
TEST(FullStreetReferenceIndex, LengthCodesAtTheirThresholds)
{
    struct Case {
        uint32_t unit;
        bool first;
        uint32_t code;
    };
    const Case cases[] = { { 3, true, 0 }, { 4, true, 1 }, { 1023, true, 1 }, { 1024, true, 2 }, { 0xFFFE, true, 2 },
        { 15, false, 0 }, { 16, false, 1 }, { 4095, false, 1 }, { 4096, false, 2 }, { 0xFFFE, false, 2 } };
    for (const Case& c : cases) {
        // A next node cannot stand alone, so a small first entry goes in front. Its unit number 0
        // needs no extra byte and it has no language code, which makes it exactly 7 bytes long.
        std::vector<Node::Entry> entries;
        if (!c.first)
            entries.push_back(MakeEntry(0, 1, 1, false, 0, 1));
        entries.push_back(MakeEntry(c.unit, 9, 3, false, 0, 5));
        Bytes out;
        Node::Write(entries, Node::kAllFields, out);
        const uint32_t start = c.first ? 0 : 7;
        // The length code sits in bits 3 and 4 of a first node's head, but in bits 1 and 2 of a
        // next node's.
        const uint32_t stored = c.first ? (out[start] >> 3) & 3 : (out[start] >> 1) & 3;
        EXPECT_EQ(c.code, stored) << c.unit << (c.first ? " first" : " next");
        // Head 1, cluster 2, street 1 and name id 3 make 7 bytes, plus the extra bytes of the unit
        // number. Unit 4096 in a next node ends at 7 + 2 + 7 = 16.
        EXPECT_EQ(start + c.code + 7, out.size()) << c.unit;
        std::vector<Node::Entry> read;
        uint32_t length = 0;
        ASSERT_TRUE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), Node::kAllFields, read, length));
        EXPECT_EQ(c.unit, read.back().m_smallestUnitNumber);
        EXPECT_EQ(out.size(), Node::GetDataNodeLength(out.data(), static_cast<uint32_t>(out.size()), Node::kAllFields));
    }
}

// Bit 1 keeps the language flag, bit 2 the code byte and bit 4 the three-byte name id. With all of
// them a node has 8 bytes, and with none the 4 bytes of head, cluster and street number remain.
TEST(FullStreetReferenceIndex, FormatBitsDropTheirFields)
{
    const std::vector<Node::Entry> entries = { MakeEntry(1, 2, 3, true, 9, 77) };
    struct Case {
        uint8_t bits;
        size_t length;
        bool flag;
        uint8_t code;
        uint32_t nameId;
    };
    // Bits 5 keep the flag but not its code, so the entry reads back with the flag set and code 0.
    const Case cases[] = { { 7, 8, true, 9, 77 }, { 5, 7, true, 0, 77 }, { 4, 7, false, 0, 77 }, { 3, 5, true, 9, 0 },
        { 0, 4, false, 0, 0 } };
    for (const Case& c : cases) {
        Bytes out;
        Node::Write(entries, c.bits, out);
        EXPECT_EQ(c.length, out.size()) << int(c.bits);
        std::vector<Node::Entry> read;
        uint32_t length = 0;
        ASSERT_TRUE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), c.bits, read, length));
        EXPECT_EQ(c.flag, read[0].m_languageFlag) << int(c.bits);
        EXPECT_EQ(c.code, read[0].m_languageCode) << int(c.bits);
        EXPECT_EQ(c.nameId, read[0].m_nameId) << int(c.bits);
        EXPECT_EQ(3u, read[0].m_streetNumber);
    }
}

TEST(FullStreetReferenceIndex, DamagedChainsAreRefused)
{
    AssertionRecorder recorder;
    Bytes out;
    // Both nodes are 7 bytes long, 14 in total. A limit of 13 or of 9 bytes thus ends inside the
    // second one.
    Node::Write({ MakeEntry(1, 2, 3, false, 0, 4), MakeEntry(5, 6, 7, false, 0, 8) }, Node::kAllFields, out);
    std::vector<Node::Entry> read;
    uint32_t length = 0;
    // The chain cut inside its next node, and a first byte of another node type.
    EXPECT_FALSE(Node::Read(out.data(), static_cast<uint32_t>(out.size()) - 1, Node::kAllFields, read, length));
    EXPECT_EQ(0u, Node::GetDataNodeLength(out.data(), 9, Node::kAllFields));
    out[0] |= 1;
    EXPECT_FALSE(Node::Read(out.data(), static_cast<uint32_t>(out.size()), Node::kAllFields, read, length));
    // Three calls were refused, and each must have left at least one report.
    EXPECT_GE(recorder.Count(), 3u);
}

TEST(FullStreetReferenceItem, SerializesChecksAndMergesInACollector)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    // The node sizes expected further down hold only when the generated format keeps all optional
    // fields.
    ASSERT_EQ(Node::kAllFields, FullStreetReferenceItem::FormatBits(set));
    IndexItemCollector<FullStreetReferenceItem> collector(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &FullStreetReferenceItem::LeafSize, 10);
    FullStreetReferenceItem first(ZtString("MITTE\tBERLIN"));
    first.AddEntry(MakeEntry(2, 1, 0, false, 0, 11));
    FullStreetReferenceItem second(ZtString("MITTE\tBERLIN"));
    second.AddEntry(MakeEntry(300, 1, 4, true, 3, 12));
    // Both items have the same name, so the second Add answers 2 and Find returns one item that
    // carries both entries.
    EXPECT_EQ(1, collector.Add(first));
    EXPECT_EQ(2, collector.Add(second));
    const FullStreetReferenceItem* merged = collector.Find(ZtString("MITTE\tBERLIN"));
    ASSERT_NE(nullptr, merged);

    AssertionRecorder recorder;
    Bytes node;
    merged->Serialize(node, set);
    // Unit 2 fits the head of the first node, giving 7 bytes. Unit 300 is above 15 and takes an
    // extra byte, and its set flag brings the code byte: 7 + 1 + 1 = 9 for the second node.
    EXPECT_EQ(7u + 8u + 1u, node.size()); // L 0 without code byte; L 1 with it
    EXPECT_TRUE(merged->Matches(set, node.data()));
    EXPECT_EQ(node.size(), FullStreetReferenceItem::LeafSize(&set, node.data()));
    EXPECT_EQ(0u, recorder.Count());

    // Another street number in the second node is a difference.
    node[7 + 2 + 2] = 5;
    // The changed byte has index 11: 7 bytes of first node, 2 for head and extra byte, 2 for the
    // cluster id, then the street number.
    EXPECT_FALSE(merged->Matches(set, node.data()));
    // An item without entries writes nothing and matches nothing.
    FullStreetReferenceItem empty(ZtString("LEER"));
    Bytes none;
    empty.Serialize(none, set);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(empty.Matches(set, node.data()));
    EXPECT_GE(recorder.Count(), 2u);
}

TEST(FullStreetReferenceItem, OutOfRangeValuesAreReportedAndCut)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    AssertionRecorder recorder;
    FullStreetReferenceItem item(ZtString("X"));
    // Each value but the street number is too wide for its field. Cluster 0x10005 keeps its low 16
    // bits, 5, and name id 0x800001 its low 23 bits, 1. Street number 255 still fits its byte.
    item.AddEntry(MakeEntry(0x1FFFF, 0x10005, 255, false, 0, 0x800001));
    Bytes node;
    item.Serialize(node, set);
    EXPECT_GE(recorder.Count(), 1u);
    std::vector<Node::Entry> read;
    uint32_t length = 0;
    // The node must stay readable after the cut, so an oversized value cannot spill into the
    // neighbouring fields.
    ASSERT_TRUE(Node::Read(node.data(), static_cast<uint32_t>(node.size()), Node::kAllFields, read, length));
    EXPECT_EQ(0xFFFFu, read[0].m_smallestUnitNumber);
    EXPECT_EQ(5u, read[0].m_clusterId);
    EXPECT_EQ(255u, read[0].m_streetNumber);
    EXPECT_EQ(1u, read[0].m_nameId);
}

} // namespace full_street_reference_test
