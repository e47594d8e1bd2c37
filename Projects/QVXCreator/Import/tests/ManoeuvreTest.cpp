// The manoeuvre kinds of the routing nodes: roundabouts by their sense, ramp junctions and special
// explications of both families, junctions of two edges and general junctions.
#include "RoutingStageTestSupport.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace manoeuvre_test {

using namespace RoutingTest;

namespace {

class Manoeuvres : public RoutingStageTest {
protected:
    uint8_t ManoeuvreOf(dbReference<DbPointFeature> junction) { return Node(NodeOf(junction)).m_manoeuvre; }
};

GdfLineDef OneWay(GdfLineDef def)
{
    def.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
    return def;
}

} // namespace

// A ring of four roundabout edges with an entry road at each of its nodes: east, north, west, south.
TEST_F(Manoeuvres, RoundaboutNodesTakeTheSenseOfTheRing)
{
    struct Case {
        const char* name;
        bool counterClockwise;
        int missing; // the ring edge from this node is missing, -1 none
        bool secondRoad; // the east node has a second entry road
        bool twoWay;
        std::array<uint8_t, 4> expected; // east, north, west, south
        const char* line;
    } const cases[] = {
        { "counter-clockwise", true, -1, false, false, { 3, 3, 3, 3 }, nullptr },
        { "clockwise", false, -1, false, false, { 4, 4, 4, 4 }, nullptr },
        // The broken ring leaves its two ends with two edges each; the rest is decided all the same.
        { "interrupted", true, 3, false, false, { 0, 3, 3, 0 }, "Found interrupted roundabout!" },
        // The ring's last node, of three edges, is decided as a general junction before the walk
        // from a later node reaches it and gives it the ring's sense.
        { "interrupted before a junction of three", true, 0, true, false, { 3, 0, 3, 3 },
            "Found interrupted roundabout!" },
        { "two-way ring", true, -1, false, true, { 1, 1, 1, 1 }, nullptr },
    };
    for (GdfSupplierFamily family : { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas }) {
        for (const Case& c : cases) {
            std::array<dbReference<DbPointFeature>, 4> ring;
            Open(family, [&](GdfFixtureBuilder& gdf) {
                const int32_t r = 500;
                const int32_t xs[4] = { r, 0, -r, 0 };
                const int32_t ys[4] = { 0, r, 0, -r };
                for (int i = 0; i < 4; i++) {
                    ring[i] = gdf.AddJunction(xs[i], ys[i]);
                    gdf.AddRoad(ring[i], gdf.AddJunction(4 * xs[i], 4 * ys[i]), GdfFixtureBuilder::RoadDef());
                }
                if (c.secondRoad)
                    gdf.AddRoad(ring[0], gdf.AddJunction(4 * r, r), GdfFixtureBuilder::RoadDef());
                GdfLineDef roundabout = GdfFixtureBuilder::RoadDef();
                roundabout.generalAttributes.m_formOfWay = 4;
                if (!c.twoWay)
                    roundabout = OneWay(roundabout);
                for (int i = 0; i < 4; i++) {
                    if (i == c.missing)
                        continue;
                    const int next = (i + 1) % 4;
                    if (c.counterClockwise)
                        gdf.AddRoad(ring[i], ring[next], roundabout);
                    else
                        gdf.AddRoad(ring[next], ring[i], roundabout);
                }
            });
            LogCapture log;
            m_stage->Start();
            for (int i = 0; i < 4; i++)
                EXPECT_EQ(ManoeuvreOf(ring[i]), c.expected[i]) << c.name << " " << i;
            if (c.line != nullptr) {
                EXPECT_TRUE(log.Has(c.line)) << c.name;
            }
            EXPECT_EQ(Count<DbRoutingNode>("m_manoeuvre=255"), 0) << c.name;
        }
    }
}

// A one-way ramp that merges into a one-way road: no edge has a choice, so no guidance when a line
// is a ramp (NAVTEQ: ramp flag, TeleAtlas: slip road) or a plural junction of kind 2.
TEST_F(Manoeuvres, RampJunctionsWithoutChoiceNeedNoGuidance)
{
    struct Case {
        GdfSupplierFamily family;
        const char* name;
        bool ramp;
        bool pluralJunction;
        bool twoWayRoad;
        uint8_t expected;
    } const cases[] = {
        { GdfSupplierFamily::Navteq, "navteq ramp", true, false, false, 0 },
        { GdfSupplierFamily::Navteq, "navteq plural junction", false, true, false, 0 },
        { GdfSupplierFamily::Navteq, "navteq plain road", false, false, false, 1 },
        { GdfSupplierFamily::Navteq, "navteq ramp with a choice", true, false, true, 1 },
        { GdfSupplierFamily::TeleAtlas, "teleatlas slip road", true, false, false, 0 },
        { GdfSupplierFamily::TeleAtlas, "teleatlas plain road", false, false, false, 1 },
    };
    for (const Case& c : cases) {
        dbReference<DbPointFeature> merge;
        Open(c.family, [&](GdfFixtureBuilder& gdf) {
            merge = gdf.AddJunction(0, 0);
            GdfLineDef road = GdfFixtureBuilder::RoadDef();
            if (!c.twoWayRoad)
                road = OneWay(road);
            gdf.AddRoad(gdf.AddJunction(-1000, 0), merge, road);
            gdf.AddRoad(merge, gdf.AddJunction(1000, 0), road);
            GdfLineDef ramp = OneWay(GdfFixtureBuilder::RoadDef());
            if (c.ramp) {
                ramp.generalAttributes.m_ramp = true;
                if (c.family == GdfSupplierFamily::TeleAtlas)
                    ramp.generalAttributes.m_formOfWay = 10;
            }
            if (c.pluralJunction)
                ramp.generalAttributes.m_pluralJunction = 2;
            gdf.AddRoad(gdf.AddJunction(-1000, -300), merge, ramp);
        });
        m_stage->Start();
        EXPECT_EQ(ManoeuvreOf(merge), c.expected) << c.name;
    }
}

// A relationship of the junction names the edge the manoeuvre refers to: NAVTEQ 9905 by its first
// line feature, TeleAtlas 9401 with a manoeuvre attribute other than 9.
TEST_F(Manoeuvres, SpecialExplicationsNameTheirEdge)
{
    struct Case {
        GdfSupplierFamily family;
        const char* name;
        bool connected; // the relationship's line meets the junction
        int32_t manoeuvre; // TeleAtlas "4B"
        uint8_t expected;
        const char* line;
    } const cases[] = {
        { GdfSupplierFamily::Navteq, "navteq", true, 0, 2, nullptr },
        { GdfSupplierFamily::Navteq, "navteq elsewhere", false, 0, 1, "uses not connected LFs!" },
        { GdfSupplierFamily::TeleAtlas, "teleatlas", true, 1, 2, nullptr },
        { GdfSupplierFamily::TeleAtlas, "teleatlas no explication", true, 9, 1, nullptr },
    };
    for (const Case& c : cases) {
        dbReference<DbPointFeature> junction;
        dbReference<DbLineFeature> named;
        Open(c.family, [&](GdfFixtureBuilder& gdf) {
            junction = gdf.AddJunction(0, 0);
            const GdfLineDef road = GdfFixtureBuilder::RoadDef();
            gdf.AddRoad(gdf.AddJunction(-1000, 0), junction, road);
            const dbReference<DbLineFeature> east = gdf.AddRoad(junction, gdf.AddJunction(1000, 0), road);
            gdf.AddRoad(junction, gdf.AddJunction(0, 1000), road);
            const dbReference<DbLineFeature> away
                = gdf.AddRoad(gdf.AddJunction(5000, 5000), gdf.AddJunction(6000, 5000), road);
            named = c.connected ? east : away;
            std::vector<dbReference<DbSegmentedAttribute>> attributes;
            if (c.family == GdfSupplierFamily::TeleAtlas)
                attributes.push_back(gdf.AddAttributes({ { u"4B", c.manoeuvre, u"", {} } }));
            gdf.AddRelationship(c.family == GdfSupplierFamily::Navteq ? 9905 : 9401,
                { GdfPart::Of(named), GdfPart::Of(junction) }, attributes);
        });
        LogCapture log;
        m_stage->Start();
        const DbRoutingNode node = Node(NodeOf(junction));
        EXPECT_EQ(node.m_manoeuvre, c.expected) << c.name;
        if (c.expected == 2) {
            EXPECT_EQ(node.m_sourceEdgeIndex, dbArrayIndexOf(node.m_meetingEdges, EdgeOf(named))) << c.name;
        }
        if (c.line != nullptr) {
            EXPECT_TRUE(log.Mentions(c.line)) << c.name;
        }
    }
}

// Two edges of differing road class keep their node: it needs no guidance.
TEST_F(Manoeuvres, ANodeOfTwoEdgesNeedsNoGuidance)
{
    dbReference<DbPointFeature> middle;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        middle = gdf.AddJunction(0, 0);
        gdf.AddRoad(gdf.AddJunction(-1000, 0), middle, GdfFixtureBuilder::RoadDef(2));
        gdf.AddRoad(middle, gdf.AddJunction(1000, 0), GdfFixtureBuilder::RoadDef(3));
    });
    m_stage->Start();
    ASSERT_EQ(Node(NodeOf(middle)).m_meetingEdges.size(), 2u);
    EXPECT_EQ(ManoeuvreOf(middle), 0);
}

} // namespace manoeuvre_test
