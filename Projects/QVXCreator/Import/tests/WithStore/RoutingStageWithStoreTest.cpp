// The routing and guidance stage run by the pipeline driver against the throw-away MariaDB store:
// networks of both supplier families, and two neighbouring zones compiled in turn that meet at the
// same border points and on their supra level.
#include "Projects/QVXCreator/Import/tests/RoutingStageTestSupport.h"
#include "Projects/QVXCreator/Import/tests/WithStore/StageRunSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Driver/QVXCreator.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace routing_stage_with_store_test {

using namespace StoreTest;
using RoutingTest::EdgeOf;
using RoutingTest::NodeOf;

namespace {

const char* const kSteps[] = { "Start importing GDF...", "... splitting nodes", "... connecting opposite lanes",
    "Creating lane info...", "Creating junction view...", "Creating through route info...", "Creating sign info...",
    "Creating straight on info...", "Creating index for DbRoutingEdge...", "Creating index for DbGuidanceEdge...",
    "Creating border nodes...", "Creating connection matrices step 1 ...", "Creating clusters...",
    "Creating index for DbRoutingCluster...", "Creating connection matrices step 2 ...", "Creating manoeuvres...",
    "Correct edge order...", "Creating supra layer...", "Solving Pantelleria like Bugs..",
    "Routing Guidance Post Processing...", "0 post processing steps successfully performed." };

// What the network of a test holds, by GDF reference.
struct Network {
    std::vector<dbReference<DbLineFeature>> chain; // three lines; the last one of another lane category
    dbReference<DbPointFeature> hub; // forty roads meet here
    dbReference<DbLineFeature> north; // the carriageways of a complex road
    dbReference<DbLineFeature> south;
    dbReference<DbPointFeature> junction; // a prohibited turn from west to up, a complex one west-east-up
    dbReference<DbLineFeature> west;
    dbReference<DbLineFeature> east;
    dbReference<DbLineFeature> up;
    dbReference<DbLineFeature> beyond;
    std::vector<dbReference<DbPointFeature>> borders;
};

// Roads of one zone, in the family's form, with every feature the stage cares about.
void BuildNetwork(GdfFixtureBuilder& gdf, Network& net, uint32_t zone, int32_t originX)
{
    GdfLineDef road = GdfFixtureBuilder::RoadDef();
    road.exportZone = zone;
    auto junction
        = [&](int32_t x, int32_t y, bool border = false) { return gdf.AddJunction(originX + x, y, zone, border); };
    // A chain between two three-way junctions.
    std::vector<dbReference<DbPointFeature>> j;
    for (int i = 0; i < 4; i++)
        j.push_back(junction(i * 1000, 0));
    GdfLineDef changed = road;
    changed.generalAttributes.m_laneCategory = 2;
    net.chain = { gdf.AddRoad(j[0], j[1], road), gdf.AddRoad(j[1], j[2], road), gdf.AddRoad(j[2], j[3], changed) };
    for (int end : { 0, 3 }) {
        gdf.AddRoad(j[end], junction(end * 1000, 500), road);
        gdf.AddRoad(j[end], junction(end * 1000, -500), road);
    }
    // Forty roads at one junction.
    net.hub = junction(0, 20000);
    for (int i = 0; i < 40; i++)
        gdf.AddRoad(net.hub, junction(1000, 20000 + i * 50), road);
    // A dual carriageway.
    const dbReference<DbPointFeature> w = junction(0, 10000);
    const dbReference<DbPointFeature> e = junction(2000, 10000);
    GdfLineDef oneWay = road;
    oneWay.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
    net.north = gdf.AddRoad(w, e, oneWay, { { originX + 1000, 10020, 0 } });
    net.south = gdf.AddRoad(e, w, oneWay, { { originX + 1000, 9980, 0 } });
    gdf.AddRoad(w, junction(-1000, 10000), road);
    gdf.AddRoad(e, junction(3000, 10000), road);
    gdf.AddComplexFeature(4140, { GdfPart::Of(net.north), GdfPart::Of(net.south) }, {}, u"DEU", zone);
    // Prohibited turns.
    net.junction = junction(0, 30000);
    const dbReference<DbPointFeature> m = junction(1000, 30000);
    net.west = gdf.AddRoad(junction(-1000, 30000), net.junction, road);
    net.east = gdf.AddRoad(net.junction, m, road);
    net.up = gdf.AddRoad(net.junction, junction(0, 31000), road);
    net.beyond = gdf.AddRoad(m, junction(1000, 31000), road);
    gdf.AddRoad(m, junction(2000, 30000), road);
    gdf.AddRelationship(2103, { GdfPart::Of(net.west), GdfPart::Of(net.junction), GdfPart::Of(net.up) });
    gdf.AddRelationship(
        2103, { GdfPart::Of(net.west), GdfPart::Of(net.junction), GdfPart::Of(net.east), GdfPart::Of(net.beyond) });
    // Two roads of the top layer that end on the database border.
    GdfLineDef top = GdfFixtureBuilder::RoadDef(0);
    top.exportZone = zone;
    for (int32_t y : { 40000, 41000 }) {
        const dbReference<DbPointFeature> border = gdf.AddJunction(50000, y, zone, true);
        net.borders.push_back(border);
        gdf.AddRoad(junction(zone == 1 ? 49000 - originX : 51000 - originX, y), border, top);
    }
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RoutingStageWithStore : public StageRunWithStore {
protected:
    // A GDF database of the family holding one zone.
    std::string MakeGdf(const std::string& name, GdfSupplierFamily family, uint32_t zone, Network& net)
    {
        const std::string path = m_folder.file(name + ".dbs");
        GdfFixtureBuilder gdf(path, family);
        gdf.Config().m_format = family == GdfSupplierFamily::TeleAtlas ? 1 : 0;
        gdf.Config().m_worldRegion = 7;
        gdf.SetConfigTexts({}, { u"DEU" }, { { zone, zone == 1 ? u"GermanySouth" : u"GermanyNorth" } });
        BuildNetwork(gdf, net, zone, zone == 1 ? 0 : 100000);
        gdf.Finish();
        return path;
    }
};

} // namespace

TEST_F(RoutingStageWithStore, TheDriverBuildsTheRoutingGraphOfBothFamilies)
{
    m_storeConfig = WriteConfig(m_databaseName);
    struct Case {
        GdfSupplierFamily family;
        int32_t supplier;
        const char* name;
    } const cases[] = { { GdfSupplierFamily::Navteq, 0, "navteq" }, { GdfSupplierFamily::TeleAtlas, 1, "teleatlas" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Network net;
        const std::string gdf = MakeGdf(c.name, c.family, 1, net);
        const std::string cluster = m_folder.file(std::string(c.name) + "-cluster.dbs");
        LogCapture log;
        ASSERT_EQ(Compile(gdf, cluster, c.supplier, log), 0);
        int previous = -1;
        for (const char* step : kSteps) {
            const int at = log.IndexOf(step, static_cast<size_t>(previous + 1));
            EXPECT_GT(at, previous) << step;
            previous = at;
        }
        EXPECT_TRUE(log.Has("1 nodes split, 2 nodes created."));
        EXPECT_TRUE(log.Has("1 Complex prohibited manoeuvres (0 merged) created 1 clone edges, 0 unused"));

        OpenCluster(cluster, gdf);
        // The chain: one routing edge, a second guidance edge where the lane category changes.
        const dbReference<DbRoutingEdge> chain = EdgeOf(net.chain[0]);
        EXPECT_EQ(EdgeOf(net.chain[2]), chain);
        EXPECT_EQ(Read(chain).m_guidanceEdges.size(), 2u);
        // The hub: 15, 15 and 14 edges.
        const DbRoutingNode hub = Read(NodeOf(net.hub));
        EXPECT_EQ(hub.m_meetingEdges.size(), 15u);
        // The carriageways.
        const DbRoutingEdge north = Read(EdgeOf(net.north));
        const DbRoutingEdge south = Read(EdgeOf(net.south));
        EXPECT_TRUE(north.m_oppositeLane == EdgeOf(net.south) || south.m_oppositeLane == EdgeOf(net.north));
        // The turns: from west, up is forbidden; east only through the clone.
        const dbReference<DbRoutingNode> junction = NodeOf(net.junction);
        EXPECT_FALSE(DbRoutingNode::IsTurnAllowed(junction, EdgeOf(net.west), EdgeOf(net.up)));
        EXPECT_FALSE(DbRoutingNode::IsTurnAllowed(junction, EdgeOf(net.west), EdgeOf(net.east)));
        dbCursor<DbRoutingEdge> clones;
        ASSERT_EQ(static_cast<int>(clones.select("m_cloneOf <> null")), 1);
        EXPECT_TRUE(DbRoutingNode::IsTurnAllowed(junction, EdgeOf(net.west), clones.currentId()));
        // The clusters are numbered from the zone's chunk of the store.
        const std::string chunk = m_raw->Value("SELECT chunkOffset FROM `" + m_databaseName
            + "`.TRoutingCluster WHERE worldRegion=7 AND exportZone=1 AND chunkIndex=0");
        ASSERT_FALSE(chunk.empty());
        dbCursor<DbRoutingCluster> clusters;
        // Each layer starts again at the zone's first number.
        ASSERT_GT(static_cast<int>(clusters.select("m_layer <> 7 order by m_clusterNumber")), 0);
        EXPECT_EQ(clusters->m_clusterNumber, std::stoul(chunk) * 1000);
        CloseCluster();
    }
}

TEST_F(RoutingStageWithStore, TwoZonesCompiledInTurnMeetAtTheSameBorderPoints)
{
    m_storeConfig = WriteConfig(m_databaseName);
    Network south;
    Network north;
    const std::string southGdf = MakeGdf("south", GdfSupplierFamily::Navteq, 1, south);
    const std::string northGdf = MakeGdf("north", GdfSupplierFamily::Navteq, 2, north);
    {
        // The connection run records the pairs of border junctions of both databases.
        AppConfig job(true);
        job.m_mode = AppConfig::ModeConnectGDF;
        job.m_gdfDatabaseList.Add(ZtString::FromUtf8(southGdf.c_str()));
        job.m_gdfDatabaseList.Add(ZtString::FromUtf8(northGdf.c_str()));
        job.m_borderDbConfigPaths[0] = ZtString::FromUtf8(m_storeConfig.c_str());
        QVXCreator creator;
        creator.SetAppConfig(&job);
        ASSERT_EQ(creator.Run(), 0);
        ProDatabase::GetGDFDatabase().close();
    }
    ASSERT_EQ(m_raw->Count(m_databaseName, "TBorderPoints"), 2);

    LogCapture log;
    const std::string southCluster = m_folder.file("south-cluster.dbs");
    const std::string northCluster = m_folder.file("north-cluster.dbs");
    ASSERT_EQ(Compile(southGdf, southCluster, 0, log), 0);
    EXPECT_TRUE(log.Has("BorderConnector: got 2 border points from permanent DB."));
    EXPECT_TRUE(log.Has("BorderConnector: 0 border points added to permanent DB."));
    ASSERT_EQ(Compile(northGdf, northCluster, 0, log), 0);
    EXPECT_TRUE(log.Has("BorderConnector: got 2 border points from permanent DB."));

    // Each side: its node in its border cluster at an index, the other side an outside node whose
    // reference is that place in the other map.
    struct Side {
        uint32_t inside; // reference of the own node's place
        uint32_t outside; // reference that the outside node carries
        uint32_t supraInside; // the same for the border supra nodes
        uint32_t supraOutside;
        uint32_t supraEdge; // the border supra edge's id, own or carried
    };
    auto sides = [&](const std::string& cluster, const std::string& gdf, const Network& net) {
        std::vector<Side> result;
        OpenCluster(cluster, gdf);
        for (const dbReference<DbPointFeature>& border : net.borders) {
            const dbReference<DbRoutingNode> nodeReference = NodeOf(border);
            const DbRoutingNode node = Read(nodeReference);
            EXPECT_EQ(node.m_meetingEdges.size(), 2u);
            // The border edge comes first: the matrix step sorts the edges of the node's cluster first.
            const DbRoutingEdge edge = Read(node.m_meetingEdges[0]);
            EXPECT_EQ(edge.m_layer, 7);
            const DbRoutingNode other = Read(edge.m_nodeA == nodeReference ? edge.m_nodeB : edge.m_nodeA);
            EXPECT_TRUE(other.m_outside);
            EXPECT_EQ(other.m_sourceType, 4);
            const DbRoutingCluster cluster = Read(node.m_cluster);
            EXPECT_EQ(cluster.m_layer, 7);
            const int32_t index = cluster.IndexOfRoutingNode(nodeReference);
            Side side { BorderConnector::BorderReference(cluster.m_clusterNumber, static_cast<uint8_t>(index)),
                other.m_targetId, 0, 0, 0 };
            // The border supra edge between the supra node made here and the other side's.
            for (const dbReference<DbSupraRoutingEdge>& supra : node.m_meetingSupraEdges) {
                const DbSupraRoutingEdge supraEdge = Read(supra);
                if (!supraEdge.m_borderEdge)
                    continue;
                side.supraEdge = DbSupraRoutingEdge::GetTargetId(supra);
                for (const dbReference<DbSupraRoutingNode>& end :
                    { supraEdge.m_supraRoutingNodeA, supraEdge.m_supraRoutingNodeB }) {
                    const DbSupraRoutingNode supraNode = Read(end);
                    EXPECT_TRUE(supraNode.m_borderNode);
                    if (supraNode.m_outside)
                        side.supraOutside = supraNode.m_targetId;
                    else
                        side.supraInside = DbSupraRoutingNode::GetTargetId(end);
                }
            }
            result.push_back(side);
        }
        CloseCluster();
        return result;
    };
    const std::vector<Side> fromSouth = sides(southCluster, southGdf, south);
    const std::vector<Side> fromNorth = sides(northCluster, northGdf, north);
    ASSERT_EQ(fromSouth.size(), 2u);
    ASSERT_EQ(fromNorth.size(), 2u);
    for (size_t i = 0; i < 2; i++) {
        EXPECT_EQ(fromSouth[i].outside, fromNorth[i].inside) << i;
        EXPECT_EQ(fromNorth[i].outside, fromSouth[i].inside) << i;
        EXPECT_EQ(fromSouth[i].inside >> 29, 7u) << "a border reference";
        // The supra level of the border point, numbered by the store, agrees as well.
        EXPECT_NE(fromSouth[i].supraInside, 0u) << i;
        EXPECT_EQ(fromSouth[i].supraOutside, fromNorth[i].supraInside) << i;
        EXPECT_EQ(fromNorth[i].supraOutside, fromSouth[i].supraInside) << i;
        EXPECT_EQ(fromSouth[i].supraEdge, fromNorth[i].supraEdge) << i;
    }
}

TEST_F(RoutingStageWithStore, ARoadClassWithoutARoutingLayerEndsTheRunNamingItsRoad)
{
    m_storeConfig = WriteConfig(m_databaseName);
    // Supplier 0 compiles five routing layers (0 to 4); supplier 3 one more.
    struct Case {
        int32_t supplier;
        int8_t frc;
        const char* message; // empty: the run succeeds
    } const cases[] = {
        { 0, 5,
            "ERROR: The routing edge of LF 4294967317 has the functional road class 5, for which the 5 routing "
            "layers have no layer." },
        { 3, 6,
            "ERROR: The routing edge of LF 4294967317 has the functional road class 6, for which the 6 routing "
            "layers have no layer." },
        { 3, 5, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frc);
        const std::string gdf = m_folder.file("classes.dbs");
        {
            GdfFixtureBuilder builder(gdf, GdfSupplierFamily::Navteq);
            builder.Config().m_supplier = c.supplier;
            builder.Config().m_worldRegion = 7;
            builder.SetConfigTexts({}, { u"DEU" }, { { 1, u"GermanySouth" } });
            const dbReference<DbPointFeature> a = builder.AddJunction(0, 0);
            const dbReference<DbPointFeature> b = builder.AddJunction(1000, 0);
            builder.AddRoad(a, b, GdfFixtureBuilder::RoadDef(2));
            builder.AddRoad(b, builder.AddJunction(2000, 0), GdfFixtureBuilder::RoadDef(2));
            builder.AddRoad(b, builder.AddJunction(1000, 1000), GdfFixtureBuilder::RoadDef(c.frc));
            builder.Finish();
        }
        const std::string before = ReadFileBytes(gdf);
        const std::string cluster = m_folder.file("classes-cluster.dbs");
        std::filesystem::remove(m_folder.file("out.qvx"));
        LogCapture log;
        AssertionRecorder reports;
        const int32_t result = Compile(gdf, cluster, c.supplier, log);
        // The class is reported where the layer is ruled, as ever.
        bool classReported = false;
        for (size_t i = 0; i < reports.Count(); i++)
            classReported
                = classReported || reports.Entries()[i].file.find("RoutingEdgeProxyFDNT") != std::string::npos;
        EXPECT_EQ(classReported, *c.message != 0);
        if (*c.message == 0) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(std::filesystem::exists(m_folder.file("out.qvx")));
            continue;
        }
        EXPECT_EQ(result, QVXCreator::ResultRoutingGuidance);
        EXPECT_TRUE(log.Has(c.message));
        EXPECT_TRUE(log.Has("ERROR: The routing and guidance stage failed."));
        EXPECT_FALSE(log.Mentions("GigaBase error"));
        EXPECT_FALSE(log.Has("Creating clusters...")) << "the stage ends at the road";
        EXPECT_FALSE(std::filesystem::exists(m_folder.file("out.qvx")));
        EXPECT_EQ(ReadFileBytes(gdf), before) << "the input is untouched";
    }
}

} // namespace routing_stage_with_store_test
