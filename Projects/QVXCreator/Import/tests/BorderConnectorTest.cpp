// The border connector: border junctions of road import paired across zones and recorded in the
// store, stored border points built in the cluster database, inside and outside elements.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace RoutingTest;

namespace {

struct BorderJunction {
    int32_t x;
    int32_t y;
    uint32_t zone;
    int8_t level;
};

// Each test calls Build() and then Connect(). The permanent storage m_store outlives a second
// Build(), which lets a test compile one zone after another against the same stored border points.
class Borders : public RoutingStageTest {
protected:
    // A GDF database of the zones with a road up to each border junction; road import lists them.
    void Build(const std::vector<BorderJunction>& junctions, const std::vector<uint32_t>& zones, int32_t supplier = 0)
    {
        // Set before Open(). The lambda is kept in a member, so it copies the zones and the
        // supplier instead of referring to the arguments.
        m_configure = [zones, supplier](DbGDFConfig& config) {
            config.m_supplier = supplier;
            // Drops the zones already in the configuration, so that only the listed ones count as
            // compiled here. Junctions of other zones are still written to the GDF database.
            config.m_exportZoneList.clear();
            for (uint32_t zone : zones)
                config.m_exportZoneList.append(DbExportZoneEntry { zone, u"zone" });
        };
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            for (const BorderJunction& j : junctions) {
                const dbReference<DbPointFeature> border = gdf.AddJunction(j.x, j.y, j.zone, true, j.level);
                GdfLineDef road = GdfFixtureBuilder::RoadDef();
                road.exportZone = j.zone;
                // Never cleared: after two calls of Build() with two junctions each, indices 0 and
                // 1 belong to the first database and 2 and 3 to the second. A test that builds
                // twice has to use back() for the newest one.
                m_junctions.push_back(border);
                // Zone 1 gets its road from 500 units below, other zones from 500 above, so the
                // two sides of a border meet only at the border junctions.
                gdf.AddRoad(gdf.AddJunction(j.x, j.y + (j.zone == 1 ? -500 : 500), j.zone), border, road);
            }
        });
        // Fills the list of border nodes that Connect() passes on.
        m_handler->ImportRoads();
    }
    void Connect()
    {
        // The connector works on the handler's own list by pointer and empties it, so everything
        // it needs is set before Start().
        BorderConnector connector;
        connector.SetBorderNodes(&m_handler->GetBorderNodes());
        connector.SetPermanentStorage(&m_store);
        connector.SetSourceFileName(ZtString("C:\\maps\\south.dbs"));
        connector.Start();
        EXPECT_EQ(m_handler->GetBorderNodes().GetSize(), 0) << "every info is used or dropped";
        EXPECT_EQ(m_store.m_depth, 0) << "the connection is closed again";
    }
    // Border clusters lie on layer 7. The tests look for 901 for zone 1 and 902 for zone 2; a null
    // reference means no such cluster was created.
    dbReference<DbRoutingCluster> BorderCluster(uint32_t number)
    {
        dbCursor<DbRoutingCluster> clusters;
        dbQuery query;
        // The comma is the query's own operator: it appends the number to the text just assigned.
        query = "m_layer=7 and m_clusterNumber=", static_cast<int64_t>(number);
        return clusters.select(query) ? clusters.currentId() : dbReference<DbRoutingCluster>();
    }

    std::vector<dbReference<DbPointFeature>> m_junctions;
};

} // namespace

TEST(BorderConnectorValues, ReferencesAndFileNames)
{
    // The cluster number sits above the low byte and the index in it: 1234 is 0x4D2, shifted by 8
    // bits 0x4D200, plus 5 gives 0x4D205, and 0xE0000000 marks the top.
    EXPECT_EQ(BorderConnector::BorderReference(1234, 5), 0xE004D205u);
    EXPECT_EQ(BorderConnector::BorderReference(0, 0), 0xE0000000u);
    struct Case {
        const char* path;
        // Both kinds of slash separate. A separator at the very start is not cut off, so
        // "\\root.dbs" comes back whole, and an empty path gives an empty name.
        const char* name;
    } const cases[] = { { "C:\\maps\\south.dbs", "south.dbs" }, { "/data/maps/north.dbs", "north.dbs" },
        { "plain.dbs", "plain.dbs" }, { "\\root.dbs", "\\root.dbs" }, { "", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(BorderConnector::LastPathComponent(ZtString(c.path))), c.name) << c.path;
}

// With both zones in the export list, the pair yields one stored point, two existing road nodes
// joined by a border edge, and one cluster per zone.
TEST_F(Borders, APairOfZonesCompiledHereGivesTwoInsideNodesAndAnInsideEdge)
{
    Build({ { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, { 1, 2 });
    LogCapture log;
    Connect();
    EXPECT_TRUE(log.Has("BorderConnector: got 0 border points from permanent DB."));
    EXPECT_TRUE(log.Has("BorderConnector: 1 border points added to permanent DB."));
    ASSERT_EQ(m_store.m_border.m_sources.size(), 1u);
    EXPECT_EQ(m_store.m_border.m_sources[0], "south.dbs");

    const dbReference<DbRoutingNode> south = NodeOf(m_junctions[0]);
    const dbReference<DbRoutingNode> north = NodeOf(m_junctions[1]);
    const DbRoutingNode southNode = Node(south);
    ASSERT_EQ(southNode.m_meetingEdges.size(), 2u) << "its road and the border edge";
    // Index 0 is the road from the import; the connector adds its edge behind it.
    const DbRoutingEdge border = Edge(southNode.m_meetingEdges[1]);
    EXPECT_EQ(border.m_nodeA, south);
    EXPECT_EQ(border.m_nodeB, north);
    EXPECT_EQ(border.m_layer, 7);
    EXPECT_EQ(border.m_avgSpeedAtoB, 2);
    EXPECT_FALSE(border.m_outside);
    // Both ends lie on the same spot, so the rectangle shrinks to a point.
    EXPECT_EQ(border.m_rect, dbRectangle(5000, 0, 5000, 0));
    const dbReference<DbRoutingCluster> southCluster = BorderCluster(901);
    const dbReference<DbRoutingCluster> northCluster = BorderCluster(902);
    ASSERT_FALSE(southCluster.isNull());
    ASSERT_FALSE(northCluster.isNull());
    EXPECT_EQ(southNode.m_cluster, southCluster);
    EXPECT_EQ(Node(north).m_cluster, northCluster);
    // The edge is filed in the cluster of its node A, which is why the southern cluster holds
    // exactly one edge.
    EXPECT_EQ(border.m_cluster, southCluster);
    dbCursor<DbRoutingCluster> clusters;
    EXPECT_EQ(clusters.at(southCluster)->m_routingEdges.size(), 1u);
    EXPECT_EQ(clusters.at(northCluster)->m_exportZone, 2u);
}

// Runs both compilations of a border against one store: zone 1 first, which creates the point,
// then zone 2, which has to find it. References made of cluster number and index let each database
// name the elements that belong to the other.
TEST_F(Borders, TheSideOfAZoneCompiledElsewhereIsAnOutsideNode)
{
    // The first compilation of zone 1 records the point; zone 2 is another database's.
    Build({ { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, { 1 });
    Connect();
    const DbRoutingNode south = Node(NodeOf(m_junctions[0]));
    const DbRoutingEdge border = Edge(south.m_meetingEdges[1]);
    const DbRoutingNode outside = Node(border.m_nodeB);
    EXPECT_TRUE(outside.m_outside);
    EXPECT_EQ(outside.m_sourceType, 4);
    // The outside node stands for node 0 of cluster 902, although that cluster does not exist in
    // this database, as the check on BorderCluster(902) shows.
    EXPECT_EQ(outside.m_targetId, BorderConnector::BorderReference(902, 0));
    EXPECT_EQ(outside.m_coord.m_x, 5000);
    EXPECT_TRUE(BorderCluster(902).isNull());
    EXPECT_FALSE(border.m_outside) << "the edge belongs to zone 1";

    // Compiled again, the stored point is read and consumes the infos: nothing is created twice.
    const int calls = m_store.m_border.m_calls;
    // Replaces the database but keeps m_store, so the point recorded by zone 1 is there to be
    // read.
    Build({ { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, { 2 });
    LogCapture log;
    Connect();
    EXPECT_TRUE(log.Has("BorderConnector: got 1 border points from permanent DB."));
    EXPECT_TRUE(log.Has("BorderConnector: 0 border points added to permanent DB."));
    EXPECT_EQ(m_store.m_border.m_calls, calls);
    const DbRoutingNode north = Node(NodeOf(m_junctions.back()));
    ASSERT_EQ(north.m_meetingEdges.size(), 2u);
    const DbRoutingEdge seenFromNorth = Edge(north.m_meetingEdges[1]);
    EXPECT_TRUE(seenFromNorth.m_outside) << "the edge is zone 1's";
    EXPECT_EQ(seenFromNorth.m_targetId, BorderConnector::BorderReference(901, 0));
    // Seen from zone 2, node A is still the side of zone 1: the stored direction does not turn
    // round. Edge and node both carry index 0 in cluster 901, so the two are numbered separately.
    EXPECT_EQ(Node(seenFromNorth.m_nodeA).m_targetId, BorderConnector::BorderReference(901, 0));
    EXPECT_EQ(north.m_cluster, BorderCluster(902));
}

TEST_F(Borders, PairsNeedTheSamePlaceAndLevelAndAnotherZone)
{
    // The rows vary one condition at a time against the plain pair. A shift of 1 still gives a
    // point; with supplier 4 it is reported by an assertion as well.
    struct Case {
        const char* name;
        std::vector<BorderJunction> junctions;
        int32_t supplier;
        int32_t shift; // where the store puts the point it makes
        int points;
        int reports;
    } const cases[] = {
        { "a pair", { { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, 0, 0, 1, 0 },
        { "one zone", { { 5000, 0, 1, 0 }, { 5000, 0, 1, 0 } }, 0, 0, 0, 0 },
        { "two levels", { { 5000, 0, 1, 0 }, { 5000, 0, 2, 1 } }, 0, 0, 0, 0 },
        { "one unit apart in the store", { { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, 0, 1, 1, 0 },
        { "one unit apart, Nav2", { { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 } }, 4, 1, 1, 1 },
    };
    for (const Case& c : cases) {
        // A new store for each row keeps the points from adding up. The shift is set afterwards,
        // since the assignment would overwrite it.
        m_store = FakePermanentStorage();
        m_store.m_border.m_shift = c.shift;
        Build(c.junctions, { 1, 2 }, c.supplier);
        // Created after Build(), so that only assertions raised while connecting are counted.
        AssertionRecorder recorder;
        Connect();
        EXPECT_EQ(static_cast<int>(m_store.m_border.m_points.size()), c.points) << c.name;
        EXPECT_EQ(static_cast<int>(recorder.Count()), c.reports) << c.name;
    }
}

// Two pairs, two refusals: each costs one call and one assertion and leaves no point. Connect()
// also checks that the list of infos ends up empty, so a refused pair is dropped and not kept for
// another try.
TEST_F(Borders, APointTheStoreDoesNotGiveDropsThePair)
{
    Build({ { 5000, 0, 1, 0 }, { 5000, 0, 2, 0 }, { 7000, 0, 1, 0 }, { 7000, 0, 2, 0 } }, { 1, 2 });
    m_store.m_border.m_refuse = true;
    AssertionRecorder recorder;
    LogCapture log;
    Connect();
    EXPECT_EQ(m_store.m_border.m_calls, 2) << "each pair asked once";
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_TRUE(log.Has("BorderConnector: 0 border points added to permanent DB."));
}
