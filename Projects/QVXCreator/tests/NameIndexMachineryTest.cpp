// The name index machinery: tree builders with their shortcuts, the two exporters and their node
// layouts, city, street and POI index items, the collector, and whole indexes looked up again
// through the reader.
#include "FormatSets.h"
#include "TestSupport.h"

#include "Projects/QVXCreator/Export/Common/CityIndexItem.h"
#include "Projects/QVXCreator/Export/Common/CompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/Common/IncompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/POIIndexItem.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthHierarchyExporter.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthStandardExporter.h"
#include "Projects/QVXCreator/Export/Common/VariableKeyLengthTreeNode.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBCityNameIndexDataNodeWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBNameIndex.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBStreetIndexDataNode.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace name_index_machinery_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// An item whose record is its key's first letter and a count, with ranked entries.
class TestItem : public VariableKeyLengthIndexItem {
public:
    // The default is a single entry of rank 0, which never earns a shortcut. The size must be at
    // least 1, because Serialize sets the first byte without checking.
    TestItem(const ZtString& key, std::vector<uint32_t> ranks = { 0 }, size_t size = 2)
        : VariableKeyLengthIndexItem(key)
        , m_ranks(std::move(ranks))
        , m_size(size)
    {
    }
    void Serialize(std::vector<uint8_t>& out, OnBFormatConfigSet&) const override
    {
        // The record depends on neither the key nor the ranks, so exported output can be compared
        // byte for byte: size 3 gives 00 44 44, which is what the lone "solo" node must export.
        out.assign(m_size, 0x44);
        out[0] = 0x00;
    }
    void SerializeEntry(std::vector<uint8_t>& out, OnBFormatConfigSet&, uint32_t entry) const override
    {
        // The second byte is how the shortcut test recognises an entry again, so ranks must stay
        // below 256. Two items with an entry of the same rank yield equal records, which the
        // "equal records once" case relies on.
        out = { 0x00, static_cast<uint8_t>(m_ranks[entry]) };
    }
    uint32_t GetEntryCount() const override { return static_cast<uint32_t>(m_ranks.size()); }
    uint32_t GetEntryRank(uint32_t entry) const override { return m_ranks[entry]; }

private:
    std::vector<uint32_t> m_ranks;
    size_t m_size;
};

// The shape of a tree: per node its kind ("I" or "D"), level and key character, children in
// brackets.
std::string Shape(const VariableKeyLengthTreeNode& node)
{
    const auto* index = dynamic_cast<const VariableKeyLengthIndexTreeNode*>(&node);
    std::string text = std::string(index ? "I" : "D") + std::to_string(node.GetLevel()) + ":";
    // A key that ends before the node's level gives character 0, printed as the number 0. That
    // looks the same as the digit zero, so keys used with this function should contain no digits.
    const uint32_t character = node.GetKeyChar();
    text += character >= 32 && character < 127 ? std::string(1, static_cast<char>(character))
                                               : std::to_string(character);
    if (index) {
        text += "[";
        for (uint32_t i = 0; i < index->GetChildCount(); i++)
            text += (i ? "," : "") + Shape(*index->GetChild(i));
        text += "]";
    }
    return text;
}

// The pointers refer to the elements of the vector itself. Call this only after the last item was
// added, since growth moves the elements, and keep the vector alive as long as the pointers are in
// use.
std::vector<VariableKeyLengthIndexItem*> Pointers(std::vector<TestItem>& items)
{
    std::vector<VariableKeyLengthIndexItem*> pointers;
    for (TestItem& item : items)
        pointers.push_back(&item);
    return pointers;
}

} // namespace

// SelectFrequentEntries is called directly, without building a tree, at depth 1, so all names but
// "M" still have a character left there.
TEST(CompleteHierarchyTreeBuilder, FrequentEntriesAreTheHeaviestDistinctOnes)
{
    typedef CompleteHierarchyTreeBuilder B;
    B::Item munich { ZtString("Muenchen"), { { 9, { 1 } }, { 7, { 2 } } } };
    B::Item mainz { ZtString("Mainz"), { { 7, { 3 } }, { 5, { 4 } } } };
    B::Item m { ZtString("M"), { { 100, { 5 } } } }; // its name ends at depth 1
    B::Item copy { ZtString("Moosach"), { { 8, { 1 } } } }; // the same leaf bytes as Muenchen's first
    B::Item light { ZtString("Murnau"), { { 0, { 6 } } } };
    struct Case {
        const char* name;
        bool on;
        std::vector<const B::Item*> items;
        std::vector<std::vector<uint8_t>> chosen;
    };
    // In the first case four entries compete for three places: 9 comes first, the two of weight 7
    // follow in item order, and 5 is left out. In the third case the entry of weight 8 repeats the
    // bytes of the one of weight 9, so it takes no place and both entries of weight 7 still get
    // in.
    const Case cases[] = {
        { "weights 9, 7, 7, 5", true, { &munich, &mainz }, { { 1 }, { 2 }, { 3 } } },
        { "a name ending at the node is dropped", true, { &m, &munich }, { { 1 }, { 2 } } },
        { "equal leaf bytes once", true, { &munich, &copy, &mainz }, { { 1 }, { 2 }, { 3 } } },
        { "weight 0 stops", true, { &light }, {} },
        { "off", false, { &munich, &mainz }, {} },
    };
    for (const Case& c : cases) {
        const B builder(c.on);
        std::vector<std::vector<uint8_t>> chosen;
        for (const B::FrequentLeaf& leaf : builder.SelectFrequentEntries(c.items, 1))
            chosen.push_back(*leaf.m_leafBytes);
        EXPECT_EQ(chosen, c.chosen) << c.name;
    }
}

TEST(HierarchyTreeBuilders, ShapesOfTheTrees)
{
    OnBFormatConfigSet set;
    // The NUL is joined on as a character of its own, because inside a literal it would end the
    // text. The key then holds four characters, of which the tree may use only the two before the
    // NUL.
    const ZtString withNul = ZtString("ab") + ZtString(ZtChar(static_cast<char16_t>(0))) + ZtString("c");
    struct Case {
        const char* name;
        std::vector<ZtString> keys;
        bool complete;
        std::string shape;
    };
    // In the complete tree "xy" gives a root, an index node for x at level 0 and a data node for y
    // at level 1. The incomplete builder stops as soon as one key is left, so the same key is a
    // data node at once. In "a" and "ab" the shorter key has no character at level 1 and hangs
    // there under character 0.
    const Case cases[] = {
        { "one key x y, complete", { ZtString("xy") }, true, "I0:x[I0:x[D1:y]]" },
        { "one key, incomplete: a data node whatever the key", { ZtString("xy") }, false, "D0:x" },
        { "x y and x z", { ZtString("xy"), ZtString("xz") }, true, "I0:x[I0:x[D1:y,D1:z]]" },
        { "x y and x z, incomplete", { ZtString("xy"), ZtString("xz") }, false, "I0:x[I0:x[D1:y,D1:z]]" },
        { "a key and its extension", { ZtString("a"), ZtString("ab") }, true, "I0:a[I0:a[D1:0,D1:b]]" },
        { "equal keys are sibling data nodes", { ZtString("a"), ZtString("a") }, true, "I0:a[I0:a[D1:0,D1:0]]" },
        { "a NUL ends a lone key", { withNul }, true, "I0:a[I0:a[D1:b]]" },
    };
    for (const Case& c : cases) {
        std::vector<TestItem> items;
        for (const ZtString& key : c.keys)
            items.emplace_back(key);
        // The pointers are taken after the loop has filled the vector, because each emplace_back
        // may move the items.
        std::vector<VariableKeyLengthIndexItem*> pointers = Pointers(items);
        std::unique_ptr<VariableKeyLengthTreeNode> root = c.complete
            ? CompleteHierarchyTreeBuilder(false).Build(set, pointers, 0, 0, pointers.size())
            : IncompleteHierarchyTreeBuilder().Build(set, pointers, 0, 0, pointers.size());
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(Shape(*root), c.shape) << c.name;
    }
    // An empty range gives no tree, and each builder reports it with one assertion, hence two in
    // all. The recorder must exist before the calls to count them.
    AssertionRecorder recorder;
    std::vector<VariableKeyLengthIndexItem*> none;
    EXPECT_FALSE(CompleteHierarchyTreeBuilder(false).Build(set, none, 0, 0, 0));
    EXPECT_FALSE(IncompleteHierarchyTreeBuilder().Build(set, none, 0, 0, 0));
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST(HierarchyTreeBuilders, ShortcutsComeFirstAtMostThreeAndNeverOfRankZero)
{
    OnBFormatConfigSet set;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::vector<uint32_t>>> items;
        std::vector<uint8_t> shortcuts; // the ranks the root's shortcuts repeat, in order
    };
    // In the first case the ranks 5, 9, 7 and 2 are sorted across both keys, and 2 drops out as
    // the fourth. In the third case both entries of rank 6 serialize to 00 06, so one shortcut
    // stands for both and rank 3 follows.
    const Case cases[] = {
        { "the three heaviest", { { "ka", { 5, 9 } }, { "kb", { 7, 2 } } }, { 9, 7, 5 } },
        { "rank 0 stops", { { "ka", { 4, 0 } }, { "kb", { 0 } } }, { 4 } },
        { "equal records once", { { "ka", { 6 } }, { "kb", { 6 } }, { "kc", { 3 } } }, { 6, 3 } },
        { "none of rank 0", { { "ka", { 0 } } }, {} },
    };
    for (const Case& c : cases) {
        std::vector<TestItem> items;
        for (const auto& item : c.items)
            items.emplace_back(ZtString(item.first), item.second);
        std::vector<VariableKeyLengthIndexItem*> pointers = Pointers(items);
        std::unique_ptr<VariableKeyLengthTreeNode> root
            = CompleteHierarchyTreeBuilder(true).Build(set, pointers, 0, 0, pointers.size());
        const auto* node = dynamic_cast<const VariableKeyLengthIndexTreeNode*>(root.get());
        ASSERT_NE(node, nullptr) << c.name;
        std::vector<uint8_t> shortcuts;
        // The loop ends at the first ordinary child, so a shortcut placed behind one would be
        // missing from the list and fail the comparison. Shortcuts carry key character 1 and
        // exactly one entry each.
        for (uint32_t i = 0; i < node->GetChildCount() && node->GetChild(i)->IsShortcut(); i++) {
            const auto* data = dynamic_cast<const VariableKeyLengthDataTreeNode*>(node->GetChild(i));
            EXPECT_EQ(data->GetKeyChar(), 1u);
            EXPECT_EQ(data->GetEntryCount(), 1);
            shortcuts.push_back(data->GetData()[1]);
        }
        EXPECT_EQ(shortcuts, c.shortcuts) << c.name;
        // Shortcuts only repeat entries and do not replace them: the ordinary branch for "k" must
        // still close the list of children.
        EXPECT_FALSE(node->GetChild(node->GetChildCount() - 1)->IsShortcut()) << c.name;
    }
}

TEST(VariableKeyLengthExporters, NodesTheirEntriesAndTheirClusters)
{
    OnBFormatConfigSet set;
    // A root that is a data node is the one cluster.
    {
        // The incomplete builder is needed here, as it makes a data node of a lone key, while the
        // complete one would put index nodes above it.
        std::vector<TestItem> items = { TestItem(ZtString("solo"), { 0 }, 3) };
        std::vector<VariableKeyLengthIndexItem*> pointers = Pointers(items);
        std::unique_ptr<VariableKeyLengthTreeNode> root
            = IncompleteHierarchyTreeBuilder().Build(set, pointers, 0, 0, 1);
        // Both exporters have to agree on this case: the record goes to the output as it is, and
        // no outside cluster is made.
        for (bool hierarchy : { false, true }) {
            Bytes output;
            std::vector<Bytes> clusters;
            if (hierarchy) {
                VariableKeyLengthHierarchyExporter exporter(output, clusters);
                root->Accept(exporter);
            } else {
                VariableKeyLengthStandardExporter exporter(output, clusters);
                root->Accept(exporter);
            }
            EXPECT_EQ(output, (Bytes { 0x00, 0x44, 0x44 }));
            EXPECT_TRUE(clusters.empty());
        }
    }
    // One child: entry 0 without the more bit; a character of 255 in a further entry takes two
    // bytes and the key part is sized for it.
    {
        VariableKeyLengthIndexTreeNode node(ZtString("q"), 0, false);
        node.AddChild(std::unique_ptr<VariableKeyLengthTreeNode>(
            new VariableKeyLengthDataTreeNode(ZtString("q"), 0, false, { 0, 7 }, 1)));
        Bytes output;
        std::vector<Bytes> clusters;
        VariableKeyLengthStandardExporter exporter(output, clusters);
        node.Accept(exporter);
        // The node's own part takes three bytes and the child's record 00 07 follows directly.
        // Compared with the 06 that starts the two-child node below, the 02 here lacks bit 2,
        // which says that another entry follows.
        EXPECT_EQ(output, (Bytes { 0x02, 0x00, 'q', 0, 7 }));

        // The node below is at level 1, so the second character of each key counts: 'a' for the
        // first child and 255 for this one.
        const ZtString y = ZtString("y") + ZtString(ZtChar(static_cast<char16_t>(255)));
        VariableKeyLengthIndexTreeNode two(ZtString("x"), 1, false);
        two.AddChild(std::unique_ptr<VariableKeyLengthTreeNode>(
            new VariableKeyLengthDataTreeNode(ZtString("xa"), 1, false, { 0, 1 }, 1)));
        two.AddChild(
            std::unique_ptr<VariableKeyLengthTreeNode>(new VariableKeyLengthDataTreeNode(y, 1, false, { 0, 2 }, 1)));
        output.clear();
        VariableKeyLengthStandardExporter second(output, clusters);
        two.Accept(second);
        // The first entry takes 3 bytes. The second takes 4 instead of the usual 3, because 255 is
        // written as FF 00. If the size were computed as 6, the records behind the key part would
        // not start where the entries expect them.
        EXPECT_EQ(two.GetOwnSize(), 3u + 4u);
        EXPECT_EQ(output, (Bytes { 0x06, 0x00, 'a', 0x10, 0x00, 0xFF, 0x00, 0, 1, 0, 2 }));
    }
    // The standard exporter keeps a node whose estimate is 3800 whole and outsources the children
    // of one of 3801; references carry the entries under their node.
    for (const size_t record : { size_t(3800 - 9 - 3), size_t(3801 - 9 - 3) }) {
        // With the second key's record of 3 bytes, the node "k" is estimated at 9 + 3788 + 3 =
        // 3800 in the first round and at 9 + 3789 + 3 = 3801 in the second, one on each side of
        // the limit. The second key has two entries so that the entry count can be told from the
        // number of children.
        std::vector<TestItem> items
            = { TestItem(ZtString("ka"), { 0 }, record), TestItem(ZtString("kb"), { 0, 0 }, 3) };
        std::vector<VariableKeyLengthIndexItem*> pointers = Pointers(items);
        std::unique_ptr<VariableKeyLengthTreeNode> root
            = IncompleteHierarchyTreeBuilder().Build(set, pointers, 0, 0, 2);
        // root: one child "k" (index node, 2 children): estimates 4 + (9 + record + 3).
        auto* k = dynamic_cast<VariableKeyLengthIndexTreeNode*>(
            dynamic_cast<VariableKeyLengthIndexTreeNode*>(root.get())->GetChild(0));
        ASSERT_NE(k, nullptr);
        Bytes output;
        std::vector<Bytes> clusters;
        VariableKeyLengthStandardExporter exporter(output, clusters);
        // The child is exported rather than the root, so that its own estimate is compared with
        // the limit and the offsets in the output start at its first byte.
        k->Accept(exporter);
        if (record == 3800 - 9 - 3) {
            EXPECT_TRUE(clusters.empty());
        } else {
            ASSERT_EQ(clusters.size(), 2u);
            EXPECT_EQ(clusters[0].size(), record);
            // Two entries of 3 bytes make the key part of 6, followed by one 4-byte reference for
            // each child. The references therefore start at offsets 6 and 10.
            EXPECT_EQ(output.size(), 6u + 4u + 4u);
            EXPECT_EQ(OnBNameIndex::GetReferencedCluster(&output[6]), 0u);
            // The count is that of the whole node "k", one entry of the first key and two of the
            // second, and not just of the child the reference leads to.
            EXPECT_EQ(OnBNameIndex::GetReferencedEntryCount(&output[6]), 3u);
            EXPECT_EQ(OnBNameIndex::GetReferencedCluster(&output[10]), 1u);
        }
    }
}

TEST(VariableKeyLengthExporters, OversizedDataNodesAreLoggedAndWritten)
{
    OnBFormatConfigSet set;
    struct Case {
        size_t size;
        std::string line;
        size_t assertions;
    };
    // The sizes sit on the limits: 8000 bytes pass silently and one byte more brings a warning. At
    // 65536 a different message appears together with an assertion.
    const Case cases[] = {
        { 8000, "", 0 },
        { 8001,
            "Very Big datanode for key: big. Please check, if string should be removed in OnBRegionalStringSetting!.",
            0 },
        { 65536,
            "Insufficient space within data to store all entries for key: big. Please check, if string should be "
            "removed "
            "in OnBRegionalStringSetting!.",
            1 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        LogCapture log;
        VariableKeyLengthDataTreeNode node(ZtString("big"), 0, false, Bytes(c.size, 0), 1);
        Bytes output;
        std::vector<Bytes> clusters;
        VariableKeyLengthStandardExporter exporter(output, clusters);
        node.Accept(exporter);
        // A message does not stop the export: in each case the record is written in full.
        EXPECT_EQ(output.size(), c.size);
        // An empty expected line means that nothing at all may be logged, which is stricter than
        // the absence of one message.
        EXPECT_EQ(c.line.empty() ? log.Lines().empty() : log.Has(c.line), true) << c.size;
        EXPECT_EQ(recorder.Count(), c.assertions) << c.size;
    }
}

TEST(VariableKeyLengthExporters, TheHierarchyPlanKeepsClustersBelowEightThousandBytes)
{
    OnBFormatConfigSet set;
    // 40 keys with 1000-byte records under one character: the records cannot all stay inline.
    std::vector<TestItem> items;
    // The second characters run from 'A' to 'h', so the 40 keys are distinct and each gets its own
    // data node. Their records add up to 40,000 bytes, five times what a single cluster may hold.
    for (int i = 0; i < 40; i++)
        items.emplace_back(
            ZtString("m") + ZtString(ZtChar(static_cast<char16_t>(u'A' + i))), std::vector<uint32_t> { 0 }, 1000);
    std::vector<VariableKeyLengthIndexItem*> pointers = Pointers(items);
    std::unique_ptr<VariableKeyLengthTreeNode> root
        = CompleteHierarchyTreeBuilder(false).Build(set, pointers, 0, 0, pointers.size());
    Bytes output;
    std::vector<Bytes> clusters;
    // The counters are static and shared by all exporters, so whatever earlier exports counted
    // would spoil the exact numbers checked at the end.
    VariableKeyLengthHierarchyExporter::ResetStatistics();
    VariableKeyLengthHierarchyExporter exporter(output, clusters);
    root->Accept(exporter);
    EXPECT_LT(output.size(), 8000u);
    EXPECT_FALSE(clusters.empty());
    for (const Bytes& cluster : clusters)
        EXPECT_LT(cluster.size(), 8000u);
    // Each external node must have produced exactly one cluster, and each of the 40 data nodes is
    // counted once, wherever its record was put.
    EXPECT_EQ(VariableKeyLengthHierarchyExporter::s_externalNodes, static_cast<int32_t>(clusters.size()));
    EXPECT_EQ(VariableKeyLengthHierarchyExporter::s_dataNodes, 40);
}

TEST(CityIndexItem, MergingRecordsAndTheirChecks)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    auto entry = [](uint16_t cluster, uint16_t position, uint8_t rank, uint8_t a, uint8_t b) {
        CityIndexEntry e;
        e.m_clusterId = cluster;
        e.m_clusterPosition = position;
        e.m_rank = rank;
        e.m_groupA = a;
        e.m_groupB = b;
        return e;
    };
    // Groups (1,1), (0,1), (1,0), (0,0), each by descending rank.
    CityIndexItem item(ZtString("BERLIN"));
    // Entries are added out of order on purpose, and both items hold one of group (0,0), so the
    // merge has to interleave them by rank and cannot just append.
    item.AddEntry(entry(1, 1, 3, 0, 0));
    item.AddEntry(entry(1, 2, 9, 1, 0));
    CityIndexItem other(ZtString("BERLIN"));
    other.AddEntry(entry(2, 1, 7, 0, 0));
    other.AddEntry(entry(2, 2, 1, 0, 1));
    other.AddEntry(entry(2, 3, 2, 1, 1));
    item.MergeEntries(other);
    std::vector<std::pair<uint16_t, uint16_t>> order;
    for (const CityIndexEntry& e : item.GetEntries())
        order.emplace_back(e.m_clusterId, e.m_clusterPosition);
    // The group decides before the rank: the entry of rank 1 in group (0,1) stands ahead of the
    // one of rank 9 in group (1,0). Within (0,0) the merged entry of rank 7 goes before the
    // original one of rank 3.
    EXPECT_EQ(order, (std::vector<std::pair<uint16_t, uint16_t>> { { 2, 3 }, { 2, 2 }, { 1, 2 }, { 2, 1 }, { 1, 1 } }));

    // Nine bytes per entry with the generated keys (118 = 5, 157 = 7).
    CityIndexEntry full = entry(0x1234, 0xABC, 200, 0, 0);
    full.m_extraFlag = 1;
    full.m_extraCode = 0x55;
    full.m_extraValue = 0x7FFFFF;
    CityIndexItem one(ZtString("X"));
    one.AddEntry(full);
    one.AddEntry(entry(5, 6, 7, 0, 0));
    Bytes node;
    one.Serialize(node, set);
    ASSERT_EQ(node.size(), 18u);
    // Position 0xABC fills the upper nibble of byte 0 and all of byte 1, giving C8 AB, where the 8
    // says that another entry follows. The cluster id is little-endian, then comes the rank. The
    // last four bytes read as 0xFFFFFEAB: the flag in bit 0, 0x55 shifted up by 1, and 0x7FFFFF
    // shifted up by 9.
    EXPECT_EQ(Bytes(node.begin(), node.begin() + 9), (Bytes { 0xC8, 0xAB, 0x34, 0x12, 200, 0xAB, 0xFE, 0xFF, 0xFF }));
    EXPECT_TRUE(one.Matches(set, node.data()));
    // The chain is walked by the follow-on bit in each entry, so starting at the second entry
    // leaves only its own 9 bytes.
    EXPECT_EQ(IndexItemCollectorBase::CityEntryChainSize(node.data(), set), 18u);
    EXPECT_EQ(IndexItemCollectorBase::CityEntryChainSize(node.data() + 9, set), 9u);
    Bytes single;
    one.SerializeEntry(single, set, 1);
    // This is the last entry, so the low nibble of its first byte is 0: position 6 gives 60 00.
    EXPECT_EQ(single, (Bytes { 0x60, 0x00, 5, 0, 7, 0, 0, 0, 0 }));
    // This changes the low byte of the first entry's cluster id from 0x34 to 0x35. A single
    // differing bit must be enough for the comparison to fail.
    node[2] ^= 1;
    EXPECT_FALSE(one.Matches(set, node.data()));

    // The 101st entry through a merge warns once; the 102nd does not again.
    LogCapture log;
    CityIndexItem many(ZtString("MANY"));
    // The item is filled to exactly 100 entries, so that the first merge is the one that crosses
    // the limit.
    for (int i = 0; i < 100; i++)
        many.AddEntry(entry(1, static_cast<uint16_t>(i), 1, 0, 0));
    CityIndexItem more(ZtString("MANY"));
    more.AddEntry(entry(2, 0, 1, 0, 0));
    many.MergeEntries(more);
    many.MergeEntries(more);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "City index with more than 100 entries... MANY"), 1);
}

TEST(StreetIndexItem, EntrySizesByTheUnitNumber)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    struct Case {
        uint32_t unit;
        bool first;
        uint32_t apart;
    };
    // The unit number takes one to three bytes. In a node's first entry one byte has room for 4
    // bits and two for 11, so the size changes at 16 and 2048. Further entries have two bits more,
    // 6 and 13, and change at 64 and 8192.
    const Case cases[] = { { 15, true, 1 }, { 16, true, 2 }, { 2047, true, 2 }, { 2048, true, 3 }, { 63, false, 1 },
        { 64, false, 2 }, { 8191, false, 2 }, { 8192, false, 3 } };
    for (const Case& c : cases) {
        Bytes entry(12, 0);
        OnBStreetIndexDataNodeWriter writer(entry.data(), set, c.first);
        // The return value is the length of the unit number, and the street number and ids lie
        // behind it, so it is set before them.
        EXPECT_EQ(writer.SetSmallestUnitNumber(c.unit), c.apart) << c.unit;
        writer.SetStreetNumber(9);
        writer.SetStreetId(0x123456);
        writer.SetMinorId(0);
        EXPECT_EQ(writer.GetSize(), c.apart + 4) << "no minor id: no bytes, bit 23 clear";
        // After the unit number come one byte of street number and three of street id, so this is
        // the id's top byte. Its bit 7 is bit 23 of the id and tells a reader whether a minor id
        // follows.
        EXPECT_EQ(entry[c.apart + 3] & 0x80, 0);
        writer.SetMinorId(77);
        // A minor id other than 0 adds two bytes, while 0 is not stored and is implied by the
        // clear bit.
        EXPECT_EQ(writer.GetSize(), c.apart + 6);
    }
    // A node of three entries reads back; a street id beyond 23 bits is reported.
    StreetIndexItem item(ZtString("RING"));
    // The units are chosen so that the three entries use one, two and three bytes for them, and
    // only the middle entry has a minor id.
    for (uint32_t unit : { 3u, 70u, 9000u }) {
        StreetIndexEntry e;
        e.m_smallestUnitNumber = unit;
        e.m_streetNumber = unit % 200;
        e.m_streetId = unit * 3;
        e.m_minorId = unit == 70 ? 5 : 0;
        item.AddEntry(e);
    }
    Bytes node;
    item.Serialize(node, set);
    // Unit 3 as the first entry takes 1 + 4 bytes, unit 70 takes 2 + 4 and 2 for its minor id, and
    // unit 9000 takes 3 + 4, 20 bytes together.
    EXPECT_EQ(node.size(), (1u + 4) + (2 + 4 + 2) + (3 + 4));
    EXPECT_EQ(OnBStreetIndexDataNodeIterator::GetNodeSize(node.data(), set), node.size());
    EXPECT_TRUE(item.Matches(set, node.data(), node.size()));
    LogCapture log;
    item.Dump(0);
    EXPECT_TRUE(log.Has("Index entry 1: Id 210, MinorId 5, SGURef-OID 0, SGU-Nr 70, Street-Nr. 70)"));
    EXPECT_EQ(log.Lines().size(), 3u);
    AssertionRecorder recorder;
    StreetIndexItem wide(ZtString("W"));
    StreetIndexEntry e;
    // This is the smallest id that needs bit 23, the bit that marks a minor id, so it cannot be
    // stored without being mistaken for that mark.
    e.m_streetId = 0x800000;
    wide.AddEntry(e);
    wide.Serialize(node, set);
    EXPECT_GE(recorder.Count(), 1u);
}

TEST(POIIndexItem, RecordsOfOneAndOfManyEntries)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    POIIndexItem item(ZtString("CAFE"));
    item.AddEntry(NameIndexEntry(0x01020304, 0));
    Bytes node;
    item.Serialize(node, set);
    // A lone entry is a zero flag byte followed by the value in little-endian order.
    EXPECT_EQ(node, (Bytes { 0x00, 4, 3, 2, 1 }));
    POIIndexItem second(ZtString("CAFE"));
    second.AddEntry(NameIndexEntry(9, 0));
    second.AddEntry(NameIndexEntry(10, 0));
    item.AddEntries(second);
    item.Serialize(node, set);
    // The flag byte says whether more entries follow, and the first entry says it differently from
    // the others: 04 at the start, 01 in the middle and 00 at the end. Three entries of five bytes
    // make the 15 that the resolver must also arrive at.
    EXPECT_EQ(node, (Bytes { 0x04, 4, 3, 2, 1, 0x01, 9, 0, 0, 0, 0x00, 10, 0, 0, 0 }));
    EXPECT_EQ(OnBSimpleNameIndexResolver::NameIndexItemSize(&set, node.data()), node.size());
    EXPECT_TRUE(item.Matches(set, node.data()));

    // Ordered insertion: before the first entry whose names differ from the reference's.
    POIIndexItem ordered(ZtString("O"));
    ordered.AddEntry(NameIndexEntry(1, 0, ZtString("A")));
    ordered.AddEntry(NameIndexEntry(2, 0, ZtString("B")));
    POIIndexItem added(ZtString("O"));
    added.AddEntry(NameIndexEntry(3, 0, ZtString("B")));
    // The reference bears the names of entry 1, so the search passes that entry and stops at entry
    // 2, whose names differ. The new entry goes in between, and its own name plays no part in
    // finding the place.
    ordered.AddEntriesOrdered(added, NameIndexEntry(0, 0, ZtString("A")));
    std::vector<int32_t> values;
    for (const NameIndexEntry& e : ordered.GetEntries())
        values.push_back(e.m_value1);
    EXPECT_EQ(values, (std::vector<int32_t> { 1, 3, 2 }));
    struct Names {
        const char16_t* name2;
        const char16_t* reference2;
        int32_t order;
    };
    // The first names are equal throughout, so the second names decide. A second name that is the
    // beginning of the reference's, or empty, counts as equal, but a longer one gives 1, so
    // swapping the arguments does not simply flip the sign. The full-width letter sorts before the
    // plain one although its code unit, 0xFF41, is the larger.
    for (const Names& n : { Names { u"", u"x", 0 }, Names { u"ａb", u"ab", -1 }, Names { u"ab", u"ａb", 1 },
             Names { u"a", u"ab", 0 }, Names { u"ab", u"a", 1 }, Names { u"ab", u"ab", 0 } })
        EXPECT_EQ(NameIndexEntry::CompareNames(ZtString("N"), ZtString(n.name2), ZtString("N"), ZtString(n.reference2)),
            n.order);
}

namespace {

// Deterministic names: syllables drawn by a linear congruential sequence.
std::vector<ZtString> GeneratedNames(size_t count, uint32_t seed)
{
    // The modulus used for drawing below must match the number of syllables here. Two of them are
    // not ASCII, which takes the keys through the UTF-8 conversion and beyond 7-bit characters.
    static const char* const syllables[]
        = { "BE", "RA", "STO", "MÜN", "KA", "LI", "OR", "DEN", "HAM", "BURG", "ÉT", "ZE" };
    std::vector<ZtString> names;
    uint32_t x = seed;
    for (size_t i = 0; i < count; i++) {
        std::string name;
        const int parts = 2 + static_cast<int>(i % 3);
        for (int p = 0; p < parts; p++) {
            // The unsigned product wraps around by definition, so the sequence is the same on each
            // platform. The syllable is taken from the upper half, because the low bits of such a
            // sequence repeat after short periods.
            x = x * 214013 + 2531011;
            name += syllables[(x >> 16) % 12];
        }
        // Every third name has only two syllables, which with the digit allows 144 * 7 = 1008
        // different names. Among 3000 generated names, about 1000 are drawn from these, so some
        // keys come up more than once.
        name += std::to_string(i % 7);
        names.push_back(ZtString::FromUtf8(name.c_str()));
    }
    return names;
}

} // namespace

TEST(IndexItemCollector, CityAndStreetIndexesFindEveryKeyThroughTheReader)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    // The two collectors differ in tree builder, shortcuts and exporter, so one run covers both
    // ways through the index code. The function passed last tells the reader how long a record is,
    // as the index itself does not store it.
    IndexItemCollector<CityIndexItem> cities(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize);
    IndexItemCollector<StreetIndexItem> streets(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &IndexItemCollectorBase::StreetLeafSize);
    const std::vector<ZtString> names = GeneratedNames(3000, 7);
    for (size_t i = 0; i < names.size(); i++) {
        CityIndexItem city(names[i]);
        CityIndexEntry entry;
        entry.m_clusterId = static_cast<uint16_t>(i);
        entry.m_clusterPosition = static_cast<uint16_t>(i % 4096);
        entry.m_rank = static_cast<uint8_t>(i % 11);
        entry.m_groupA = static_cast<uint8_t>(i % 2);
        // The value has to fit in the 23 bits that an entry keeps for it.
        entry.m_extraValue = static_cast<uint32_t>(i * 977 % 0x7FFFFF);
        city.AddEntry(entry);
        // Keys repeat: the collector merges them (a city of two entries needs a second one first).
        if (cities.Find(names[i]) != nullptr)
            city.AddEntry(entry);
        cities.Add(city);
        StreetIndexItem street(names[i]);
        StreetIndexEntry streetEntry;
        // The units spread over 0 to 19,999, so one-, two- and three-byte forms all occur. The
        // largest street id is 2999 * 101 = 302,899, well below bit 23.
        streetEntry.m_smallestUnitNumber = static_cast<uint32_t>(i * 37 % 20000);
        streetEntry.m_streetNumber = static_cast<uint32_t>(i % 256);
        streetEntry.m_streetId = static_cast<uint32_t>(i * 101);
        // Every fifth minor id is 0, so entries with and without the two extra bytes are mixed.
        streetEntry.m_minorId = static_cast<uint32_t>(i % 5);
        street.AddEntry(streetEntry);
        streets.Add(street);
    }
    ASSERT_LT(cities.GetCount(), 3000) << "some keys repeat";

    PackedNameIndex cityIndex, streetIndex;
    ASSERT_TRUE(cities.Build(set, cityIndex));
    ASSERT_TRUE(streets.Build(set, streetIndex));
    // With a single cluster the lookups would never have to follow a reference, and the checks
    // below would prove little.
    EXPECT_GT(cityIndex.m_clusterCount, 1u);
    EXPECT_GT(streetIndex.m_clusterCount, 1u);
    // The recorder is set up only now, so it counts the assertions raised while the finished
    // indexes are read, not those of building them.
    AssertionRecorder recorder;
    EXPECT_EQ(cities.Check(set, cityIndex), 0u);
    EXPECT_EQ(streets.Check(set, streetIndex), 0u);
    EXPECT_EQ(recorder.Count(), 0u) << recorder.LastFileName() << " " << recorder.LastLine();

    // The same lookups by hand through the reader, over the compressed clusters; the city index's
    // shortcuts hold the heaviest entries of the whole index.
    std::vector<uint8_t> index;
    // The index is stored compressed and has to be unpacked before the resolver can walk it. The
    // data clusters stay compressed, and the source unpacks them as they are asked for. The
    // unpacked buffer must outlive the source, which is given a pointer into it.
    ASSERT_TRUE(CompressionSupport::DecompressArray(cityIndex.m_index, index));
    CompressedNameIndexNodeSource source(index.data(), cityIndex.m_data.data(), cityIndex.m_data.size());
    OnBSimpleNameIndexResolver resolver(&set, &IndexItemCollectorBase::CityLeafSize);
    for (int32_t i = 0; i < cities.GetCount(); i++) {
        const CityIndexItem& city = cities.GetAt(i);
        NameIndexSearchResult result;
        resolver.Resolve(city.GetKey(), index.data(), source, result);
        ASSERT_GE(result.GetCount(), 1u) << i;
        // Merged cities are found as one record, so the bytes are compared with all entries of the
        // item, not only with the one added first.
        EXPECT_TRUE(city.Matches(set, result.GetBytes().data())) << i;
    }
    NameIndexSearchResult nothing;
    // No syllable contains a Q, so this key cannot exist. A miss must leave the result empty
    // rather than return a neighbouring key.
    resolver.Resolve(ZtString("QQQ"), index.data(), source, nothing);
    EXPECT_EQ(nothing.GetCount(), 0u);
    EXPECT_GT(cities.GetStatistics().m_clusters, 0);

    // Written into a file: the index, then its data; the section names the index.
    TempFolder folder;
    const std::string path = folder.file("index.bin");
    File file(ZtString::FromUtf8(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(file.Open(), 0);
    // The filler moves the index away from the start of the file, so an offset that was left at 0
    // or counted from the index itself would be noticed.
    const Bytes lead(100, 0xAA);
    uint32_t written = 0;
    file.Write(lead.data(), 100, &written);
    // Starting with true shows that Export clears the flag on success and does not merely leave it
    // alone.
    bool failed = true;
    const QVXSection section = streets.Export(set, file, &failed);
    // The file is opened without sharing, so it must be closed before the stream below can read
    // it.
    file.Close();
    EXPECT_FALSE(failed);
    EXPECT_EQ(section.m_offset, 100u);
    // The section covers the index alone. The clusters behind it are included only in the file
    // size checked below. Export builds the index anew, so this also requires the same size from
    // both builds.
    EXPECT_EQ(section.m_size, streetIndex.m_index.size());
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 100 + streetIndex.m_index.size() + streetIndex.m_data.size());
}

TEST(IndexItemCollector, FarMoreKeysThanExpectedEachMergeIntoTheirOwnItem)
{
    // Sized for 10 items, given 5,000 keys: the key index is made anew several times on the way.
    IndexItemCollector<CityIndexItem> cities(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 10);
    const int32_t keys = 5000;
    CityIndexEntry entry;
    // The first pass creates the items and the second must find each of them again, after the key
    // index has grown.
    for (int32_t pass = 1; pass <= 2; pass++) {
        for (int32_t i = 0; i < keys; i++) {
            CityIndexItem item(ZtString::FromUtf8(("Ort " + std::to_string(i)).c_str()));
            item.AddEntry(entry);
            // InsertCityItem returns the number of entries the key's item holds afterwards: 1 when
            // the item is new, 2 after the merge. A key lost or mixed up while growing would give
            // a different number.
            ASSERT_EQ(cities.InsertCityItem(item), pass) << i;
        }
    }
    ASSERT_EQ(cities.GetCount(), keys);
    const IndexItemCollector<CityIndexItem> copy(cities);
    for (int32_t i = 0; i < keys; i += 499) {
        const ZtString key = ZtString::FromUtf8(("Ort " + std::to_string(i)).c_str());
        // Addresses are compared, not contents, since all items hold equal entries. The copy must
        // lead to its own items; a key index still pointing into the original would fail here. The
        // step of 499 samples 11 keys from 0 to 4990.
        EXPECT_EQ(cities.Find(key), &cities.GetAt(i));
        EXPECT_EQ(copy.Find(key), &copy.GetAt(i));
    }
}

TEST(IndexItemCollector, EqualKeysMergeAndCopiesKeepTheirPositions)
{
    OnBFormatConfigSet set;
    GeneratedFormatSet(set);
    IndexItemCollector<CityIndexItem> cities(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 10);
    CityIndexItem a(ZtString("A"));
    CityIndexEntry entry;
    a.AddEntry(entry);
    EXPECT_EQ(cities.InsertCityItem(a), 1);
    // The same item goes in again, and even an identical entry is kept, so the count rises to 2
    // while the number of items stays the same.
    EXPECT_EQ(cities.InsertCityItem(a), 2);
    CityIndexItem b(ZtString("B"));
    b.AddEntry(entry);
    EXPECT_EQ(cities.InsertCityItem(b), 1);
    IndexItemCollector<CityIndexItem> copy(cities);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetAt(0).GetKey(), ZtString("A"));
    EXPECT_EQ(copy.GetAt(0).GetEntryCount(), 2u);
    // The position found through the copied key index must match the copied order of items.
    EXPECT_EQ(copy.Find(ZtString("B")), &copy.GetAt(1));
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
    EXPECT_EQ(cities.GetCount(), 2) << "the copy is its own";

    // No items: nothing written, an empty section.
    IndexItemCollector<POIIndexItem> empty({}, &OnBSimpleNameIndexResolver::NameIndexItemSize);
    TempFolder folder;
    File file(ZtString::FromUtf8(folder.file("x").c_str()), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(file.Open(), 0);
    // Having nothing to write is not a failure, so the flag must still be cleared.
    bool failed = true;
    EXPECT_TRUE(empty.Export(set, file, &failed).IsEmpty());
    EXPECT_FALSE(failed);

    // Position data nodes: 13-byte entries chained by bit 5.
    Bytes positions(39, 0);
    // The first two entries have bit 5 set and the third, at offset 26, does not, so the chain is
    // 3 * 13 = 39 bytes long.
    positions[0] = 0x20;
    positions[13] = 0x20;
    EXPECT_EQ(IndexItemCollectorBase::PositionEntryChainSize(positions.data(), set), 39u);
    // Started at the last entry, the reader's size function must see a chain of one and not look
    // beyond the buffer.
    EXPECT_EQ(IndexItemCollectorBase::PositionLeafSize(&set, positions.data() + 26), 13u);
}

} // namespace name_index_machinery_test
