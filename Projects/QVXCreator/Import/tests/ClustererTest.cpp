// The routing clusters: parts of at most 255 edges and nodes and 18000 shape points, divided along
// the longer side, grouped by country, numbered from the store's chunk.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/DivideAndConquerClusterer.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace clusterer_test {

using namespace RoutingTest;

namespace {

class Clusterer : public RoutingStageTest {
protected:
    void SetUp() override
    {
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
    }

    dbReference<DbRoutingNode> AddNode(int32_t x, int32_t y)
    {
        DbRoutingNode node;
        node.m_coord = DbCoord { x, y };
        return insert(node);
    }
    // An edge of layer 0 in zone 1 with one straight guidance edge.
    dbReference<DbRoutingEdge> AddEdge(dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b,
        const char16_t* country = u"DEU", int8_t drawingCategory = 0)
    {
        const DbRoutingNode nodeA = Node(a);
        const DbRoutingNode nodeB = Node(b);
        DbGuidanceEdge guidance;
        guidance.m_coordList.append(nodeA.m_coord);
        guidance.m_coordList.append(nodeB.m_coord);
        guidance.m_drawingCategory = drawingCategory;
        DbRoutingEdge edge;
        edge.m_exportZone = 1;
        edge.m_isoCountryCode = country;
        return AddEdgeBetween(a, b, guidance, edge);
    }
    std::vector<DbRoutingCluster> Clusters()
    {
        std::vector<DbRoutingCluster> clusters;
        dbCursor<DbRoutingCluster> cursor;
        for (DbRoutingCluster* cluster = cursor.select("m_layer=0") ? cursor.get() : nullptr; cluster != nullptr;
             cluster = cursor.next())
            clusters.push_back(*cluster);
        return clusters;
    }
    void Run()
    {
        DivideAndConquerClusterer clusterer(&m_store.m_cluster);
        clusterer.CreateClusters();
    }
};

} // namespace

TEST_F(Clusterer, SixHundredEdgesSplitIntoTwoHundredFiftyTwoAndTwiceOneHundredSeventyFour)
{
    // A chain along x: 600 edges, 601 nodes, the categories 2, 1, 0, 2, 1, 0, ...
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int i = 0; i <= 600; i++)
        nodes.push_back(AddNode(i * 100, 0));
    for (int i = 0; i < 600; i++)
        AddEdge(nodes[i], nodes[i + 1], u"DEU", static_cast<int8_t>(2 - i % 3));
    m_store.m_cluster.m_taken[0] = 3; // three chunks of the region are taken by earlier zones
    LogCapture log;
    Run();

    const std::vector<DbRoutingCluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 3u);
    const size_t sizes[] = { 252, 174, 174 };
    std::set<uint32_t> clusteredNodes;
    for (size_t i = 0; i < 3; i++) {
        const DbRoutingCluster& cluster = clusters[i];
        EXPECT_EQ(cluster.m_routingEdges.size(), sizes[i]) << i;
        EXPECT_EQ(cluster.m_clusterNumber, 3000 + i) << "numbers of the zone's chunk, in order";
        EXPECT_EQ(cluster.m_countryCode, 49);
        EXPECT_EQ(cluster.m_exportZone, 1u);
        for (const dbReference<DbRoutingNode>& node : cluster.m_routingNodes)
            EXPECT_TRUE(clusteredNodes.insert(node.getOid()).second) << "a node is listed by one cluster only";
        // The edges by drawing category, ascending.
        int previous = -128;
        for (const dbReference<DbRoutingEdge>& edge : cluster.m_routingEdges) {
            const int category = Guidance(Edge(edge).m_guidanceEdges[0]).m_drawingCategory;
            EXPECT_GE(category, previous);
            previous = category;
        }
    }
    EXPECT_EQ(clusteredNodes.size(), 601u);
    EXPECT_EQ(clusters[0].m_routingNodes.size(), 253u);
    EXPECT_EQ(clusters[1].m_routingNodes.size(), 174u) << "its first node belongs to the first cluster";
    EXPECT_EQ(clusters[0].m_rect, dbRectangle(0, 0, 25200, 0));
    // Every edge and node names its cluster record.
    const DbRoutingEdge last = Edge(clusters[2].m_routingEdges[0]);
    dbCursor<DbRoutingCluster> cursor;
    EXPECT_EQ(cursor.at(last.m_cluster)->m_clusterNumber, 3002u);
    EXPECT_TRUE(log.Has("Export zone is GermanySouth, cluster number start is 3000."));
    EXPECT_TRUE(log.Has("Country code DEU has 3 cluster."));
    EXPECT_TRUE(log.Has("3 clusters created."));
    EXPECT_TRUE(log.Has("Clustering layer 4 ..."));
    EXPECT_TRUE(log.Has("0 clusters created.")) << "the empty layers";
}

TEST_F(Clusterer, TheRoutingEdgeShapesKeptForTheDivisionFollowTheEdgesAfterwards)
{
    const dbReference<DbRoutingNode> a = AddNode(0, 0);
    const dbReference<DbRoutingNode> b = AddNode(100, 0);
    const dbReference<DbRoutingNode> c = AddNode(200, 0);
    const dbReference<DbRoutingEdge> first = AddEdge(a, b);
    const dbReference<DbRoutingEdge> second = AddEdge(b, c);
    Run();
    EXPECT_FALSE(Edge(first).m_cluster.isNull());
    EXPECT_EQ(Edge(first).m_cluster, Edge(second).m_cluster);
    EXPECT_EQ(Node(c).m_cluster, Edge(second).m_cluster);

    // The clusterer keeps the shapes in the database; a later write of an edge must reach them.
    RoutingEdgeShapes* shapes = RoutingEdgeShapes::Of(ProDatabase::GetClusterDatabase());
    ASSERT_NE(shapes, nullptr);
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    edges.at(second)->m_layer = 3;
    edges.update();
    const oid_t oid = second.getOid();
    RoutingEdgeShapes::Edge found;
    shapes->FindEdges(&oid, 1, &found);
    EXPECT_TRUE(found.held);
    EXPECT_EQ(found.layer, 3);
}

TEST_F(Clusterer, EdgesAreGroupedByCountryAnEdgeWithoutOneJoiningTheFirstList)
{
    const dbReference<DbRoutingNode> a = AddNode(0, 0);
    const dbReference<DbRoutingNode> b = AddNode(1000, 0);
    const dbReference<DbRoutingNode> c = AddNode(2000, 0);
    const dbReference<DbRoutingNode> d = AddNode(3000, 0);
    const dbReference<DbRoutingEdge> unknown = AddEdge(a, b, u"");
    const dbReference<DbRoutingEdge> german = AddEdge(b, c, u"DEU");
    const dbReference<DbRoutingEdge> austrian = AddEdge(c, d, u"AUT");
    LogCapture log;
    Run();
    const std::vector<DbRoutingCluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].m_countryCode, 49) << "the list of country 0 takes the country of the next edge";
    ASSERT_EQ(clusters[0].m_routingEdges.size(), 2u);
    EXPECT_EQ(Edge(unknown).m_cluster, Edge(german).m_cluster);
    EXPECT_EQ(clusters[1].m_countryCode, 43);
    EXPECT_NE(Edge(austrian).m_cluster, Edge(german).m_cluster);
    EXPECT_EQ(clusters[1].m_routingNodes.size(), 1u) << "node c went to the first cluster";
    EXPECT_TRUE(log.Has("Country code DEU has 1 cluster."));
    EXPECT_TRUE(log.Has("Country code AUT has 1 cluster."));
    EXPECT_TRUE(log.Has("2 clusters created."));
}

TEST_F(Clusterer, AnEdgeOfTooManyShapePointsBecomesAClusterOfItsOwn)
{
    // 7 000 000 units at 3 units per step is 18 373 points of deltas up to 127.
    const dbReference<DbRoutingEdge> edge = AddEdge(AddNode(0, 0), AddNode(7000000, 0));
    LogCapture log;
    Run();
    ASSERT_EQ(Clusters().size(), 1u);
    EXPECT_FALSE(Edge(edge).m_cluster.isNull());
    EXPECT_TRUE(log.Has("Splitting cluster due to too many points (18373)."));
    EXPECT_TRUE(log.Mentions("alone exceeds the limits of a cluster"));
}

} // namespace clusterer_test
