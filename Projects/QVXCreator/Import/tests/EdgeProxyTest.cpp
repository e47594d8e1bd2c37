// The routing and guidance edge proxies: speeds merged along a chain, layers by road class, the
// points a guidance edge takes of its lines, speed limits with their time domains, and the
// traffic-light and ramp rules of a finished edge.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFD/GuidanceEdgeProxyFD.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingEdgeProxyFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/RoutingGuidanceFDTA/RoutingEdgeProxyFDTA.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace edge_proxy_test {

using namespace RoutingTest;

namespace {

// The merging of line features into an edge, without the supplier's speed tables.
class MergingProxy : public RoutingEdgeProxyFD {
public:
    // The edge is started at once, so one proxy stands for one chain, and a new chain needs a new
    // proxy.
    explicit MergingProxy(FeatureProxyFactoryFI* factory)
        : RoutingEdgeProxyFD(factory, nullptr)
    {
        StartRoutingEdge();
    }
    // Makes the inherited merge step callable from the tests. The result tells whether the line is
    // run along its stored direction.
    bool Add(const DbLineFeature& line, dbReference<DbPointFeature> entry, uint32_t speed)
    {
        return MergeLineFeature(line, entry, speed);
    }
};

// A line of the length (in metres, on the equator) from point 1 to point 2 with the flow direction.
DbLineFeature Line(int32_t length, uint8_t flow, int32_t featureClass = 4110)
{
    DbLineFeature line;
    line.m_featureClassCode = featureClass;
    // The ids 1 and 2 are the ones kFrom and kTo carry, which is how a test chooses the end at
    // which a line is entered.
    line.m_fromPoint = dbReference<DbPointFeature>(1);
    line.m_toPoint = dbReference<DbPointFeature>(2);
    line.m_generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = flow;
    line.m_coordList.append(DbCoordXYZ { 0, 0, 0 });
    line.m_coordList.append(DbCoordXYZ { length, 0, 0 });
    return line;
}

const dbReference<DbPointFeature> kFrom(1);
const dbReference<DbPointFeature> kTo(2);

// The appending of line features to a guidance edge, on a record of the test's own.
class AppendingProxy : public GuidanceEdgeProxyFD {
public:
    // The proxy writes into the caller's record, so the test can read the result there; the record
    // must outlive the proxy.
    explicit AppendingProxy(DbGuidanceEdge* edge)
        : GuidanceEdgeProxyFD(edge)
    {
    }
    bool Append(const DbLineFeature& line, dbReference<DbPointFeature> entry, bool removeRepeated)
    {
        return AppendLineFeature(line, entry, removeRepeated);
    }
};

class EdgeProxy : public RoutingStageTest {
protected:
    void SetUp() override
    {
        // An empty network is enough for tests that build their lines in memory. Those that need
        // stored records close it and open their own.
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
    }
};

} // namespace

// Each direction has its own mean of total length over total time: 2000 m at 50 and then 100 km/h
// give 2000 / (1000/50 + 1000/100) = 66.7, rounded to 67. A closed line adds to the edge's length
// but not to the mean of its closed direction, so 1000 m at 60 and 3000 m at 90 one way give 80
// along and 60 back. Flow 1 is open both ways, 2 along the line, 3 against it and 4 closed.
TEST_F(EdgeProxy, SpeedsOfAChainAreLengthWeightedHarmonicMeans)
{
    struct Part {
        int32_t length;
        uint8_t flow;
        dbReference<DbPointFeature> entry;
        uint32_t speed;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
        uint8_t atoB;
        uint8_t btoA;
        uint32_t length;
    } const cases[] = {
        { "50 then 100 km/h, 1000 m each", { { 1000, 1, kFrom, 50 }, { 1000, 1, kFrom, 100 } }, 67, 67, 2000 },
        { "one way entered at its to point", { { 1000, 2, kTo, 80 } }, 0, 80, 1000 },
        { "one way against its direction, entered at its from point", { { 1000, 3, kFrom, 80 } }, 0, 80, 1000 },
        { "a closed direction keeps the speed before it", { { 1000, 1, kFrom, 60 }, { 3000, 2, kFrom, 90 } }, 80, 60,
            4000 },
        { "a closed direction before takes the speed after it", { { 1000, 2, kFrom, 60 }, { 1000, 1, kFrom, 30 } }, 40,
            30, 2000 },
        { "a line of length 0 changes nothing", { { 1000, 1, kFrom, 50 }, { 0, 1, kFrom, 120 } }, 50, 50, 1000 },
        { "closed both ways", { { 500, 4, kFrom, 50 } }, 0, 0, 500 },
    };
    for (const Case& c : cases) {
        MergingProxy proxy(m_proxyFactory);
        for (const Part& part : c.parts)
            proxy.Add(Line(part.length, part.flow), part.entry, part.speed);
        const DbRoutingEdge& edge = *proxy.GetRoutingEdge();
        EXPECT_EQ(edge.m_avgSpeedAtoB, c.atoB) << c.name;
        EXPECT_EQ(edge.m_avgSpeedBtoA, c.btoA) << c.name;
        EXPECT_EQ(edge.m_length, c.length) << c.name;
    }
    // Three odd inputs follow: an entry at a point the line does not have, an unknown flow value
    // and another feature class. Together they must raise three assertions, and none may stop the
    // merge.
    AssertionRecorder recorder;
    MergingProxy proxy(m_proxyFactory);
    EXPECT_TRUE(proxy.Add(Line(100, 1), dbReference<DbPointFeature>(7), 50))
        << "an entry at neither end counts as along";
    proxy.Add(Line(100, 9), kFrom, 50);
    proxy.Add(Line(100, 1, 4120), kFrom, 50);
    EXPECT_EQ(recorder.Count(), 3u);
}

// The same class falls into different layers as their number changes: class 4 gives layer 2 of 3
// but layer 3 of 4. With 5 layers the country matters too, class 1 giving 0 in CAN and MEX but 1
// in DEU. A class too high for the layers is reported but still yields a value: 0 with 3 layers,
// the class itself with 5 or 6.
TEST_F(EdgeProxy, LayersFollowTheRoadClassAndTheNumberOfRoutingLayers)
{
    struct Case {
        int32_t layers;
        uint8_t frc;
        const char* country;
        uint8_t layer;
        bool reported;
    } const cases[] = {
        { 3, 0, "DEU", 0, false },
        { 3, 2, "DEU", 1, false },
        { 3, 4, "DEU", 2, false },
        { 3, 5, "DEU", 0, true },
        { 4, 2, "DEU", 2, false },
        { 4, 4, "DEU", 3, false },
        { 5, 1, "DEU", 1, false },
        { 5, 1, "CAN", 0, false },
        { 5, 1, "MEX", 0, false },
        { 5, 3, "USA", 3, false },
        { 5, 5, "DEU", 5, true },
        { 6, 5, "DEU", 5, false },
        { 6, 6, "DEU", 6, true },
        { 7, 2, "DEU", 0, true },
    };
    for (const Case& c : cases) {
        // A recorder for each case starts its count at zero, so a report cannot spill over into
        // the next case.
        AssertionRecorder recorder;
        EXPECT_EQ(RoutingEdgeProxyFDNT::LayerOf(c.frc, ZtString(c.country).ToUtf16(), c.layers), c.layer)
            << c.layers << " layers, FRC " << int(c.frc) << " in " << c.country;
        EXPECT_EQ(recorder.Count() > 0, c.reported) << c.layers << " layers, FRC " << int(c.frc);
    }
    // Classes 4, 5 and 6 share layer 4. The value 7 after them is out of range and gives 0 with
    // one report.
    const uint8_t net2Layers[] = { 0, 1, 2, 3, 4, 4, 4 };
    for (uint8_t net2 = 0; net2 <= 6; net2++)
        EXPECT_EQ(RoutingEdgeProxyFDTA::LayerOf(net2), net2Layers[net2]) << int(net2);
    AssertionRecorder recorder;
    EXPECT_EQ(RoutingEdgeProxyFDTA::LayerOf(7), 0);
    EXPECT_EQ(recorder.Count(), 1u);
}

// A pattern is a start in round brackets and a duration in braces, and the end wraps at midnight:
// h22 plus h4 ends at 2, and 23:30 plus 45 minutes at 0:15. Periods that touch are joined, so 22
// to 24 and 0 to 6 become 22 to 6. Day tn sets bit (n + 5) % 7: t2 for five days gives bits 0 to
// 4, or 31, t1 gives bit 6, or 64, and t7 for two days gives 32 + 64 = 96. Without days the mask
// is 127.
TEST(SpeedLimitTimeDomains, EachPatternGivesItsDaysAndPeriods)
{
    struct Case {
        const char* text;
        bool parsed;
        // There is one mask for all periods of a pattern, so a pattern whose parts have different
        // days cannot be expressed and is refused.
        uint8_t daymask;
        std::vector<std::vector<int>> periods;
    } const cases[] = {
        { "[(h7){h2}]", true, 127, { { 7, 0, 9, 0 } } },
        { "[(h22){h4}]", true, 127, { { 22, 0, 2, 0 } } },
        { "[[(h22){h2}]+[(h0){h6}]]", true, 127, { { 22, 0, 6, 0 } } },
        { "[[(h7){h2}]+[(h16){h3}]]", true, 127, { { 7, 0, 9, 0 }, { 16, 0, 19, 0 } } },
        { "[[(t2){d5}]*[(h7){h2}]]", true, 31, { { 7, 0, 9, 0 } } },
        { "[[(t1){d1}]*[(h20){h10}]]", true, 64, { { 20, 0, 6, 0 } } },
        { "[[[(t2){d5}]*[(h7){h2}]]+[[(t2){d5}]*[(h16){h3}]]]", true, 31, { { 7, 0, 9, 0 }, { 16, 0, 19, 0 } } },
        { "[[[(t2){d5}]*[(h7){h2}]]+[[(t1){d1}]*[(h7){h2}]]]", false, 0, {} },
        { "[(h7m30){h1m45}]", true, 127, { { 7, 30, 9, 15 } } },
        { "[(h23m30){h0m45}]", true, 127, { { 23, 30, 0, 15 } } },
        { "[[(t7){d2}]*[(h8m15){h2m0}]]", true, 96, { { 8, 15, 10, 15 } } },
        { "[(z7){h2}]", false, 0, {} },
        { "", false, 0, {} },
    };
    for (const Case& c : cases) {
        uint8_t daymask = 0;
        dbArray<DbValidityPeriod> periods;
        EXPECT_EQ(GuidanceEdgeProxyFD::ParseTimeDomain(ZtString(c.text), daymask, periods), c.parsed) << c.text;
        // After a refusal the outputs are not looked at; callers should rely on the result.
        if (!c.parsed)
            continue;
        EXPECT_EQ(daymask, c.daymask) << c.text;
        ASSERT_EQ(periods.size(), c.periods.size()) << c.text;
        for (size_t i = 0; i < periods.size(); i++) {
            const std::vector<int> got
                = { periods[i].m_startHour, periods[i].m_startMinute, periods[i].m_endHour, periods[i].m_endMinute };
            EXPECT_EQ(got, c.periods[i]) << c.text;
        }
    }
}

TEST_F(EdgeProxy, SpeedLimitsAreTurnedToTheGuidanceEdgeAndTimeDependentOnesParsed)
{
    // SetUp has already opened an empty network, which must be closed before the one with the time
    // domains is opened.
    Close();
    dbReference<DbTimeDomain> weekdays;
    dbReference<DbTimeDomain> unreadable;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        weekdays = gdf.AddTimeDomain(u"[[(t2){d5}]*[(h7){h2}]]");
        unreadable = gdf.AddTimeDomain(u"[(x1)]");
    });
    struct Limit {
        int16_t limit;
        uint8_t type;
        uint8_t direction;
        dbReference<DbTimeDomain> time;
    };
    const Limit source[] = {
        { 50, 1, 1, {} }, // both directions, type 0
        { 70, 2, 2, {} }, // in the line's direction: B to A of a guidance edge that runs against it
        { 60, 3, 3, {} }, // against the line: A to B
        { 300, 1, 1, {} }, // skipped
        { 40, 9, 1, {} }, // dropped
        { 30, 6, 1, weekdays }, // time-dependent
        { 20, 6, 1, unreadable }, // logged and dropped
        { 80, 8, 1, {} },
    };
    dbArray<DbGeneralSpeedLimit> limits;
    for (const Limit& l : source) {
        DbGeneralSpeedLimit limit;
        limit.m_limit = l.limit;
        limit.m_type = l.type;
        limit.m_direction = l.direction;
        limit.m_time = l.time;
        limits.append(limit);
    }
    DbGuidanceEdge edge;
    // The false flag says that the line runs against the guidance edge, which is why the source's
    // directions 2 and 3 come out as 2 (B to A) and 1 (A to B).
    edge.m_lineFeatureList.append(DbGuidanceLineFeature { 1, false });
    GuidanceEdgeProxyFD proxy(&edge);
    LogCapture log;
    proxy.SetSpeedLimits(limits);
    EXPECT_TRUE(log.Has("Could not parse time domain [(x1)]"));
    // Three of the eight limits are gone: 300, type 9 and the one with the unreadable time. The
    // count is asserted because the loop below indexes five entries.
    ASSERT_EQ(edge.m_speedLimits.size(), 5u);
    // The columns are limit, type, direction and day mask. Types are renumbered on the way: 1, 2,
    // 3, 6 and 8 become 0, 1, 2, 7 and 6. The order of the source is kept.
    const int expected[][4] = { { 50, 0, 0, 0 }, { 70, 1, 2, 0 }, { 60, 2, 1, 0 }, { 30, 7, 0, 31 }, { 80, 6, 0, 0 } };
    for (size_t i = 0; i < 5; i++) {
        const DbGuidanceSpeedLimit& limit = edge.m_speedLimits[i];
        EXPECT_EQ(limit.m_limit, expected[i][0]) << i;
        EXPECT_EQ(limit.m_type, expected[i][1]) << i;
        EXPECT_EQ(limit.m_direction, expected[i][2]) << i;
        EXPECT_EQ(limit.m_daymask, expected[i][3]) << i;
    }
    // This is the limit of 30, whose pattern holds the single period from 7 to 9.
    EXPECT_EQ(edge.m_speedLimits[3].m_validityPeriods.size(), 1u);
}

// A point is dropped when it equals the one just before it, not when it occurred earlier: in the
// case with repeats inside the line, the closing (0, 0) stays because (5, 5) lies between. For a
// line entered at its to point the order is reversed first, so its (10, 0) meets the edge's last
// point and is dropped.
TEST(GuidanceEdgeProxy, ALineAppendsItsPointsInRunningOrderWithoutRepeats)
{
    using Points = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* what;
        Points before; // the guidance edge's points
        Points line; // the line's, from its from point on
        bool entered; // at its from point (else at its to point)
        bool removeRepeated;
        Points after;
    } const cases[] = {
        { "the first line", {}, { { 0, 0 }, { 10, 0 } }, true, true, { { 0, 0 }, { 10, 0 } } },
        { "the junction point once", { { 0, 0 }, { 10, 0 } }, { { 10, 0 }, { 20, 5 } }, true, true,
            { { 0, 0 }, { 10, 0 }, { 20, 5 } } },
        { "the junction point twice when repeats stay", { { 0, 0 }, { 10, 0 } }, { { 10, 0 }, { 20, 5 } }, true, false,
            { { 0, 0 }, { 10, 0 }, { 10, 0 }, { 20, 5 } } },
        { "entered at its to point: reversed", { { 0, 0 }, { 10, 0 } }, { { 20, 5 }, { 15, 2 }, { 10, 0 } }, false,
            true, { { 0, 0 }, { 10, 0 }, { 15, 2 }, { 20, 5 } } },
        { "repeats inside the line", { { 0, 0 } }, { { 0, 0 }, { 0, 0 }, { 5, 5 }, { 5, 5 }, { 0, 0 } }, true, true,
            { { 0, 0 }, { 5, 5 }, { 0, 0 } } },
        { "a line without points", { { 0, 0 } }, {}, true, true, { { 0, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbGuidanceEdge edge;
        for (const auto& point : c.before)
            edge.m_coordList.append(DbCoord { point.first, point.second });
        DbLineFeature line;
        line.m_fromPoint = kFrom;
        line.m_toPoint = kTo;
        line.m_combinedLineFeatureId = 7;
        for (const auto& point : c.line)
            line.m_coordList.append(DbCoordXYZ { point.first, point.second, 0 });
        AppendingProxy proxy(&edge);
        // The result repeats the direction: true when the line was entered at its from point.
        EXPECT_EQ(proxy.Append(line, c.entered ? kFrom : kTo, c.removeRepeated), c.entered);
        Points after;
        for (const DbCoord& coord : edge.m_coordList)
            after.emplace_back(coord.m_x, coord.m_y);
        EXPECT_EQ(after, c.after);
        // The line is listed on the edge even if it brought no points, with its combined id and
        // its direction.
        ASSERT_EQ(edge.m_lineFeatureList.size(), 1u);
        EXPECT_EQ(edge.m_lineFeatureList[0].m_combinedID, 7u);
        EXPECT_EQ(edge.m_lineFeatureList[0].m_fromToEqualsAB, c.entered);
    }
}

// The light lies at the end of the short road and at the start of the long one, so the slowed
// direction is A to B on the first and B to A on the second. The other direction leaves the light
// and keeps its full speed.
TEST_F(EdgeProxy, TrafficLightsSlowTheDirectionThatArrivesAtThem)
{
    Close();
    dbReference<DbLineFeature> shortRoad;
    dbReference<DbLineFeature> longRoad;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        const dbReference<DbPointFeature> light
            = gdf.AddJunction(0, 0, 1, false, 0, { gdf.AddAttributes({ { u"$L", 1, u"", {} } }) });
        gdf.AddRelationship(9913, { GdfPart::Of(light) });
        shortRoad = gdf.AddRoad(gdf.AddJunction(-80, 0), light, GdfFixtureBuilder::RoadDef());
        longRoad = gdf.AddRoad(light, gdf.AddJunction(1000, 0), GdfFixtureBuilder::RoadDef());
        gdf.AddRoad(light, gdf.AddJunction(0, 500), GdfFixtureBuilder::RoadDef());
    });
    // The speeds the proxies give these roads, before the traffic light.
    LineFeatureProxyFDNT lines;
    lines.MoveTo(shortRoad);
    // The undisturbed speed is read from the proxy, so the expectations below hold for whatever
    // speed the default road gets.
    const uint32_t speed = lines.GetAverageSpeed();
    ASSERT_GT(speed, 20u);
    m_handler->ImportRoads();
    const DbRoutingEdge towards = Edge(EdgeOf(shortRoad)); // node B has the light
    // The cast cuts off the fraction, as in the expected values for both roads: a speed of 50
    // would give 45 here.
    EXPECT_EQ(towards.m_avgSpeedAtoB, static_cast<uint8_t>(speed * 0.9)) << "below 100 m the factor is 0.9";
    EXPECT_EQ(towards.m_avgSpeedBtoA, speed);
    const DbRoutingEdge away = Edge(EdgeOf(longRoad)); // node A has the light
    // From 100 m on the loss shrinks with the length. At 1000 m the factor is 1 - 10/1000 = 0.99,
    // so 50 would become 49.5 and be stored as 49; at 100 m it is 0.9, the same as the fixed
    // factor for short edges.
    EXPECT_EQ(away.m_avgSpeedBtoA, static_cast<uint8_t>(speed * (1 - 10.0 / away.m_length)));
    EXPECT_EQ(away.m_avgSpeedAtoB, speed);
}

} // namespace edge_proxy_test
