// The connection matrices: prohibited manoeuvres of three parts, gates, ramps, border and Nav2 rules,
// divided junctions, and complex prohibited manoeuvres through clone edges.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/Import/RoutingGuidanceFD/ConnectionMatrixBuilderFD.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/DividedJunctionFDNT.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace connection_matrix_test {

using namespace RoutingTest;

namespace {

// A junction at (0, 0) with roads to the west, east, north and south; each far end has no other road.
struct Crossing {
    dbReference<DbPointFeature> junction;
    dbReference<DbLineFeature> west;
    dbReference<DbLineFeature> east;
    dbReference<DbLineFeature> north;
    dbReference<DbLineFeature> south;

    // The west road is drawn into the junction and the others out of it, so the junction is the
    // second node of one edge and the first node of the rest. Without the south road its reference
    // stays null.
    void Build(GdfFixtureBuilder& gdf, GdfLineDef def = GdfFixtureBuilder::RoadDef(), bool withSouth = true)
    {
        junction = gdf.AddJunction(0, 0);
        west = gdf.AddRoad(gdf.AddJunction(-1000, 0), junction, def);
        east = gdf.AddRoad(junction, gdf.AddJunction(1000, 0), def);
        north = gdf.AddRoad(junction, gdf.AddJunction(0, 1000), def);
        if (withSouth)
            south = gdf.AddRoad(junction, gdf.AddJunction(0, -1000), def);
    }
};

// Turns GDF features into their routing nodes and edges and asks the stored matrices whether a
// turn is allowed. The features exist only after Open, and the answers count only after the matrix
// steps have run.
class ConnectionMatrices : public RoutingStageTest {
protected:
    // Road import, both matrix steps and the clusters between them.
    void Build()
    {
        m_handler->ImportRoads();
        m_handler->CreateConnectionMatrices();
        // The clusters must exist before the last step, because it orders the edges of a node by
        // whether they lie in the node's own cluster.
        m_stage->BuildClusters();
        m_handler->FinishConnectionMatrices();
    }
    bool Allowed(dbReference<DbPointFeature> junction, dbReference<DbLineFeature> from, dbReference<DbLineFeature> to)
    {
        return DbRoutingNode::IsTurnAllowed(NodeOf(junction), EdgeOf(from), EdgeOf(to));
    }
    // Takes routing records directly. Clone edges need this, since EdgeOf leads from a GDF line to
    // the original edge.
    bool Allowed(dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> from, dbReference<DbRoutingEdge> to)
    {
        return DbRoutingNode::IsTurnAllowed(node, from, to);
    }
    // A U-turn is the turn from an edge into itself, so it is an ordinary entry on the diagonal of
    // the matrix.
    bool UTurn(dbReference<DbPointFeature> junction, dbReference<DbLineFeature> line)
    {
        return Allowed(junction, line, line);
    }
};

const GdfSupplierFamily kFamilies[] = { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas };

} // namespace

// The same relationship code has a different effect by supplier family: 2101 forbids the turn for
// TeleAtlas data when a 2102 confirms it, and never in the NAVTEQ case, even with the 2102
// present.
TEST_F(ConnectionMatrices, ThreePartManoeuvresForbidOneTurn)
{
    struct Case {
        const char* name;
        GdfSupplierFamily family;
        uint16_t code;
        bool confirmed; // TeleAtlas: a relationship 2102 on the same start road
        bool forbidden;
    } const cases[] = {
        { "NAVTEQ 2103", GdfSupplierFamily::Navteq, 2103, false, true },
        { "NAVTEQ 2101", GdfSupplierFamily::Navteq, 2101, true, false },
        { "TeleAtlas 2103", GdfSupplierFamily::TeleAtlas, 2103, false, true },
        { "TeleAtlas 2101 confirmed", GdfSupplierFamily::TeleAtlas, 2101, true, true },
        { "TeleAtlas 2101 alone", GdfSupplierFamily::TeleAtlas, 2101, false, false },
        { "other code", GdfSupplierFamily::Navteq, 2104, false, false },
    };
    for (const Case& c : cases) {
        Crossing x;
        Open(c.family, [&](GdfFixtureBuilder& gdf) {
            x.Build(gdf);
            gdf.AddRelationship(c.code, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) });
            // The confirming relationship leads to the east while the tested one leads to the
            // north, so they share only the start road and the junction. The turn to the east must
            // stay open all the same.
            if (c.confirmed)
                gdf.AddRelationship(2102, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.east) });
        });
        Build();
        EXPECT_EQ(Allowed(x.junction, x.west, x.north), !c.forbidden) << c.name;
        EXPECT_TRUE(Allowed(x.junction, x.west, x.east)) << c.name;
        // The prohibition holds for one direction only, so the way back from north to west stays
        // open.
        EXPECT_TRUE(Allowed(x.junction, x.north, x.west)) << c.name;
        // The node has matrix type 1 once a turn is closed and 0 as long as nothing is forbidden.
        EXPECT_EQ(Node(NodeOf(x.junction)).m_connectionMatrixType, c.forbidden ? 1 : 0) << c.name;
    }
}

// Whether a gate closes the turn depends on its type and, in some rows, comes with a different
// through-traffic setting of the east road. A gate without a type leaves the turn open and is
// reported.
TEST_F(ConnectionMatrices, GatesCloseByTheirType)
{
    struct Case {
        const char* name;
        int gateType; // -1: no "#3"
        bool eastThrough; // the east road carries through traffic
        bool closed;
        // The least number of assertions expected. It is compared only in the row without a gate
        // type.
        int reports;
    } const cases[] = {
        { "type 3", 3, false, true, 0 },
        { "type 1, through traffic on both", 1, true, true, 0 },
        { "type 2, no through traffic east", 2, false, false, 0 },
        { "type 5", 5, true, false, 0 },
        { "no type", -1, true, false, 1 },
    };
    for (const Case& c : cases) {
        Crossing x;
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            const dbReference<DbPointFeature> junction = gdf.AddJunction(0, 0);
            x.junction = junction;
            x.west = gdf.AddRoad(gdf.AddJunction(-1000, 0), junction, GdfFixtureBuilder::RoadDef());
            GdfLineDef east = GdfFixtureBuilder::RoadDef();
            east.generalAttributes.m_passengerCarFlow.m_throughTraffic = c.eastThrough;
            x.east = gdf.AddRoad(junction, gdf.AddJunction(1000, 0), east);
            x.north = gdf.AddRoad(junction, gdf.AddJunction(0, 1000), GdfFixtureBuilder::RoadDef());
            // Stays empty for the row without a type, so the relationship is added with no
            // attributes at all.
            std::vector<dbReference<DbSegmentedAttribute>> attributes;
            if (c.gateType >= 0)
                attributes.push_back(gdf.AddAttributes({ { u"#3", c.gateType, u"", {} } }));
            gdf.AddRelationship(9904, { GdfPart::Of(x.west), GdfPart::Of(junction), GdfPart::Of(x.east) }, attributes);
        });
        // Both recorders have to be alive before Build, since the missing type is reported during
        // the matrix steps.
        AssertionRecorder recorder;
        LogCapture log;
        Build();
        EXPECT_EQ(Allowed(x.junction, x.west, x.east), !c.closed) << c.name;
        EXPECT_EQ(log.Mentions("Gate type missing using rel id="), c.gateType < 0) << c.name;
        if (c.gateType < 0) {
            EXPECT_GE(static_cast<int>(recorder.Count()), c.reports) << c.name;
        }
    }
}

// U-turns are closed only if all roads at the junction are ramps. Making the north road an
// ordinary one reopens them, even on the west road, which is still a ramp.
TEST_F(ConnectionMatrices, UTurnsOfTwoWayRampsWhereOnlyRampsMeet)
{
    for (bool allRamps : { true, false }) {
        Crossing x;
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            GdfLineDef ramp = GdfFixtureBuilder::RoadDef();
            ramp.generalAttributes.m_ramp = true;
            x.junction = gdf.AddJunction(0, 0);
            x.west = gdf.AddRoad(gdf.AddJunction(-1000, 0), x.junction, ramp);
            // Copied after the ramp flag was set, so the east road is a ramp as well and differs
            // only in its traffic direction. Its own U-turn is not checked, as the rule is about
            // two-way ramps.
            GdfLineDef oneWay = ramp;
            oneWay.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
            x.east = gdf.AddRoad(x.junction, gdf.AddJunction(1000, 0), oneWay);
            x.north = gdf.AddRoad(x.junction, gdf.AddJunction(0, 1000), allRamps ? ramp : GdfFixtureBuilder::RoadDef());
        });
        Build();
        EXPECT_EQ(UTurn(x.junction, x.west), !allRamps) << allRamps;
        EXPECT_EQ(UTurn(x.junction, x.north), !allRamps) << allRamps;
    }
}

// The lengths 50 and 51 sit directly on both sides of the limit: 50 still loses its U-turn and 51
// keeps it.
TEST_F(ConnectionMatrices, Nav2EdgesOfFiftyMetresOrLessLoseTheirUTurn)
{
    dbReference<DbLineFeature> fifty;
    dbReference<DbLineFeature> fiftyOne;
    dbReference<DbPointFeature> junction;
    m_configure = [](DbGDFConfig& config) { config.m_supplier = 4; };
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        junction = gdf.AddJunction(0, 0);
        fifty = gdf.AddRoad(junction, gdf.AddJunction(50, 0), GdfFixtureBuilder::RoadDef());
        fiftyOne = gdf.AddRoad(junction, gdf.AddJunction(0, 51), GdfFixtureBuilder::RoadDef());
        gdf.AddRoad(junction, gdf.AddJunction(-1000, 0), GdfFixtureBuilder::RoadDef());
    });
    Build();
    EXPECT_FALSE(UTurn(junction, fifty));
    EXPECT_TRUE(UTurn(junction, fiftyOne));
    // The rule shows in two places, in the node's matrix and in the flag of the edge, and both
    // have to agree.
    EXPECT_FALSE(Edge(EdgeOf(fifty)).m_uTurnPossible) << "the Nav2 rule of the routing edge proxy";
    EXPECT_TRUE(Edge(EdgeOf(fiftyOne)).m_uTurnPossible);
}

TEST_F(ConnectionMatrices, NodesOfBorderClustersForbidEveryUTurnAndNothingElse)
{
    Crossing x;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        x.Build(gdf);
        // The prohibited turn is there to be ignored: in a border cluster it must come out as
        // allowed.
        gdf.AddRelationship(2103, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) });
    });
    // The two matrix steps are left out on purpose here. The node is moved into the border cluster
    // first and then its matrix is built by a direct call.
    m_handler->ImportRoads();
    m_stage->BuildClusters();
    // The first argument, 7, is what makes this a border cluster; the walk test below passes 0
    // there for an ordinary one.
    const dbReference<DbRoutingCluster> border = insert(DbRoutingCluster(7, 901, 0, false, 1));
    dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
    DbRoutingNode* node = nodes.at(NodeOf(x.junction));
    node->m_cluster = border;
    // The builder is called directly and not through the handler's steps, so it is given its proxy
    // factory first.
    m_handler->GetConnectionMatrixBuilder()->SetProxyFactory(m_proxyFactory);
    m_handler->GetConnectionMatrixBuilder()->CreateJunctionMatrix(*node, NodeOf(x.junction));
    // Each word of the matrix holds one bit per edge. Only the bits with i == j may be 0, so for j
    // = 2 the low four bits are 1011.
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++)
            EXPECT_EQ((node->m_simpleConnectionMatrix[static_cast<size_t>(j)] >> i) & 1u, i == j ? 0u : 1u) << i << j;
    }
}

// Step 2 walks every node: it keeps the edges of the node's own cluster first, a node of a border
// cluster loses every U-turn and nothing else, and a node that stands outside is left as it is.
TEST_F(ConnectionMatrices, TheWalkOverTheNodesTakesEachNodesClusterAndPlace)
{
    enum Place { kOwnCluster, kOtherCluster, kBorderCluster, kOutside };
    struct Case {
        const char* name;
        Place place;
        bool manoeuvre; // a prohibited manoeuvre from the west into the north
        bool reversed; // the meeting edges after step 2, against their order before it
        bool westToNorth; // the turn that a prohibited manoeuvre names
        bool uTurns;
    } const cases[] = {
        { "own cluster", kOwnCluster, true, false, false, true },
        // Nothing but the order changes.
        { "another cluster", kOtherCluster, false, true, true, true },
        { "border cluster", kBorderCluster, true, true, true, false },
        { "outside", kOutside, true, false, true, true },
    };
    for (const Case& c : cases) {
        Crossing x;
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            x.Build(gdf);
            if (c.manoeuvre)
                gdf.AddRelationship(2103, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north) });
        });
        // The steps of Build are written out because the node has to be changed after the clusters
        // are built and before the last step reads them.
        m_handler->ImportRoads();
        m_handler->CreateConnectionMatrices();
        m_stage->BuildClusters();
        const dbReference<DbRoutingNode> junction = NodeOf(x.junction);
        // A copy of the order before the last step, to compare with the order after it.
        const dbArray<dbReference<DbRoutingEdge>> before = Node(junction).m_meetingEdges;
        if (c.place != kOwnCluster) {
            dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
            DbRoutingNode* node = nodes.at(junction);
            // An outside node keeps its cluster and only gets the flag. In the other two cases the
            // node moves to a new cluster that contains none of its four edges.
            if (c.place == kOutside)
                node->m_outside = true;
            else
                node->m_cluster = insert(DbRoutingCluster(c.place == kBorderCluster ? 7 : 0, 901, 0, false, 1));
            // The change must be written before the last step walks the table; leaving the block
            // then ends the update cursor.
            nodes.update();
        }
        m_handler->FinishConnectionMatrices();
        const DbRoutingNode node = Node(junction);
        ASSERT_EQ(node.m_meetingEdges.size(), 4u) << c.name;
        // With no edge in the node's own cluster the list comes out backwards, so 0, 1, 2, 3
        // becomes 3, 2, 1, 0. In the own cluster, and for an outside node, it stays as it was.
        for (size_t i = 0; i < 4; i++)
            EXPECT_EQ(node.m_meetingEdges[i], before[c.reversed ? 3 - i : i]) << c.name << i;
        EXPECT_EQ(Allowed(x.junction, x.west, x.north), c.westToNorth) << c.name;
        EXPECT_TRUE(Allowed(x.junction, x.north, x.west)) << c.name;
        EXPECT_TRUE(Allowed(x.junction, x.east, x.south)) << c.name;
        // The U-turns are checked on all four roads, since a border cluster has to close every one
        // and the other places none.
        for (const dbReference<DbLineFeature> line : { x.west, x.east, x.north, x.south })
            EXPECT_EQ(UTurn(x.junction, line), c.uTurns) << c.name;
    }
}

// Works on the junction class alone, with no database. A turn is walked round the junction in one
// direction of bearing, and a divided edge met on the way forbids it.
TEST(DividedJunction, TurnsThatSweepAcrossADividedEdgeAreNotAllowed)
{
    // Four edges at bearings 0, 90, 180, 270 degrees (indexes 2, 0, 3, 1); the one at 90 is divided.
    DividedJunctionFDNT junction;
    const double pi = std::acos(-1.0);
    junction.AddEdge(0, pi / 2, true);
    junction.AddEdge(1, 3 * pi / 2, false);
    junction.AddEdge(2, 0, false);
    junction.AddEdge(3, pi, false);
    // Computed after all edges are added and before any turn is asked for. With false the walk
    // goes downwards in bearing, with true upwards.
    junction.Compute(false);
    // Walking downwards in bearing from 180 to 0 passes 90.
    EXPECT_FALSE(junction.IsAllowed(3, 2));
    // The walk meets 270 and then 180, so the divided edge at 90 is not passed. The opposite turn
    // above does pass it.
    EXPECT_TRUE(junction.IsAllowed(2, 3)) << "0 down to 180 goes round by 270";
    EXPECT_FALSE(junction.IsAllowed(1, 1)) << "a U-turn walks the whole round";
    EXPECT_TRUE(junction.IsAllowed(2, 0)) << "the divided edge itself is an end, not passed";
    // The index 1 is left out here, so the indexes of the edges need not be continuous.
    DividedJunctionFDNT left;
    left.AddEdge(0, pi / 2, true);
    left.AddEdge(2, 0, false);
    left.AddEdge(3, pi, false);
    left.Compute(true);
    EXPECT_TRUE(left.IsAllowed(3, 2)) << "upwards from 180 to 0 goes by 270";
    // Going upwards from 0 to 180 passes the divided edge at 90. Both answers are thus the reverse
    // of those for the downward walk.
    EXPECT_FALSE(left.IsAllowed(2, 3));

    DividedJunctionFDNT::Entry a(0, 1.0, false);
    DividedJunctionFDNT::Entry b(1, 2.0, false);
    DividedJunctionFDNT::Entry nan(2, std::nan(""), false);
    EXPECT_EQ(CompareByBearing(&a, &b), -1);
    EXPECT_EQ(CompareByBearing(&b, &a), 1);
    EXPECT_EQ(CompareByBearing(&a, &a), 0);
    // NaN is neither less than nor equal to any number, so the result is 1 whichever side it
    // stands on. The order of such an entry among the others is therefore not defined.
    EXPECT_EQ(CompareByBearing(&a, &nan), 1);
    EXPECT_EQ(CompareByBearing(&nan, &a), 1);
}

TEST_F(ConnectionMatrices, ADividedJunctionOfTheSourceForbidsTheTurnsAcrossIt)
{
    Crossing x;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        x.Build(gdf);
        // The relationship names the junction and the divided road, with no second road, unlike a
        // prohibited manoeuvre.
        gdf.AddRelationship(1030, { GdfPart::Of(x.junction), GdfPart::Of(x.north) });
    });
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Mentions("has 1 divided edges"));
    // Bearings: north 0, east 90, south 180, west 270 degrees; right-hand traffic sweeps downwards.
    EXPECT_FALSE(Allowed(x.junction, x.east, x.west)) << "90 down to 270 passes 0";
    EXPECT_TRUE(Allowed(x.junction, x.west, x.east)) << "270 down to 90 passes 180";
    // From 270 down to 0 the walk passes 180 and 90 and ends at the divided road itself, which
    // does not count as crossing it.
    EXPECT_TRUE(Allowed(x.junction, x.west, x.north));
}

// A matrix knows only pairs of edges at one node, so at M it cannot tell who entered e1 from S.
// The clone stands for e1 as reached from S: S is led into the clone, and only the clone is barred
// from E.
TEST_F(ConnectionMatrices, AComplexManoeuvreRunsThroughCloneEdges)
{
    // S (west road) -> N -> e1 -> M -> E (north road at M); N and M have further roads.
    dbReference<DbPointFeature> n;
    dbReference<DbPointFeature> m;
    dbReference<DbLineFeature> s;
    dbReference<DbLineFeature> e1;
    dbReference<DbLineFeature> e;
    dbReference<DbLineFeature> east;
    dbReference<DbLineFeature> south;
    // The second round adds the same manoeuvre twice. Both are counted and one is merged, so there
    // is still a single clone.
    for (int times : { 1, 2 }) {
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            n = gdf.AddJunction(0, 0);
            m = gdf.AddJunction(1000, 0);
            s = gdf.AddRoad(gdf.AddJunction(-1000, 0), n, GdfFixtureBuilder::RoadDef());
            south = gdf.AddRoad(n, gdf.AddJunction(0, -1000), GdfFixtureBuilder::RoadDef());
            e1 = gdf.AddRoad(n, m, GdfFixtureBuilder::RoadDef());
            e = gdf.AddRoad(m, gdf.AddJunction(1000, 1000), GdfFixtureBuilder::RoadDef());
            east = gdf.AddRoad(m, gdf.AddJunction(2000, 0), GdfFixtureBuilder::RoadDef());
            for (int i = 0; i < times; i++)
                gdf.AddRelationship(2103, { GdfPart::Of(s), GdfPart::Of(n), GdfPart::Of(e1), GdfPart::Of(e) });
        });
        LogCapture log;
        Build();
        EXPECT_TRUE(log.Has(times == 1 ? "1 Complex prohibited manoeuvres (0 merged) created 1 clone edges, 0 unused"
                                       : "2 Complex prohibited manoeuvres (1 merged) created 1 clone edges, 0 unused"));
        dbCursor<DbRoutingEdge> edges;
        // The selection must find exactly one edge, as the cursor is then used at its current
        // record without a further check.
        ASSERT_EQ(static_cast<int>(edges.select("m_cloneOf <> null")), 1) << times;
        const dbReference<DbRoutingEdge> clone = edges.currentId();
        EXPECT_EQ(edges->m_cloneOf, EdgeOf(e1));
        EXPECT_NE(clone, EdgeOf(e1));
        const dbReference<DbRoutingNode> nodeN = NodeOf(n);
        const dbReference<DbRoutingNode> nodeM = NodeOf(m);
        EXPECT_FALSE(Allowed(nodeN, EdgeOf(s), EdgeOf(e1))) << "from S the original is closed";
        EXPECT_TRUE(Allowed(nodeN, EdgeOf(s), clone)) << "and the clone open";
        EXPECT_TRUE(Allowed(nodeN, EdgeOf(south), EdgeOf(e1)));
        EXPECT_FALSE(Allowed(nodeM, clone, EdgeOf(e))) << "the clone may not turn into E";
        EXPECT_TRUE(Allowed(nodeM, clone, EdgeOf(east)));
        EXPECT_TRUE(Allowed(nodeM, EdgeOf(e1), EdgeOf(e))) << "the original still may";
        // The clone stays open to the south road too. That road can still get to E, because its
        // turn into the original is allowed as well.
        EXPECT_TRUE(Allowed(nodeN, EdgeOf(south), clone)) << "others reach the clone as they reach e1";
    }
}

// The manoeuvre leaves by the west road on which it began. It is reported and dropped, so it is
// missing from the count of complex manoeuvres and no clone is made for it.
TEST_F(ConnectionMatrices, ManoeuvresWithTheSameStartAndEndAreSkipped)
{
    Crossing x;
    Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
        x.Build(gdf);
        gdf.AddRelationship(
            2103, { GdfPart::Of(x.west), GdfPart::Of(x.junction), GdfPart::Of(x.north), GdfPart::Of(x.west) });
    });
    LogCapture log;
    Build();
    EXPECT_TRUE(log.Mentions("has same start and end routing edge, skipping!"));
    EXPECT_TRUE(log.Has("0 Complex prohibited manoeuvres (0 merged) created 0 clone edges, 0 unused"));
    // Skipping for equal ends is kept apart from the count of manoeuvres unused for their vehicle
    // type, which stays 0.
    EXPECT_TRUE(log.Has("0 prohibited manoeuvres not used (vehicle type)."));
}

} // namespace connection_matrix_test
