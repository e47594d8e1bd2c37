// The routing clusters: parts of at most 255 edges and nodes and 18000 shape points, divided along
// the longer side, grouped by country, numbered from the store's chunk.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/DivideAndConquerClusterer.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace clusterer_test {

using namespace RoutingTest;

namespace {

// Builds a small routing graph straight in the cluster database, runs the clusterer over it and
// checks the cluster records and the references that edges and nodes get to them. Nodes have to be
// stored before the edges between them, and the whole graph before the run, because the division
// works on what the tables hold then. Besides the limits, the country groups and the node
// ownership, the tests compare two ways to one result: edges kept in memory against records read,
// and graph facts gathered during the division against facts read from the tables afterwards.
class Clusterer : public RoutingStageTest {
protected:
    // The builder callback adds no features, so the graph consists of what the test itself
    // inserts. A test that needs another configuration calls Open again.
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
        // The end nodes are read back for their coordinates, so both must already be inserted when
        // an edge is added.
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
    // Returns copies, which stay valid when the cursor moves on or goes away. Only layer 0 is
    // read, in the order of the selection, and tests that index the result rely on that order
    // matching the cluster numbers.
    std::vector<DbRoutingCluster> Clusters()
    {
        std::vector<DbRoutingCluster> clusters;
        dbCursor<DbRoutingCluster> cursor;
        // An empty selection gives null at once, so the loop body is skipped and the result is an
        // empty vector.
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

// With at most 255 edges to a cluster, 600 edges need at least three. The sizes 252, 174 and 174
// add up to 600, so no edge is lost or listed twice.
TEST_F(Clusterer, SixHundredEdgesSplitIntoTwoHundredFiftyTwoAndTwiceOneHundredSeventyFour)
{
    // A chain along x: 600 edges, 601 nodes, the categories 2, 1, 0, 2, 1, 0, ...
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int i = 0; i <= 600; i++)
        nodes.push_back(AddNode(i * 100, 0));
    // The categories fall within each group of three (i = 0, 1, 2 gives 2, 1, 0), so the edges are
    // not stored in the ascending order that is checked below. A cluster that kept the insertion
    // order would fail.
    for (int i = 0; i < 600; i++)
        AddEdge(nodes[i], nodes[i + 1], u"DEU", static_cast<int8_t>(2 - i % 3));
    m_store.m_cluster.m_taken[0] = 3; // three chunks of the region are taken by earlier zones
    LogCapture log;
    Run();

    const std::vector<DbRoutingCluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 3u);
    const size_t sizes[] = { 252, 174, 174 };
    // Collects the node ids over all three clusters: insert reports false for an id that is
    // already there, which exposes a node listed by two clusters.
    std::set<uint32_t> clusteredNodes;
    for (size_t i = 0; i < 3; i++) {
        const DbRoutingCluster& cluster = clusters[i];
        EXPECT_EQ(cluster.m_routingEdges.size(), sizes[i]) << i;
        // Three taken chunks put the start at 3000, so a chunk spans 1000 numbers and the clusters
        // get 3000, 3001 and 3002.
        EXPECT_EQ(cluster.m_clusterNumber, 3000 + i) << "numbers of the zone's chunk, in order";
        EXPECT_EQ(cluster.m_countryCode, 49);
        EXPECT_EQ(cluster.m_exportZone, 1u);
        for (const dbReference<DbRoutingNode>& node : cluster.m_routingNodes)
            EXPECT_TRUE(clusteredNodes.insert(node.getOid()).second) << "a node is listed by one cluster only";
        // The edges by drawing category, ascending.
        int previous = -128;
        // The comparison starts from -128, the lowest value of the 8-bit category, so the first
        // edge passes whatever its category is. Equal neighbours are allowed, since many edges
        // share a category.
        for (const dbReference<DbRoutingEdge>& edge : cluster.m_routingEdges) {
            const int category = Guidance(Edge(edge).m_guidanceEdges[0]).m_drawingCategory;
            EXPECT_GE(category, previous);
            previous = category;
        }
    }
    EXPECT_EQ(clusteredNodes.size(), 601u);
    // A chain of 252 edges touches 253 nodes. The next cluster touches 175 but lists 174, as the
    // shared one is taken. With 174 more in the third, 253 + 174 + 174 gives the 601 nodes.
    EXPECT_EQ(clusters[0].m_routingNodes.size(), 253u);
    EXPECT_EQ(clusters[1].m_routingNodes.size(), 174u) << "its first node belongs to the first cluster";
    // The first cluster covers the nodes 0 to 252 at 100 units apart, so its rectangle ends at x =
    // 25200. Its height is 0 because the chain lies on y = 0.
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

// Three nodes and two edges fit one cluster, so the first checks only make sure that the division
// ran. The point is the state of the shapes after CreateClusters has returned.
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
    // The layer is changed through an ordinary table cursor and not through the shapes. The edge
    // was stored with layer 0, so a 3 found below can only have come from this later write.
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    edges.at(second)->m_layer = 3;
    edges.update();
    const oid_t oid = second.getOid();
    RoutingEdgeShapes::Edge found;
    // The lookup takes an array of ids and fills an array of results of the same length, here one
    // of each. The held flag tells whether the id was found, so it is checked before the layer.
    shapes->FindEdges(&oid, 1, &found);
    EXPECT_TRUE(found.held);
    EXPECT_EQ(found.layer, 3);
}

// A chain of three edges with an empty country, DEU and AUT gives two clusters and not three: the
// edge without a country shares the German one.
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
    // The chain has four nodes. The first cluster owns a, b and c, which leaves only d for the
    // Austrian one, although its edge runs from c to d.
    EXPECT_EQ(clusters[1].m_routingNodes.size(), 1u) << "node c went to the first cluster";
    EXPECT_TRUE(log.Has("Country code DEU has 1 cluster."));
    EXPECT_TRUE(log.Has("Country code AUT has 1 cluster."));
    EXPECT_TRUE(log.Has("2 clusters created."));
}

// A node that has a cluster before the division (here b, of cluster 77) is a node of another
// cluster: no cluster made lists it and its own stays; the nodes without one join the cluster.
TEST_F(Clusterer, ANodeClusteredBeforeStaysInItsCluster)
{
    const dbReference<DbRoutingNode> a = AddNode(0, 0);
    const dbReference<DbRoutingNode> b = AddNode(1000, 0);
    const dbReference<DbRoutingNode> c = AddNode(2000, 0);
    {
        // The inner scope ends the update cursor before the edges are added. The reference to 77
        // is built from a bare number; the test inserts no such cluster record, and the node only
        // has to keep the reference.
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        nodes.at(b)->m_cluster = dbReference<DbRoutingCluster>(77);
        nodes.update();
    }
    AddEdge(a, b);
    AddEdge(b, c);
    Run();
    const std::vector<DbRoutingCluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 1u);
    std::vector<dbReference<DbRoutingNode>> listed(
        clusters[0].m_routingNodes.begin(), clusters[0].m_routingNodes.end());
    // Sorting makes the comparison independent of the order in which the cluster lists its nodes.
    // The expected list needs a before c, which holds as a was inserted first.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<dbReference<DbRoutingNode>> { a, c }));
    EXPECT_EQ(Node(b).m_cluster, dbReference<DbRoutingCluster>(77));
    // The two outer nodes share the new cluster even though the node between them belongs
    // elsewhere, since both edges were clustered together.
    EXPECT_EQ(Node(a).m_cluster, Node(c).m_cluster);
}

// A single edge cannot be divided any further, so the limit on shape points cannot be kept. The
// edge still has to end up in a cluster, and the log has to tell of it.
TEST_F(Clusterer, AnEdgeOfTooManyShapePointsBecomesAClusterOfItsOwn)
{
    // 7 000 000 units at 3 units per step is 18 373 points of deltas up to 127.
    const dbReference<DbRoutingEdge> edge = AddEdge(AddNode(0, 0), AddNode(7000000, 0));
    LogCapture log;
    Run();
    ASSERT_EQ(Clusters().size(), 1u);
    EXPECT_FALSE(Edge(edge).m_cluster.isNull());
    // One delta reaches at most 127 * 3 = 381 units, and 7000000 / 381 is 18372.7, rounded up to
    // 18373. That is above the limit of 18000 points.
    EXPECT_TRUE(log.Has("Splitting cluster due to too many points (18373)."));
    EXPECT_TRUE(log.Mentions("alone exceeds the limits of a cluster"));
}

// Edges of two layers and two zones, interleaved by id: each goes to a cluster of its own layer and
// zone, and the run that keeps the edges in memory writes what the one reading records writes.
TEST_F(Clusterer, EdgesInterleavedAcrossLayersAndZonesJoinClustersOfTheirOwn)
{
    // What one run leaves behind, as plain numbers that can be compared. Inside this test the name
    // hides the fixture's Run method, which is why the clusterer is called directly below.
    struct Run {
        std::vector<std::vector<uint32_t>> clusters; // layer, zone, number, then the edges, 0, the nodes
        // The cluster id of each edge, in the order in which the edges were added; the next list
        // does the same for the nodes. Ids of two runs are comparable because each run opens the
        // import anew and inserts the same records in the same order.
        std::vector<uint32_t> edgeClusters;
        std::vector<uint32_t> nodeClusters;
    };
    // Set before run calls Open, so that both imports are opened with the zones 1 and 2 and no
    // others.
    m_configure = [](DbGDFConfig& config) {
        config.m_exportZoneList.clear();
        config.m_exportZoneList.append(DbExportZoneEntry { 1, u"one" });
        config.m_exportZoneList.append(DbExportZoneEntry { 2, u"two" });
    };
    auto run = [this](bool aids) {
        Open(
            GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {}, aids ? "aids" : "records");
        // A chain along x whose edges take the layers 0, 1 by threes and the zones 1, 2 in turn:
        // 300 edges for each layer and zone, more than one cluster holds.
        std::vector<dbReference<DbRoutingNode>> nodes;
        // The y values swing between 0 and 300 while x grows to 120000, so x stays the longer side
        // of the whole but the clusters have some height.
        for (int i = 0; i <= 1200; i++)
            nodes.push_back(AddNode(i * 100, (i % 7) * 50));
        std::vector<dbReference<DbRoutingEdge>> edges;
        for (int i = 0; i < 1200; i++) {
            DbGuidanceEdge guidance;
            guidance.m_coordList.append(Node(nodes[i]).m_coord);
            guidance.m_coordList.append(Node(nodes[i + 1]).m_coord);
            guidance.m_drawingCategory = static_cast<int8_t>(i % 3);
            DbRoutingEdge edge;
            // For i = 0 to 5 the pairs of layer and zone are (0,1), (0,2), (0,1), (1,2), (1,1),
            // (1,2), and then they repeat. Neighbours in the chain and in the id order thus mostly
            // belong to different clusters.
            edge.m_layer = static_cast<uint8_t>((i / 3) % 2);
            edge.m_exportZone = 1 + i % 2;
            edge.m_isoCountryCode = i % 5 == 0 ? u"AUT" : u"DEU";
            edges.push_back(AddEdgeBetween(nodes[i], nodes[i + 1], guidance, edge));
        }
        // The switch is static and outlives the test, so it is put back to true right after the
        // division. Otherwise the tests that run later in the process would go without the memory
        // aids.
        RoutingMemoryAids::SetEnabled(aids);
        DivideAndConquerClusterer(&m_store.m_cluster).CreateClusters();
        RoutingMemoryAids::SetEnabled(true);

        Run result;
        dbCursor<DbRoutingCluster> cursor;
        // Selects without a condition, unlike Clusters, since the edges lie on two layers.
        for (DbRoutingCluster* cluster = cursor.select() ? cursor.get() : nullptr; cluster != nullptr;
             cluster = cursor.next()) {
            std::vector<uint32_t> entry = { cluster->m_layer, cluster->m_exportZone, cluster->m_clusterNumber };
            for (const dbReference<DbRoutingEdge>& edge : cluster->m_routingEdges)
                entry.push_back(edge.getOid());
            // A zero separates the two lists. Without it, an id that moved from the end of the
            // edges to the start of the nodes would leave the entry unchanged.
            entry.push_back(0);
            for (const dbReference<DbRoutingNode>& node : cluster->m_routingNodes)
                entry.push_back(node.getOid());
            result.clusters.push_back(entry);
        }
        for (const dbReference<DbRoutingEdge>& reference : edges) {
            const DbRoutingEdge edge = Edge(reference);
            result.edgeClusters.push_back(edge.m_cluster.getOid());
            // Each edge is checked against the cluster it refers to, so one that slipped into a
            // cluster of another layer or zone is caught even if both runs made the same mistake.
            const DbRoutingCluster cluster = *cursor.at(edge.m_cluster);
            EXPECT_EQ(cluster.m_layer, edge.m_layer) << reference.getOid();
            EXPECT_EQ(cluster.m_exportZone, edge.m_exportZone) << reference.getOid();
        }
        for (const dbReference<DbRoutingNode>& node : nodes)
            result.nodeClusters.push_back(Node(node).m_cluster.getOid());
        return result;
    };
    const Run aids = run(true);
    const Run records = run(false);
    // Two layers, two zones and two countries already make 8 groups. Two of these hold 320 edges,
    // for instance the German ones of layer 0 and zone 1, and have to be divided, so there are at
    // least 10 clusters.
    EXPECT_GT(aids.clusters.size(), 8u) << "more than one cluster for each layer and zone";
    EXPECT_EQ(aids.clusters, records.clusters);
    EXPECT_EQ(aids.edgeClusters, records.edgeClusters);
    EXPECT_EQ(aids.nodeClusters, records.nodeClusters);
    // Two runs that both left a node without a cluster would compare equal, so the references are
    // checked against null as well.
    for (size_t i = 0; i < aids.nodeClusters.size(); i++)
        EXPECT_NE(aids.nodeClusters[i], 0u) << "node " << i;
}

// The facts that the division gathers for the steps after it are those that a scope reads from the
// tables once the clusters are written: for edges clustered and not, clones, ramps and roundabouts.
TEST_F(Clusterer, TheGraphFactsGatheredByTheDivisionAreThoseAScopeReads)
{
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int i = 0; i <= 12; i++)
        nodes.push_back(AddNode(i * 100, (i % 3) * 40));
    std::vector<dbReference<DbRoutingEdge>> edges;
    for (int i = 0; i < 12; i++) {
        DbGuidanceEdge guidance;
        guidance.m_coordList.append(Node(nodes[i]).m_coord);
        guidance.m_coordList.append(Node(nodes[i + 1]).m_coord);
        // Edges 1, 5 and 9 are ramps, 2, 6 and 10 roundabouts, and the others neither, so both
        // flags occur with both values.
        guidance.m_ramp = i % 4 == 1;
        guidance.m_roundabout = i % 4 == 2;
        DbRoutingEdge edge;
        edge.m_exportZone = 1;
        edge.m_isoCountryCode = u"DEU";
        edge.m_layer = static_cast<uint8_t>(i == 11 ? 6 : i % 2); // layer 6: no cluster is made of it
        edge.m_octantA = static_cast<uint8_t>(i % 8);
        edge.m_octantB = static_cast<uint8_t>((i + 3) % 8);
        // The speeds rise from 10 in one direction and fall from 90 in the other. They differ for
        // each edge, so swapped directions or mixed-up edges show in the comparison.
        edge.m_avgSpeedAtoB = static_cast<uint8_t>(10 + i);
        edge.m_avgSpeedBtoA = static_cast<uint8_t>(90 - i);
        if (i == 11)
            edge.m_cluster = dbReference<DbRoutingCluster>(77); // kept as it is
        if (i == 5)
            edge.m_cloneOf = edges[4];
        edges.push_back(AddEdgeBetween(nodes[i], nodes[i + 1], guidance, edge));
    }
    DivideAndConquerClusterer clusterer(&m_store.m_cluster);
    // Gathering has to be switched on before CreateClusters, as the facts are collected while it
    // runs. TakeGraphFacts then hands them over to the caller.
    clusterer.SetGatherGraphFacts(true);
    clusterer.CreateClusters();
    std::unique_ptr<RoutingGraphFacts> gathered = clusterer.TakeGraphFacts();
    ASSERT_NE(gathered, nullptr);

    dbDatabase& database = ProDatabase::GetClusterDatabase();
    // Turns the facts in force for the database into one row per edge, so it has to be called
    // while a Scope is alive. An edge that is not found gives an empty row, which keeps the rows
    // aligned with the edges.
    auto collect = [&edges, &database]() {
        std::vector<std::vector<uint32_t>> all;
        const RoutingGraphFacts* facts = RoutingGraphFacts::Of(database);
        if (facts == nullptr)
            return all;
        for (const dbReference<DbRoutingEdge>& reference : edges) {
            const RoutingGraphFacts::Edge* edge = facts->FindEdge(reference.getOid());
            if (edge == nullptr) {
                all.push_back({});
                continue;
            }
            bool ramp = false;
            bool roundabout = false;
            const bool rampKnown = facts->IsRamp(*edge, ramp);
            const bool roundaboutKnown = facts->IsRoundabout(*edge, roundabout);
            // The checks at the end use these columns by position: 2 is the cluster, 9 the clone,
            // 11 the ramp and 13 the roundabout. Inserting a column before them shifts those
            // indexes.
            all.push_back({ edge->nodeA, edge->nodeB, edge->cluster, edge->guidanceCount, edge->octantA, edge->octantB,
                edge->speedAtoB, edge->speedBtoA, edge->layer, edge->clone, rampKnown, ramp, roundaboutKnown,
                roundabout });
        }
        return all;
    };
    std::vector<std::vector<uint32_t>> fromGathered;
    {
        // The scope takes over the gathered facts and ends with the block. The second scope can
        // then only get its facts from the tables.
        RoutingGraphFacts::Scope scope(database, std::move(gathered));
        fromGathered = collect();
    }
    std::vector<std::vector<uint32_t>> fromTables;
    {
        RoutingGraphFacts::Scope scope(database);
        fromTables = collect();
    }
    // Without facts collect returns no rows, and two empty results would be equal. The size check
    // rules that out.
    ASSERT_EQ(fromTables.size(), edges.size());
    EXPECT_EQ(fromGathered, fromTables);
    EXPECT_NE(fromTables[0][2], 0u) << "a clustered edge names its cluster";
    EXPECT_EQ(fromTables[11][2], 77u);
    EXPECT_EQ(fromTables[5][9], 1u) << "the clone";
    EXPECT_EQ(fromTables[1][11], 1u) << "the ramp";
    EXPECT_EQ(fromTables[2][13], 1u) << "the roundabout";
}

// The facts find every edge that they were given and no other, whatever the order and spread of
// the ids: ascending and dense, with an id far beyond the others, with ids given out of order.
TEST_F(Clusterer, TheGraphFactsFindTheEdgesOfAnyIds)
{
    const struct {
        const char* name;
        std::vector<oid_t> ids; // in the order given
    } cases[] = {
        { "dense", { 1, 2, 3, 5, 8, 9 } },
        { "far", { 1, 2, 3, 4000000, 4000002 } },
        { "out of order", { 4, 7, 2, 9, 1, 8 } },
        { "far, then out of order", { 10, 5000000, 20, 30, 5000001, 15 } },
    };
    dbDatabase& database = ProDatabase::GetClusterDatabase();
    for (const auto& c : cases) {
        // Each case starts with new facts, so ids of an earlier case cannot be found by a later
        // one.
        std::unique_ptr<RoutingGraphFacts> facts = RoutingGraphFacts::Gather(database);
        ASSERT_NE(facts, nullptr);
        oid_t largest = 0;
        for (const oid_t oid : c.ids) {
            DbRoutingEdge edge;
            // The node is derived from the id, so 8 gives 80. A lookup that lands on a
            // neighbouring entry returns the wrong node and is noticed.
            edge.m_nodeA = dbReference<DbRoutingNode>(oid * 10);
            facts->GatherEdge(oid, edge);
            largest = std::max(largest, oid);
        }
        for (const oid_t oid : c.ids) {
            const RoutingGraphFacts::Edge* found = facts->FindEdge(oid);
            ASSERT_NE(found, nullptr) << c.name << " " << oid;
            EXPECT_EQ(found->nodeA, oid * 10) << c.name << " " << oid;
        }
        // Probes zero, gaps, and the places next to the largest id. An id that the case did
        // contain is skipped: in the dense case 9 - 1 = 8 was given, while in the far case 4000002
        // - 1 falls into a gap.
        for (const oid_t oid : { oid_t(0), oid_t(6), oid_t(11), largest - 1, largest + 1, oid_t(3000000) }) {
            if (std::find(c.ids.begin(), c.ids.end(), oid) == c.ids.end()) {
                EXPECT_EQ(facts->FindEdge(oid), nullptr) << c.name << " " << oid;
            }
        }
    }
}

} // namespace clusterer_test
