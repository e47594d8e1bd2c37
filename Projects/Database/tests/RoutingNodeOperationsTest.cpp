/*
 * Checks how routing nodes and supra nodes order their meeting edges and keep turn restrictions,
 * on small networks built by a database fixture. Many tests read a copy of a hub record, change
 * that copy and compare its matrix rows with literals. In a simple matrix the row is the position
 * of the edge turned into, the bit is the position of the edge turned from, and a cleared bit
 * forbids the turn. The static IsTurnAllowed works from a reference, so a changed copy has to go
 * through Update first. Refused requests show up as AssertionRecorder counts or LogCapture lines.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace routing_node_operations_test {

namespace {

// Copies the rows into a std::vector so that one EXPECT_EQ can compare the whole matrix with a
// literal.
std::vector<uint32_t> Rows(const DbRoutingNode& node)
{
    return std::vector<uint32_t>(node.m_simpleConnectionMatrix.begin(), node.m_simpleConnectionMatrix.end());
}

// A node with edges to nodes around it; speeds per edge: { towards the hub, away from it }.
class RoutingNodeTest : public ClusterDbTest {
protected:
    dbReference<DbRoutingNode> Hub(size_t edgeCount)
    {
        // The hub must exist before the loop runs, because Spoke takes node A from this member.
        hub = builder->AddRoutingNode(0, 0);
        spokes.clear();
        // Edges join the hub in creation order, so spokes[i] has position i there, and i is also
        // its row and its bit in the matrix.
        for (size_t i = 0; i < edgeCount; ++i)
            spokes.push_back(Spoke(static_cast<int32_t>(i), 50, 50));
        return hub;
    }
    // An edge from the hub (node A) to a new node, driven at away (A to B) and towards (B to A).
    dbReference<DbRoutingEdge> Spoke(int32_t i, uint8_t towards, uint8_t away, uint8_t layer = 0)
    {
        RoutingEdgeDef def;
        // With the hub as node A, speedAtoB is the speed of leaving it. Spoke(2, 50, 0) therefore
        // gives an edge that can be driven to the hub but not away from it.
        def.nodeA = hub;
        def.nodeB = builder->AddRoutingNode(100, 10 * i);
        def.speedAtoB = away;
        def.speedBtoA = towards;
        def.layer = layer;
        def.guidance = { { { { 0, 0 }, { 100, 10 * i } } } };
        // The edge is not added to spokes here, only in Hub, so a test that calls Spoke itself
        // must keep the returned reference.
        return builder->AddRoutingEdge(def);
    }
    // Gives a copy by value: changes to it stay out of the database until a test writes them back
    // with Update.
    DbRoutingNode HubRecord() { return Read(hub); }

    dbReference<DbRoutingNode> hub;
    std::vector<dbReference<DbRoutingEdge>> spokes;
};

} // namespace

TEST_F(RoutingNodeTest, ProhibitAndCopyTurnRestrictions)
{
    Hub(3);
    DbRoutingNode node = HubRecord();
    node.ProhibitTurn(0, 2); // no matrix yet: it is made first
    EXPECT_EQ(node.m_connectionMatrixType, 1);
    // Turning from 0 into 2 clears bit 0 of row 2, hence the final E.
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE }));
    // A copy covers both directions: row 1 takes over row 0, and in each row bit 1 takes the value
    // of bit 0. Row 2 ends in binary 1110 and so becomes 1100, which is C.
    node.CopyTurnRestrictions(0, 1); // edge 1 turns like edge 0 now
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFC }));

    // The U-turn of the source carries over; a copy by edges goes through their positions.
    node.ProhibitTurn(spokes[2], spokes[2]);
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFF8 }));
    // Row 0 takes over row 2, then bit 0 of each row follows bit 2. Row 1 has bit 2 set and stays
    // full; in rows 0 and 2 both bits are clear.
    node.CopyTurnRestrictions(spokes[2], spokes[0]);
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFF8, 0xFFFFFFFF, 0xFFFFFFF8 }));

    // Without a matrix a copy does nothing.
    DbRoutingNode plain = HubRecord();
    // Unlike ProhibitTurn, a copy does not create the matrix, so the type stays 0.
    plain.CopyTurnRestrictions(0, 1);
    EXPECT_EQ(plain.m_connectionMatrixType, 0);
    EXPECT_TRUE(plain.m_simpleConnectionMatrix.empty());
}

TEST_F(RoutingNodeTest, RequestsOutsideTheMatrixChangeNothing)
{
    Hub(3);
    LogCapture log(LogCapture::kAllCategories, 2);
    // Three spokes have positions 0 to 2, so each pair holds one index just past the end or just
    // below zero, once as source and once as target.
    struct Case {
        int32_t from, to;
    } cases[] = { { 0, 3 }, { 3, 0 }, { -1, 1 }, { 1, -1 } };
    for (const Case& c : cases) {
        // A new recorder in each pass keeps the counts of the cases apart.
        AssertionRecorder recorder;
        DbRoutingNode node = HubRecord();
        node.ProhibitTurn(c.from, c.to);
        EXPECT_EQ(recorder.Count(), 1u) << c.from << "," << c.to;
        // A valid ProhibitTurn would have made a matrix, so type 0 shows that the positions are
        // checked before anything is created.
        EXPECT_EQ(node.m_connectionMatrixType, 0);
        node.InitConnectionMatrix(1);
        node.CopyTurnRestrictions(c.from, c.to);
        EXPECT_EQ(recorder.Count(), 2u);
        EXPECT_EQ(Rows(node), (std::vector<uint32_t>(3, 0xFFFFFFFF)));
    }

    // Edges that are not meeting edges.
    AssertionRecorder recorder;
    DbRoutingNode node = HubRecord();
    // This edge is stored but not attached to the hub, so looking it up among the meeting edges
    // fails.
    const dbReference<DbRoutingEdge> stranger = insert(DbRoutingEdge());
    node.ProhibitTurn(spokes[0], stranger);
    EXPECT_EQ(node.m_connectionMatrixType, 0);
    node.InitConnectionMatrix(1);
    node.CopyTurnRestrictions(stranger, spokes[1]);
    node.CopyTurnRestrictions(spokes[1], stranger);
    node.ProhibitTurnsInto(stranger, spokes[1], dbReference<DbRoutingEdge>());
    // Four calls give one report each. Only the two copies also write a log line, first for the
    // missing source, then for the missing destination; 0 / 0 is the hub's coordinate.
    EXPECT_EQ(recorder.Count(), 4u);
    EXPECT_EQ(Rows(node), (std::vector<uint32_t>(3, 0xFFFFFFFF)));
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> {
            "Error: source meeting edge not found @ 0 / 0", "Error: destination meeting edge not found @ 0 / 0" }));

    // A penalty matrix takes no simple restriction.
    node = HubRecord();
    node.InitConnectionMatrix(2);
    recorder.Clear();
    node.ProhibitTurn(0, 1);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_TRUE(node.m_simpleConnectionMatrix.empty());
}

TEST_F(RoutingNodeTest, PositionsFrom32TouchNoBit)
{
    Hub(33);
    AssertionRecorder recorder;
    DbRoutingNode node = HubRecord();
    node.InitConnectionMatrix(1); // more than 32 edges: reported, made all the same
    EXPECT_EQ(recorder.Count(), 1u);
    ASSERT_EQ(node.m_simpleConnectionMatrix.length(), 33u);
    // A row is a 32-bit word, and shifting such a word by 32 is undefined in C++, so a source
    // position of 32 has to be turned away before the shift. As a target, 32 merely selects a row.
    node.ProhibitTurn(32, 0); // bit 32 does not exist: reported, the turn stays allowed
    node.ProhibitTurn(31, 32); // row 32 exists, bit 31 is cleared
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(node.m_simpleConnectionMatrix[0], 0xFFFFFFFFu);
    EXPECT_EQ(node.m_simpleConnectionMatrix[32], 0x7FFFFFFFu);
    // IsTurnAllowed gets the hub by reference, so the edited copy must be stored before the two
    // checks below.
    Update(hub, [&](DbRoutingNode& record) { record = node; });
    EXPECT_TRUE(DbRoutingNode::IsTurnAllowed(hub, 32, 0));
    EXPECT_FALSE(DbRoutingNode::IsTurnAllowed(hub, 31, 32));
    // The copy is refused as a whole: taking over row 32 alone would already have turned row 1
    // into 0x7FFFFFFF.
    node.CopyTurnRestrictions(32, 1);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(node.m_simpleConnectionMatrix[1], 0xFFFFFFFFu);
}

TEST_F(RoutingNodeTest, TurnsNeedTheMatrixAndDrivableEdges)
{
    Hub(2);
    const dbReference<DbRoutingEdge> inbound = Spoke(2, 50, 0); // one way towards the hub
    const dbReference<DbRoutingEdge> outbound = Spoke(3, 0, 50); // one way away from it
    // With no matrix yet, only the speeds decide: the first edge must be drivable towards the hub
    // and the second away from it. Positions 0 and 1 allow both, 2 only the way in and 3 only the
    // way out.
    struct Case {
        int32_t from, to;
        bool allowed;
    } cases[] = {
        { 0, 1, true }, { 1, 1, true }, // U-turn
        { 0, 2, false }, // into an edge that only leads towards the node
        { 2, 0, true }, { 3, 0, false }, // from an edge that only leads away
        { 2, 3, true }, { 0, 4, false }, // no such meeting edge: reported
    };
    for (const Case& c : cases)
        EXPECT_EQ(DbRoutingNode::IsTurnAllowed(hub, c.from, c.to), c.allowed) << c.from << "->" << c.to;

    // This clears bit 0 of row 1. The opposite turn is bit 1 of row 0, which stays set, so a
    // restriction holds in one direction only.
    Update(hub, [&](DbRoutingNode& node) { node.ProhibitTurn(spokes[0], spokes[1]); });
    EXPECT_FALSE(DbRoutingNode::IsTurnAllowed(hub, spokes[0], spokes[1]));
    EXPECT_TRUE(DbRoutingNode::IsTurnAllowed(hub, spokes[1], spokes[0]));
    EXPECT_TRUE(DbRoutingNode::IsTurnAllowed(hub, inbound, outbound));

    // A penalty matrix is not consulted, whatever simple rows the node still holds.
    Update(hub, [&](DbRoutingNode& node) { node.m_connectionMatrixType = 2; });
    AssertionRecorder recorder;
    EXPECT_TRUE(DbRoutingNode::IsTurnAllowed(hub, spokes[0], spokes[1]));
    // An edge that does not meet the hub is still refused and reported, even though the simple
    // rows are ignored.
    EXPECT_FALSE(DbRoutingNode::IsTurnAllowed(hub, spokes[0], insert(DbRoutingEdge())));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(RoutingNodeTest, MatrixKindsAndEdgeLimits)
{
    Hub(4);
    AssertionRecorder recorder;
    DbRoutingNode node = HubRecord();
    // The penalty matrix is square, with one entry for each pair of the four edges, and every
    // entry starts with the same defaults.
    node.InitConnectionMatrix(2);
    ASSERT_EQ(node.m_penaltyConnectionMatrix.length(), 4u);
    for (const dbArray<DbPenaltyConnection>& row : node.m_penaltyConnectionMatrix) {
        ASSERT_EQ(row.length(), 4u);
        for (const DbPenaltyConnection& entry : row) {
            EXPECT_EQ(entry.m_length, 0);
            EXPECT_EQ(entry.m_speedLimit, 15);
        }
    }
    node.InitConnectionMatrix(1); // a kind is set already
    EXPECT_EQ(node.m_connectionMatrixType, 2);
    EXPECT_TRUE(node.m_simpleConnectionMatrix.empty());
    DbRoutingNode other = HubRecord();
    // Kind 3 is not accepted and leaves the type at 0. The single report expected below covers
    // this call and the repeated one above together.
    other.InitConnectionMatrix(3);
    EXPECT_EQ(other.m_connectionMatrixType, 0);
    EXPECT_EQ(recorder.Count(), 1u);

    // Up to 31 edges and supra edges together go without a message; a supra edge beyond is refused,
    // an edge beyond is taken with a warning. A simple matrix gets a row per supra edge.
    LogCapture log(LogCapture::kAllCategories, 2);
    recorder.Clear();
    DbRoutingNode crowded;
    // The coordinate is set because the messages checked at the end print it as x=7, y=8.
    crowded.m_coord = DbCoord { 7, 8 };
    for (oid_t i = 1; i <= 29; ++i)
        EXPECT_TRUE(crowded.AddMeetingEdge(dbReference<DbRoutingEdge>(i)));
    // Made while there are 29 edges, so it starts with 29 rows; the supra edge added next brings
    // the 30th.
    crowded.InitConnectionMatrix(1);
    EXPECT_TRUE(crowded.AddMeetingSupraEdge(dbReference<DbSupraRoutingEdge>(100)));
    EXPECT_TRUE(crowded.AddMeetingEdge(dbReference<DbRoutingEdge>(30))); // the 31st
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(crowded.m_simpleConnectionMatrix.length(), 30u);
    // 30 edges and 1 supra edge already make 31, so this one is refused and the supra edge list
    // keeps its length.
    EXPECT_FALSE(crowded.AddMeetingSupraEdge(dbReference<DbSupraRoutingEdge>(101)));
    EXPECT_EQ(crowded.m_meetingSupraEdges.length(), 1u);
    EXPECT_EQ(recorder.Count(), 1u);
    // The total becomes 32, yet the edge is accepted: for plain edges the limit only warns.
    EXPECT_TRUE(crowded.AddMeetingEdge(dbReference<DbRoutingEdge>(31)));
    EXPECT_EQ(crowded.m_meetingEdges.length(), 31u);
    EXPECT_EQ(crowded.m_simpleConnectionMatrix.length(), 30u); // edges do not extend the matrix
    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "Error: Number of edges at node > 31 (x=7, y=8)!",
            "Warning: Number of edges at node > 31 (x=7, y=8)! -> will result in various splits!" }));
}

TEST_F(RoutingNodeTest, ProhibitIntoAnEdgeAndItsClones)
{
    Hub(2);
    const dbReference<DbRoutingEdge> target = spokes[1];
    dbCursor<DbRoutingEdge> edges;
    // Clone also attaches the new edge to the hub, so both clones must be made before the hub
    // record is read, or the copy would lack positions 2 and 3.
    const dbReference<DbRoutingEdge> clone = edges.at(target)->Clone(target);
    const dbReference<DbRoutingEdge> spared = edges.at(target)->Clone(target);
    DbRoutingNode node = HubRecord(); // spokes 0 and 1, then the two clones
    ASSERT_EQ(node.m_meetingEdges.length(), 4u);
    // The last argument names the edge to leave out. Bit 0 is cleared in row 1 for the target and
    // in row 2 for its clone, while row 3 of the spared clone stays full.
    node.ProhibitTurnsInto(spokes[0], target, spared);
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFE, 0xFFFFFFFF }));
    EXPECT_EQ(node.m_meetingEdges[2], clone);
}

TEST_F(RoutingNodeTest, CopyIntoASupraEdgeUsesItsPositionAfterTheEdges)
{
    Hub(2);
    DbRoutingNode node = HubRecord();
    node.InitConnectionMatrix(1);
    const dbReference<DbSupraRoutingEdge> supra = insert(DbSupraRoutingEdge());
    // Supra edges are numbered after the plain edges, so this one gets position 2 + 0 = 2, and its
    // row is added to the matrix that already exists.
    ASSERT_TRUE(node.AddMeetingSupraEdge(supra));
    node.ProhibitTurn(1, 0);
    node.CopyTurnRestrictionsToSupraEdge(spokes[0], supra); // row 2 turns like row 0
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFFD, 0xFFFFFFFF, 0xFFFFFFFD }));
    // The second copy replaces the first: row 2 becomes full again like row 1. In row 0 bit 2 now
    // follows the cleared bit 1, so binary 1101 turns into 1001, which is 9.
    node.CopyTurnRestrictionsToSupraEdge(spokes[1], supra); // like row 1, and no turn 0 from it
    EXPECT_EQ(Rows(node), (std::vector<uint32_t> { 0xFFFFFFF9, 0xFFFFFFFF, 0xFFFFFFFF }));
}

TEST_F(RoutingNodeTest, MeetingEdgesByClusterLayerAndLineFeature)
{
    const dbReference<DbRoutingCluster> own = builder->AddRoutingCluster(0, dbRectangle(), 1, 1);
    const dbReference<DbRoutingCluster> top = builder->AddRoutingCluster(7, dbRectangle(), 1, 1);
    // The hub is set directly, since Hub would create it without a cluster, and sorting needs one
    // to compare with.
    hub = builder->AddRoutingNode(0, 0, own);
    std::vector<dbReference<DbRoutingEdge>> edges;
    // The layers alternate 0, 1, 0, 1, 0, which gives three edges on layer 0 and two on layer 1.
    for (int32_t i = 0; i < 5; ++i)
        edges.push_back(Spoke(i, 50, 50, static_cast<uint8_t>(i % 2)));
    Update(edges[1], [&](DbRoutingEdge& edge) { edge.m_cluster = own; });
    Update(edges[3], [&](DbRoutingEdge& edge) { edge.m_cluster = own; });

    DbRoutingNode node = HubRecord();
    node.SortMeetingEdges(); // own cluster first (1, 3), then the others reversed (4, 2, 0)
    EXPECT_EQ(std::vector<dbReference<DbRoutingEdge>>(node.m_meetingEdges.begin(), node.m_meetingEdges.end()),
        (std::vector<dbReference<DbRoutingEdge>> { edges[1], edges[3], edges[4], edges[2], edges[0] }));
    AssertionRecorder recorder;
    DbRoutingNode withoutCluster;
    withoutCluster.SortMeetingEdges();
    EXPECT_EQ(recorder.Count(), 1u);

    EXPECT_EQ(node.CountMeetingEdgesOnLayer(0), 3);
    EXPECT_EQ(node.CountMeetingEdgesOnLayer(1), 2);
    EXPECT_EQ(node.FindMeetingEdgeOnLayer(1, dbReference<DbRoutingEdge>()), edges[1]);
    // The second argument is an edge to pass over, which lets a caller step from edges[1] to the
    // other edge on the layer; a null reference passes over none.
    EXPECT_EQ(node.FindMeetingEdgeOnLayer(1, edges[1]), edges[3]);
    EXPECT_TRUE(node.FindMeetingEdgeOnLayer(2, dbReference<DbRoutingEdge>()).isNull());

    // The line feature of the first non-clone edge that carries it.
    RoutingEdgeDef def;
    def.nodeA = hub;
    def.nodeB = builder->AddRoutingNode(5, 5);
    // The line feature id needs more than 32 bits, so it has to be kept and compared at full
    // width.
    def.guidance = { { { { 0, 0 }, { 5, 5 } }, 0x500000007ull } };
    const dbReference<DbRoutingEdge> carrier = builder->AddRoutingEdge(def);
    dbCursor<DbRoutingEdge> cursor;
    cursor.at(carrier)->Clone(carrier);
    // Sorting changed only the copy in node, so this fresh read has creation order: the five
    // spokes, the carrier at 5 and its clone at 6.
    DbRoutingNode withLines = HubRecord();
    std::swap(withLines.m_meetingEdges[0], withLines.m_meetingEdges[6]); // the clone first
    // The clone now stands at position 0, so the answer 5 shows that it was skipped. The result is
    // a position, with -1 for not found.
    EXPECT_EQ(withLines.FindMeetingEdgeWithLineFeature(0x500000007ull), 5);
    EXPECT_EQ(withLines.FindMeetingEdgeWithLineFeature(0x500000008ull), -1);

    EXPECT_FALSE(node.IsOutsideOrOnTopLayer());
    // Either condition is enough: first the cluster alone is changed, then it is put back and only
    // the outside flag is set.
    node.m_cluster = top;
    EXPECT_TRUE(node.IsOutsideOrOnTopLayer());
    node.m_cluster = own;
    node.m_outside = true;
    EXPECT_TRUE(node.IsOutsideOrOnTopLayer());
}

TEST_F(RoutingNodeTest, NodeFromAJunctionTakesItsTopologicalNode)
{
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    dbReference<DbPointFeature> junction;
    dbReference<DbNewNode> wide;
    {
        // The builder lives only in this block, so it is gone before the same file is opened
        // read-only below.
        GdfFixtureBuilder gdfBuilder(folder.file("gdf.dbs"), GdfSupplierFamily::Navteq);
        GdfPointDef def;
        def.position = DbCoordXYZ { 1234, -567, 0 };
        junction = gdfBuilder.AddPoint(def);
        DbNewNode node;
        node.m_rect = dbRectangle(10, 20, 11, 21);
        wide = insert(node);
    }
    ASSERT_TRUE(gdf.open(folder.file("gdf.dbs"), dbDatabase::dbReadOnly));
    DbPointFeature point;
    {
        dbCursor<DbPointFeature> points;
        // The record is copied out, so it can be used after the cursor has gone. Its node list
        // still refers to records in the GDF database, which therefore stays open until the end.
        point = *points.at(junction);
    }
    AssertionRecorder recorder;
    const DbRoutingNode node(point, true);
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(node.m_sourceId, point.m_combinedPointFeatureId);
    EXPECT_EQ(node.m_sourceType, 0);
    EXPECT_TRUE(node.m_trafficLight);
    EXPECT_EQ(node.m_manoeuvre, 255);
    EXPECT_EQ(node.m_coord.m_x, 1234);
    EXPECT_EQ(node.m_coord.m_y, -567);

    DbPointFeature odd;
    // The rectangle runs from 10 to 11 and from 20 to 21, so each axis raises its own report and
    // the count goes from 0 to 2. The node is still built, with the lower x of 10.
    odd.m_nodeList.append(wide); // a node that is no single point, in both axes
    const DbRoutingNode fromWide(odd, false);
    EXPECT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(fromWide.m_coord.m_x, 10);
    odd.m_nodeList.clear(); // no node at all
    // An empty node list adds one more report and leaves the coordinate at 0.
    const DbRoutingNode fromNothing(odd, false);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(fromNothing.m_coord.m_x, 0);
    gdf.close();
}

TEST_F(RoutingNodeTest, SupraNodeOrderAndMatrix)
{
    const dbReference<DbSupraRoutingCluster> own = insert(DbSupraRoutingCluster(3, 1));
    std::vector<dbReference<DbSupraRoutingEdge>> edges;
    for (int i = 0; i < 4; ++i) {
        DbSupraRoutingEdge edge;
        // Edges 0 and 2 share the node's cluster; 1 and 3 have none.
        if (i % 2 == 0)
            edge.m_cluster = own;
        edges.push_back(insert(edge));
    }
    DbSupraRoutingNode node;
    node.m_cluster = own;
    for (const dbReference<DbSupraRoutingEdge>& edge : edges)
        node.m_meetingSupraEdges.append(edge);
    // The order rule is the same as for routing nodes: own cluster first in the given order (0,
    // 2), then the rest reversed (3, 1).
    node.SortMeetingSupraEdges();
    EXPECT_EQ(
        std::vector<dbReference<DbSupraRoutingEdge>>(node.m_meetingSupraEdges.begin(), node.m_meetingSupraEdges.end()),
        (std::vector<dbReference<DbSupraRoutingEdge>> { edges[0], edges[2], edges[3], edges[1] }));

    AssertionRecorder recorder;
    EXPECT_TRUE(node.HasNoInternalEdges());
    node.InitConnectionMatrix();
    // Positions count in the sorted order. Row 0 loses bit 3, so binary 1111 becomes 0111, which
    // is 7.
    node.ProhibitTurn(3, 0);
    node.ProhibitTurn(0, 4); // no such position
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(std::vector<uint32_t>(node.m_simpleConnectionMatrix.begin(), node.m_simpleConnectionMatrix.end()),
        (std::vector<uint32_t> { 0xFFFFFFF7, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF }));
    node.m_internalRoutingEdges.append(dbReference<DbRoutingEdge>(5));
    EXPECT_FALSE(node.HasNoInternalEdges());
    node.InitConnectionMatrix(); // internal edges: reported
    // The two calls made with an internal edge present raise the count from 1 to 3, but the
    // restriction is still entered: row 2 loses bit 1 and ends in D.
    node.ProhibitTurn(1, 2);
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_EQ(node.m_simpleConnectionMatrix[2], 0xFFFFFFFDu);
}

} // namespace routing_node_operations_test
