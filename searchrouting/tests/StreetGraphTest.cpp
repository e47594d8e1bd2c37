/*
 * Checks the polyline measures and DBLoader's street graph against a small database that each
 * loader test fills for itself. A test adds nodes and edges to its fixture, opens a loader on the
 * fixture's connection and compares nearest street, leaving edges, geometry or split parts with
 * values worked out by hand. The tests share no data. Within a test the order of calls counts,
 * because loaded tiles, virtual ids and the load counter carry over from one call to the next.
 */
#include "searchrouting/engines/graph/DBLoader.h"
#include "searchrouting/engines/graph/PolylineOps.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Extent and level come from the fixture because the tests name tiles by its tileAt and expect the
// loader to know them by the same ids. The loader gets a pointer to the fixture's connection, so
// the tests declare the fixture first and it is destroyed last.
void openLoader(DBLoader& loader, StreetGraphFixture& graph)
{
    loader.setTreeExtent(StreetGraphFixture::extent());
    loader.setTreeLevel(StreetGraphFixture::level);
    loader.setUseTileCache(true);
    loader.init(&graph.connection);
}

// Keeps the order of the edges, so a comparison with a vector checks the order as well as the ids.
std::vector<std::int32_t> idsOf(const std::vector<RoutingEdge>& edges)
{
    std::vector<std::int32_t> ids;
    for (const RoutingEdge& edge : edges)
        ids.push_back(edge.id);
    return ids;
}

} // namespace

TEST(StreetGraph, PolylineMeasures)
{
    const std::vector<P2D> line { P2D(0, 0), P2D(10, 0), P2D(10, 10) };
    P2D foot;
    EXPECT_DOUBLE_EQ(distanceToPolyline(line, P2D(12, 5), foot), 2.0);
    EXPECT_EQ(foot, P2D(10, 5));
    // Without points the largest double comes back, so an empty polyline loses every comparison
    // for the smallest distance.
    EXPECT_EQ(distanceToPolyline({}, P2D(1, 1), foot), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(distanceToPolyline({ P2D(3, 4) }, P2D(0, 0), foot), 5.0);
    // The corner (10, 0) belongs to segments 0 and 1 at distance 0.
    EXPECT_EQ(nearestSegment(line, P2D(10, 0), foot), 0) << "the first on ties";
    EXPECT_EQ(nearestSegment({ P2D(1, 1) }, P2D(0, 0), foot), 0);
    EXPECT_DOUBLE_EQ(polylineLength(line), 20.0);
    // The foot is (10, 5): 10 along the first segment and 5 up the second.
    EXPECT_DOUBLE_EQ(lengthToFoot(line, P2D(12, 5)), 15.0);
    EXPECT_EQ(subPolyline(P2D(2, 0), line, P2D(10, 8)), (std::vector<P2D> { P2D(2, 0), P2D(10, 0), P2D(10, 8) }));
    // The order of the two feet sets the direction of the result; the corner between them stays
    // in, and with both feet on one segment there is none to keep.
    EXPECT_EQ(subPolyline(P2D(10, 8), line, P2D(2, 0)), (std::vector<P2D> { P2D(10, 8), P2D(10, 0), P2D(2, 0) }));
    EXPECT_EQ(subPolyline(P2D(2, 0), line, P2D(5, 0)), (std::vector<P2D> { P2D(2, 0), P2D(5, 0) }));
}

TEST(StreetGraph, NearestStreetWidensTheRadiusAndPrefersTheShortestOfTheClosest)
{
    StreetGraphFixture graph;
    // Three streets at 2, 6 and 8 m from (2000, 2000); the shorter a street, the farther it lies.
    graph.addNode(1, 1900, 2002);
    graph.addNode(2, 2100, 2002);
    graph.addNode(3, 1900, 2006);
    graph.addNode(4, 2100, 2006);
    graph.addNode(5, 1900, 2008);
    graph.addNode(6, 2100, 2008);
    graph.addEdge({ 20, 1, 2, 0.5 });
    graph.addEdge({ 21, 3, 4, 0.3 });
    graph.addEdge({ 22, 5, 6, 0.1 });
    // One street alone, 1600 m east of (400, 3900): beyond the first round's limit of 1505.
    graph.addNode(7, 2000, 3100);
    graph.addNode(8, 2000, 3950);
    graph.addEdge({ 23, 7, 8, 0.8 });
    DBLoader loader;
    openLoader(loader, graph);

    P2D foot;
    std::int32_t a = 0, b = 0;
    std::vector<P2D> polyline;
    // Street 21 wins over 20 by its length, 0.3 against 0.5, though it lies 6 m away and not 2.
    // Street 22 is shorter still, but at 8 m it is not chosen.
    EXPECT_EQ(loader.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), 21);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(foot, P2D(2000, 2006));
    EXPECT_EQ(polyline.size(), 2u);
    EXPECT_EQ(loader.findNearestEdge(P2D(400, 3900), foot, a, b, polyline), 23);
    EXPECT_EQ(foot, P2D(2000, 3900));
    // Outside the data box no tile is touched.
    EXPECT_EQ(loader.findNearestEdge(P2D(-20000, -20000), foot, a, b, polyline), -1);
    EXPECT_TRUE(polyline.empty());

    // The street types of a profile leave the query; the Flags2 condition needs such types.
    loader.setUseFlags2Filter(true);
    loader.setTypeExclusion(0, {});
    EXPECT_EQ(loader.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), 21) << "no types: no Flags2 condition";
    // Excluding type 1 leaves no street, so the four streets added without a type count as type 1.
    loader.setTypeExclusion(1, { 1 });
    EXPECT_EQ(loader.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), -1);
    // No street here has type 5, so only the Flags2 condition can empty this answer.
    loader.setTypeExclusion(0, { 5 });
    EXPECT_EQ(loader.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), -1) << "profile 0 asks for bit 512";
    // Only street 20 gets the bit, which makes it the sole candidate; the preference for the
    // shorter 21 no longer matters.
    graph.run("UPDATE FeatureStreetR SET Flags2 = 512 WHERE id = 20");
    EXPECT_EQ(loader.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), 20);

    // A loader on which init was not called answers like one that finds nothing.
    DBLoader unconnected;
    EXPECT_EQ(unconnected.findNearestEdge(P2D(2000, 2000), foot, a, b, polyline), -1);
}

TEST(StreetGraph, TilesLoadOnceAndEdgesLeaveNodesByTheirDirection)
{
    StreetGraphFixture graph;
    graph.addNode(1, 500, 500);
    graph.addNode(2, 600, 500);
    graph.addNode(3, 700, 500);
    graph.addNode(4, 600, 600);
    graph.addEdge({ 30, 1, 2, -1, 1, 0, 0, 1 }); // one way 1 -> 2
    graph.addEdge({ 31, 2, 3, -1, 1, 0, 0, 2 }); // one way 3 -> 2
    graph.addEdge({ 32, 2, 4, -1 });
    // A street of type 2 with a blocking Flags2 bit is never loaded.
    graph.addEdge({ 33, 1, 4, -1, 2, 0, 0, 0, 4 });
    DBLoader loader;
    openLoader(loader, graph);

    // The counter is handed on from call to call without a reset, so a value still at 1 after
    // three nodes shows that the second and third were answered from the cache.
    std::int32_t loads = 0;
    // Edge 30 arrives from node 1 and edge 31 from node 3, so only the two-way edge 32 leaves node
    // 2.
    EXPECT_EQ(idsOf(loader.getAdjacentEdges(2, loads)), (std::vector<std::int32_t> { 32 }));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(idsOf(loader.getAdjacentEdges(1, loads)), (std::vector<std::int32_t> { 30 }));
    EXPECT_EQ(idsOf(loader.getAdjacentEdges(3, loads)), (std::vector<std::int32_t> { 31 }));
    EXPECT_EQ(loads, 1) << "one tile holds them all";
    // The node lists the edges that touch it whatever their direction; the direction rule applies
    // in getAdjacentEdges.
    EXPECT_EQ(loader.getNode(2).edges, (std::set<std::int32_t> { 30, 31, 32 }));

    // A tile without streets must count as loaded too, although it leaves no nodes or edges
    // behind.
    const std::int32_t empty = StreetGraphFixture::tileAt(3500, 3500);
    loader.loadTile(empty);
    EXPECT_TRUE(loader.isTileLoaded(empty));
    loader.clearCache();
    EXPECT_FALSE(loader.isTileLoaded(StreetGraphFixture::tileAt(500, 500)));

    // Without the tile cache one query answers, under the same direction rule.
    loader.setUseTileCache(false);
    loads = 0;
    EXPECT_EQ(idsOf(loader.getAdjacentEdges(2, loads)), (std::vector<std::int32_t> { 32 }));
    EXPECT_EQ(loads, 1);

    // The geometry runs from the first node given to the second, even against the one-way
    // direction of edge 30.
    EXPECT_EQ(loader.getEdgeGeometry(30, 2, 1), (std::vector<P2D> { P2D(600, 500), P2D(500, 500) }));
    EXPECT_EQ(loader.getEdgeGeometry(30, 1, 2), (std::vector<P2D> { P2D(500, 500), P2D(600, 500) }));
    EXPECT_TRUE(loader.getEdgeGeometry(99, 1, 2).empty());
}

TEST(StreetGraph, SplitSharesLengthAndClimbAndVirtualIdsKeepCounting)
{
    StreetGraphFixture graph;
    graph.addNode(1, 500, 500);
    graph.addNode(2, 2500, 500);
    graph.addNode(3, 500, 1500);
    graph.addNode(4, 1500, 1500);
    graph.addEdge({ 40, 1, 2, 2.0, 1, 25, 5 });
    graph.addEdge({ 41, 3, 4, 0.0, 1, 30, 0 }); // stored length 0
    DBLoader loader;
    openLoader(loader, graph);

    // The foot lies 800 m along a street of 2000, a share of 0.4: length 2.0 gives 0.8 and 1.2,
    // the climb of 25 gives 10 and 15, and the first part's descent is 2 of 5.
    const std::int32_t v = loader.splitStartEdge(40, P2D(1300, 500));
    EXPECT_EQ(v, DBLoader::firstVirtualId);
    const RoutingNode node = loader.getNode(v);
    EXPECT_EQ(node.tileId, 0);
    // Virtual nodes and virtual edges count separately, both from firstVirtualId: the first split
    // takes one node id and two edge ids.
    EXPECT_EQ(node.edges, (std::set<std::int32_t> { DBLoader::firstVirtualId, DBLoader::firstVirtualId + 1 }));
    std::int32_t loads = 0;
    const std::vector<RoutingEdge> parts = loader.getAdjacentEdges(v, loads);
    EXPECT_EQ(loads, 0) << "a virtual node loads no tile";
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(parts[0].length, 0.8, 1e-9);
    EXPECT_EQ(parts[0].heightUp, 10);
    EXPECT_EQ(parts[0].heightDown, 2);
    EXPECT_EQ(parts[0].startNode, 1);
    EXPECT_EQ(parts[0].endNode, v);
    EXPECT_NEAR(parts[1].length, 1.2, 1e-9);
    EXPECT_EQ(parts[1].heightUp, 15);
    EXPECT_EQ(parts[1].endNode, 2);
    EXPECT_EQ(loader.getEdgeGeometry(parts[0].id, 1, v), (std::vector<P2D> { P2D(500, 500), P2D(1300, 500) }));
    EXPECT_EQ(loader.getEdgeGeometry(parts[0].id, v, 1), (std::vector<P2D> { P2D(1300, 500), P2D(500, 500) }));
    EXPECT_EQ(loader.getEdgeGeometry(parts[1].id, 2, v), (std::vector<P2D> { P2D(2500, 500), P2D(1300, 500) }));

    // A stored length of 0 shares the climb by the polyline: 300 m of 1000 take 9 of 30.
    const std::int32_t w = loader.splitDestinationEdge(41, P2D(800, 1500));
    EXPECT_EQ(w, DBLoader::firstVirtualId + 1);
    const std::vector<RoutingEdge> zero = loader.getAdjacentEdges(w, loads);
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].id, DBLoader::firstVirtualId + 2);
    EXPECT_EQ(zero[0].heightUp, 9);
    EXPECT_EQ(zero[1].heightUp, 21);

    // A later calculation goes on counting: its start split gives its edges the first id plus 4 and 5.
    loader.clearCache();
    // The counters survive clearCache. The two earlier splits used four edge ids, so this one
    // takes the next two and the destination split below the two after them.
    loader.splitStartEdge(40, P2D(1000, 500));
    EXPECT_EQ(loader.getNode(loader.splitDestinationEdge(41, P2D(900, 1500))).edges,
        (std::set<std::int32_t> { DBLoader::firstVirtualId + 6, DBLoader::firstVirtualId + 7 }));
}

TEST(StreetGraph, DamagedOrMissingTablesGiveNeutralAnswers)
{
    StreetGraphFixture graph;
    graph.addNode(1, 500, 500);
    graph.addNode(2, 600, 500);
    graph.addEdge({ 50, 1, 2, -1 });
    graph.run("UPDATE FeatureStreetR SET VecData = x'00ffffff7f01'");
    graph.run("DROP TABLE FeatureStreetSpecialR");
    DBLoader loader;
    // The loader is opened after the damage, so init already meets the missing table.
    openLoader(loader, graph);
    P2D foot;
    std::int32_t a = 0, b = 0;
    std::vector<P2D> polyline;
    EXPECT_EQ(loader.findNearestEdge(P2D(550, 510), foot, a, b, polyline), -1) << "no points: no distance";
    EXPECT_TRUE(loader.getEdgeGeometry(50, 1, 2).empty());
    std::int32_t loads = 0;
    EXPECT_TRUE(loader.getAdjacentEdges(1, loads).empty());
    EXPECT_EQ(loader.getNodeTileId(1), 0);
    // An id of 0 marks an edge that could not be read.
    EXPECT_EQ(loader.readEdge(50, polyline).id, 0);
}
