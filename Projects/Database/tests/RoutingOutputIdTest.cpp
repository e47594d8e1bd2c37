/*
 * Checks how routing and supra routing records get their 32-bit output ids, how clusters take
 * members and grow their rectangles, and how the feature maps and run-time indexes behave. An id
 * is built from a record's cluster and its position in that cluster's member list, so the fixture
 * first stores a member and a cluster that refer to each other. Records marked outside skip that
 * path and give back a stored id. Where a number or position does not fit, the tests count the
 * reports with an AssertionRecorder and also check the value that still comes out.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace routing_output_id_test {

namespace {

// References that fill a member list up to the position under test; no record stands behind them.
template<class T> dbArray<dbReference<T>> Fillers(size_t count)
{
    // The object ids start at 900000 and rise by one, so the fillers differ from each other. They
    // must also differ from the member under test: a filler equal to it would be found first and
    // shift its position.
    dbArray<dbReference<T>> list;
    for (size_t i = 0; i < count; ++i)
        list.append(dbReference<T>(static_cast<oid_t>(900000 + i)));
    return list;
}

// A member of a cluster at a position, for each of the four kinds of routing records.
class RoutingOutputIdTest : public ClusterDbTest {
protected:
    // position -1: the cluster does not list the member.
    dbReference<DbRoutingEdge> EdgeAt(uint8_t layer, uint32_t clusterNumber, int32_t position)
    {
        // Member and cluster refer to each other, so the order matters: the edge is inserted first
        // to get a reference, the cluster is stored with that reference in its list, and then the
        // edge is updated with its cluster. With position 3 the list is three fillers and then the
        // edge. With -1 it is three fillers alone, though the edge still names the cluster.
        DbRoutingCluster cluster(layer, clusterNumber, 1, false, 1);
        const dbReference<DbRoutingEdge> edge = insert(DbRoutingEdge());
        cluster.m_routingEdges = Fillers<DbRoutingEdge>(position < 0 ? 3 : static_cast<size_t>(position));
        if (position >= 0)
            cluster.m_routingEdges.append(edge);
        const dbReference<DbRoutingCluster> clusterRef = insert(cluster);
        Update(edge, [&](DbRoutingEdge& record) { record.m_cluster = clusterRef; });
        return edge;
    }
    dbReference<DbRoutingNode> NodeAt(uint8_t layer, uint32_t clusterNumber, int32_t position)
    {
        // Same order as in EdgeAt: the node's reference must exist before the cluster can list it,
        // and the cluster's before the node can point back.
        DbRoutingCluster cluster(layer, clusterNumber, 1, false, 1);
        const dbReference<DbRoutingNode> node = insert(DbRoutingNode());
        cluster.m_routingNodes = Fillers<DbRoutingNode>(position < 0 ? 3 : static_cast<size_t>(position));
        if (position >= 0)
            cluster.m_routingNodes.append(node);
        const dbReference<DbRoutingCluster> clusterRef = insert(cluster);
        Update(node, [&](DbRoutingNode& record) { record.m_cluster = clusterRef; });
        return node;
    }
    dbReference<DbSupraRoutingEdge> SupraEdgeAt(uint32_t clusterNumber, int32_t position)
    {
        // A supra cluster is made without a layer, which is why the supra helpers take none. The
        // two-way link is again closed by the update after both inserts.
        DbSupraRoutingCluster cluster(clusterNumber, 1);
        const dbReference<DbSupraRoutingEdge> edge = insert(DbSupraRoutingEdge());
        cluster.m_supraEdges = Fillers<DbSupraRoutingEdge>(position < 0 ? 3 : static_cast<size_t>(position));
        if (position >= 0)
            cluster.m_supraEdges.append(edge);
        const dbReference<DbSupraRoutingCluster> clusterRef = insert(cluster);
        Update(edge, [&](DbSupraRoutingEdge& record) { record.m_cluster = clusterRef; });
        return edge;
    }
    dbReference<DbSupraRoutingNode> SupraNodeAt(uint32_t clusterNumber, int32_t position)
    {
        DbSupraRoutingCluster cluster(clusterNumber, 1);
        const dbReference<DbSupraRoutingNode> node = insert(DbSupraRoutingNode());
        cluster.m_supraNodes = Fillers<DbSupraRoutingNode>(position < 0 ? 3 : static_cast<size_t>(position));
        if (position >= 0)
            cluster.m_supraNodes.append(node);
        const dbReference<DbSupraRoutingCluster> clusterRef = insert(cluster);
        // Without this step the node would have no cluster to take the number and position from,
        // and its id could not be worked out.
        Update(node, [&](DbSupraRoutingNode& record) { record.m_cluster = clusterRef; });
        return node;
    }
};

} // namespace

TEST_F(RoutingOutputIdTest, IdsHoldLayerClusterNumberAndPosition)
{
    // The expected ids put the layer in bits 29 to 31, the cluster number from bit 8 up and the
    // position in the low byte. Layer 2, cluster 5, position 3 gives 0x40000000 + 0x500 + 3 =
    // 0x40000503. Supra ids carry 6 in place of the layer, hence 0xC0000503. Cluster number
    // 0x80000 is not cut off: it sets bit 27, giving 0x28000000 for layer 1. Position 256 is cut
    // to its low byte, 0.
    struct Case {
        uint8_t layer;
        uint32_t clusterNumber;
        int32_t position;
        // A low byte of 0xFF is ambiguous here: the 256th member and an edge or node its cluster
        // does not list both give 0x20000CFF. That is why 254 is the last position without a
        // report.
        uint32_t routingId;
        // Supra records differ when they are not listed: their low byte becomes 0, the same as for
        // the first member, where routing records get 0xFF.
        uint32_t supraId;
        size_t reports; // per id
    } cases[] = {
        { 2, 5, 3, 0x40000503u, 0xC0000503u, 0 }, { 0, 0, 0, 0x00000000u, 0xC0000000u, 0 },
        { 7, 0x7FFFF, 254, 0xE7FFFFFEu, 0xC7FFFFFEu, 0 }, // the largest ids the file holds
        { 1, 0x80000, 0, 0x28000000u, 0xC8000000u, 1 }, // a cluster number beyond 19 bits
        { 1, 12, 255, 0x20000CFFu, 0xC0000CFFu, 1 }, // the 256th member
        { 1, 12, 256, 0x20000C00u, 0xC0000C00u, 1 }, // beyond the byte
        { 1, 12, -1, 0x20000CFFu, 0xC0000C00u, 1 }, // not listed by its cluster
    };
    for (const Case& c : cases) {
        const dbReference<DbRoutingEdge> edge = EdgeAt(c.layer, c.clusterNumber, c.position);
        const dbReference<DbRoutingNode> node = NodeAt(c.layer, c.clusterNumber, c.position);
        const dbReference<DbSupraRoutingEdge> supraEdge = SupraEdgeAt(c.clusterNumber, c.position);
        const dbReference<DbSupraRoutingNode> supraNode = SupraNodeAt(c.clusterNumber, c.position);
        // Made anew in each round and after the four records are stored, so the count covers just
        // the id calls of this case.
        AssertionRecorder recorder;
        EXPECT_EQ(DbRoutingEdge::GetTargetId(edge), c.routingId) << c.position;
        EXPECT_EQ(DbRoutingNode::GetTargetId(node), c.routingId) << c.position;
        EXPECT_EQ(DbSupraRoutingEdge::GetTargetId(supraEdge), c.supraId) << c.position;
        EXPECT_EQ(DbSupraRoutingNode::GetTargetId(supraNode), c.supraId) << c.position;
        // Four ids are asked for in each case, one per kind of record, so one report per id makes
        // four.
        EXPECT_EQ(recorder.Count(), 4 * c.reports) << "cluster " << c.clusterNumber << " position " << c.position;
    }
}

TEST_F(RoutingOutputIdTest, SplitGivesLayerClusterNumberAndIndexBack)
{
    struct Case {
        uint8_t layer;
        uint32_t clusterNumber;
        int32_t position;
        // Differs from clusterNumber when that needs more than 19 bits. For 0x80001 the id is
        // 0x68000104; bit 27 lies outside the number's field, so 1 comes back, while layer 3 and
        // position 4 are unharmed.
        int32_t splitClusterNumber;
    } cases[] = {
        { 2, 5, 3, 5 }, { 5, 0x7FFFF, 17, 0x7FFFF }, { 3, 0x80001, 4, 1 }, // the split keeps 19 bits
    };
    for (const Case& c : cases) {
        const dbReference<DbRoutingEdge> edge = EdgeAt(c.layer, c.clusterNumber, c.position);
        // The starting values match none of the expected results, so an output the split left
        // unwritten would fail the checks below.
        uint8_t layer = 99;
        int32_t clusterNumber = -9;
        int32_t index = -9;
        EXPECT_EQ(DbRoutingEdge::SplitTargetId(edge, layer, clusterNumber, index), c.position);
        EXPECT_EQ(layer, c.layer);
        EXPECT_EQ(clusterNumber, c.splitClusterNumber);
        EXPECT_EQ(index, c.position);
    }

    // A supra id read through the split shows layer 6.
    uint8_t layer = 0;
    int32_t clusterNumber = 0;
    int32_t index = 0;
    // An outside record lets the split be fed a chosen id without building a cluster. 0xC0000503
    // has 6 in its top three bits, then cluster number 5 and index 3.
    DbRoutingEdge outside;
    outside.m_outside = true;
    outside.m_targetId = 0xC0000503u;
    DbRoutingEdge::SplitTargetId(insert(outside), layer, clusterNumber, index);
    EXPECT_EQ(layer, 6);
    EXPECT_EQ(clusterNumber, 5);
    EXPECT_EQ(index, 3);
}

TEST_F(RoutingOutputIdTest, OutsideRecordsKeepTheirStoredIdWithoutACluster)
{
    // None of the four records gets a cluster. The stored ids come back bit for bit, with no field
    // rebuilt and nothing reported.
    DbRoutingEdge edge;
    edge.m_outside = true;
    edge.m_targetId = 0x12345678u;
    DbRoutingNode node;
    node.m_outside = true;
    node.m_targetId = 0x23456789u;
    DbSupraRoutingEdge supraEdge;
    supraEdge.m_outside = true;
    supraEdge.m_targetId = 0x3456789Au;
    DbSupraRoutingNode supraNode;
    supraNode.m_outside = true;
    supraNode.m_targetId = 0x456789ABu;
    AssertionRecorder recorder;
    EXPECT_EQ(DbRoutingEdge::GetTargetId(insert(edge)), 0x12345678u);
    EXPECT_EQ(DbRoutingNode::GetTargetId(insert(node)), 0x23456789u);
    EXPECT_EQ(DbSupraRoutingEdge::GetTargetId(insert(supraEdge)), 0x3456789Au);
    EXPECT_EQ(DbSupraRoutingNode::GetTargetId(insert(supraNode)), 0x456789ABu);
    EXPECT_EQ(recorder.Count(), 0u);

    // Without m_outside the cluster is read, and a missing one is an error of the database.
    EXPECT_THROW(DbRoutingEdge::GetTargetId(insert(DbRoutingEdge())), dbException);
}

TEST_F(RoutingOutputIdTest, AddingToAClusterGrowsItsRectangle)
{
    // The node lies below both edges at y = -20, so the rectangles further down show whether its
    // point was counted.
    const dbReference<DbRoutingNode> node = builder->AddRoutingNode(50, -20);
    RoutingEdgeDef def;
    def.guidance = { { { { 0, 0 }, { 100, 10 } } } };
    const dbReference<DbRoutingEdge> first = builder->AddRoutingEdge(def);
    def.guidance = { { { { -30, 5 }, { 20, 40 } } } };
    const dbReference<DbRoutingEdge> second = builder->AddRoutingEdge(def);

    // The cluster methods take a cursor and use the record it stands on, so it has to be moved
    // with at() before each different member is passed.
    dbCursor<DbRoutingEdge> edges;
    dbCursor<DbRoutingNode> nodes;
    nodes.at(node);

    DbRoutingCluster cluster(1, 7, 1, false, 1);
    cluster.m_rect = dbRectangle(-999, -999, 999, 999); // left from before: the first edge replaces it
    cluster.AddRoutingNode(nodes);
    EXPECT_EQ(cluster.m_rect, dbRectangle(-999, -999, 999, 999)); // a node added so leaves it alone
    edges.at(first);
    cluster.AddRoutingEdge(edges);
    EXPECT_EQ(cluster.m_rect, dbRectangle(0, 0, 100, 10));
    // The second edge's box (-30, 5, 20, 40) is joined with (0, 0, 100, 10): the smaller lower
    // bounds and the larger upper bounds give (-30, 0, 100, 40).
    edges.at(second);
    cluster.AddRoutingEdge(edges);
    EXPECT_EQ(cluster.m_rect, dbRectangle(-30, 0, 100, 40));
    EXPECT_EQ(cluster.IndexOfRoutingEdge(second), 1);
    EXPECT_EQ(cluster.IndexOfRoutingNode(node), 0);
    // A reference the list does not hold gives -1, not an error.
    EXPECT_EQ(cluster.IndexOfRoutingEdge(dbReference<DbRoutingEdge>(424242)), -1);

    // Set on an empty cluster: a node makes the rectangle its point, an edge its box; lists grow to
    // the index.
    DbRoutingCluster byIndex(1, 8, 1, false, 1);
    // Index 2 on an empty list makes it three long; the places before the node are filled with
    // null references, so a reader of the list must expect nulls.
    byIndex.SetRoutingNode(nodes, 2);
    EXPECT_EQ(byIndex.m_rect, dbRectangle(50, -20, 50, -20));
    ASSERT_EQ(byIndex.m_routingNodes.length(), 3u);
    EXPECT_EQ(byIndex.m_routingNodes[2], node);
    EXPECT_TRUE(byIndex.m_routingNodes[0].isNull());
    edges.at(first);
    byIndex.SetRoutingEdge(edges, 0); // no edge yet: the edge's box replaces the node's point
    EXPECT_EQ(byIndex.m_rect, dbRectangle(0, 0, 100, 10));
    // Now that the cluster has an edge, the node's point (50, -20) widens the rectangle instead of
    // replacing it: just the lower y moves, from 0 to -20.
    byIndex.SetRoutingNode(nodes, 0);
    EXPECT_EQ(byIndex.m_rect, dbRectangle(0, -20, 100, 10));
}

TEST_F(RoutingOutputIdTest, ListsOfMoreThan255MembersAreReported)
{
    RoutingEdgeDef def;
    def.guidance = { { { { 0, 0 }, { 10, 10 } } } };
    const dbReference<DbRoutingEdge> edge = builder->AddRoutingEdge(def);
    const dbReference<DbRoutingNode> node = builder->AddRoutingNode(1, 1);
    dbCursor<DbRoutingEdge> edges;
    edges.at(edge);
    dbCursor<DbRoutingNode> nodes;
    nodes.at(node);

    DbRoutingCluster cluster(0, 1, 1, false, 1);
    // The fillers are assigned straight to the lists, past the Add methods, so the next member
    // added lands on position 254, the last one allowed without a report.
    cluster.m_routingEdges = Fillers<DbRoutingEdge>(254);
    cluster.m_routingNodes = Fillers<DbRoutingNode>(254);
    AssertionRecorder recorder;
    cluster.AddRoutingEdge(edges); // the 255th: position 254
    cluster.AddRoutingNode(nodes);
    EXPECT_EQ(recorder.Count(), 0u);
    // The cursors still stand on the same records, so the same edge and node are listed twice;
    // adding does not refuse a duplicate. One report comes from each list.
    cluster.AddRoutingEdge(edges); // the 256th is reported and stored all the same
    cluster.AddRoutingNode(nodes);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(cluster.m_routingEdges.length(), 256u);
    EXPECT_EQ(cluster.m_routingNodes.length(), 256u);

    // Sets the count back to zero, so the numbers below belong to byIndex alone.
    recorder.Clear();
    DbRoutingCluster byIndex(0, 2, 1, false, 1);
    byIndex.SetRoutingEdge(edges, 254);
    EXPECT_EQ(recorder.Count(), 0u);
    // The limit is on the position asked for, not on how many members are set. Index 255 follows
    // 254 and makes the list 256 long; index 300 on an empty node list makes it 301 long. Both are
    // reported and still carried out.
    byIndex.SetRoutingEdge(edges, 255);
    byIndex.SetRoutingNode(nodes, 300);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(byIndex.m_routingEdges.length(), 256u);
    EXPECT_EQ(byIndex.m_routingNodes.length(), 301u);
    byIndex.SetRoutingNode(nodes, -1); // refused: no list has a negative position
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(byIndex.m_routingNodes.length(), 301u);
}

TEST_F(RoutingOutputIdTest, SupraClustersTakeMembersLikeRoutingClusters)
{
    // One local record is inserted twice with different rectangles, which gives two separate
    // stored edges.
    DbSupraRoutingEdge supraEdge;
    supraEdge.m_rect = dbRectangle(10, 10, 20, 30);
    const dbReference<DbSupraRoutingEdge> edge = insert(supraEdge);
    supraEdge.m_rect = dbRectangle(-5, 15, 12, 18);
    const dbReference<DbSupraRoutingEdge> second = insert(supraEdge);
    const dbReference<DbSupraRoutingNode> node = insert(DbSupraRoutingNode());
    dbCursor<DbSupraRoutingEdge> edges;
    dbCursor<DbSupraRoutingNode> nodes;
    nodes.at(node);

    DbSupraRoutingCluster cluster(5, 1);
    // Unlike SetRoutingNode, this takes the point as arguments, since the supra node passed in was
    // stored without one being set.
    cluster.SetSupraNode(nodes, 1, 100, 200); // the caller's point starts the rectangle
    EXPECT_EQ(cluster.m_rect, dbRectangle(100, 200, 100, 200));
    EXPECT_EQ(cluster.m_supraNodes.length(), 2u);
    edges.at(edge);
    cluster.AddSupraEdge(edges); // the first supra edge replaces the rectangle
    EXPECT_EQ(cluster.m_rect, dbRectangle(10, 10, 20, 30));
    edges.at(second);
    // Joining (-5, 15, 12, 18) with (10, 10, 20, 30) moves just the left side, to -5. Index 3
    // leaves a gap after the first edge, so the list becomes four long.
    cluster.SetSupraEdge(edges, 3);
    EXPECT_EQ(cluster.m_rect, dbRectangle(-5, 10, 20, 30));
    cluster.SetSupraNode(nodes, 0, 0, 50);
    EXPECT_EQ(cluster.m_rect, dbRectangle(-5, 10, 20, 50));
    // Adding a supra node takes no point, so the rectangle stays as it is while the list grows
    // from two to three.
    cluster.AddSupraNode(nodes);
    EXPECT_EQ(cluster.m_rect, dbRectangle(-5, 10, 20, 50));
    EXPECT_EQ(cluster.m_supraNodes.length(), 3u);
    ASSERT_EQ(cluster.m_supraEdges.length(), 4u);
    EXPECT_EQ(cluster.m_supraEdges[3], second);

    AssertionRecorder recorder;
    // With 255 fillers the added edge takes position 255 and is reported; setting the node at
    // index 255 gives the second report.
    cluster.m_supraEdges = Fillers<DbSupraRoutingEdge>(255);
    cluster.AddSupraEdge(edges);
    cluster.SetSupraNode(nodes, 255, 0, 0);
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST_F(RoutingOutputIdTest, FeatureMapsFindTheirGraphRecords)
{
    const dbReference<DbRoutingEdge> edge = insert(DbRoutingEdge());
    const dbReference<DbRoutingNode> node = insert(DbRoutingNode());
    DbRoutingEdgeMap::Insert(17, edge);
    DbRoutingEdgeMap::Insert(18, dbReference<DbRoutingEdge>()); // looked at and left out
    DbRoutingEdgeMap::Insert(17, dbReference<DbRoutingEdge>(4711)); // a second entry: the first one counts
    DbRoutingNodeMap::Insert(17, node);

    // The return value tells whether the key has an entry, not whether the edge is usable. Key 18
    // is found with a null edge, while 19 is not found and also gives null, so a caller has to
    // look at both.
    struct Case {
        int32_t oid;
        bool found;
        dbReference<DbRoutingEdge> edge;
    } cases[] = { { 17, true, edge }, { 18, true, dbReference<DbRoutingEdge>() },
        { 19, false, dbReference<DbRoutingEdge>() } };
    for (const Case& c : cases) {
        // Starts as a non-null reference, so a lookup that left its output alone on a miss would
        // be noticed.
        dbReference<DbRoutingEdge> found(999);
        EXPECT_EQ(DbRoutingEdgeMap::Lookup(c.oid, found), c.found) << c.oid;
        EXPECT_EQ(found, c.edge) << c.oid;
    }
    dbReference<DbRoutingNode> foundNode(999);
    EXPECT_TRUE(DbRoutingNodeMap::Lookup(17, foundNode));
    EXPECT_EQ(foundNode, node);
    // Key 18 was entered in the edge map alone; the node map keeps its own entries. The miss also
    // clears the node found just before.
    EXPECT_FALSE(DbRoutingNodeMap::Lookup(18, foundNode));
    EXPECT_TRUE(foundNode.isNull());
}

TEST_F(RoutingOutputIdTest, FeatureMapsFollowEveryChangeOfTheirEntriesAfterTheFirstLookup)
{
    // What a select of the key gives: the edge of its first entry in object id order.
    auto selected = [](int32_t key, dbReference<DbRoutingEdge>& edge) {
        dbCursor<DbRoutingEdgeMap> entries;
        edge = dbReference<DbRoutingEdge>();
        if (entries.selectByKey("m_lineFeatureOID", key) == 0)
            return false;
        edge = entries->m_routingEdge;
        return true;
    };
    // Compares the lookup with a fresh select for keys 1 to 6, which covers the keys the steps use
    // as well as those not yet or no longer present.
    auto expectLikeSelect = [&](const char* step) {
        for (int32_t key = 1; key <= 6; key++) {
            dbReference<DbRoutingEdge> looked(999);
            dbReference<DbRoutingEdge> wanted;
            const bool found = DbRoutingEdgeMap::Lookup(key, looked);
            EXPECT_EQ(found, selected(key, wanted)) << step << ", key " << key;
            EXPECT_EQ(looked, wanted) << step << ", key " << key;
        }
    };
    DbRoutingEdgeMap::Insert(1, dbReference<DbRoutingEdge>(11));
    DbRoutingEdgeMap::Insert(2, dbReference<DbRoutingEdge>(21));
    // Has to run before the steps: it makes the first lookups, so anything the map keeps from them
    // must follow the later changes.
    expectLikeSelect("first lookup");
    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything; they reach the
        // database through the map class and their own cursors.
        void (*change)();
    } const steps[] = {
        { "new keys and a second entry of a key",
            [] {
                // Key 1 now has edges 11 and 12, and 11 must still win. Key 4 gets a null edge and
                // must count as found.
                DbRoutingEdgeMap::Insert(3, dbReference<DbRoutingEdge>(31));
                DbRoutingEdgeMap::Insert(1, dbReference<DbRoutingEdge>(12));
                DbRoutingEdgeMap::Insert(4, dbReference<DbRoutingEdge>());
            } },
        { "the first entry of a key changed to another key",
            [] {
                // The cursor is opened for update because the record is written back. The entry
                // with edge 11 moves to key 5, so key 1 must now give 12, its former second entry.
                dbCursor<DbRoutingEdgeMap> entries(dbCursorForUpdate);
                entries.selectByKey("m_lineFeatureOID", 1);
                entries->m_lineFeatureOID = 5;
                entries.update();
            } },
        { "an entry given another edge",
            [] {
                dbCursor<DbRoutingEdgeMap> entries(dbCursorForUpdate);
                entries.selectByKey("m_lineFeatureOID", 2);
                entries->m_routingEdge = dbReference<DbRoutingEdge>(22);
                entries.update();
            } },
        { "the first entry of a key removed",
            [] {
                // Edge 31 goes and 32 comes in under the same key, so key 3 must give 32, neither
                // the removed edge nor a miss.
                dbCursor<DbRoutingEdgeMap> entries(dbCursorForUpdate);
                entries.selectByKey("m_lineFeatureOID", 3);
                entries.remove();
                DbRoutingEdgeMap::Insert(3, dbReference<DbRoutingEdge>(32));
            } },
        { "every entry removed, then one added",
            [] {
                // Keys 1 to 5 must now be misses and key 6, absent until here, must give 61.
                dbCursor<DbRoutingEdgeMap> entries(dbCursorForUpdate);
                entries.removeAll();
                DbRoutingEdgeMap::Insert(6, dbReference<DbRoutingEdge>(61));
            } },
    };
    // The steps build on each other and on the entries made before them, so their order cannot be
    // changed freely. Comparing after each one names the step at which lookup and select part.
    for (const Step& step : steps) {
        step.change();
        expectLikeSelect(step.what);
    }
}

TEST_F(RoutingOutputIdTest, RunTimeIndexesAreMadeOnce)
{
    AssertionRecorder recorder;
    EXPECT_TRUE(DbRoutingEdge::CreateIndexes());
    EXPECT_TRUE(DbRoutingCluster::CreateIndexes());
    EXPECT_TRUE(DbSupraRoutingEdge::CreateIndexes());
    // A repeated call returns false without a report, so false here means that nothing was made
    // this time, not that an error occurred.
    EXPECT_FALSE(DbRoutingEdge::CreateIndexes());
    EXPECT_FALSE(DbRoutingCluster::CreateIndexes());
    EXPECT_FALSE(DbSupraRoutingEdge::CreateIndexes());
    EXPECT_EQ(recorder.Count(), 0u);
}

} // namespace routing_output_id_test
