/*
 * Checks the readers and writers of packed map records against small byte buffers built by hand,
 * with the expected values worked out from the layout. Configure supplies the format values that
 * the guidance, street set and house number tests share, while the routing tests set their own on
 * a local config. Most tests run a table of cases through one accessor and then feed it input at
 * or beyond a limit. Where such input must be reported, an AssertionRecorder is created first and
 * its count is read afterwards.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigRouting.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBSmallestUnitStreetIntersection.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBStreetSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBZip.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/OnBGuidanceSubEdgeExtension.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/TrafficPatternFormatTable.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingEdge.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace storage_records_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// The length is passed along with the pointer, so the result does not depend on a terminating
// zero.
std::string Utf8(const ZtString& text)
{
    const ZtByteArray bytes = text.ToUtf8();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

// The values of the road-name, geocoding and guidance generators.
void Configure(OnBFormatConfigSet& set)
{
    // With these values the kind code is the three bits from bit 2 of byte 0, and the record size
    // is the single byte at offset 1. The house number records further down are laid out to match.
    OnBFormatConfigRoadName& r = *set.GetRoadNameConfig();
    r.m_houseNumberKindWidth = 3;
    r.m_houseNumberSizeOffset = 1;
    r.m_houseNumberKindShift = 2;
    r.m_houseNumberKindOffset = 0;
    r.m_houseNumberSizeWidth = 1;
    OnBFormatConfigGeocoding& g = *set.GetGeocodingConfig();
    g.m_fields[OnBFormatConfigGeocoding::FieldOf(26)] = 2;
    g.m_fields[OnBFormatConfigGeocoding::FieldOf(27)] = 6;
    g.m_fields[OnBFormatConfigGeocoding::FieldOf(28)] = 2;
    // The three extension sizes 11, 17 and 19 differ from each other, so a wrong result in
    // SizesByKind shows which setting was taken.
    OnBFormatConfigGuidance& guidance = *set.GetGuidanceConfig();
    guidance.m_guidanceClusterHeaderSize = 24;
    guidance.m_guidanceNodeSize = 5;
    guidance.m_guidanceWideNodeSize = 9;
    guidance.m_simpleSpeedLimitSize = 11;
    guidance.m_gradeCategorySize = 17;
    guidance.m_attributesEx1Size = 19;
}

} // namespace

// Each flag of a routing edge and of a guidance sub-edge, set and cleared again over bytes all clear
// and all set: its own bit changes, and no other.
TEST(OnBRecordFlags, EachFlagSetsAndClearsItsOwnBitAlone)
{
    // The setter and getter lambdas hold this object by reference, so it has to outlive kinds.
    OnBFormatConfigRouting routing;
    routing.m_routingEdgeFlagsOffset = 9;
    typedef std::function<void(uint8_t*, int, bool)> Setter;
    typedef std::function<bool(const uint8_t*, int)> Getter;
    const struct {
        const char* record;
        // The sub-edge row lists 11 flags and leaves the last two elements zero, so loops must
        // stop at flagCount. Flags 3 to 7 are missing from that row and are not tested as sub-edge
        // flags.
        int flags[13];
        size_t flagCount;
        size_t firstByte;
        Setter set;
        Getter get;
    } kinds[] = {
        { "routing edge", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, 13, 9,
            [&routing](uint8_t* edge, int flag, bool value) {
                OnBRoutingEdge::SetFlag(edge, routing, static_cast<OnBRoutingEdge::Flag>(flag), value);
            },
            [&routing](const uint8_t* edge, int flag) {
                return OnBRoutingEdge::GetFlag(edge, routing, static_cast<OnBRoutingEdge::Flag>(flag));
            } },
        { "guidance sub-edge", { 0, 1, 2, 8, 9, 10, 11, 12, 13, 14, 15 }, 11, 0,
            [](uint8_t* subEdge, int flag, bool value) {
                OnBGuidanceSubEdgeWriter::SetFlag(subEdge, static_cast<OnBGuidanceSubEdge::Flag>(flag), value);
            },
            [](const uint8_t* subEdge, int flag) {
                return OnBGuidanceSubEdge::GetFlag(subEdge, static_cast<OnBGuidanceSubEdge::Flag>(flag));
            } },
    };
    for (const auto& kind : kinds) {
        for (size_t i = 0; i < kind.flagCount; i++) {
            const int flag = kind.flags[i];
            const std::string where = std::string(kind.record) + " flag " + std::to_string(flag);
            for (const uint8_t fill : { uint8_t(0x00), uint8_t(0xFF) }) {
                const Bytes before(16, fill);
                Bytes expected = before;
                const uint8_t bit = static_cast<uint8_t>(1u << (flag % 8));
                // Flag 10 of a routing edge, for example, is bit 10 % 8 = 2 of byte 9 + 10 / 8 =
                // 10. The exclusive or flips the bit from either fill value, so one expression
                // serves both directions.
                expected[kind.firstByte + flag / 8] ^= bit;
                Bytes record = before;
                // Over zeros the flag is set first, over ones it is cleared first, so this call
                // always has something to change. The second call must bring the original bytes
                // back.
                kind.set(record.data(), flag, fill == 0);
                EXPECT_EQ(record, expected) << where << " over " << int(fill);
                EXPECT_EQ(kind.get(record.data(), flag), fill == 0) << where;
                kind.set(record.data(), flag, fill != 0);
                EXPECT_EQ(record, before) << where << " back over " << int(fill);
            }
        }
    }
}

TEST(OnBGuidanceSubEdgeExtension, SizesByKind)
{
    OnBFormatConfigSet set;
    Configure(set);
    struct Case {
        Bytes extension;
        uint32_t size;
    };
    // The size can be a config value, as for kinds 1, 7 and 9, or come from the record itself.
    // Kind 2 ignores the top three bits of 0xE5 and gives 5, and kind 3 reads a low byte first
    // 16-bit number. For kind 6 the signs are walked: 2 bytes of head, 2 + 2 + 6 for the first
    // sign and 2 + 4 + 3 for the second make 21.
    const Case cases[] = {
        { { 0x81, 0 }, 11 }, // bit 7 is not part of the kind
        { { 2, 0xE5 }, 5 },
        { { 3, 0x34, 0x12 }, 0x1234 },
        { { 4, 40 }, 40 },
        { { 5, 0x21 }, 14 },
        { { 8, 0x00 }, 2 },
        // Two signs: a 2-byte distance and texts "a", "", "bc"; a 4-byte distance and empty texts.
        { { 6, 2, 1, 0x41, 5, 0, 'a', 0, 0, 'b', 'c', 0, 2, 0x80, 0, 0, 1, 0, 0, 0, 0 }, 21 },
        { { 7, 0 }, 17 },
        { { 9, 0 }, 19 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnBGuidanceSubEdgeExtension::GetSize(c.extension.data(), *set.GetGuidanceConfig()), c.size)
            << int(c.extension[0]);
    // Created after the table has run, so the count of one belongs to the unknown kind 10 alone.
    // Size 0 tells the caller that there is no length to step by.
    AssertionRecorder recorder;
    const uint8_t unknown[] = { 10, 0 };
    EXPECT_EQ(OnBGuidanceSubEdgeExtension::GetSize(unknown, *set.GetGuidanceConfig()), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(OnBGuidanceCluster, CompletesPlainAndCompactOffsetTables)
{
    OnBFormatConfigSet set;
    Configure(set);
    // Every edge is 10 bytes long.
    const OnBGuidanceCluster::EdgeSize tenBytes = [](const uint8_t*, const OnBFormatConfigGuidance&) { return 10u; };
    struct Case {
        const char* name;
        uint8_t flags;
        uint8_t subEdges;
        std::vector<uint32_t> expected;
        bool ok;
    };
    // Nodes: 3 of 5 bytes (9 when wide) after the start value 100.
    const Case cases[] = {
        { "plain", 0, 3, { 115, 125, 135 }, true },
        { "plain, wide nodes", 1, 2, { 127, 137 }, true },
        { "compact", 2, 10, { 115, 125, 135, 145, 155, 165, 175, 185, 195, 205 }, true },
        { "none", 2, 0, {}, true },
        { "plain, groups beyond 255", 0, 30, {}, false },
    };
    for (const Case& c : cases) {
        // A table of zeros counts as not filled in, and completing it writes the entries. The edge
        // records can stay zero as well, because their sizes come from the callback.
        Bytes cluster(400, 0);
        // Byte 16 holds the start value, byte 20 the flags (1 for wide nodes, 2 for the compact
        // table), byte 22 the node count and byte 23 the sub-edge count.
        OnBByteOrder::WriteU16(cluster.data() + 16, 100);
        cluster[20] = c.flags;
        cluster[22] = 3;
        cluster[23] = c.subEdges;
        // The failing case takes 40 bytes per edge. The seventh edge after the first then lies 7 *
        // 40 = 280 bytes on, more than a one-byte distance can hold.
        const OnBGuidanceCluster::EdgeSize size
            = c.ok ? tenBytes : [](const uint8_t*, const OnBFormatConfigGuidance&) { return 40u; };
        EXPECT_EQ(OnBGuidanceCluster::CompleteEdgeOffsets(cluster.data(), *set.GetGuidanceConfig(), size), c.ok)
            << c.name;
        // The failing case has no expected values, so nothing is claimed about what its table
        // holds after the call.
        for (uint32_t i = 0; i < c.expected.size(); i++)
            EXPECT_EQ(OnBGuidanceCluster::ReadEdgeEntry(cluster.data(), *set.GetGuidanceConfig(), i), c.expected[i])
                << c.name << " " << i;
    }

    // A compact table with base 0x0100 and delta 0x10 gives 0x0110 for the second sub-edge.
    Bytes cluster(200, 0);
    cluster[20] = 2;
    cluster[23] = 2;
    // The bases start at byte 24, and the delta of sub-edge 1 is read from byte 24 + 64 = 88.
    // Sub-edge 0 is the base itself.
    OnBByteOrder::WriteU16(cluster.data() + 24, 0x0100);
    cluster[24 + 64] = 0x10;
    EXPECT_EQ(OnBGuidanceCluster::ReadEdgeEntry(cluster.data(), *set.GetGuidanceConfig(), 1), 0x0110u);
    EXPECT_TRUE(OnBGuidanceCluster::CompleteEdgeOffsets(cluster.data(), *set.GetGuidanceConfig(), tenBytes))
        << "nothing missing";
}

TEST(OnBRoutingCluster, GroupedOffsetsStayWithin255OfTheirGroup)
{
    Bytes cluster(8, 0);
    // Byte 4 is the node count. The offsets come from the callback, so the cluster needs no node
    // table.
    cluster[4] = 6;
    // Nodes go in groups of four and are measured from the first of their group: 265 - 10 = 255
    // and 555 - 300 = 255 both just fit.
    std::vector<uint32_t> offsets = { 10, 100, 200, 265, 300, 555 };
    // The vector is captured by reference, so the changes made to it below are seen without
    // building the callback again.
    const auto at = [&offsets](const uint8_t*, uint32_t i) { return offsets[i]; };
    EXPECT_TRUE(OnBRoutingCluster::CheckGroupedOffsets(cluster.data(), at));
    offsets[3] = 266;
    EXPECT_FALSE(OnBRoutingCluster::CheckGroupedOffsets(cluster.data(), at));
    // The first group is put back within its limit, so the next failure can only come from the
    // second group, where 556 - 300 = 256.
    offsets[3] = 265;
    offsets[5] = 556;
    EXPECT_FALSE(OnBRoutingCluster::CheckGroupedOffsets(cluster.data(), at));
    // Group bases are read as signed 16-bit values: a base of 32768 rules the grouped form out.
    offsets = { 10, 100, 200, 265, 32767, 32800 };
    EXPECT_TRUE(OnBRoutingCluster::CheckGroupedOffsets(cluster.data(), at));
    offsets = { 10, 100, 200, 265, 32768, 32800 };
    EXPECT_FALSE(OnBRoutingCluster::CheckGroupedOffsets(cluster.data(), at));
}

// The grouped-form test on a cluster being written in form 1 gives what it gives on the cluster
// written in form 0, whose nodes lie at the same distances from its first one. Six nodes make the
// tables' difference odd: with an even edge record size the far node ids of form 0 start one byte
// later than those of form 1 moved by it, which decides a group base at 32767.
TEST(OnBRoutingCluster, GroupedOffsetsOfFormOneTestAsThoseOfFormZero)
{
    OnBFormatConfigRouting routing;
    routing.m_routingClusterHeaderSize = 11;
    routing.m_routingEdgeSize = 10;
    const uint32_t nodes = 6, edges = 3, far = 2;
    // The cases near 32767 rest on this odd difference, so the test stops here if the table sizes
    // change. The subtraction is unsigned, but even a wrapped result keeps its parity.
    ASSERT_EQ((OnBRoutingCluster::NodeTableSize(1, nodes) - OnBRoutingCluster::NodeTableSize(0, nodes)) % 2, 1u);
    // A header of each form; form 0 records its node offsets (the walk then reads no node record).
    std::vector<Bytes> clusters(2, Bytes(40000, 0));
    for (uint32_t form = 0; form < 2; form++) {
        uint8_t* cluster = clusters[form].data();
        OnBRoutingClusterWriter::SetNodeOffsetForm(cluster, form);
        OnBRoutingClusterWriter::SetEdgeCount(cluster, edges);
        OnBRoutingClusterWriter::SetFarNodeCount(cluster, far);
        OnBRoutingClusterWriter::SetNodeCount(cluster, nodes);
        // The edges begin right after the node table, whose size depends on the form, so this
        // offset and all that is computed from it differ between the two clusters.
        OnBRoutingClusterWriter::SetEdgeOffset(
            cluster, routing.m_routingClusterHeaderSize + OnBRoutingCluster::NodeTableSize(form, nodes));
    }
    // Distances are the same in both forms but the first node is not, so each cluster needs its
    // own starting point.
    const uint32_t first = OnBRoutingCluster::ComputeNodeOffset(clusters[1].data(), routing, 0, 0);
    const uint32_t firstInFormZero = OnBRoutingCluster::ComputeNodeOffset(clusters[0].data(), routing, 0, 0);
    struct Case {
        const char* name;
        std::vector<uint32_t> distances; // of the nodes from the first one
        bool grouped;
    };
    // first + below is 32766. The moved offsets of form 0 lie one byte later, at 32767, the
    // largest signed 16-bit value, so this distance must still pass, while below + 1 leads to
    // 32768 and must fail.
    const uint32_t below = 32766 - first; // the second group's base at 32767 in form 0 moved
    const Case cases[] = {
        { "close nodes", { 0, 40, 80, 120, 160, 200 }, true },
        { "a node 256 bytes after its group's first", { 0, 40, 80, 256, 300, 340 }, false },
        { "the second group's base at 32767 in form 0 moved", { 0, 40, 80, 120, below, below + 10 }, true },
        { "the second group's base at 32768 in form 0 moved", { 0, 40, 80, 120, below + 1, below + 11 }, false },
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> offsets;
        for (uint32_t i = 0; i < nodes; i++) {
            offsets.push_back(first + c.distances[i]);
            // Form 0 carries its offsets in its own 16-bit table, which is rewritten for each
            // case. The form 1 cluster is still being written, so its offsets are handed over in a
            // vector instead.
            BitMaskAccessor::Set16Bit(
                clusters[0].data(), routing.m_routingClusterHeaderSize + 2 * i, firstInFormZero + c.distances[i]);
        }
        EXPECT_EQ(OnBRoutingCluster::CanUseGroupedNodeOffsets(clusters[0].data(), routing), c.grouped) << c.name;
        EXPECT_EQ(OnBRoutingCluster::CanUseGroupedNodeOffsets(clusters[1].data(), routing, offsets), c.grouped)
            << c.name;
    }
}

TEST(OnBStreetSet, SimpleComplexAndChainedEntries)
{
    OnBFormatConfigSet set;
    Configure(set);
    // Two clusters (7 and 0x010203), one simple, two complex entries, one chain of two.
    Bytes record = { 1, 2, 2, 7, 0, 0, 0x03, 0x02, 0x01 };
    // The low bits of the second byte pick a cluster from the list at the head of the record, so
    // this street belongs to 0x010203 and not to cluster 7.
    Bytes simple = { 5, 0x01 | 0x10 | 0x40 }; // street 5 of cluster ref 1, flag, class 2
    Bytes plain = { 0x01 | (9 << 2) | 0x40, 6, 0, 8, 1, 0x03 }; // value2 1, value4 9, flag; 6@0 then 8@1; class 3
    Bytes chained = { 0x80, 4, 1, 0x01, 0x00, 0x01 }; // chain at offset 0 after the complex entries
    Bytes chain = { 11, 0x80, 12, 0x01 }; // 11@0, more; 12@1
    // The order matters: entries are numbered through the simple ones first and then the complex
    // ones, and the chain offset counts from the end of the complex entries.
    for (const Bytes* part : { &simple, &plain, &chained, &chain })
        record.insert(record.end(), part->begin(), part->end());
    struct Case {
        uint32_t index;
        std::vector<uint32_t> references;
        bool flag;
        uint8_t klass, value2, value4;
    };
    // A reference is the cluster id times 256 plus the street number: 0x010203 and street 5 give
    // 0x01020305. The chained entry lists its own street first and then those of the chain in
    // stored order.
    const Case cases[] = {
        { 0, { 0x010203 * 256 + 5 }, true, 2, 0, 0 },
        { 1, { 7 * 256 + 6, 0x010203 * 256 + 8 }, true, 3, 1, 9 },
        { 2, { 0x010203 * 256 + 4, 7 * 256 + 11, 0x010203 * 256 + 12 }, false, 1, 0, 0 },
    };
    for (const Case& c : cases) {
        OnBStreetSet::Street street;
        // A failed read would leave nothing meaningful to compare, so the test ends here instead
        // of going on to the fields.
        ASSERT_TRUE(OnBStreetSet::GetStreet(record.data(), set, c.index, street)) << c.index;
        EXPECT_EQ(street.m_references, c.references) << c.index;
        EXPECT_EQ(street.m_flag, c.flag) << c.index;
        EXPECT_EQ(street.m_class, c.klass) << c.index;
        EXPECT_EQ(street.m_value2, c.value2) << c.index;
        EXPECT_EQ(street.m_value4, c.value4) << c.index;
    }
    AssertionRecorder recorder;
    OnBStreetSet::Street street;
    // One simple and two complex entries make indexes 0 to 2 valid. Index 3 is the first one
    // outside and is refused with a single report.
    EXPECT_FALSE(OnBStreetSet::GetStreet(record.data(), set, 3, street));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(OnBZip, CodedFormsAndBack)
{
    struct Case {
        const char* text;
        uint32_t coding;
        Bytes bytes;
    };
    // The high four bits of the first byte count the bytes of a number or the characters of a
    // text, and the low four bits name the form. Numbers take 2, 3 or 4 bytes, low byte first:
    // 70000 is 0x011170 and needs three. A leading zero, as in 01234, would be lost in a number,
    // so that code is kept as text, and so are eleven nines, which exceed 32 bits.
    const Case cases[] = {
        { "01234", 0, { 0x53, '0', '1', '2', '3', '4' } },
        { "1234", 0, { 0x20, 0xD2, 0x04 } },
        { "70000", 0, { 0x31, 0x70, 0x11, 0x01 } },
        { "65535", 0, { 0x20, 0xFF, 0xFF } },
        { "16777216", 0, { 0x42, 0x00, 0x00, 0x00, 0x01 } },
        { "", 0, { 0x03 } },
        { "SW1A 1AA", 1, { 0x84, 'S', 'W', '1', 'A', ' ', '1', 'A', 'A' } },
        { "D-80", 2, { 0x45, 'D', 0, '-', 0, '8', 0, '0', 0 } },
        { "99999999999", 0, { 0xB3, '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9' } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBZip zip;
        zip.Set(ZtString(c.text), c.coding);
        EXPECT_EQ(zip.GetBytes(), c.bytes) << c.text;
        // Reading back must give the same text from each form, including the leading zero and the
        // two-byte characters of coding 2.
        EXPECT_EQ(Utf8(zip.Get()), c.text) << c.text;
        EXPECT_EQ(recorder.Count(), 0u) << c.text;
    }
    AssertionRecorder recorder;
    OnBZip longCode;
    longCode.Set(ZtString("ABCDEFGHIJKLMNOP"), 0);
    EXPECT_GE(recorder.Count(), 1u) << "16 characters are reported";
    // 16 is 0x10, so the four bits left for the length are 0 and the first byte equals that of an
    // empty code.
    EXPECT_EQ(longCode.GetBytes()[0], 0x03) << "length 16 keeps its low 4 bits";
    OnBZip unknown;
    unknown.SetBytes({ 0x07, 1 });
    EXPECT_TRUE(unknown.Get().IsEmpty());
    // The first byte promises five characters and only one follows, so the result is empty, not a
    // shortened text.
    unknown.SetBytes({ 0x53, 'a' });
    EXPECT_TRUE(unknown.Get().IsEmpty()) << "a text longer than its bytes";
}

TEST(OnBSmallestUnitStreetIntersection, StreetsAndTheirIntersections)
{
    // Group 10: street 3 (form 0, layer 1, cluster 5, index 7) with one intersection (form 1,
    // layer 0, cluster 2, indexes 1 and 2); street 5 of form 3. Group 12: street 0 (form 2).
    const uint32_t value1 = (5u << 5) | (1u << 2) | 0;
    // The low two bits are the form, the next three the layer, and the cluster starts at bit 5:
    // here 64 + 0 + 1 = 65.
    const uint32_t value2 = (2u << 5) | (0u << 2) | 1;
    const uint32_t value3 = (9u << 5) | (2u << 2) | 2;
    // Two groups, then key 10 in two bytes and its count of two entries. Later keys are stored as
    // the distance to the previous key less one, so neighbouring keys cost a 0.
    Bytes data = { 2, 0, 10, 0, 2 };
    data.push_back(3);
    for (int i = 0; i < 3; i++)
        data.push_back(static_cast<uint8_t>(value1 >> (8 * i)));
    // Form 0 is followed by a single index, without a count.
    data.push_back(7);
    for (int i = 0; i < 3; i++)
        data.push_back(static_cast<uint8_t>(value2 >> (8 * i)));
    // Form 1 puts a one-byte count before its indexes: two of them, 1 and 2.
    data.push_back(2);
    data.push_back(1);
    data.push_back(2);
    data.push_back(0x03); // end of street 3's intersections
    data.push_back(1); // entry key 3 + 1 + 1 = 5
    data.push_back(0x03); // form 3: one byte
    data.push_back(1); // group key 10 + 1 + 1 = 12
    data.push_back(0);
    data.push_back(1);
    data.push_back(0);
    for (int i = 0; i < 3; i++)
        data.push_back(static_cast<uint8_t>(value3 >> (8 * i)));
    // Form 2 has a two-byte count, here 2 and 0, before the indexes 4 and 6.
    data.push_back(2);
    data.push_back(0);
    data.push_back(4);
    data.push_back(6);
    data.push_back(0x03);

    struct Case {
        uint32_t group, entry;
        bool found;
        std::vector<uint32_t> references;
    };
    // The misses cover an entry between two stored ones (4), a group between two stored ones (11)
    // and a group after the last (13). Street 5 exists, but its form carries no reference, so it
    // counts as not found.
    const Case cases[] = {
        { 10, 3, true,
            { OnBSmallestUnitStreetIntersection::RoadElementReference(1, 5, 7),
                OnBSmallestUnitStreetIntersection::RoadElementReference(0, 2, 1),
                OnBSmallestUnitStreetIntersection::RoadElementReference(0, 2, 2) } },
        { 10, 5, false, {} }, // form 3
        { 10, 4, false, {} },
        { 12, 0, true,
            { OnBSmallestUnitStreetIntersection::RoadElementReference(2, 9, 4),
                OnBSmallestUnitStreetIntersection::RoadElementReference(2, 9, 6) } },
        { 11, 0, false, {} },
        { 13, 0, false, {} },
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> references;
        EXPECT_EQ(OnBSmallestUnitStreetIntersection::Lookup(
                      data.data(), static_cast<uint32_t>(data.size()), c.group, c.entry, references),
            c.found)
            << c.group << "/" << c.entry;
        EXPECT_EQ(references, c.references) << c.group << "/" << c.entry;
    }
    // The layer sits above 21 bits of cluster id, and the index takes the low byte: 0x20000000 + 5
    // * 256 + 7 = 0x20000507.
    EXPECT_EQ(OnBSmallestUnitStreetIntersection::RoadElementReference(1, 5, 7), ((1u << 21) + 5) * 256 + 7);
    // Cut data never reads beyond its end.
    AssertionRecorder recorder;
    std::vector<uint32_t> references;
    // Twelve bytes end inside the three-byte value of street 3's intersection. Group 12 can only
    // be reached by walking past that point, so the lookup has to give up.
    EXPECT_FALSE(OnBSmallestUnitStreetIntersection::Lookup(data.data(), 12, 12, 0, references));
    const Bytes none = { 0, 0 };
    EXPECT_FALSE(OnBSmallestUnitStreetIntersection::Lookup(none.data(), 2, 0, 0, references));
}

namespace {

// The tests' record layout: byte 1 the size (road-name keys 10, 12, 13), byte 2 the slot skip.
uint32_t ByteTwoSkip(const uint8_t* record, OnBFormatConfigSet&)
{
    return record[2];
}

} // namespace

TEST(OnBHouseNumberRange, KindsSizesAndSlotTables)
{
    OnBFormatConfigSet set;
    Configure(set);
    struct KindCase {
        uint8_t byte0;
        uint32_t kind;
    };
    // A code from 1 to 4 in bits 2 to 4 is the kind less 2: 0x04 holds 1 and gives 3, 0x10 holds 4
    // and gives 6. With code 0 the low bits decide, where 0x01 gives 1 and the others shown give
    // 2. Codes 5 and 7 give 0.
    for (const KindCase& c : { KindCase { 0x01, 1 }, KindCase { 0x02, 2 }, KindCase { 0x00, 2 }, KindCase { 0x04, 3 },
             KindCase { 0x10, 6 }, KindCase { 0x14, 0 }, KindCase { 0x1C, 0 } }) {
        const uint8_t record[2] = { c.byte0, 2 };
        EXPECT_EQ(OnBHouseNumberRange::GetKind(record, set), c.kind) << int(c.byte0);
    }
    // The end record is one byte long and has no size byte, so GetSize must recognise it before it
    // looks at offset 1, which this array does not have.
    const uint8_t end[1] = { 0xF1 };
    EXPECT_TRUE(OnBHouseNumberRange::IsEndRecord(end));
    EXPECT_EQ(OnBHouseNumberRange::GetSize(end, set), 1u);

    // Skips 2, 0, 3, 1: slots 2 (with the record after it passed over), 5 and 6.
    const Bytes records = { 0x04, 3, 2, 0x04, 4, 0, 9, 0x04, 3, 3, 0x08, 3, 1, 0xF1, 0x04, 3, 1 };
    const uint8_t* slots[OnBHouseNumberRange::kSlotCount];
    // The array is passed in uninitialised, and the call has to set the unused slots to null as
    // well.
    OnBHouseNumberRange::BuildSlotTable(records.data(), set, ByteTwoSkip, slots);
    for (uint32_t i = 0; i < OnBHouseNumberRange::kSlotCount; i++) {
        const uint8_t* expected = i == 2 ? &records[0] : i == 5 ? &records[7] : i == 6 ? &records[10] : nullptr;
        EXPECT_EQ(slots[i], expected) << "slot " << i;
    }

    // A block of two groups, keys 4 and 4 + 2 + 1 = 7; the road element names the second group's records.
    Bytes block = { 2, 0, 4, 0, 0x04, 3, 0, 0xF1, 2, 0, 0x04, 3, 1, 0xF1 };
    struct GroupCase {
        uint32_t key;
        bool found;
        size_t recordAt;
        uint32_t slot;
    };
    for (const GroupCase& c : { GroupCase { 4, true, 4, 0 }, GroupCase { 7, true, 10, 1 }, GroupCase { 5, false, 0, 0 },
             GroupCase { 9, false, 0, 0 } }) {
        EXPECT_EQ(OnBHouseNumberRange::LookupGroup(block.data(), c.key, set, ByteTwoSkip, slots), c.found) << c.key;
        // Slots are compared only after a hit; nothing is assumed about the array when the group
        // is missing.
        if (c.found) {
            EXPECT_EQ(slots[c.slot], &block[c.recordAt]) << c.key;
        }
    }
    // The road element holds 10, the position of the records counted from the start of the block,
    // so no search by group key is needed.
    const uint8_t roadElement[3] = { 0, 10, 0 };
    OnBHouseNumberRange::BuildSlotTableForRoadElement(block.data(), roadElement, set, ByteTwoSkip, slots);
    EXPECT_EQ(slots[1], &block[10]);

    // Reaching slot 256 ends the walk.
    const Bytes far = { 0x04, 3, 200, 0x04, 3, 60, 0x04, 3, 1, 0xF1 };
    OnBHouseNumberRange::BuildSlotTable(far.data(), set, ByteTwoSkip, slots);
    EXPECT_EQ(slots[200], &far[0]);
    EXPECT_EQ(slots[255], nullptr);
}

TEST(TrafficPatternFormatTable, ProfilesOfTheSources)
{
    const TrafficPatternFormatTable table;
    struct Case {
        uint32_t type;
        bool present;
        uint32_t profiles, slotsPerDay;
        uint8_t friday;
    };
    // Present types are not contiguous: 1 and 10 lie in the gap between 0 and 11, and 13 and 99
    // lie after the last. Each of these must give null, not a neighbouring entry. 96 slots a day
    // are steps of 15 minutes, 24 are full hours.
    const Case cases[] = {
        { 0, true, 5, 24, 3 },
        { 11, true, 7, 96, 5 },
        { 12, true, 5, 24, 3 },
        { 1, false, 0, 0, 0 },
        { 10, false, 0, 0, 0 },
        { 13, false, 0, 0, 0 },
        { 99, false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const TrafficPatternFormatTable::Entry* entry = table.Get(c.type);
        // After this check a null entry can only mean an expected absence, so the loop may skip it
        // quietly.
        ASSERT_EQ(entry != nullptr, c.present) << c.type;
        if (!entry)
            continue;
        EXPECT_EQ(entry->m_type, c.type);
        EXPECT_EQ(entry->m_dayProfiles, c.profiles);
        EXPECT_EQ(entry->SlotsPerDay(), c.slotsPerDay);
        EXPECT_EQ(entry->m_weekdayProfiles[5], c.friday);
        EXPECT_EQ(entry->m_doubleDay, 0);
    }
}

} // namespace storage_records_test
