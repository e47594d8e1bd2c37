// The road-name block through the export controller: a cluster database with named roads, route
// numbers, signposts, exit numbers and house numbers of every kind, written into a QVX file and every
// record read back through the storage readers.
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Export/ExportController.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/NameWithCodes.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadName.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadNameAdditionalInfo.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace road_name_block_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Turns the text into a standard string, which the checks can compare by value; the length is
// passed along, so a zero unit inside the text would not cut it short.
std::u16string Units(const ZtString& text)
{
    return std::u16string(text.ToUtf16(), static_cast<size_t>(text.GetLength()));
}

// The LZMA-alone streams that lie one after another in bytes [start, end), decoded.
std::vector<Bytes> DecodeStreams(const Bytes& bytes, size_t start, size_t end)
{
    // No table of stream positions is needed: the input each decoder has consumed gives the start
    // of the next stream. A gap or stray bytes between streams would therefore be taken for a
    // stream header.
    std::vector<Bytes> streams;
    size_t at = start;
    while (at < end) {
        lzma_stream stream = LZMA_STREAM_INIT;
        EXPECT_EQ(lzma_alone_decoder(&stream, UINT64_MAX), LZMA_OK);
        // An LZMA-alone header is one property byte, four bytes of dictionary size and eight bytes
        // of decoded size, so the size starts at byte 5. The streams must state it, as the output
        // buffer is allocated from it.
        const uint64_t size = OnBByteOrder::ReadU64(&bytes[at + 5]);
        Bytes decoded(static_cast<size_t>(size));
        stream.next_in = &bytes[at];
        // The decoder is offered everything up to end, since the compressed length is not known
        // beforehand; it stops at the end of its own stream.
        stream.avail_in = end - at;
        stream.next_out = decoded.data();
        stream.avail_out = decoded.size();
        lzma_ret result = LZMA_OK;
        // The loop also ends on cut-off input: once no progress is possible, lzma_code returns an
        // error instead of LZMA_OK.
        while (result == LZMA_OK)
            result = lzma_code(&stream, LZMA_RUN);
        const size_t used = static_cast<size_t>(stream.total_in);
        lzma_end(&stream);
        // After a bad stream the position of the next one is unknown, so decoding stops here; the
        // streams decoded so far are still returned.
        if (result != LZMA_STREAM_END || stream.total_out != size) {
            ADD_FAILURE() << "no LZMA stream at " << at;
            break;
        }
        streams.push_back(decoded);
        at += used;
    }
    return streams;
}

// What one edge's road-name record must read back as.
struct Name {
    std::u16string text;
    uint32_t language;
    // True for a transliteration, which reads back as a name of its own after the original: Moskva
    // follows Москва.
    bool alternative;
    std::u16string phoneme; // with its language's separator, as the reader gives it
};
// first and count select this signpost's run within Record::signpostTexts. In the narrow form the
// values are edge numbers within the same cluster, such as 0 and 1; in the wide form they are full
// edge ids, needed when an edge lies in another cluster.
struct Signpost {
    bool direction, wide;
    uint8_t first, count;
    std::vector<uint32_t> values;
};
struct Record {
    std::vector<Name> official, alternate;
    // The first member is the route number type, and the entries stand in ascending order of it.
    std::vector<std::pair<uint8_t, Name>> routeNumbers;
    std::vector<std::u16string> signpostTexts;
    std::vector<Signpost> signposts;
    std::u16string exitNumber; // empty: none
    std::u16string additional; // empty: none
    // The number of the smallest unit the road name belongs to; areaCluster holds the low 16 bits
    // of its administrative cluster number.
    int32_t areaNumber; // -1: no area
    uint16_t areaCluster;
};
// What one house-number record must read back as.
struct HouseNumber {
    // The kind decides which of the fields below count; those that do not apply stay zero or
    // empty.
    uint32_t kind;
    bool left, mixed, ascending;
    // How many edges lie between this record's edge and the edge of the record before it; 0 means
    // the same edge. The first record of a cluster counts from edge 0.
    uint32_t step;
    uint32_t first, difference; // kinds 1, 2
    std::u16string text0, text1; // kinds 3 to 6
    // The last number is stored as a change to the first: text1 replaces length characters of
    // text0 at position. From 10a to 12a is text1 "12" at 0 with length 2, and from 12a to 12f is
    // "f" at 2 with length 1.
    uint32_t position, length; // kind 4
    uint32_t offset; // kinds 5, 6
    bool hasEdge;
    uint32_t edgeId;
};
// An edge carries no number of its own: its index in the vector is its number in the cluster, so
// the order of the expectations matters.
struct Edge {
    Record record;
    std::vector<HouseNumber> houseNumbers;
};

// The language is that of the phoneme, which can differ from that of the name: Hauptstraße is
// language 3 with a phoneme of language 7.
std::u16string Phoneme(const std::u16string& text, uint32_t language)
{
    ZtString out;
    NameWithCodes::InsertSeparators(out, ZtString(text.c_str()), language);
    return Units(out);
}

// The checks do not stop the caller, so one run can report several differing names; where tells
// them apart.
void ExpectName(const OnBDecodedName& decoded, const Name& expected, const std::string& where)
{
    EXPECT_EQ(Units(decoded.m_text), expected.text) << where;
    EXPECT_EQ(decoded.m_languageCode, expected.language) << where;
    EXPECT_EQ(decoded.m_alternativeCoding, expected.alternative ? 1 : 0) << where;
    EXPECT_EQ(Units(decoded.m_phonemeText), expected.phoneme) << where;
}

// Reads every edge of a road-name cluster back and compares it with the expectations.
void ExpectCluster(
    const Bytes& cluster, uint32_t key, uint8_t country, OnBFormatConfigSet& set, const std::vector<Edge>& edges)
{
    // The header bytes are read directly further down, so a cluster too short to hold them ends
    // the comparison here.
    ASSERT_GT(cluster.size(), 8u);
    OnBStorageRoadName reader(1);
    for (size_t e = 0; e < edges.size(); e++) {
        const std::string where = "edge " + std::to_string(e);
        const Record& expected = edges[e].record;
        // An edge id is the cluster key shifted left by 8 with the edge number in the low byte:
        // edge 1 of Key(1, 9) is 0x20000901.
        const uint32_t id = (key << 8) | static_cast<uint32_t>(e);
        // The reader is pointed at one edge at a time, and the getters below answer for that edge.
        // When the selection fails, nothing after it would mean anything, hence the ASSERT.
        ASSERT_TRUE(
            reader.Select(cluster.data(), static_cast<uint32_t>(cluster.size()), id, static_cast<int32_t>(key), &set));
        EXPECT_EQ(reader.GetCountryId(), country) << where;
        uint16_t number = 0, areaCluster = 0;
        EXPECT_EQ(reader.GetArea(number, areaCluster), expected.areaNumber >= 0) << where;
        if (expected.areaNumber >= 0) {
            EXPECT_EQ(number, expected.areaNumber) << where;
            EXPECT_EQ(areaCluster, expected.areaCluster) << where;
        }
        OnBDecodedName decoded;
        // The count is asserted before the loop, so that no index past the end of the record is
        // asked for. The other lists follow the same pattern.
        ASSERT_EQ(reader.GetOfficialNameCount(), expected.official.size()) << where;
        for (uint32_t i = 0; i < expected.official.size(); i++) {
            reader.GetOfficialName(i, decoded);
            ExpectName(decoded, expected.official[i], where + " official " + std::to_string(i));
        }
        ASSERT_EQ(reader.GetAlternateNameCount(), expected.alternate.size()) << where;
        for (uint32_t i = 0; i < expected.alternate.size(); i++) {
            reader.GetAlternateName(i, decoded);
            ExpectName(decoded, expected.alternate[i], where + " alternate " + std::to_string(i));
        }
        ASSERT_EQ(reader.GetRouteNumberCount(), expected.routeNumbers.size()) << where;
        // The expected entries are in the order of the file, by type, and not in the order in
        // which the database lists them.
        for (uint32_t i = 0; i < expected.routeNumbers.size(); i++) {
            uint8_t type = 0;
            EXPECT_EQ(reader.GetRouteNumber(i, type, decoded), 0u) << where;
            EXPECT_EQ(type, expected.routeNumbers[i].first) << where;
            ExpectName(decoded, expected.routeNumbers[i].second, where + " route number " + std::to_string(i));
        }
        ASSERT_EQ(reader.GetSignpostTextCount(), expected.signpostTexts.size()) << where;
        for (uint32_t i = 0; i < expected.signpostTexts.size(); i++) {
            uint8_t type = 0, subtype = 0;
            bool flag = false;
            reader.GetSignpostText(i, type, subtype, flag, decoded);
            EXPECT_EQ(Units(decoded.m_text), expected.signpostTexts[i]) << where;
        }
        ASSERT_EQ(reader.GetSignpostInfoCount(), expected.signposts.size()) << where;
        for (uint32_t d = 0; d < expected.signposts.size(); d++) {
            const Signpost& signpost = expected.signposts[d];
            bool direction = false, wide = false;
            uint8_t first = 0, count = 0;
            std::vector<uint32_t> values;
            reader.GetSignpostInfoFlag(d, direction);
            reader.GetSignpostInfoWide(d, wide);
            // The range refers to the signpost texts compared above: Flughafen, the third text, is
            // first 2 and count 1.
            reader.GetSignpostInfoRange(d, first, count);
            reader.GetSignpostInfoValues(d, values);
            EXPECT_EQ(direction, signpost.direction) << where;
            EXPECT_EQ(wide, signpost.wide) << where;
            EXPECT_EQ(first, signpost.first) << where;
            EXPECT_EQ(count, signpost.count) << where;
            EXPECT_EQ(values, signpost.values) << where;
        }
        EXPECT_EQ(reader.GetExitNumberCount(), expected.exitNumber.empty() ? 0u : 1u) << where;
        if (!expected.exitNumber.empty()) {
            ZtString exitNumber;
            reader.GetExitNumber(exitNumber);
            EXPECT_EQ(Units(exitNumber), expected.exitNumber) << where;
        }
        ZtString additional;
        // The additional text is found by edge id through a separate reader, independent of the
        // selection made above. For an edge without one, false and an empty text are expected.
        EXPECT_EQ(OnBStorageRoadNameAdditionalInfo::Read(
                      cluster.data(), static_cast<uint32_t>(cluster.size()), id, set, additional),
            !expected.additional.empty())
            << where;
        EXPECT_EQ(Units(additional), expected.additional) << where;
    }

    // The house numbers: the slot of each edge leads to its records in order.
    const uint8_t* slots[OnBHouseNumberRange::kSlotCount];
    // Bytes 1 and 2 of the cluster hold the offset at which its house-number records start.
    const uint8_t* houseNumbers = cluster.data() + OnBByteOrder::ReadU16(&cluster[1]);
    // The records do not name their edge; adding up their steps does. Steps of 2, 2 and 17 on the
    // first records of edges 2, 4 and 21 lead to those edges, while an edge without house numbers
    // keeps a null slot.
    OnBHouseNumberRange::BuildSlotTable(houseNumbers, set, &OnBHouseNumberRange::GetEdgeStep, slots);
    for (size_t e = 0; e < edges.size(); e++) {
        const std::string where = "house numbers of edge " + std::to_string(e);
        const uint8_t* record = slots[e];
        EXPECT_EQ(record != nullptr, !edges[e].houseNumbers.empty()) << where;
        for (const HouseNumber& h : edges[e].houseNumbers) {
            ASSERT_NE(record, nullptr) << where;
            // Meeting the end record here means the cluster holds fewer records than expected;
            // reading on would decode bytes beyond the list.
            ASSERT_FALSE(OnBHouseNumberRange::IsEndRecord(record)) << where;
            EXPECT_EQ(OnBHouseNumberRange::GetKind(record, set), h.kind) << where;
            EXPECT_EQ(OnBHouseNumberRange::IsLeftSide(record, set), h.left) << where;
            EXPECT_EQ(OnBHouseNumberRange::IsMixed(record, set), h.mixed) << where;
            EXPECT_EQ(OnBHouseNumberRange::IsAscending(record, set), h.ascending) << where;
            EXPECT_EQ(OnBHouseNumberRange::GetEdgeStep(record, set), h.step) << where;
            // Kinds 1 and 2 store a number and a difference, the higher kinds store texts, so the
            // getters must match the kind.
            if (h.kind <= 2) {
                EXPECT_EQ(OnBHouseNumberRange::GetFirstNumber(record, set), h.first) << where;
                EXPECT_EQ(OnBHouseNumberRange::GetDifference(record, set), h.difference) << where;
            } else {
                EXPECT_EQ(Units(OnBHouseNumberRange::GetText(record, set, 0)), h.text0) << where;
                EXPECT_EQ(Units(OnBHouseNumberRange::GetText(record, set, 1)), h.text1) << where;
            }
            uint32_t position = 0, length = 0;
            if (OnBHouseNumberRange::GetPair(record, set, position, length)) {
                EXPECT_EQ(position, h.position) << where;
                EXPECT_EQ(length, h.length) << where;
            }
            // Kinds 5 and 6 are point addresses, with an offset and possibly a routing edge. A
            // record without an edge is expected to give id 0.
            if (h.kind >= 5) {
                uint32_t edgeId = 0;
                EXPECT_EQ(OnBHouseNumberRange::GetOffsetFromPointA(record, set), h.offset) << where;
                EXPECT_EQ(OnBHouseNumberRange::GetRoutingEdge(record, set, edgeId), h.hasEdge) << where;
                EXPECT_EQ(edgeId, h.edgeId) << where;
            }
            // Records differ in length with their kind and texts, so the next one is reached
            // through the size of this one.
            record += OnBHouseNumberRange::GetSize(record, set);
        }
    }
}

DbSignpostAttribute Attribute(bool directionAB, uint8_t textType, uint8_t type, uint8_t subtype)
{
    DbSignpostAttribute attribute;
    attribute.m_directionAB = directionAB;
    attribute.m_signTextType = textType;
    attribute.m_signpostType = type;
    attribute.m_signpostSubType = subtype;
    return attribute;
}

// The routing cluster key of layer and number.
uint32_t Key(uint32_t layer, uint32_t number)
{
    // The number has the low 21 bits and the layer the bits above: Key(1, 9) is 0x200009. Edge ids
    // shift this left by another 8 bits, which leaves three bits for the layer.
    return (layer << 21) | number;
}

struct RoadNameDatabase {
    // Each vector follows the order in which the edges were added to its cluster.
    std::vector<Edge> first, second, third; // the three routing clusters' edges
};

// Germany (49) with München (order 8, administrative cluster 70001) and Schwabing in it; three
// routing clusters: layer 0 number 5 (zone 1, one language), layer 1 number 9 (zone 1, several
// languages) and layer 0 number 11 (zone 2).
RoadNameDatabase WriteRoadNameDatabase(const std::string& path)
{
    // The database and its expectations are built side by side but written separately. An edge
    // added, removed or moved changes the edge numbers after it, the steps of the house-number
    // records and the ids that signposts and point addresses refer to.
    RoadNameDatabase expected;
    ClusterFixtureBuilder b(path);
    b.AddClusterConfig(2008, 10, 0);
    b.AddCountry(49, u"DE", u"DEU", u"Deutschland");
    const auto germany = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
    const auto munich = b.AddArea(AreaKind::Order8, u"München", germany);
    const auto schwabing = b.AddArea(AreaKind::Plain, u"Schwabing", munich);
    b.AddAdministrativeCluster(70001, { munich, schwabing });
    const auto schwabingUnit = b.AddSmallestUnit(schwabing, u"80802", {}, 3);
    const auto munichUnit = b.AddSmallestUnit(munich, u"80331", {}, 7);
    // The file keeps 16 bits of the administrative cluster number: 70001 - 65536 = 4465. The
    // number was chosen large enough to show the cut.
    const uint16_t areaCluster = 70001 & 0xFFFF;

    const dbRectangle rect(0, 0, 100, 100);
    const auto c1 = b.AddRoutingCluster(0, rect, 49, 1, 5);
    const auto c2 = b.AddRoutingCluster(1, rect, 49, 1, 9);
    const auto c3 = b.AddRoutingCluster(0, rect, 49, 2, 11);
    auto edge = [&](dbReference<DbRoutingCluster> cluster, std::vector<DbHouseNumberRange> ranges = {}) {
        RoutingEdgeDef def;
        def.cluster = cluster;
        def.houseNumbers = ranges;
        return b.AddRoutingEdge(def);
    };
    // Without an offset the range gets -1, which reads back from the 16-bit field as 0xFFFF, as
    // for point9 below.
    auto range = [&](int32_t type, bool left, bool mixed, std::u16string first, std::u16string last,
                     int32_t offset = -1, dbReference<DbRoutingEdge> on = {}) {
        return b.HouseNumber(HouseNumberDef { type, left, mixed, first, last, offset, on });
    };
    // The single edge of the third cluster. A signpost of the first cluster starts from it, which
    // forces the wide form with a full edge id.
    const auto foreign = edge(c3);

    // Cluster 1: one language (German, 3), route numbers of language 0, a phoneme of language 3.
    const auto leopold = b.AddString(u"Leopoldstraße", u"", 3, 49, b.AddPhoneme(u"leopoldStra:s@", 3));
    // The first range runs from 2 to 10 on one parity, so its difference is stored halved, as 4.
    // The second, 4 to 9, is marked not mixed although its ends differ in parity; it is written as
    // mixed with the full difference 5. The third, 300 to 320, has type 1 like the others but
    // reads back as kind 2 with difference 10.
    const auto e0 = edge(c1,
        { range(1, true, false, u"2", u"10"), range(1, false, false, u"4", u"9"),
            range(1, true, false, u"300", u"320") });
    const auto e1 = edge(c1);
    // Database types and file kinds differ: the single number 12a, type 2, becomes kind 3, and the
    // ranges of types 3 and 4 both become kind 4, told apart by their mixed flag.
    const auto e2 = edge(c1,
        { range(2, true, false, u"12a", u""), range(3, false, false, u"10a", u"12a"),
            range(4, true, false, u"12a", u"12f") });
    const auto e3 = edge(c1);
    // The plain range 1 to 5 does not reach the file, because this edge also has point addresses
    // and those take its place. The address 7 refers to e0 with offset 25.
    const auto e4 = edge(c1,
        { range(1, true, false, u"1", u"5"), range(5, true, false, u"7", u"", 25, e0),
            range(6, false, false, u"9", u"11") });
    std::vector<dbReference<DbRoutingEdge>> fillers;
    // Sixteen edges without house numbers put the next edge at number 21, so its record needs a
    // step of 21 - 4 = 17.
    for (int i = 5; i <= 20; i++)
        fillers.push_back(edge(c1));
    // A mixed range counts every number, so 2 to 4 keeps its difference of 2 instead of being
    // halved.
    const auto e21 = edge(c1, { range(1, false, true, u"2", u"4") });

    RoadNameDef leopoldDef;
    leopoldDef.officialNames = { leopold };
    leopoldDef.alternateNames = { b.AddString(u"Leopoldstr.", u"", 3) };
    leopoldDef.additionalInfo = { b.AddString(u"Zubringer", u"", 3) };
    leopoldDef.smallestUnits = { schwabingUnit };
    const auto r1 = b.AddRoadName(leopoldDef);
    b.SetRoadName(e0, r1);
    b.SetRoadName(e2, b.AddRoadName(leopoldDef)); // equal to r1: the edges share a record

    RoadNameDef ringDef;
    ringDef.officialNames = { b.AddString(u"Frankfurter Ring", u"", 3) };
    // Given with types 3, 1 and 2, these must come back sorted by type as E45, B13, A9.
    ringDef.routeNumbers = { b.AddString(u"A9", u"", 0), b.AddString(u"E45", u"", 0), b.AddString(u"B13", u"", 0) };
    ringDef.routeNumberTypes = { 3, 1, 2 };
    ringDef.compassDirections = { 4, 2, 4 };
    const auto muenchenText = b.AddString(u"München", u"", 3);
    SignpostDef toMunich;
    // München appears twice with equal attributes and must come back once, so this signpost has
    // two texts.
    toMunich.strings = { muenchenText, b.AddString(u"Nürnberg", u"", 3), b.AddString(u"München", u"", 3) };
    toMunich.attributes = { Attribute(true, 1, 2, 1), Attribute(true, 0, 2, 1), Attribute(true, 1, 2, 1) };
    // The edge e1 is listed twice and must come back once: the expected values are 0 and 1.
    toMunich.fromEdges = { e0, e1, e1 };
    SignpostDef toAirport;
    toAirport.strings = { b.AddString(u"Flughafen", u"", 3) };
    toAirport.attributes = { Attribute(false, 0, 5, 3) };
    // This edge belongs to another cluster, so the signpost is expected wide, with the value (11
    // << 8) | 0.
    toAirport.fromEdges = { foreign };
    ringDef.signposts = { toMunich, toAirport };
    ringDef.exitNumber = b.AddString(u"74", u"", 3);
    ringDef.smallestUnits = { munichUnit };
    b.SetRoadName(e3, b.AddRoadName(ringDef));

    RoadNameDef ungererDef;
    ungererDef.officialNames = { b.AddString(u"Ungererstraße", u"", 3) };
    ungererDef.smallestUnits = { munichUnit };
    b.SetRoadName(e4, b.AddRoadName(ungererDef));
    (void)e21;

    // Cluster 2: names of several languages, a transliteration, a phoneme of another language.
    const auto moscow = b.AddString(u"Москва", u"Moskva", 20);
    // One official name with a transliteration is expected back as two official names, Москва and
    // then Moskva marked as alternative.
    RoadNameDef moscowDef;
    moscowDef.officialNames = { moscow };
    // The second route number has language 5, so this cluster cannot be treated as one whose route
    // numbers are all of language 0.
    moscowDef.routeNumbers = { b.AddString(u"M1", u"", 0), b.AddString(u"E30", u"", 5) };
    moscowDef.routeNumberTypes = { 1, 2 };
    moscowDef.compassDirections = { 4, 4 };
    const auto f0 = edge(c2);
    b.SetRoadName(f0, b.AddRoadName(moscowDef));
    RoadNameDef mainDef;
    mainDef.officialNames = { b.AddString(u"Hauptstraße", u"", 3, 49, b.AddPhoneme(u"haUptStra:s@", 7)) };
    const auto f1 = edge(c2);
    b.SetRoadName(f1, b.AddRoadName(mainDef));
    // A range whose two ends are equal is expected back as a single text, kind 3, and not as a
    // range.
    edge(c2, { range(4, false, false, u"5", u"5") });
    b.Finish();

    // The expectations, written out by hand from the records above.
    const std::u16string leopoldPhoneme = Phoneme(u"leopoldStra:s@", 3);
    // The area number 3 is that of the unit for Schwabing; the two edges with this name are
    // compared with the same record.
    Record leopoldRecord { { { u"Leopoldstraße", 3, false, leopoldPhoneme } }, { { u"Leopoldstr.", 3, false, u"" } },
        {}, {}, {}, u"", u"Zubringer", 3, areaCluster };
    // For an edge without a road name: no lists, no texts, and -1 so that GetArea is expected to
    // return false.
    Record unnamed { {}, {}, {}, {}, {}, u"", u"", -1, 0 };
    // The München signpost covers texts 0 and 1 with local edge numbers; the Flughafen signpost
    // covers text 2 with a full edge id.
    Record ring { { { u"Frankfurter Ring", 3, false, u"" } }, {},
        { { 1, { u"E45", 0, false, u"" } }, { 2, { u"B13", 0, false, u"" } }, { 3, { u"A9", 0, false, u"" } } },
        { u"München", u"Nürnberg", u"Flughafen" },
        { { true, false, 0, 2, { 0, 1 } }, { false, true, 2, 1, { (Key(0, 11) << 8) | 0 } } }, u"74", u"", 7,
        areaCluster };
    Record ungerer { { { u"Ungererstraße", 3, false, u"" } }, {}, {}, {}, {}, u"", u"", 7, areaCluster };
    auto record = [](uint32_t kind, bool left, bool mixed, bool ascending, uint32_t step) {
        // The braces zero every field, so those not set for a kind compare as 0, false or empty.
        HouseNumber h {};
        h.kind = kind;
        h.left = left;
        h.mixed = mixed;
        h.ascending = ascending;
        h.step = step;
        return h;
    };
    auto numbers = [&](uint32_t kind, bool left, bool mixed, bool ascending, uint32_t step, uint32_t first,
                       uint32_t difference) {
        HouseNumber h = record(kind, left, mixed, ascending, step);
        h.first = first;
        h.difference = difference;
        return h;
    };
    auto texts = [&](uint32_t kind, bool left, bool mixed, bool ascending, uint32_t step, std::u16string a,
                     std::u16string b2, uint32_t position = 0, uint32_t length = 0) {
        HouseNumber h = record(kind, left, mixed, ascending, step);
        h.text0 = a;
        h.text1 = b2;
        h.position = position;
        h.length = length;
        return h;
    };
    HouseNumber point7 = texts(5, true, true, false, 0, u"7", u"");
    point7.offset = 25;
    point7.hasEdge = true;
    // Edge 0 of cluster 5 in layer 0, which is e0: (5 << 8) | 0 = 1280.
    point7.edgeId = (Key(0, 5) << 8) | 0;
    HouseNumber point9 = texts(6, false, true, false, 0, u"9", u"11");
    point9.offset = 0xFFFF;

    // The entries from here on must stay in edge order 0 to 21, as their position is the edge
    // number.
    expected.first.push_back({ leopoldRecord,
        { numbers(1, true, false, true, 0, 2, 4), numbers(1, false, true, true, 0, 4, 5),
            numbers(2, true, false, true, 0, 300, 10) } });
    expected.first.push_back({ unnamed, {} });
    // The first record carries step 2, past edge 1, which has no house numbers; the other two stay
    // on the edge with step 0.
    expected.first.push_back({ leopoldRecord,
        { texts(3, true, true, false, 2, u"12a", u""), texts(4, false, false, true, 0, u"10a", u"12", 0, 2),
            texts(4, true, true, true, 0, u"12a", u"f", 2, 1) } });
    expected.first.push_back({ ring, {} });
    // Only the point addresses of an element that has them (house-number mode 1).
    point7.step = 2;
    // The step of 2 from edge 2 to edge 4 sits on the address 7, because that is the first record
    // written for this edge.
    expected.first.push_back({ ungerer, { point7, point9 } });
    for (size_t i = 0; i < fillers.size(); i++)
        expected.first.push_back({ unnamed, {} });
    expected.first.push_back({ unnamed, { numbers(1, false, true, true, 17, 2, 2) } });

    // Cluster 2: the cluster language is the first name's (20); the transliteration follows its name.
    Record moscowRecord { { { u"Москва", 20, false, u"" }, { u"Moskva", 20, true, u"" } }, {},
        { { 1, { u"M1", 0, false, u"" } }, { 2, { u"E30", 5, false, u"" } } }, {}, {}, u"", u"", -1, 0 };
    // The phoneme is built with its own language 7 although the name is of language 3. No smallest
    // unit was given, hence -1.
    Record mainRecord { { { u"Hauptstraße", 3, false, Phoneme(u"haUptStra:s@", 7) } }, {}, {}, {}, {}, u"", u"", -1,
        0 };
    expected.second.push_back({ moscowRecord, {} });
    expected.second.push_back({ mainRecord, {} });
    // Edges 0 and 1 have no house numbers, so the first record of this cluster already has step 2.
    expected.second.push_back({ unnamed, { texts(3, false, true, false, 2, u"5", u"") } });
    expected.third.push_back({ unnamed, {} });
    return expected;
}

// A job that writes the road-name block and nothing else into one file at path.
void RoadNamesOnly(AppConfig& job, const std::string& path)
{
    ExportConfig& config = job.m_exportConfig;
    config.m_exportTMC = config.m_exportMap = false;
    config.m_exportRoadNames = true;
    // The sub-exports have switches of their own, so they are turned off as well as the main
    // blocks.
    for (int32_t i = 0; i < config.m_subExports.GetSize(); i++)
        config.m_subExports.ElementAt(i)->DisableAll();
    config.m_exportMode = ExportConfig::ExportSingleFile;
    config.m_outputPath = ZtString::FromUtf8(path.c_str());
}

} // namespace

TEST(RoadNameBlock, TheExportControllerWritesEveryRoadNameAndHouseNumberAsTheDatabaseHoldsThem)
{
    TempFolder folder;
    const std::string database = folder.file("cluster.dbs");
    const RoadNameDatabase expected = WriteRoadNameDatabase(database);
    ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));

    AppConfig job(true);
    job.m_clusterDbPath = ZtString("cluster.dbs");
    RoadNamesOnly(job, folder.file("roads.qvx"));
    ExportConfig& config = job.m_exportConfig;
    DbClusterConfig record;
    // The clusters lie in layers 0 and 1.
    record.m_numRoutingLayers = 2;
    AssertionRecorder assertions;
    LogCapture log;
    ExportController controller;
    controller.SetJobConfig(&job);
    controller.SetClusterConfig(&record);
    ASSERT_EQ(controller.Run(), 0);
    // The range with ends of different parity is corrected and logged during the export; it must
    // not raise an assertion.
    EXPECT_EQ(assertions.Count(), 0u) << assertions.LastFileName() << " " << assertions.LastLine();

    const QVXFileReader file(folder.file("roads.qvx"));
    ASSERT_TRUE(file.Valid());
    OnBFormatConfigSet set;
    // The readers take field positions from this set, so it has to be parsed from the file before
    // any cluster can be compared.
    ASSERT_TRUE(file.ParseMetaData(set));
    const OnBFormatConfigRoadName& keys = *set.GetRoadNameConfig();
    // These positions are fixed as numbers because reading back alone would not notice a change of
    // layout that writer and reader share.
    EXPECT_EQ(keys.m_areaTableCountOffset, 6) << "key 31";
    EXPECT_EQ(keys.m_offsetTableOffset, 2) << "key 32";
    EXPECT_EQ(keys.m_routeNumberLanguageFlagPosition, 41) << "key 173";
    EXPECT_EQ(keys.m_routeNumberLanguageFlagPresent, 1) << "key 174";

    // The block lies between the index block and the metadata block.
    const std::vector<Bytes> clusters = DecodeStreams(file.bytes, 870, file.U32(386));
    ASSERT_EQ(clusters.size(), 3u);
    // The clusters do not stand in ascending key order: Key(1, 9) comes before Key(0, 11),
    // although it is the larger key.
    ExpectCluster(clusters[0], Key(0, 5), 49, set, expected.first);
    ExpectCluster(clusters[1], Key(1, 9), 49, set, expected.second);
    ExpectCluster(clusters[2], Key(0, 11), 49, set, expected.third);
    // The header flags: one language, with phonemes of the cluster's language, route numbers all of
    // language 0; then several languages, a phoneme of another language, route numbers with codes.
    EXPECT_EQ(clusters[0][3], 0x04 | (1 << 3)) << "phonemes, UTF-8";
    // Byte 4 is the cluster language: 3 for the German cluster, and 20 in the second cluster, that
    // of its first name.
    EXPECT_EQ(clusters[0][4], 3);
    EXPECT_EQ(clusters[0][5], 0x02);
    EXPECT_EQ(clusters[1][3], 0x01 | 0x04 | (1 << 3));
    EXPECT_EQ(clusters[1][4], 20);
    // The second cluster differs from the first both in E30 with language 5 and in the phoneme of
    // language 7 on a name of language 3.
    EXPECT_EQ(clusters[1][5], 0x01);

    EXPECT_TRUE(log.Has("Roadname block starts at offset 0x00000366"));
    EXPECT_TRUE(log.Has("Start RoadNames export..."));
    EXPECT_TRUE(log.Has("Exporting 3 routing clusters:"));
    bool finished = false;
    for (const std::string& line : log.Lines())
        finished = finished || line.find("    3 clusters: 100.0%, FINISHED") != std::string::npos;
    EXPECT_TRUE(finished);
    // The third cluster has no names at all and still counts, both as a mono-language cluster and
    // as one whose route numbers are all of language 0.
    EXPECT_TRUE(log.Has("Multi Language Clusters : 1."));
    EXPECT_TRUE(log.Has("Mono Language Clusters : 2."));
    EXPECT_TRUE(log.Has("RouteNumber Language Code All Zero Clusters : 2 of 3."));
    // The line goes on with an object id that the test does not fix, so it is matched by its
    // beginning.
    bool oddNote = false;
    for (const std::string& line : log.Lines())
        oddNote = oddNote || line.rfind("House number with non mixed mode, but odd. on RoutingEdge (oid=", 0) == 0;
    EXPECT_TRUE(oddNote);
    EXPECT_TRUE(log.Has("ERROR: Mixed mode turned on for house number to avoid assertion."));
    EXPECT_TRUE(log.Has("ERROR: House number exported with mixed mode changed to 'TRUE'."));
    EXPECT_TRUE(log.Has("RoadNames export finished."));

    // A file of zone 2 holds the one cluster of that zone.
    config.m_exportMode = ExportConfig::ExportZoneList;
    config.m_outputPath = ZtString::FromUtf8(folder.file("zone2.qvx").c_str());
    config.m_exportZones.Add(DbExportZoneEntry { 2, u"Z" });
    LogCapture zoneLog;
    ASSERT_EQ(controller.Run(), 0);
    const QVXFileReader zoneFile(folder.file("zone2.qvx"));
    const std::vector<Bytes> zoneClusters = DecodeStreams(zoneFile.bytes, 870, zoneFile.U32(386));
    ASSERT_EQ(zoneClusters.size(), 1u);
    // The format set parsed from the first file serves here too, so the zone file must use the
    // same field positions.
    ExpectCluster(zoneClusters[0], Key(0, 11), 49, set, expected.third);
    EXPECT_TRUE(zoneLog.Has("Exporting 1 routing clusters:"));
    // The cluster database is reached through one shared accessor, and the next test opens another
    // file through it.
    ProDatabase::GetClusterDatabase().close();
}

TEST(RoadNameBlock, ClustersTheFormatCannotHoldFailTheFile)
{
    // Fills one otherwise empty cluster while its database is still being built.
    typedef std::function<void(ClusterFixtureBuilder&, dbReference<DbRoutingCluster>)> Fill;
    struct Case {
        const char* name;
        Fill fill;
        // The part of the error line that follows the file path and "not written: ".
        std::string message;
    };
    const Case cases[] = {
        { "records beyond the 16-bit offsets",
            [](ClusterFixtureBuilder& b, dbReference<DbRoutingCluster> cluster) {
                // 200 road names of 402 characters each: about 81 000 bytes of records.
                for (int i = 0; i < 200; i++) {
                    // The two last letters make each name different, i = 27 giving "Bb". Equal
                    // road names share a record, so 200 equal ones would fit easily.
                    RoadNameDef def;
                    def.officialNames = { b.AddString(
                        std::u16string(400, u'x') + char16_t(u'A' + i % 26) + char16_t(u'a' + i / 26)) };
                    RoutingEdgeDef edge;
                    edge.cluster = cluster;
                    edge.roadName = b.AddRoadName(def);
                    b.AddRoutingEdge(edge);
                }
            },
            "road-name cluster of routing cluster 3 of layer 0 does not fit its 16-bit record offsets" },
        { "a smallest unit numbered beyond 16 bits",
            [](ClusterFixtureBuilder& b, dbReference<DbRoutingCluster> cluster) {
                const auto country = b.AddArea(AreaKind::Country, u"Deutschland", {}, 1, 49);
                const auto town = b.AddArea(AreaKind::Order8, u"Ulm", country);
                b.AddAdministrativeCluster(12, { town });
                RoadNameDef def;
                def.officialNames = { b.AddString(u"Hauptstraße", u"", 3) };
                // Cut to 16 bits, 70000 would become 4464. Unlike the administrative cluster
                // number, which is cut on purpose in the test above, this has to fail the
                // comparison with the database.
                def.smallestUnits = { b.AddSmallestUnit(town, u"89073", {}, 70000) };
                RoutingEdgeDef edge;
                edge.cluster = cluster;
                edge.roadName = b.AddRoadName(def);
                b.AddRoutingEdge(edge);
            },
            "road-name cluster of routing cluster 3 of layer 0 does not read back as the database holds it" },
        { "256 edges",
            [](ClusterFixtureBuilder& b, dbReference<DbRoutingCluster> cluster) {
                RoutingEdgeDef edge;
                edge.cluster = cluster;
                // Edge numbers 0 to 255 would still fit the low byte of an edge id, yet a cluster
                // of 256 edges is refused.
                for (int i = 0; i < 256; i++)
                    b.AddRoutingEdge(edge);
            },
            "road-name cluster of routing cluster 3 of layer 0: more routing edges than its edge table numbers" },
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string database = folder.file("cluster.dbs");
        {
            // The inner scope ends the builder's life before the database is opened for reading.
            ClusterFixtureBuilder b(database);
            b.AddClusterConfig(2008, 10, 0);
            // Layer 0 and number 3 are what the expected messages name.
            c.fill(b, b.AddRoutingCluster(0, dbRectangle(0, 0, 10, 10), 49, 1, 3));
            b.Finish();
        }
        ASSERT_TRUE(ProDatabase::GetClusterDatabase().open(database, dbDatabase::dbReadOnly));
        AppConfig job(true);
        const std::string path = folder.file("big.qvx");
        RoadNamesOnly(job, path);
        DbClusterConfig record;
        AssertionRecorder assertions;
        LogCapture log;
        ExportController controller;
        controller.SetJobConfig(&job);
        controller.SetClusterConfig(&record);
        // All three causes end in the same return code, so the log line below is what tells them
        // apart.
        EXPECT_EQ(controller.Run(), -9) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
        // Neither the finished file nor its .part file may remain after a failure, so a broken
        // export cannot be taken for a complete one.
        EXPECT_FALSE(std::filesystem::exists(path + ".part")) << c.name;
        bool named = false;
        for (const std::string& line : log.Lines())
            named = named || line.find("ERROR: QVX file " + path + " not written: " + c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.name;
        // Unlike the corrected house numbers in the test above, a cluster that cannot be written
        // must also raise an assertion.
        EXPECT_GE(assertions.Count(), 1u) << c.name;
        // Closed within the loop, because the next case opens its own database through the same
        // accessor.
        ProDatabase::GetClusterDatabase().close();
    }
}

} // namespace road_name_block_test
