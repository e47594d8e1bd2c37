// The road attributes of TeleAtlas lines: speed tables, category, type, motorway and toll, the road
// test, and the comparisons of two lines that meet.
#include "DbAccessTestSupport.h"

#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/LineFeatureProxyFDTA.h"

#include <functional>

namespace line_road_attributes_fdta_test {

namespace {

// All points lie on the x axis, so x alone tells them apart.
dbReference<DbPointFeature> AddPoint(GdfFile& gdf, int32_t x)
{
    GdfPointDef point;
    point.position = DbCoordXYZ { x, 0, 0 };
    return gdf.Builder().AddPoint(point);
}

// The "SP" speed of the line and its speed class "3S".
std::vector<GdfAttributeField> Speed(int32_t speedClass, int32_t sp = 0)
{
    // The "1O" of 9 marks the "SP" as an item of the kind that counts for the speed. Without such
    // an item, or without a "3S", the speed question makes a report, so both are present even
    // where only the class matters.
    return { Field(u"SP", sp), Field(u"1O", 9), Field(u"3S", speedClass) };
}

// The direction is left at its default; a test that needs one sets it afterwards.
DbGeneralSpeedLimit Limit(int16_t limit, uint8_t type)
{
    DbGeneralSpeedLimit speedLimit;
    speedLimit.m_limit = limit;
    speedLimit.m_type = type;
    return speedLimit;
}

} // namespace

// Ferries answer with their own "SP" speed, converted from miles where the country uses them.
// Roads take theirs from tables, chosen by road class, form of way, network class, urban flag and
// speed class. A time restriction, a back road or a legal limit then gives a lower value.
TEST(LineRoadAttributesFDTA, AverageSpeedFromTheTables)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    struct Case {
        const char* what;
        TestLine line;
        uint32_t speed;
        // How many assertion reports the speed question may make. Values outside the tables still
        // give a speed, so the report is the only sign that something was off.
        size_t reports;
    };
    const auto road = [](int8_t frc, int8_t formOfWay, int8_t net2 = 3) {
        // The values are captured by copy because the returned function runs later, when the line
        // is added and the arguments of this call are gone.
        return [=](DbGeneralAttributes& g) {
            // A class of -1 in this signed byte reads as 255 when taken as unsigned, which is
            // where the case "default FRC 255" gets its name.
            g.m_functionalRoadClass = frc;
            g.m_formOfWay = formOfWay;
            g.m_net2Class = net2;
        };
    };
    std::vector<Case> cases = {
        // 40 mph is 64.372 km/h; no legal limit: 1609.
        { "ferry in miles", { { Speed(3, 40) }, road(0, 3, 0), 4130, u"USA" }, 64, 0 },
        { "ferry in km/h", { { Speed(3, 40) }, road(0, 3, 0), 4130 }, 40, 0 },
        { "FRC 0", { { Speed(1) }, road(0, 3) }, 120, 0 },
        { "FRC 3", { { Speed(1) }, road(3, 3) }, 71, 0 },
        { "FRC 5", { { Speed(1) }, road(5, 3) }, 55, 0 },
        { "FRC 4 net 3", { { Speed(5) }, road(4, 3, 3) }, 60, 0 },
        { "FRC 4 net 2", { { Speed(5) }, road(4, 3, 2) }, 65, 0 },
        { "FRC 1 form 2 rural", { { Speed(1) }, road(1, 2) }, 100, 0 },
        { "freeway",
            { { Speed(4) },
                [](DbGeneralAttributes& g) {
                    g.m_functionalRoadClass = 6;
                    g.m_net2Class = 3;
                    g.m_freeway = true;
                } },
            90, 0 },
        { "urban FRC 1 form 2",
            { { Speed(6) },
                [](DbGeneralAttributes& g) {
                    // This case and the next differ in the form of way alone, 2 against 3, and
                    // give 41 and 39. So the form of way counts on urban links as well.
                    g.m_functionalRoadClass = 1;
                    g.m_formOfWay = 2;
                    g.m_net2Class = 3;
                    g.m_urbanLink = true;
                } },
            41, 0 },
        { "urban FRC 1 form 3",
            { { Speed(6) },
                [](DbGeneralAttributes& g) {
                    g.m_functionalRoadClass = 1;
                    g.m_formOfWay = 3;
                    g.m_net2Class = 3;
                    g.m_urbanLink = true;
                } },
            39, 0 },
        { "unknown form of way counts as 3", { { Speed(1) }, road(1, -1) }, 87, 0 },
        { "time restricted",
            { { Speed(1) },
                [](DbGeneralAttributes& g) {
                    // Apart from the restriction this is the line of the case "FRC 3", which gives
                    // 71; restricted it gives 56.
                    g.m_functionalRoadClass = 3;
                    g.m_formOfWay = 3;
                    g.m_net2Class = 3;
                    g.m_passengerCarFlow.m_timeRestricted = true;
                } },
            56, 0 },
        { "back road 5",
            { { Speed(1) },
                [](DbGeneralAttributes& g) {
                    // The same classes as in the legal limit case below, where 30 comes out; back
                    // road 5 brings the speed down to 10.
                    g.m_functionalRoadClass = 6;
                    g.m_formOfWay = 3;
                    g.m_net2Class = 3;
                    g.m_backRoad = 5;
                } },
            10, 0 },
        { "legal limits of type 1",
            { { Speed(1) },
                [](DbGeneralAttributes& g) {
                    g.m_functionalRoadClass = 6;
                    g.m_formOfWay = 3;
                    g.m_net2Class = 3;
                    // Of the two limits of type 1 the lower one holds, whatever their order: 50
                    // and 30 give 30. The 20 is of type 2 and is passed over, otherwise the result
                    // would be lower still.
                    g.m_speedLimits.append(Limit(50, 1));
                    g.m_speedLimits.append(Limit(30, 1));
                    g.m_speedLimits.append(Limit(20, 2));
                } },
            30, 0 },
        { "speed class 8 is the last row", { { Speed(8) }, road(0, 3) }, 30, 0 },
        // Outside the tables: the nearest row or column, after a report.
        { "default FRC 255", { { Speed(1) }, road(-1, 3, 3) }, 25, 2 },
        { "urban FRC 12",
            { { Speed(1) },
                [](DbGeneralAttributes& g) {
                    // Class 12 lies beyond the urban table. One report is made and the nearest row
                    // answers.
                    g.m_functionalRoadClass = 12;
                    g.m_net2Class = 3;
                    g.m_urbanLink = true;
                } },
            15, 1 },
        { "speed class 20", { { Speed(20) }, road(0, 3) }, 30, 1 },
        { "negative speed class", { { Speed(-1) }, road(0, 3) }, 30, 1 },
        // No "SP" of kind 9 and no "3S": reported, speed class 0.
        { "nothing of the line's own", { {}, road(3, 3) }, 71, 2 },
    };
    // Runs parallel to the cases by index, since all lines have to be added before the file is
    // opened.
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(gdf, c.line));
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        // Loading happens before the recorder starts, so reports made while sorting the attributes
        // do not mix with those of the speed question.
        proxy.Load();
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.GetAverageSpeed(), cases[i].speed) << cases[i].what;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << cases[i].what;
    }
}

TEST(LineRoadAttributesFDTA, SpeedOfTheSecondSpeedItemAndOfWorldRegionOne)
{
    ClusterCountries countries(ClusterCountries::World());
    GdfFile gdf;
    // The region is part of the configuration in the file, so it has to be set before the file is
    // opened.
    gdf.Builder().Config().m_worldRegion = 1;
    // The first two items are of kind 9 and the third is of kind 3. The 70 of the third is
    // therefore not taken, although it comes last and alone carries a "3S".
    const dbReference<DbLineFeature> two = AddTestLine(gdf,
        { { { Field(u"SP", 30), Field(u"1O", 9) }, { Field(u"SP", 50), Field(u"1O", 9), Field(u"VT", 4) },
              { Field(u"SP", 70), Field(u"1O", 3), Field(u"3S", 1) } },
            [](DbGeneralAttributes& g) {
                g.m_functionalRoadClass = 3;
                g.m_net2Class = 3;
            } });
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(two);
    // Nothing has been loaded yet at this point, so reports made while loading are counted here
    // too, unlike in the test before.
    AssertionRecorder assertions;
    // Region 1 takes the speed item; the second item of kind 9 wins, and it and its vehicle type
    // are reported.
    EXPECT_EQ(proxy.GetAverageSpeed(), 50u);
    EXPECT_EQ(assertions.Count(), 2u);
}

// Category, type and motorway are asked of the same record because they depend on each other's
// inputs: a motorway gets type 0, while other roads get category and type from the network class,
// the urban flag, the form of way and the traffic flow.
TEST(LineRoadAttributesFDTA, CategoryTypeAndMotorway)
{
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbName> info = gdf.Name(u"Ausfahrt");
    struct Case {
        const char* what;
        Attributes general;
        int32_t featureClass;
        std::vector<GdfAttributeField> fields;
        int32_t category;
        int32_t type;
        bool motorway;
    };
    // The default direction 4 means closed to cars. Among these cases it changes the result just
    // for the urban network 4: direction 2 gives category 5 and type 4, direction 4 gives 6 and 6.
    const auto set = [](int8_t frc, int8_t formOfWay, int8_t net2, bool urban = false, uint8_t direction = 4) {
        return [=](DbGeneralAttributes& g) {
            g.m_functionalRoadClass = frc;
            g.m_formOfWay = formOfWay;
            g.m_net2Class = net2;
            g.m_urbanLink = urban;
            g.m_passengerCarFlow.m_directionOfTrafficFlow = direction;
        };
    };
    const std::vector<Case> cases = {
        { "motorway", set(0, 3, 0), 4110, {}, 0, 0, true },
        { "motorway slip road without names", set(0, 10, 0), 4110, {}, 0, 0, true },
        { "motorway slip road with names",
            [&](DbGeneralAttributes& g) {
                set(0, 10, 0)(g);
                // The slip road has the same classes as the one in the case before. Two entries of
                // additional information move its category from 0 to 1, while type and motorway
                // stay as they were.
                g.m_additionalInfo.append(info);
                g.m_additionalInfo.append(info);
            },
            4110, {}, 1, 0, true },
        { "freeway with 9B 2",
            [](DbGeneralAttributes& g) {
                // A freeway whose road class is not 0 can still be a motorway, and "9B" decides.
                // This case and the next have equal general attributes; with "9B" 2 the answer is
                // yes, with 3 it is no.
                g.m_functionalRoadClass = 2;
                g.m_formOfWay = 3;
                g.m_net2Class = 2;
                g.m_freeway = true;
            },
            4110, { Field(u"9B", 2) }, 0, 0, true },
        { "freeway with 9B 3",
            [](DbGeneralAttributes& g) {
                // With "9B" 3 the line is treated as an ordinary road of network class 2, which
                // gives category 3 and type 2. IsFreewayOrMotorway stays true, because the freeway
                // flag alone is enough for it.
                g.m_functionalRoadClass = 2;
                g.m_formOfWay = 3;
                g.m_net2Class = 2;
                g.m_freeway = true;
            },
            4110, { Field(u"9B", 3) }, 3, 2, false },
        { "FRC 1 dual carriageway", set(1, 2, 1), 4110, {}, 1, 1, false },
        { "rural network 3 dual", set(3, 2, 3), 4110, {}, 2, 3, false },
        { "rural network 0", set(2, 3, 0), 4110, {}, 2, 1, false },
        { "rural network 3", set(3, 3, 3), 4110, {}, 3, 3, false },
        { "urban network 1", set(3, 3, 1, true), 4110, {}, 3, 1, false },
        { "urban network 3", set(3, 3, 3, true), 4110, {}, 4, 3, false },
        { "urban network 4 one way", set(5, 3, 4, true, 2), 4110, {}, 5, 4, false },
        { "urban network 4 closed", set(5, 3, 4, true, 4), 4110, {}, 6, 6, false },
        { "network 5, form 14", set(5, 14, 5), 4110, {}, 6, 5, false },
        { "network 5, form 15", set(5, 15, 5), 4110, {}, 6, 6, false },
        { "ferry", set(5, 3, 5), 4130, {}, 6, 7, false },
    };
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(gdf, { { c.fields }, c.general, c.featureClass }));
    // Neither a road (4110) nor a ferry (4130). It is kept out of the table because asking for its
    // type makes a report, while the loop expects none.
    const dbReference<DbLineFeature> other = AddTestLine(gdf, { {}, nullptr, 4120 });
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.GetRoadCategory(), cases[i].category) << cases[i].what;
        EXPECT_EQ(proxy.GetRoadType(), cases[i].type) << cases[i].what;
        EXPECT_EQ(proxy.IsMotorway(), cases[i].motorway) << cases[i].what;
        // The expected value is worked out from the flag in the record, so it needs no column of
        // its own in the table.
        EXPECT_EQ(proxy.IsFreewayOrMotorway(), cases[i].motorway || proxy.m_cursor->m_generalAttributes.m_freeway);
        EXPECT_EQ(assertions.Count(), 0u) << cases[i].what;
    }
    proxy.MoveTo(other);
    AssertionRecorder assertions;
    // A feature class that is not handled still gets a type, 4, together with one report.
    EXPECT_EQ(proxy.GetRoadType(), 4);
    EXPECT_EQ(assertions.Count(), 1u);
}

// In this region the road class does not count: class 0, a motorway in the test above, is none
// here, while the freeway flag is enough by itself even with class 3.
TEST(LineRoadAttributesFDTA, WorldRegionOneGoesByTheFreewayFlag)
{
    ClusterCountries countries;
    GdfFile gdf;
    gdf.Builder().Config().m_worldRegion = 1;
    const dbReference<DbLineFeature> frc0
        = AddTestLine(gdf, { {}, [](DbGeneralAttributes& g) { g.m_functionalRoadClass = 0; } });
    const dbReference<DbLineFeature> freeway = AddTestLine(gdf, { {}, [](DbGeneralAttributes& g) {
                                                                     g.m_functionalRoadClass = 3;
                                                                     g.m_freeway = true;
                                                                 } });
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    proxy.MoveTo(frc0);
    EXPECT_FALSE(proxy.IsMotorway());
    proxy.MoveTo(freeway);
    EXPECT_TRUE(proxy.IsMotorway());
    EXPECT_FALSE(proxy.m_loaded) << "no 9B is read in region 1";
}

// Seven yes-or-no questions are put to every line and joined into one string, so a case also shows
// which answers an attribute must leave alone.
TEST(LineRoadAttributesFDTA, TollThroughTrafficAndDirections)
{
    ClusterCountries countries;
    GdfFile gdf;
    struct Case {
        std::vector<GdfAttributeField> fields;
        Attributes general;
        // Read from the left: "1011100" for "TR" 1 is a toll road, not of the second kind, toll of
        // either kind, an open road, open for through traffic, and no "DN" in either direction.
        const char* expected; // toll, second kind, toll of either kind, open road, open for through traffic, DN +, DN -
        size_t reports;
    };
    // The "DN" cases switch through traffic off, so their first five digits are 0 and the last two
    // stand alone. "DN" 1 without a direction counts for both, "7V" 2 for the positive one, "7V" 3
    // for the negative one, and "DN" 2 for none.
    const std::vector<Case> cases = {
        { { Field(u"TR", 1) }, nullptr, "1011100", 0 },
        { { Field(u"TR", 2) }, nullptr, "0001100", 0 },
        { { Field(u"1M", 2) }, nullptr, "0111100", 0 },
        { { Field(u"1M", 5) }, nullptr, "0111100", 2 },
        { { Field(u"SR", 1), Field(u"SR", 1) },
            [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = true; }, "0001100", 0 },
        { { Field(u"SR", 1), Field(u"SR", 2) },
            [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = true; }, "0000000", 0 },
        { {},
            [](DbGeneralAttributes& g) {
                // The flag true means that through traffic is allowed. Form of way 12 takes the
                // line out of the open through roads but leaves it open for through traffic, so
                // the two questions part here.
                g.m_passengerCarFlow.m_throughTraffic = true;
                g.m_formOfWay = 12;
            },
            "0000100", 0 },
        { {},
            [](DbGeneralAttributes& g) {
                g.m_passengerCarFlow.m_throughTraffic = true;
                // Back road 5 has the same effect as form of way 12 above: no open through road,
                // yet open for through traffic.
                g.m_backRoad = 5;
            },
            "0000100", 0 },
        { {}, [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = false; }, "0000000", 0 },
        { { Field(u"DN", 1) }, [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = false; }, "0000011",
            0 },
        { { Field(u"DN", 1), Field(u"7V", 2) },
            [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = false; }, "0000010", 0 },
        { { Field(u"DN", 1), Field(u"7V", 3) },
            [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = false; }, "0000001", 0 },
        { { Field(u"DN", 2), Field(u"7V", 1) },
            [](DbGeneralAttributes& g) { g.m_passengerCarFlow.m_throughTraffic = false; }, "0000000", 0 },
    };
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(gdf, { { c.fields }, c.general }));
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        AssertionRecorder assertions;
        std::string answers;
        // The elements of a braced list are evaluated from left to right, so the digits follow the
        // order given at the expected string. All seven calls are made before the first digit is
        // added.
        for (bool answer :
            { proxy.IsTollRoad(), proxy.IsTollRoadOfSecondKind(), proxy.IsToll(), proxy.IsOpenThroughRoad(),
                proxy.IsOpenForThroughTraffic(), proxy.IsDNInPositiveDirection(), proxy.IsDNInNegativeDirection() })
            answers += answer ? '1' : '0';
        EXPECT_EQ(answers, cases[i].expected) << i;
        EXPECT_EQ(assertions.Count(), cases[i].reports) << i;
    }
}

// Roads and ferries pass, other feature classes do not. A road fails with back road 3, or when
// "AP" 1 and "2S" 2 occur together; either of these two alone is harmless, and they may stand in
// different records of the line.
TEST(LineRoadAttributesFDTA, RoadTestOfTheBorderCollector)
{
    ClusterCountries countries;
    GdfFile gdf;
    struct Case {
        int32_t featureClass;
        uint8_t backRoad;
        std::vector<std::vector<GdfAttributeField>> records;
        bool road;
    };
    const std::vector<Case> cases = {
        { 4110, 255, {}, true },
        { 4130, 5, {}, true },
        { 4120, 255, {}, false },
        { 4110, 3, {}, false },
        { 4110, 255, { { Field(u"AP", 1) }, { Field(u"2S", 2) } }, false }, // across records
        { 4110, 255, { { Field(u"AP", 1), Field(u"2S", 1) } }, true },
        { 4110, 255, { { Field(u"AP", 2), Field(u"2S", 2) } }, true },
        { 4110, 255, { { Field(u"AP", 1) } }, true },
    };
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases) {
        // Copied into a local so that the setter holds the plain number and does not refer to the
        // loop variable.
        const uint8_t backRoad = c.backRoad;
        lines.push_back(
            AddTestLine(gdf, { c.records, [=](DbGeneralAttributes& g) { g.m_backRoad = backRoad; }, c.featureClass }));
    }
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    for (size_t i = 0; i < cases.size(); i++) {
        proxy.MoveTo(lines[i]);
        EXPECT_EQ(proxy.CheckRoadAttributes(), cases[i].road) << i;
    }
}

// The value of "BP" tells which end is blocked: 1 and 13 the start, 2 and 22 the end, 5 neither.
// The question is asked by point, so the proxy has to match the point with an end of the line
// first.
TEST(LineRoadAttributesFDTA, BlockedPassagesAtTheEnds)
{
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbPointFeature> start = AddPoint(gdf, 0);
    const dbReference<DbPointFeature> end = AddPoint(gdf, 100);
    // Belongs to no line, so the answer must be false whatever the "BP" says.
    const dbReference<DbPointFeature> elsewhere = AddPoint(gdf, 500);
    struct Case {
        int32_t bp;
        bool atStart;
        bool atEnd;
    } cases[]
        = { { 1, true, false }, { 13, true, false }, { 2, false, true }, { 22, false, true }, { 5, false, false } };
    std::vector<dbReference<DbLineFeature>> lines;
    for (const Case& c : cases)
        lines.push_back(AddTestLine(gdf, { { { Field(u"BP", c.bp) } }, nullptr, 4110, u"DEU", start, end }));
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    for (size_t i = 0; i < std::size(cases); i++) {
        proxy.MoveTo(lines[i]);
        EXPECT_EQ(proxy.HasBPAtPoint(start), cases[i].atStart) << cases[i].bp;
        EXPECT_EQ(proxy.HasBPAtPoint(end), cases[i].atEnd) << cases[i].bp;
        EXPECT_FALSE(proxy.HasBPAtPoint(elsewhere));
    }
}

// Lines meeting at p: a and b start there, c ends there, d lies apart.
TEST(LineRoadAttributesFDTA, LinesThatMeet)
{
    ClusterCountries countries;
    GdfFile gdf;
    // On the x axis, p lies at 0, q to the right and r to the left; s and t are ends of the line
    // that touches none of the others.
    const dbReference<DbPointFeature> p = AddPoint(gdf, 0);
    const dbReference<DbPointFeature> q = AddPoint(gdf, 100);
    const dbReference<DbPointFeature> r = AddPoint(gdf, -100);
    const dbReference<DbPointFeature> s = AddPoint(gdf, 300);
    const dbReference<DbPointFeature> t = AddPoint(gdf, 400);
    // A negative limit adds no speed limit at all, and the limit direction is then without effect.
    const auto flow = [](uint8_t direction, int16_t limit = -1, uint8_t limitDirection = 1) {
        return [=](DbGeneralAttributes& g) {
            g.m_passengerCarFlow.m_directionOfTrafficFlow = direction;
            g.m_net2Class = 3;
            if (limit >= 0) {
                DbGeneralSpeedLimit speedLimit = Limit(limit, 1);
                speedLimit.m_direction = limitDirection;
                g.m_speedLimits.append(speedLimit);
            }
        };
    };
    // Runs from p to q, with the flow, the limit and the "DN" all in direction 2, that is along
    // the line.
    const dbReference<DbLineFeature> a
        = AddTestLine(gdf, { { { Field(u"DN", 1), Field(u"7V", 2) } }, flow(2, 50, 2), 4110, u"DEU", p, q });
    // Also starts at p but runs the opposite way, with 3 in all three places. Passing through p,
    // one line is followed forwards and the other backwards, so 3 here means the same as 2 on a.
    const dbReference<DbLineFeature> b
        = AddTestLine(gdf, { { { Field(u"DN", 1), Field(u"7V", 3) } }, flow(3, 50, 3), 4110, u"DEU", p, r });
    // Ends at p, so it continues into a without turning. Limit and "DN" agree with a as they
    // stand, but the flow is 3 against 2. That is why the pair differs for routing and still
    // matches for lanes.
    const dbReference<DbLineFeature> c
        = AddTestLine(gdf, { { { Field(u"DN", 1), Field(u"7V", 2) } }, flow(3, 50, 2), 4110, u"DEU", r, p });
    // Has the ends and the flow of b, but a toll, and neither a limit nor a "DN", so it differs
    // from b for routing as well as for lanes.
    const dbReference<DbLineFeature> tolled
        = AddTestLine(gdf, { { { Field(u"TR", 1) } }, flow(3), 4110, u"DEU", p, r });
    const dbReference<DbLineFeature> d = AddTestLine(gdf, { {}, flow(2), 4110, u"DEU", s, t });
    // Equal to c in its ends and attributes. The one difference is the relationship added below,
    // so it alone accounts for the lanes no longer matching a.
    const dbReference<DbLineFeature> marked
        = AddTestLine(gdf, { { { Field(u"DN", 1), Field(u"7V", 2) } }, flow(3, 50, 2), 4110, u"DEU", r, p });
    // The line is the single member of this relationship; being in it is what counts.
    gdf.Builder().AddRelationship(9860, { GdfPart::Of(marked) });
    gdf.Open();

    // A comparison needs both records at the same time, so there are two proxies, each standing on
    // its own line.
    LineFeatureProxyFDTA first;
    LineFeatureProxyFDTA second;
    struct Case {
        dbReference<DbLineFeature> one;
        dbReference<DbLineFeature> other;
        bool routing; // at p
        bool lanes;
        size_t reports;
    } cases[] = {
        // Both start at p: one runs the other way, so 2 meets 3; lanes cross over.
        { a, b, true, true, 0 },
        // c ends at p where a starts: the flows must be equal as they are.
        { a, c, false, true, 0 },
        { c, a, false, true, 0 },
        { b, tolled, false, false, 0 },
        // No shared end: reported, and only the relationships compared.
        { a, d, true, true, 1 },
        { a, marked, false, false, 0 },
    };
    for (const Case& x : cases) {
        first.MoveTo(x.one);
        second.MoveTo(x.other);
        AssertionRecorder assertions;
        // The routing question is told the meeting point, while the lane question below gets none
        // and has to find the common end from the two lines.
        EXPECT_EQ(first.EqualsForRouting(second, p), x.routing) << x.one.getOid() << " " << x.other.getOid();
        EXPECT_EQ(first.EqualsForLanes(second), x.lanes) << x.one.getOid() << " " << x.other.getOid();
        // Covers both comparisons together. For a and d, which share no end, a single report is
        // expected from the pair of calls.
        EXPECT_EQ(assertions.Count(), x.reports);
    }
}

// The order inside a relationship matters: what counts is a class-7500 feature with "BT" 4 that
// comes after the line. One that comes before it does not.
TEST(LineRoadAttributesFDTA, FollowedByAClass7500Feature)
{
    ClusterCountries countries;
    GdfFile gdf;
    const dbReference<DbLineFeature> line = AddTestLine(gdf, {});
    const dbReference<DbLineFeature> before = AddTestLine(gdf, {});
    // Of the class-7500 lines this one counts with its "BT" 4. The next has 3 and does not count,
    // and the last has no "BT", which is reported.
    const dbReference<DbLineFeature> marker = AddTestLine(gdf, { { { Field(u"BT", 4) } }, nullptr, 7500 });
    const dbReference<DbLineFeature> other = AddTestLine(gdf, { { { Field(u"BT", 3) } }, nullptr, 7500 });
    const dbReference<DbLineFeature> bare = AddTestLine(gdf, { {}, nullptr, 7500 });
    GdfAreaDef areaDef;
    // The following feature may also be an area, as long as it has the class and the "BT" 4.
    areaDef.featureClassCode = 7500;
    areaDef.boundary = { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 10, 0 }, { 0, 0, 0 } };
    areaDef.attributes = { gdf.Attr({ Field(u"BT", 4) }) };
    const dbReference<DbAreaFeature> area = gdf.Builder().AddArea(areaDef);
    gdf.Builder().AddRelationship(2200, { GdfPart::Of(line), GdfPart::Of(marker) });
    // Here the marker comes first, so it does not count for the line after it. Seen from the
    // marker, what follows is an ordinary line, so its own answer is false as well.
    gdf.Builder().AddRelationship(2200, { GdfPart::Of(marker), GdfPart::Of(before) });
    // Two candidates follow, but one has "BT" 3 and the other none. The answer stays false, with
    // one report for the missing attribute.
    gdf.Builder().AddRelationship(2200, { GdfPart::Of(before), GdfPart::Of(other), GdfPart::Of(bare) });
    // The area makes the answer for the bare line true. That line stands in this relationship and
    // in the one before, which explains its two reports.
    gdf.Builder().AddRelationship(2200, { GdfPart::Of(bare), GdfPart::Of(area) });
    gdf.Open();

    LineFeatureProxyFDTA proxy;
    struct Case {
        dbReference<DbLineFeature> line;
        bool followed;
        size_t reports;
    } cases[] = { { line, true, 0 }, { before, false, 1 },
        // bare is a class-7500 line without "BT" itself: reported in each of its relationships.
        { bare, true, 2 }, { marker, false, 0 } };
    for (const Case& c : cases) {
        proxy.MoveTo(c.line);
        AssertionRecorder assertions;
        EXPECT_EQ(proxy.IsFollowedByClass7500(), c.followed) << c.line.getOid();
        EXPECT_EQ(assertions.Count(), c.reports) << c.line.getOid();
    }
}

} // namespace line_road_attributes_fdta_test
