// Road import of both supplier families: chains of line features become routing edges, guidance
// changes start guidance edges, and what ends a chain; node splitting, opposite lanes, the import
// rectangle and the long ferries.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace road_import_test {

using namespace RoutingTest;

namespace {

// Each test that loops over these builds the same network once per family, because several chain
// rules hold for one family and not for the other.
const GdfSupplierFamily kFamilies[] = { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas };

const char* NameOf(GdfSupplierFamily family)
{
    return family == GdfSupplierFamily::Navteq ? "NAVTEQ" : "TeleAtlas";
}

// Two stub roads at a junction, so that a chain ends there (three or more line features).
void AddStubs(GdfFixtureBuilder& gdf, dbReference<DbPointFeature> junction, int32_t x, int32_t y)
{
    // The coordinates place the far ends of the stubs 300 units above and below; they have to be
    // those of the junction itself, since the reference is passed on without reading its position.
    gdf.AddRoad(junction, gdf.AddJunction(x, y + 300), GdfFixtureBuilder::RoadDef());
    gdf.AddRoad(junction, gdf.AddJunction(x, y - 300), GdfFixtureBuilder::RoadDef());
}

class RoadImport : public RoutingStageTest {
protected:
    // Runs the road import step alone. Tests of node splitting or opposite lanes call those steps
    // themselves afterwards, since they work on the edges and nodes this one writes.
    void Import() { m_handler->ImportRoads(); }
};

} // namespace

// Four junctions stand in a row 1000 units apart. Stubs at the first and last end the chain there,
// while the two inner junctions join two lines each and let it run on.
TEST_F(RoadImport, AChainThroughTwoLineJunctionsIsOneRoutingEdgeWithAGuidanceEdgePerRun)
{
    for (GdfSupplierFamily family : kFamilies) {
        dbReference<DbLineFeature> lines[3];
        dbReference<DbPointFeature> ends[2];
        Open(family, [&](GdfFixtureBuilder& gdf) {
            dbReference<DbPointFeature> j[4];
            for (int i = 0; i < 4; i++)
                j[i] = gdf.AddJunction(i * 1000, 0);
            // The lane category is the one attribute that differs. It has to start a new guidance
            // edge without ending the routing edge.
            GdfLineDef changed = GdfFixtureBuilder::RoadDef();
            changed.generalAttributes.m_laneCategory = 2;
            lines[0] = gdf.AddRoad(j[0], j[1], GdfFixtureBuilder::RoadDef());
            // The shape point lies 10 units off the road, beyond the 3 units within which points
            // are thinned out. It also keeps the junction at 1000, which is about 6.7 units off
            // the line from (0, 0) to (1500, 10), so the first guidance edge has the points 0,
            // 1000, 1500 and 2000.
            lines[1] = gdf.AddRoad(j[1], j[2], GdfFixtureBuilder::RoadDef(), { { 1500, 10, 0 } });
            lines[2] = gdf.AddRoad(j[3], j[2], changed); // runs against the chain
            AddStubs(gdf, j[0], 0, 0);
            AddStubs(gdf, j[3], 3000, 0);
            ends[0] = j[0];
            ends[1] = j[3];
        });
        LogCapture log;
        Import();
        SCOPED_TRACE(NameOf(family));
        const dbReference<DbRoutingEdge> edge = EdgeOf(lines[0]);
        ASSERT_FALSE(edge.isNull());
        EXPECT_EQ(EdgeOf(lines[1]), edge);
        EXPECT_EQ(EdgeOf(lines[2]), edge);
        EXPECT_EQ(Count<DbRoutingEdge>(), 5) << "the chain and the four stubs";
        const DbRoutingEdge record = Edge(edge);
        // The chain takes its direction from the first line, so node A is at x 0 and node B at x
        // 3000, although the last line was drawn from 3000 to 2000.
        EXPECT_EQ(record.m_nodeA, NodeOf(ends[0]));
        EXPECT_EQ(record.m_nodeB, NodeOf(ends[1]));
        EXPECT_NEAR(record.m_length, 3000, 2);
        ASSERT_EQ(record.m_guidanceEdges.size(), 2u) << "the lane category changes on the last line";
        const DbGuidanceEdge first = Guidance(record.m_guidanceEdges[0]);
        const DbGuidanceEdge second = Guidance(record.m_guidanceEdges[1]);
        ASSERT_EQ(first.m_lineFeatureList.size(), 2u);
        EXPECT_TRUE(first.m_lineFeatureList[0].m_fromToEqualsAB);
        ASSERT_EQ(second.m_lineFeatureList.size(), 1u);
        EXPECT_FALSE(second.m_lineFeatureList[0].m_fromToEqualsAB) << "entered at its to point";
        // The shape point of the second line and no repeated junction points; the last guidance
        // edge runs with the routing edge although its line runs the other way.
        ASSERT_EQ(first.m_coordList.size(), 4u);
        EXPECT_EQ(first.m_coordList[2].m_x, 1500);
        // The second guidance edge begins with the junction point at 2000, where the first one
        // ends, so the two shapes join without a gap.
        EXPECT_EQ(second.m_coordList[0].m_x, 2000);
        EXPECT_EQ(second.m_coordList[second.m_coordList.size() - 1].m_x, 3000);
        // The chain and the two stubs meet here.
        EXPECT_EQ(Node(record.m_nodeA).m_meetingEdges.size(), 3u);
        // Two nodes are at the ends of the chain and four at the far ends of the stubs. The
        // junctions at 1000 and 2000 lie inside the chain and get none.
        EXPECT_EQ(Count<DbRoutingNode>(), 6) << "one per junction at a chain end";
        EXPECT_TRUE(log.Has("... creating roads/ferries (7 LFs)"));
        EXPECT_TRUE(log.Has("5% done (3 LFs)")) << "the first chain took three of the seven lines";
    }
}

// Two lines meet at the middle junction, and the stubs at a and b end the chain there in any case.
// Whether both lines share one routing edge therefore depends on the feature under test alone.
TEST_F(RoadImport, WhatEndsAChainAtATwoLineJunction)
{
    // The order matters: the first three values index the array of relationship codes below, and
    // the comparison with Relationship2101 picks out the kinds that are relationships between the
    // two lines.
    enum Kind { Relationship2103, Relationship9904, Relationship2101, TrafficLight, Border, OtherZone, Unchanged };
    struct Case {
        const char* name;
        Kind kind;
        bool endsNavteq;
        bool endsTeleAtlas;
    } const cases[] = {
        { "prohibited manoeuvre 2103", Relationship2103, true, true },
        { "gate 9904", Relationship9904, true, false },
        { "prohibited manoeuvre 2101", Relationship2101, false, true },
        { "traffic light", TrafficLight, true, false },
        { "database border", Border, true, true },
        { "export zone", OtherZone, true, true },
        { "nothing", Unchanged, false, false },
    };
    for (GdfSupplierFamily family : kFamilies) {
        for (const Case& c : cases) {
            dbReference<DbLineFeature> first;
            dbReference<DbLineFeature> second;
            Open(family, [&](GdfFixtureBuilder& gdf) {
                std::vector<dbReference<DbSegmentedAttribute>> attributes;
                // The traffic light case writes the light in both forms, as the $L attribute here
                // and as relationship 9913 on the junction further down. The node test further
                // below tries each form alone.
                if (c.kind == TrafficLight)
                    attributes.push_back(gdf.AddAttributes({ { u"$L", 1, u"", {} } }));
                const dbReference<DbPointFeature> a = gdf.AddJunction(0, 0);
                const dbReference<DbPointFeature> middle = gdf.AddJunction(1000, 0, 1, c.kind == Border, 0, attributes);
                const dbReference<DbPointFeature> b = gdf.AddJunction(2000, 0);
                first = gdf.AddRoad(a, middle, GdfFixtureBuilder::RoadDef());
                GdfLineDef def = GdfFixtureBuilder::RoadDef();
                // The zone changes on the second line only, so the difference lies exactly at the
                // middle junction.
                if (c.kind == OtherZone)
                    def.exportZone = 2;
                second = gdf.AddRoad(middle, b, def);
                AddStubs(gdf, a, 0, 0);
                AddStubs(gdf, b, 2000, 0);
                const uint16_t codes[] = { 2103, 9904, 2101 };
                // The parts are listed in travel order, line, junction, line, so the relationship
                // concerns the passage through the middle junction. For example, kind 1 gives code
                // 9904.
                if (c.kind <= Relationship2101)
                    gdf.AddRelationship(codes[c.kind], { GdfPart::Of(first), GdfPart::Of(middle), GdfPart::Of(second) },
                        { gdf.AddAttributes({ { u"#3", 3, u"", {} } }) });
                if (c.kind == TrafficLight)
                    gdf.AddRelationship(9913, { GdfPart::Of(middle) });
            });
            Import();
            const bool ends = family == GdfSupplierFamily::Navteq ? c.endsNavteq : c.endsTeleAtlas;
            // Joined lines refer to the same routing edge and separate ones to two, so comparing
            // the references shows whether the chain ended. The case "nothing" guards against
            // chains that end for some other reason.
            EXPECT_EQ(EdgeOf(first) != EdgeOf(second), ends) << NameOf(family) << ": " << c.name;
        }
    }
}

// The walk reads the general attributes of its lines field by field: one that it does not read would
// keep the value of the line read before, and the lines would be joined.
TEST_F(RoadImport, RoutingAttributesThatDifferEndAChain)
{
    // Each case changes one attribute of the second line, and the two flags say for which family
    // that ends the chain. A new attribute that the walk compares belongs here with its own row.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(DbGeneralAttributes&);
        bool endsNavteq;
        bool endsTeleAtlas;
    } const cases[] = {
        { "functional road class", [](DbGeneralAttributes& a) { a.m_functionalRoadClass = 4; }, true, false },
        { "network class", [](DbGeneralAttributes& a) { a.m_net2Class = 4; }, false, true },
        { "back road", [](DbGeneralAttributes& a) { a.m_backRoad = 1; }, false, true },
        { "divided", [](DbGeneralAttributes& a) { a.m_divided = true; }, true, true },
        { "not fully digitised", [](DbGeneralAttributes& a) { a.m_fullyDigitized = false; }, true, false },
        { "unpaved", [](DbGeneralAttributes& a) { a.m_paved = false; }, true, true },
        { "pedestrians", [](DbGeneralAttributes& a) { a.m_pedestrians = true; }, true, true },
        { "no through traffic", [](DbGeneralAttributes& a) { a.m_passengerCarFlow.m_throughTraffic = false; }, true,
            true },
        { "one way", [](DbGeneralAttributes& a) { a.m_passengerCarFlow.m_directionOfTrafficFlow = 2; }, true, true },
        { "nothing", [](DbGeneralAttributes&) {}, false, false },
    };
    for (GdfSupplierFamily family : kFamilies) {
        for (const Case& c : cases) {
            dbReference<DbLineFeature> first;
            dbReference<DbLineFeature> second;
            Open(family, [&](GdfFixtureBuilder& gdf) {
                const dbReference<DbPointFeature> a = gdf.AddJunction(0, 0);
                const dbReference<DbPointFeature> middle = gdf.AddJunction(1000, 0);
                const dbReference<DbPointFeature> b = gdf.AddJunction(2000, 0);
                first = gdf.AddRoad(a, middle, GdfFixtureBuilder::RoadDef());
                GdfLineDef def = GdfFixtureBuilder::RoadDef();
                // The first line keeps the default attributes, so the two lines differ in this one
                // change.
                c.change(def.generalAttributes);
                second = gdf.AddRoad(middle, b, def);
                AddStubs(gdf, a, 0, 0);
                AddStubs(gdf, b, 2000, 0);
            });
            Import();
            const bool ends = family == GdfSupplierFamily::Navteq ? c.endsNavteq : c.endsTeleAtlas;
            EXPECT_EQ(EdgeOf(first) != EdgeOf(second), ends) << NameOf(family) << ": " << c.name;
        }
    }
}

TEST_F(RoadImport, AJunctionNodeTakesItsPointFeaturesIdPositionAndTrafficLight)
{
    // The two forms of a traffic light are tried apart here, so that either has to be enough by
    // itself.
    enum Kind { Plain, AttributeDollarL, Relationship9913, OtherAttribute, Border };
    struct Case {
        const char* name;
        Kind kind;
        bool lightNavteq; // no traffic light at a node in the other family
    } const cases[] = {
        { "plain junction", Plain, false },
        { "$L attribute", AttributeDollarL, true },
        { "relationship 9913", Relationship9913, true },
        { "other attribute", OtherAttribute, false },
        { "database border", Border, false },
    };
    for (GdfSupplierFamily family : kFamilies) {
        for (const Case& c : cases) {
            dbReference<DbPointFeature> junction;
            dbReference<DbLineFeature> road;
            Open(family, [&](GdfFixtureBuilder& gdf) {
                std::vector<dbReference<DbSegmentedAttribute>> attributes;
                if (c.kind == AttributeDollarL)
                    attributes.push_back(gdf.AddAttributes({ { u"$L", 1, u"", {} } }));
                // The attribute has the same name as in the traffic light case but the value 0:
                // its value decides, not its mere presence.
                if (c.kind == OtherAttribute)
                    attributes.push_back(gdf.AddAttributes({ { u"$L", 0, u"", {} } }));
                junction = gdf.AddJunction(1200, 700, 1, c.kind == Border, 0, attributes);
                // With the two stubs, three lines meet at the junction. That makes it the end of a
                // chain, without which it would have no node to look at.
                road = gdf.AddRoad(gdf.AddJunction(0, 700), junction, GdfFixtureBuilder::RoadDef());
                AddStubs(gdf, junction, 1200, 700);
                // The relationship has the junction as its single part, unlike the gates and
                // manoeuvres, which name lines as well.
                if (c.kind == Relationship9913)
                    gdf.AddRelationship(9913, { GdfPart::Of(junction) });
            });
            Import();
            SCOPED_TRACE(std::string(NameOf(family)) + ": " + c.name);
            const dbReference<DbRoutingNode> reference = NodeOf(junction);
            ASSERT_FALSE(reference.isNull());
            const DbRoutingNode node = Node(reference);
            dbCursor<DbPointFeature> points;
            // The expected id is read back from the point feature, so the test does not depend on
            // how the builder numbers its records.
            EXPECT_EQ(node.m_sourceId, points.at(junction)->m_combinedPointFeatureId);
            EXPECT_EQ(node.m_sourceType, 0);
            EXPECT_EQ(node.m_coord.m_x, 1200);
            EXPECT_EQ(node.m_coord.m_y, 700);
            EXPECT_EQ(node.m_trafficLight, family == GdfSupplierFamily::Navteq && c.lightNavteq);
            const DbRoutingEdge edge = Edge(EdgeOf(road));
            // The direction of the edge is left open, since either end of the chain may be its
            // node A.
            EXPECT_TRUE(edge.m_nodeA == reference || edge.m_nodeB == reference);
        }
    }
}

// No stubs here: each of the three junctions joins two equal lines, so nothing but the closing of
// the ring can stop the walk.
TEST_F(RoadImport, ARingIsCutBeforeTheLineThatClosesIt)
{
    for (GdfSupplierFamily family : kFamilies) {
        dbReference<DbLineFeature> ring[3];
        Open(family, [&](GdfFixtureBuilder& gdf) {
            const dbReference<DbPointFeature> a = gdf.AddJunction(0, 0);
            const dbReference<DbPointFeature> b = gdf.AddJunction(1000, 0);
            const dbReference<DbPointFeature> c = gdf.AddJunction(500, 800);
            ring[0] = gdf.AddRoad(a, b, GdfFixtureBuilder::RoadDef());
            ring[1] = gdf.AddRoad(b, c, GdfFixtureBuilder::RoadDef());
            ring[2] = gdf.AddRoad(c, a, GdfFixtureBuilder::RoadDef());
        });
        Import();
        SCOPED_TRACE(NameOf(family));
        EXPECT_EQ(Count<DbRoutingEdge>(), 2);
        EXPECT_EQ(Count<DbRoutingEdgeMap>(), 3) << "every line in one edge";
        // The walk from the first line closes the ring at its start: the second line is left over.
        EXPECT_EQ(EdgeOf(ring[0]), EdgeOf(ring[2]));
        EXPECT_NE(EdgeOf(ring[1]), EdgeOf(ring[0]));
        const dbReference<DbRoutingEdge> edges[3] = { EdgeOf(ring[0]), EdgeOf(ring[1]), EdgeOf(ring[2]) };
        const int alone = 1;
        const DbRoutingEdge single = Edge(edges[alone]);
        EXPECT_EQ(single.m_guidanceEdges.size(), 1u);
        // An edge that started and ended at the same node is what the cut prevents.
        EXPECT_NE(single.m_nodeA, single.m_nodeB);
        // These are b and c. Junction a lies inside the two-line edge and gets no node.
        EXPECT_EQ(Count<DbRoutingNode>(), 2) << "the two junctions where the pieces meet";
    }
}

TEST_F(RoadImport, EndsWithoutJunctionGetANodeEach)
{
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        GdfLineDef def = GdfFixtureBuilder::RoadDef();
        // This line names no junction at either end, so both of its nodes have to come from its
        // coordinates.
        def.coordinates = { { 0, 0, 0 }, { 1000, 0, 0 } };
        gdf.AddLine(def);
        const dbReference<DbPointFeature> middle = gdf.AddJunction(3000, 0);
        def.coordinates = { { 2000, 0, 0 }, { 3000, 0, 0 } };
        def.to = middle;
        gdf.AddLine(def);
        def.coordinates = { { 3000, 0, 0 }, { 4000, 0, 0 } };
        def.from = middle;
        // The definition is reused from line to line, so the junction set for the second line has
        // to be cleared. Otherwise the third line would have the middle junction at both ends.
        def.to = dbReference<DbPointFeature>();
        gdf.AddLine(def);
    });
    Import();
    EXPECT_EQ(Count<DbRoutingEdge>(), 2) << "the second and third lines join at their junction";
    // The single line has two ends and the joined pair two more, each without a junction. The
    // junction at 3000 adds none.
    EXPECT_EQ(Count<DbRoutingNode>(), 4) << "no junction, no junction; none; none";
    // The map leads from point features to nodes, and none of these four nodes has a point
    // feature.
    EXPECT_EQ(Count<DbRoutingNodeMap>(), 0) << "the inner junction ends no chain";
}

TEST_F(RoadImport, AGuidanceEdgeIsThinnedOutAtThreeMetres)
{
    // At the equator a map unit is a metre: the tolerance is 3 units, the squared distance 9 stays
    // within it. The road runs from (0, 0) to (2000, 0) through the shape points.
    struct Case {
        const char* what;
        std::vector<DbCoordXYZ> shape;
        std::vector<std::pair<int32_t, int32_t>> kept;
    };
    // The cases lie on both sides of the limit: 3 units off gives 9 and goes, 4 units off gives 16
    // and stays. In the last case the point at 9 splits the road; the line from (0, 0) to (1000,
    // 9) passes 500 at 4.5, so (500, 2) is 2.5 off it, and (1500, 3) is 1.5 off the other half.
    // Both go.
    const Case cases[] = {
        { "a segment", {}, { { 0, 0 }, { 2000, 0 } } },
        { "an inner point on the segment goes", { { 1000, 0, 0 } }, { { 0, 0 }, { 2000, 0 } } },
        { "one 3 m off it goes", { { 1000, 3, 0 } }, { { 0, 0 }, { 2000, 0 } } },
        { "one 4 m off it stays", { { 1000, -4, 0 } }, { { 0, 0 }, { 1000, -4 }, { 2000, 0 } } },
        { "of three inner points the one far off splits, the others go",
            { { 500, 2, 0 }, { 1000, 9, 0 }, { 1500, 3, 0 } }, { { 0, 0 }, { 1000, 9 }, { 2000, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbReference<DbLineFeature> line;
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            // A single line without stubs gives one routing edge with one guidance edge, so the
            // points kept are those of the whole road.
            line = gdf.AddRoad(gdf.AddJunction(0, 0), gdf.AddJunction(2000, 0), GdfFixtureBuilder::RoadDef(), c.shape);
        });
        Import();
        const dbReference<DbRoutingEdge> edge = EdgeOf(line);
        ASSERT_FALSE(edge.isNull());
        const DbRoutingEdge record = Edge(edge);
        ASSERT_EQ(record.m_guidanceEdges.size(), 1u);
        const DbGuidanceEdge guidance = Guidance(record.m_guidanceEdges[0]);
        std::vector<std::pair<int32_t, int32_t>> kept;
        for (const DbCoord& coord : guidance.m_coordList)
            kept.emplace_back(coord.m_x, coord.m_y);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(RoadImport, OnlyLinesInTheImportRectangleAreImported)
{
    dbReference<DbLineFeature> inside;
    dbReference<DbLineFeature> outside;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        inside = gdf.AddRoad(gdf.AddJunction(0, 0), gdf.AddJunction(1000, 0), GdfFixtureBuilder::RoadDef());
        outside = gdf.AddRoad(gdf.AddJunction(50000, 0), gdf.AddJunction(51000, 0), GdfFixtureBuilder::RoadDef());
    });
    // The settings have to be in place before the import runs, since it selects its lines by them.
    m_settings.m_useBoundingRect = true;
    // The top is the larger y. The first road runs along y 0 from 0 to 1000, inside the rectangle,
    // and the second starts at 50000, far beyond the right side.
    const int32_t rect[4] = { -10, 10, 10000, -10 }; // left, top, right, bottom
    std::copy(rect, rect + 4, m_settings.m_boundingRect);
    LogCapture log;
    Import();
    EXPECT_FALSE(EdgeOf(inside).isNull());
    EXPECT_TRUE(EdgeOf(outside).isNull());
    // The count in the log is of the lines selected, so the road outside is left out before any
    // chain is walked.
    EXPECT_TRUE(log.Has("... creating roads/ferries (1 LFs)"));
}

TEST_F(RoadImport, OnlyFerriesLongerThan4000MetresAreChecked)
{
    dbReference<DbLineFeature> ferries[2];
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        // At the equator a map unit is a metre.
        ferries[0] = gdf.AddRoad(gdf.AddJunction(0, 0), gdf.AddJunction(4000, 0), GdfFixtureBuilder::FerryDef());
        // This ferry is 4001 units long, the other exactly 4000: the limit itself does not count
        // as long.
        ferries[1] = gdf.AddRoad(gdf.AddJunction(10000, 0), gdf.AddJunction(14001, 0), GdfFixtureBuilder::FerryDef());
    });
    Import();
    ASSERT_EQ(m_handler->m_ferryEdges.GetSize(), 1);
    // The list holds object ids of routing edges, not references, hence the getOid().
    EXPECT_EQ(m_handler->m_ferryEdges[0], EdgeOf(ferries[1]).getOid());
    // The shorter ferry is missing from the list but is still imported as a routing edge like the
    // other.
    const DbRoutingEdge ferry = Edge(EdgeOf(ferries[0]));
    EXPECT_TRUE(ferry.m_ferry);
    EXPECT_EQ(ferry.m_layer, 0);
    EXPECT_EQ(ferry.m_length, 4000u);
    EXPECT_FALSE(ferry.m_uTurnPossible);
}

TEST_F(RoadImport, ANodeOfFortyEdgesIsSplitIntoNodesOfFifteenFifteenAndFourteen)
{
    dbReference<DbPointFeature> hub;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        hub = gdf.AddJunction(0, 0);
        // The hub is the from junction of each road, which the check of the moved edges at the end
        // relies on. One road gets a different argument, so that the layer of the connectors can
        // be told from that of the other roads.
        for (int i = 0; i < 40; i++)
            gdf.AddRoad(hub, gdf.AddJunction(1000 + i * 10, i * 100), GdfFixtureBuilder::RoadDef(i == 7 ? 1 : 3));
    });
    LogCapture log;
    Import();
    // Splitting works on the nodes and meeting edges the import has written, so it has to come
    // second.
    m_handler->SplitNodes();
    // The hub's node stays as the first of the three, so two new ones are enough.
    EXPECT_TRUE(log.Has("1 nodes split, 2 nodes created."));
    const DbRoutingNode first = Node(NodeOf(hub));
    // Two connectors each take a place at two nodes: 14 roads and a connector here, a connector,
    // 13 roads and a connector at the second node, a connector and 13 roads at the third. That
    // makes 40 roads in 44 places.
    ASSERT_EQ(first.m_meetingEdges.size(), 15u);
    // The connector to the next node comes last in the list, and at the node it leads to it comes
    // first.
    const DbRoutingEdge connector = Edge(first.m_meetingEdges[14]);
    EXPECT_EQ(connector.m_length, 0u);
    EXPECT_EQ(connector.m_avgSpeedAtoB, 2);
    EXPECT_EQ(connector.m_layer, 1) << "the layer of the edge on the lowest layer";
    EXPECT_EQ(connector.m_nodeA, NodeOf(hub));
    ASSERT_EQ(connector.m_guidanceEdges.size(), 1u);
    EXPECT_TRUE(Guidance(connector.m_guidanceEdges[0]).m_intersectionInternal);
    // Connectors run from A to B along the row of nodes, so node B of each leads on to the next
    // one.
    const DbRoutingNode second = Node(connector.m_nodeB);
    ASSERT_EQ(second.m_meetingEdges.size(), 15u);
    EXPECT_EQ(second.m_meetingEdges[0], first.m_meetingEdges[14]) << "reached through the connector";
    const DbRoutingNode third = Node(Edge(second.m_meetingEdges[14]).m_nodeB);
    EXPECT_EQ(third.m_meetingEdges.size(), 14u);
    // Every moved edge names the node it moved to.
    for (size_t i = 1; i < third.m_meetingEdges.size(); i++) {
        // The loop starts at 1 because entry 0 is the connector, whose node A is the second node.
        // The roads were drawn from the hub, so their node A is the end that moved.
        const DbRoutingEdge moved = Edge(third.m_meetingEdges[i]);
        EXPECT_EQ(moved.m_nodeA, Edge(second.m_meetingEdges[14]).m_nodeB);
    }
}

// At both west and east the two carriageways meet a third road, so each carriageway is a chain of
// its own and they cannot join into a ring.
TEST_F(RoadImport, TheCarriagewaysOfAComplexRoadAreOppositeLanes)
{
    dbReference<DbLineFeature> north;
    dbReference<DbLineFeature> south;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        const dbReference<DbPointFeature> west = gdf.AddJunction(0, 0);
        const dbReference<DbPointFeature> east = gdf.AddJunction(2000, 0);
        GdfLineDef oneWay = GdfFixtureBuilder::RoadDef();
        // Both carriageways have the same flow value, which is relative to the direction of the
        // line. As one is drawn from west to east and the other from east to west, their traffic
        // runs in opposite directions.
        oneWay.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
        north = gdf.AddRoad(west, east, oneWay, { { 1000, 20, 0 } });
        south = gdf.AddRoad(east, west, oneWay, { { 1000, -20, 0 } });
        gdf.AddRoad(west, gdf.AddJunction(-1000, 0), GdfFixtureBuilder::RoadDef());
        gdf.AddRoad(east, gdf.AddJunction(3000, 0), GdfFixtureBuilder::RoadDef());
        // The complex feature is what ties the two lines together as one road.
        gdf.AddComplexFeature(4140, { GdfPart::Of(north), GdfPart::Of(south) }, {});
    });
    m_handler->ImportRoads();
    // The links are set between routing edges, so the import has to have written both before.
    m_stage->ConnectOppositeLanes();
    const dbReference<DbRoutingEdge> a = EdgeOf(north);
    const dbReference<DbRoutingEdge> b = EdgeOf(south);
    // Which of the two edges holds the link is left open. Together with the next check, exactly
    // one of them does.
    EXPECT_TRUE(Edge(a).m_oppositeLane == b || Edge(b).m_oppositeLane == a);
    EXPECT_TRUE(Edge(a).m_oppositeLane.isNull() || Edge(b).m_oppositeLane.isNull()) << "one link names the other";
}

} // namespace road_import_test
