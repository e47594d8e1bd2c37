/*
 * Checks the traffic pattern handler on small databases built in code: the average speed of a
 * location, the merging of an edge's patterns and the patterns of supra edges, besides the plain
 * clamping of speeds. The fixture opens a cluster database in a temporary folder, the helpers
 * insert records and return references to them, and what the handler stored is read back through
 * cursors. Records have to be inserted from the bottom up, patterns before edges and edges before
 * locations and supra edges, because each holds references to the former. An AssertionRecorder
 * beside the calls tells an ordinary zero result from a reported misuse.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLocationId.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/TmcFI/TrafficPatternHandlerFI.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace traffic_pattern_handler_test {

namespace {

const int32_t kNorvane = 12; // 60-minute slots

// One day entry of a pattern. The mask goes to m_weekdayMask unchanged; the merge test treats 4 as
// Tuesday.
struct Day {
    uint8_t mask;
    std::vector<uint16_t> values; // the first slots; the rest of the 24 take fill
    uint16_t fill;
};

dbReference<DbTrafficPattern> AddPattern(int32_t source, const char16_t* code, const std::vector<Day>& days)
{
    DbTrafficPattern pattern;
    pattern.m_supplier = static_cast<uint8_t>(source);
    pattern.m_tmcCode = code;
    // Any id but 0 will do: the merge test expects m_id 0 in the merged pattern, so an id copied
    // from a source pattern would show.
    pattern.m_id = 4711;
    for (const Day& d : days) {
        DbTrafficPatternDay day;
        day.m_weekdayMask = d.mask;
        // Always 24 slots, so { 40, 40 } with fill 70 gives 40, 40 and then 22 times 70; values
        // past the 24th would be ignored.
        for (uint32_t slot = 0; slot < 24; slot++)
            day.m_speedArray.append(slot < d.values.size() ? d.values[slot] : d.fill);
        pattern.m_trafficPattern.append(day);
    }
    return insert(pattern);
}

// Patterns can be given for A to B only, so m_trafficPatternsBtoA stays empty. A speed of 0 stands
// for a direction that cannot be used.
dbReference<DbRoutingEdge> AddEdge(uint32_t length, uint8_t speedAtoB, uint8_t speedBtoA, uint8_t layer = 0,
    const std::vector<dbReference<DbTrafficPattern>>& patternsAtoB = {})
{
    DbRoutingEdge edge;
    edge.m_length = length;
    edge.m_avgSpeedAtoB = speedAtoB;
    edge.m_avgSpeedBtoA = speedBtoA;
    edge.m_layer = layer;
    for (const dbReference<DbTrafficPattern>& pattern : patternsAtoB)
        edge.m_trafficPatternsAtoB.append(pattern);
    return insert(edge);
}

std::string Utf8(const char16_t* text)
{
    // The temporaries live until the end of the return statement, long enough for the characters
    // to be copied into the returned string.
    return ZtString(text).ToUtf8().GetConstData();
}

class TrafficPatternHandlerTest : public ::testing::Test {
protected:
    // Must stay declared before m_cluster, whose initializer asks it for the path; the folder is
    // also destroyed after the cluster.
    TempFolder m_folder;
    ClusterFixtureBuilder m_cluster { m_folder.file("cluster.dbs") };
};

} // namespace

TEST(TrafficPatternHandlerFI, ClampPatternSpeedByReferenceBands)
{
    struct Case {
        uint16_t value;
        uint16_t reference;
        uint16_t expected;
    };
    // Mostly pairs on the two sides of a limit. At reference 80 the tolerance is 25, so 55 and 105
    // are kept while 54 and 106 give way to the reference.
    const Case cases[] = {
        { 55, 80, 55 },
        { 54, 80, 80 },
        { 105, 80, 105 },
        { 106, 80, 80 }, // 25 for 1..89
        { 65, 100, 65 },
        { 64, 100, 100 }, // 35 for 91..109
        { 79, 130, 130 },
        { 80, 130, 80 }, // 50 from 110
        { 50, 0, 50 },
        { 51, 0, 0 }, // 50 for 0
        { 130, 90, 130 },
        { 141, 90, 90 },
        { 40, 90, 40 }, // 90 falls with the other values: 50
        { 114, 89, 114 },
        { 115, 89, 89 },
        { 126, 91, 126 },
        { 127, 91, 91 },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the function has to write the flag in
        // both outcomes: for 55 at 80 it begins as true and must come back false.
        bool replaced = c.expected == c.value;
        EXPECT_EQ(TrafficPatternHandlerFI::ClampPatternSpeed(c.value, c.reference, replaced), c.expected)
            << c.value << " at " << c.reference;
        EXPECT_EQ(replaced, c.expected != c.value) << c.value << " at " << c.reference;
    }
}

TEST_F(TrafficPatternHandlerTest, LocationAverageSpeedIsTheLengthWeightedHarmonicMean)
{
    // The direction not used has speed 0 here and in the next edge, so reading the wrong side
    // would lose the edge.
    const dbReference<DbRoutingEdge> slow = AddEdge(1000, 50, 0);
    const dbReference<DbRoutingEdge> fast = AddEdge(1000, 0, 100);
    // Layer 7 keeps this edge out of the mean. Counted at speed 5 it would add 200 units, and 3000
    // m in 230 units would give 13.
    const dbReference<DbRoutingEdge> border = AddEdge(1000, 5, 5, 7);
    // Speed 0 in the direction used: the edge is logged and left out with its length, otherwise
    // 7000 m in 30 units would give 233.
    const dbReference<DbRoutingEdge> closed = AddEdge(5000, 0, 80);
    DbLocationId location;
    location.m_id = 12345;
    location.m_countryCode = 13;
    location.m_locationTableNumber = 1;
    for (auto entry : { std::make_pair(slow, true), std::make_pair(fast, false), std::make_pair(border, true),
             std::make_pair(closed, true) }) {
        DbLocationRoutingEdge element;
        element.m_routingEdgeReference = entry.first;
        element.m_directionAB = entry.second;
        location.m_edgesFromPrevious.append(element);
    }
    // The other direction gets nothing but the layer 7 edge, so no edge is left to average and the
    // result is 0.
    DbLocationRoutingEdge onlyBorder;
    onlyBorder.m_routingEdgeReference = border;
    onlyBorder.m_directionAB = true;
    location.m_edgesToNext.append(onlyBorder);
    insert(location);
    DbLocationId other = location; // the same code in another table
    other.m_locationTableNumber = 2;
    other.m_edgesFromPrevious.clear();
    insert(other);

    LogCapture log;
    AssertionRecorder recorder;
    TmcLocationKey key;
    key.m_countryCode = 13;
    key.m_locationTableNumber = 1;
    key.m_positiveDirection = 1;
    key.m_locationId = 12345;
    // 1000 / 50 + 1000 / 100 = 30 and 2000 / 30 = 66.7, cut to 66. A plain mean of the two speeds
    // would be 75.
    EXPECT_EQ(TrafficPatternHandlerFI::GetLocationAverageSpeed(key), 66); // 2000 m in 20 + 10 units
    EXPECT_TRUE(
        log.Has("Error: routing edge (oid=" + std::to_string(closed.getOid()) + ") has invalid average speed A->B!"));
    key.m_positiveDirection = 0;
    EXPECT_EQ(TrafficPatternHandlerFI::GetLocationAverageSpeed(key), 0);
    key.m_locationTableNumber = 2;
    key.m_positiveDirection = 1;
    EXPECT_EQ(TrafficPatternHandlerFI::GetLocationAverageSpeed(key), 0);
    EXPECT_EQ(recorder.Count(), 0u);
    // No location has table 3. The result is 0 as before, but this time an assertion is recorded;
    // a location without usable edges records none.
    key.m_locationTableNumber = 3;
    EXPECT_EQ(TrafficPatternHandlerFI::GetLocationAverageSpeed(key), 0);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(TrafficPatternHandlerTest, MergesThePatternsOfOneSourceBehindThoseOfOthers)
{
    const dbReference<DbTrafficPattern> foreign = AddPattern(0, u"F1", { { 2, {}, 30 } });
    const dbReference<DbTrafficPattern> first = AddPattern(kNorvane, u"A1", { { 2, { 40, 40 }, 70 } });
    const dbReference<DbTrafficPattern> second
        = AddPattern(kNorvane, u"B2", { { 2, { 0, 60 }, 90 }, { 4, { 33 }, 20 } });
    // The foreign pattern stands between the two of the source, so the expected order, foreign
    // first and merged last, shows that the list is rebuilt.
    const dbReference<DbRoutingEdge> edge = AddEdge(500, 50, 50, 0, { first, foreign, second });
    const dbReference<DbRoutingEdge> single = AddEdge(500, 50, 50, 0, { first, foreign });

    TrafficPatternHandlerFI handler;
    AssertionRecorder recorder;
    handler.MergeEdgePatterns(single, 1, kNorvane); // one pattern of the source: nothing to merge
    handler.MergeEdgePatterns(edge, 0, kNorvane); // the other direction has none
    dbCursor<DbRoutingEdge> edges;
    EXPECT_EQ(edges.at(single)->m_trafficPatternsAtoB.size(), 2u);
    EXPECT_TRUE(edges.at(edge)->m_trafficPatternsBtoA.empty());

    handler.MergeEdgePatterns(edge, 1, kNorvane);
    const dbArray<dbReference<DbTrafficPattern>> list = edges.at(edge)->m_trafficPatternsAtoB;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], foreign);
    dbCursor<DbTrafficPattern> patterns;
    const DbTrafficPattern merged = *patterns.at(list[1]);
    EXPECT_EQ(merged.m_supplier, kNorvane);
    EXPECT_EQ(merged.m_timeResolutionInMinutes, 60);
    EXPECT_TRUE(merged.m_pathDirection);
    EXPECT_EQ(merged.m_id, 0);
    // The codes are joined in the order of the edge's list.
    EXPECT_EQ(Utf8(merged.m_tmcCode), "A1/B2");
    ASSERT_EQ(merged.m_trafficPattern.size(), 2u);
    EXPECT_EQ(merged.m_trafficPattern[0].m_weekdayMask, 2);
    EXPECT_EQ(merged.m_trafficPattern[0].m_speedArray.size(), 24u);
    // A slot value of 0 counts as missing: the mean is 40 and not 20.
    EXPECT_EQ(merged.m_trafficPattern[0].m_speedArray[0], 40); // 40 and 0
    EXPECT_EQ(merged.m_trafficPattern[0].m_speedArray[1], 50); // 40 and 60
    EXPECT_EQ(merged.m_trafficPattern[0].m_speedArray[2], 80); // 70 and 90
    EXPECT_EQ(merged.m_trafficPattern[1].m_weekdayMask, 4);
    EXPECT_EQ(merged.m_trafficPattern[1].m_speedArray[0], 33); // only the second has Tuesdays
    EXPECT_EQ(recorder.Count(), 0u);
    // Three patterns inserted by the test and one by the merge; the two calls before it added
    // none.
    EXPECT_EQ(static_cast<int>(patterns.select()), 4); // the merged ones stay, unreferenced
}

TEST_F(TrafficPatternHandlerTest, SupraEdgePatternIsTheLengthWeightedMean)
{
    const dbReference<DbTrafficPattern> pattern = AddPattern(kNorvane, u"S7", { { 32, {}, 60 } });
    const dbReference<DbTrafficPattern> foreign = AddPattern(0, u"F9", { { 2, {}, 10 } });
    // Along the supra edge from A to B: the first routing edge from A to B, the second from B to A.
    const dbReference<DbRoutingEdge> first = AddEdge(300, 70, 0, 0, { pattern });
    // Filled by hand because AddEdge has no patterns for B to A. The speed 30 of the direction not
    // travelled would pull the mean down to 39 if it were used.
    DbRoutingEdge second;
    second.m_length = 700;
    second.m_avgSpeedAtoB = 30;
    second.m_avgSpeedBtoA = 80;
    second.m_trafficPatternsBtoA.append(foreign);
    const dbReference<DbRoutingEdge> secondReference = insert(second);
    DbSupraRoutingEdge supra;
    supra.m_length = 1000;
    supra.m_avgSpeedAtoB = 70;
    supra.m_avgSpeedBtoA = 0;
    supra.m_routingEdges.append(DirectedRoutingEdge(first, 1));
    supra.m_routingEdges.append(DirectedRoutingEdge(secondReference, 0));
    const dbReference<DbSupraRoutingEdge> supraReference = insert(supra);

    TrafficPatternHandlerFI handler;
    AssertionRecorder recorder;
    dbArray<uint8_t> keys;
    EXPECT_FALSE(handler.CollectSupraEdgeDayKeys(supra, 0, keys, kNorvane)); // closed from B to A
    // The same array goes through all three calls, so the size of 1 below also shows that the
    // refused calls left no keys in it.
    EXPECT_FALSE(handler.CollectSupraEdgeDayKeys(supra, 1, keys, 11)); // no patterns of that source
    ASSERT_TRUE(handler.CollectSupraEdgeDayKeys(supra, 1, keys, kNorvane));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], 32);

    ZtString codes;
    // 0.3 * 60 from the pattern plus 0.7 * 80 from the average speed, as the second edge has no
    // pattern of the source.
    EXPECT_EQ(TrafficPatternHandlerFI::SupraEdgeSlotValue(32, supra, 5, 1, codes, kNorvane), 74); // 18 + 56
    // No pattern of the source has day 2, so both edges fall back to their average speeds. The
    // foreign pattern's 10 would give 21 + 7 = 28.
    EXPECT_EQ(TrafficPatternHandlerFI::SupraEdgeSlotValue(2, supra, 5, 1, codes, kNorvane), 77); // 21 + 56
    TrafficPatternHandlerFI::BuildSupraEdgePattern(supraReference, 1, keys, 24, kNorvane);
    dbCursor<DbSupraRoutingEdge> supraEdges;
    // Read back from the database, since the call got the reference and the local supra object is
    // not changed by it.
    const DbSupraRoutingEdge stored = *supraEdges.at(supraReference);
    ASSERT_EQ(stored.m_trafficPatternsAtoB.size(), 1u);
    EXPECT_TRUE(stored.m_trafficPatternsBtoA.empty());
    dbCursor<DbTrafficPattern> patterns;
    const DbTrafficPattern built = *patterns.at(stored.m_trafficPatternsAtoB[0]);
    EXPECT_EQ(Utf8(built.m_tmcCode), "S7");
    EXPECT_EQ(built.m_timeResolutionInMinutes, 60);
    EXPECT_TRUE(built.m_pathDirection);
    ASSERT_EQ(built.m_trafficPattern.size(), 1u);
    EXPECT_EQ(built.m_trafficPattern[0].m_weekdayMask, 32);
    EXPECT_EQ(built.m_trafficPattern[0].m_speedArray, dbArray<uint16_t>(std::vector<uint16_t>(24, 74).data(), 24));
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace traffic_pattern_handler_test
