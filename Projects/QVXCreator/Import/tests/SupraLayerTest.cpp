// The supra layer: chains of layer-0 edges as supra edges, complex supra nodes of intersections, the
// supra clusters, the supra connection matrices and the border supra elements that two zones compiled
// in turn share through the store.
#include "RoutingStageTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGraphFacts.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraConnectionMatrixBuilder.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerClusterer.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraLayerHandler.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <unordered_set>

namespace supra_layer_test {

using namespace RoutingTest;

namespace {

struct EdgeDef {
    int a;
    int b;
    uint32_t length = 1000;
    uint8_t speedAtoB = 50;
    uint8_t speedBtoA = 50;
    bool ferry = false;
    uint32_t zone = 1;
};

class SupraLayer : public RoutingStageTest {
protected:
    // A cluster database without roads: layer-0 nodes and edges are made by hand.
    void OpenEmpty()
    {
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
        m_cluster = insert(DbRoutingCluster(0, 1, 49, false, 1));
        m_nodes.clear();
        m_edges.clear();
    }
    // Node i at (1000 i, 0) unless placed.
    dbReference<DbRoutingNode> NodeAt(int i, int32_t y = 0)
    {
        while (static_cast<int>(m_nodes.size()) <= i) {
            DbRoutingNode node;
            node.m_coord = DbCoord { static_cast<int32_t>(m_nodes.size()) * 1000, y };
            node.m_cluster = m_cluster;
            m_nodes.push_back(insert(node));
        }
        return m_nodes[static_cast<size_t>(i)];
    }
    dbReference<DbRoutingEdge> AddEdge(const EdgeDef& def)
    {
        const DbRoutingNode a = Node(NodeAt(def.a));
        const DbRoutingNode b = Node(NodeAt(def.b));
        DbGuidanceEdge guidance;
        guidance.m_coordList.append(a.m_coord);
        guidance.m_coordList.append(DbCoord { (a.m_coord.m_x + b.m_coord.m_x) / 2, a.m_coord.m_y + 100 });
        guidance.m_coordList.append(b.m_coord);
        DbRoutingEdge edge;
        edge.m_length = def.length;
        edge.m_avgSpeedAtoB = def.speedAtoB;
        edge.m_avgSpeedBtoA = def.speedBtoA;
        edge.m_ferry = def.ferry;
        edge.m_exportZone = def.zone;
        edge.m_cluster = m_cluster;
        m_edges.push_back(AddEdgeBetween(NodeAt(def.a), NodeAt(def.b), guidance, edge));
        return m_edges.back();
    }
    // withFacts: as the routing stage runs it, the routing edges' ends, speeds and layers kept in
    // memory.
    void RunSupraLayer(bool withFacts = false)
    {
        std::unique_ptr<RoutingGraphFacts::Scope> facts;
        if (withFacts)
            facts.reset(new RoutingGraphFacts::Scope(ProDatabase::GetClusterDatabase()));
        SupraLayerHandler handler;
        handler.SetProxyFactory(m_proxyFactory);
        handler.SetPermanentStorage(&m_store);
        handler.Start();
    }
    // Forbids at node i the turn from its edge towards node "from" into its edge towards node "to".
    void ForbidTurn(int i, int from, int to)
    {
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        DbRoutingNode* node = nodes.at(NodeAt(i));
        node->ProhibitTurn(EdgeBetween(i, from), EdgeBetween(i, to));
        nodes.update();
    }
    dbReference<DbRoutingEdge> EdgeBetween(int a, int b) const
    {
        dbCursor<DbRoutingEdge> edges;
        for (const dbReference<DbRoutingEdge>& edge : m_edges) {
            const DbRoutingEdge* record = edges.at(edge);
            const dbReference<DbRoutingNode> na = m_nodes[static_cast<size_t>(a)];
            const dbReference<DbRoutingNode> nb = m_nodes[static_cast<size_t>(b)];
            if ((record->m_nodeA == na && record->m_nodeB == nb) || (record->m_nodeA == nb && record->m_nodeB == na))
                return edge;
        }
        return dbReference<DbRoutingEdge>();
    }
    static std::vector<DbSupraRoutingEdge> SupraEdges()
    {
        std::vector<DbSupraRoutingEdge> result;
        dbCursor<DbSupraRoutingEdge> edges;
        for (const DbSupraRoutingEdge* edge = edges.select() ? edges.get() : nullptr; edge != nullptr;
             edge = edges.next())
            result.push_back(*edge);
        return result;
    }
    static std::vector<size_t> ChainSizes()
    {
        std::vector<size_t> sizes;
        for (const DbSupraRoutingEdge& edge : SupraEdges())
            sizes.push_back(edge.m_routingEdges.size());
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }
    static DbSupraRoutingNode SupraNode(dbReference<DbSupraRoutingNode> node)
    {
        dbCursor<DbSupraRoutingNode> nodes;
        return *nodes.at(node);
    }

    dbReference<DbRoutingCluster> m_cluster;
    std::vector<dbReference<DbRoutingNode>> m_nodes;
    std::vector<dbReference<DbRoutingEdge>> m_edges;
};

} // namespace

TEST_F(SupraLayer, ChainsOfMergeableEdgesBecomeSupraEdges)
{
    const uint32_t km150 = 150000;
    struct Case {
        const char* name;
        std::vector<EdgeDef> edges;
        std::vector<size_t> chains; // routing edges per supra edge, ascending
        std::array<int, 3> forbidden = { -1, -1, -1 }; // at node [0] the turn from [1] into [2] (ForbidTurn)
    } const cases[] = {
        { "three edges through two-edge nodes", { { 0, 1 }, { 1, 2 }, { 2, 3 } }, { 3 } },
        { "a ferry inside the chain", { { 0, 1 }, { 1, 2, 1000, 50, 50, true }, { 2, 3 } }, { 1, 1, 1 } },
        { "a zone border inside the chain",
            { { 0, 1 }, { 1, 2, 1000, 50, 50, false, 2 }, { 2, 3, 1000, 50, 50, false, 2 } }, { 1, 2 } },
        { "longer than 200 km", { { 0, 1, km150 }, { 1, 2, km150 }, { 2, 3, km150 } }, { 1, 1, 1 } },
        { "one edge longer than the limit", { { 0, 1, 250000 } }, { 1 } },
        { "ferries have no limit",
            { { 0, 1, km150, 50, 50, true }, { 1, 2, km150, 50, 50, true }, { 2, 3, km150, 50, 50, true } }, { 3 } },
        { "one-way beside two-way", { { 0, 1 }, { 1, 2, 1000, 50, 0 }, { 2, 3 } }, { 1, 1, 1 } },
        { "one-way after one-way", { { 0, 1, 1000, 50, 0 }, { 1, 2, 1000, 50, 0 }, { 2, 3, 1000, 50, 0 } }, { 3 } },
        // The ring is never closed on node B of the first edge: that node's other edge stands alone.
        { "a closed ring", { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 0 } }, { 1, 3 } },
        // Either way through the node must be allowed.
        { "a turn forbidden one way", { { 0, 1 }, { 1, 2 }, { 2, 3 } }, { 1, 2 }, { 2, 1, 3 } },
        { "a turn forbidden the other way", { { 0, 1 }, { 1, 2 }, { 2, 3 } }, { 1, 2 }, { 2, 3, 1 } },
        { "a U-turn forbidden", { { 0, 1 }, { 1, 2 }, { 2, 3 } }, { 3 }, { 2, 1, 1 } },
    };
    for (bool withFacts : { false, true }) {
        for (const Case& c : cases) {
            OpenEmpty();
            for (const EdgeDef& def : c.edges)
                AddEdge(def);
            if (c.forbidden[0] >= 0)
                ForbidTurn(c.forbidden[0], c.forbidden[1], c.forbidden[2]);
            LogCapture log;
            RunSupraLayer(withFacts);
            EXPECT_EQ(ChainSizes(), c.chains) << c.name << withFacts;
            // Every layer-0 edge belongs to exactly one supra edge.
            for (const dbReference<DbRoutingEdge>& edge : m_edges)
                EXPECT_FALSE(Edge(edge).m_partOfSupraEdge.isNull()) << c.name << withFacts;
            EXPECT_TRUE(log.Mentions("Layer 0 Routing Edges / ")) << c.name << withFacts;
        }
    }
    // The ring: the lone edge is the one at node B of the first.
    const std::vector<DbSupraRoutingEdge> ring = SupraEdges();
    for (const DbSupraRoutingEdge& edge : ring) {
        if (edge.m_routingEdges.size() == 1) {
            EXPECT_EQ(edge.m_routingEdges[0].m_edge, m_edges[1]);
        }
    }
}

TEST_F(SupraLayer, ASupraEdgeSumsItsRoutingEdges)
{
    OpenEmpty();
    // Edge 1 is stored against the chain's direction, with its own speeds in that sense.
    AddEdge({ 0, 1, 1000, 50, 40 });
    const dbReference<DbRoutingEdge> reversed = AddEdge({ 2, 1, 1000, 30, 100 });
    {
        dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
        edges.at(m_edges[0])->m_paved = false;
        edges.update();
        edges.at(reversed)->m_tollRoad = true;
        edges.update();
    }
    RunSupraLayer();
    const std::vector<DbSupraRoutingEdge> supra = SupraEdges();
    ASSERT_EQ(supra.size(), 1u);
    const DbSupraRoutingEdge& edge = supra[0];
    EXPECT_EQ(edge.m_length, 2000u);
    EXPECT_EQ(edge.m_avgSpeedAtoB, 67) << "2 km in 1/50 + 1/100 h";
    EXPECT_EQ(edge.m_avgSpeedBtoA, 34) << "2 km in 1/40 + 1/30 h";
    EXPECT_TRUE(edge.m_tollRoad);
    EXPECT_FALSE(edge.m_paved);
    ASSERT_EQ(edge.m_routingEdges.size(), 2u);
    EXPECT_TRUE(edge.m_routingEdges[0].m_directionAB);
    EXPECT_FALSE(edge.m_routingEdges[1].m_directionAB);
    // Its end nodes: the supra nodes of routing nodes 0 and 2, which list it.
    const DbSupraRoutingNode a = SupraNode(edge.m_supraRoutingNodeA);
    ASSERT_EQ(a.m_meetingSupraEdges.size(), 1u);
    EXPECT_EQ(Node(m_nodes[0]).m_meetingSupraEdges.size(), 1u);
    EXPECT_EQ(Node(m_nodes[2]).m_meetingSupraEdges.size(), 1u);
    EXPECT_TRUE(Node(m_nodes[1]).m_meetingSupraEdges.empty());
    EXPECT_FALSE(a.m_cluster.isNull());
    EXPECT_EQ(a.m_simpleConnectionMatrix.size(), 1u);
}

// Three dead-end arms at one node; the node forbids the turn from arm 0 into arm 1.
TEST_F(SupraLayer, APlainSupraNodeTurnsAsItsRoutingNode)
{
    OpenEmpty();
    const dbReference<DbRoutingNode> centre = NodeAt(0);
    for (int arm = 1; arm <= 3; arm++)
        AddEdge({ 0, arm });
    {
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        nodes.at(centre)->ProhibitTurn(m_edges[0], m_edges[1]);
        nodes.update();
    }
    RunSupraLayer();
    const dbReference<DbSupraRoutingEdge> from = Edge(m_edges[0]).m_partOfSupraEdge;
    const dbReference<DbSupraRoutingEdge> into = Edge(m_edges[1]).m_partOfSupraEdge;
    dbCursor<DbSupraRoutingEdge> supraEdges;
    const DbSupraRoutingEdge fromEdge = *supraEdges.at(from);
    const bool startsAtCentre = fromEdge.m_routingEdges[0].GetStartNode() == centre;
    const dbReference<DbSupraRoutingNode> supraCentre
        = startsAtCentre ? fromEdge.m_supraRoutingNodeA : fromEdge.m_supraRoutingNodeB;
    const DbSupraRoutingNode node = SupraNode(supraCentre);
    ASSERT_EQ(node.m_simpleConnectionMatrix.size(), 3u);
    const int i = dbArrayIndexOf(node.m_meetingSupraEdges, from);
    const int j = dbArrayIndexOf(node.m_meetingSupraEdges, into);
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const bool allowed = (node.m_simpleConnectionMatrix[static_cast<size_t>(column)] >> row) & 1;
            EXPECT_EQ(allowed, !(row == i && column == j)) << row << " into " << column;
        }
    }
}

// The routing node at a supra edge's end lists it after its meeting edges, and its matrix turns into
// and out of it as into and out of the routing edge it continues.
TEST_F(SupraLayer, ARoutingNodeTurnsAtItsSupraEdgesAsAtTheirEdges)
{
    OpenEmpty();
    const dbReference<DbRoutingNode> centre = NodeAt(0);
    for (int arm = 1; arm <= 3; arm++)
        AddEdge({ 0, arm });
    {
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        nodes.at(centre)->ProhibitTurn(m_edges[0], m_edges[1]);
        nodes.update();
    }
    RunSupraLayer();
    const DbRoutingNode node = Node(centre);
    ASSERT_EQ(node.m_meetingEdges.size(), 3u);
    ASSERT_EQ(node.m_meetingSupraEdges.size(), 3u);
    ASSERT_EQ(node.m_simpleConnectionMatrix.size(), 6u);
    // Every position at the node: the routing edge, then its supra edge.
    std::vector<int32_t> at;
    for (const dbReference<DbRoutingEdge>& edge : m_edges)
        at.push_back(dbArrayIndexOf(node.m_meetingEdges, edge));
    for (const dbReference<DbRoutingEdge>& edge : m_edges)
        at.push_back(3 + dbArrayIndexOf(node.m_meetingSupraEdges, Edge(edge).m_partOfSupraEdge));
    for (const int32_t position : at)
        ASSERT_GE(position, 0);
    const struct {
        int from;
        int into;
        bool allowed;
    } cases[] = {
        { 0, 1, false }, // the turn forbidden by hand
        { 0, 4, false }, // into the supra edge of edge 1
        { 3, 1, false }, // out of the supra edge of edge 0
        { 0, 2, true },
        { 0, 5, true },
        { 1, 3, true },
        { 4, 0, true },
        { 5, 4, true },
    };
    // A column of the matrix per position turned into, a bit per position turned from.
    for (const auto& c : cases) {
        const uint32_t column = node.m_simpleConnectionMatrix[static_cast<size_t>(at[static_cast<size_t>(c.into)])];
        EXPECT_EQ((column >> at[static_cast<size_t>(c.from)]) & 1u, c.allowed ? 1u : 0u)
            << c.from << " into " << c.into;
    }
}

// A complex node by hand: a arrives at X, two inner ways lead from X to Y (over M1 and M2), b leaves Y
// one way.
TEST_F(SupraLayer, TheExtendedMatrixKeepsTheFirstFastestPath)
{
    struct Case {
        const char* name;
        uint8_t secondSpeed; // of the way over M2
        bool second; // the way over M2 is chosen
    } const cases[] = { { "equal times: the first found", 50, false }, { "the faster one", 60, true } };
    for (const Case& c : cases) {
        OpenEmpty();
        const dbReference<DbRoutingEdge> a = AddEdge({ 0, 1 });
        const dbReference<DbRoutingEdge> i1 = AddEdge({ 1, 2 });
        const dbReference<DbRoutingEdge> i2 = AddEdge({ 2, 4 });
        const dbReference<DbRoutingEdge> j1 = AddEdge({ 1, 3, 1000, c.secondSpeed, c.secondSpeed });
        const dbReference<DbRoutingEdge> j2 = AddEdge({ 3, 4, 1000, c.secondSpeed, c.secondSpeed });
        const dbReference<DbRoutingEdge> b = AddEdge({ 4, 5, 1000, 50, 0 });
        const dbReference<DbSupraRoutingCluster> cluster = insert(DbSupraRoutingCluster(7, 1));
        DbSupraRoutingNode complex;
        for (const dbReference<DbRoutingEdge>& inner : { i1, i2, j1, j2 })
            complex.m_internalRoutingEdges.append(inner);
        complex.m_cluster = cluster;
        const dbReference<DbSupraRoutingNode> node = insert(complex);
        DbSupraRoutingEdge arriving;
        arriving.m_supraRoutingNodeB = node;
        arriving.m_routingEdges.append(DirectedRoutingEdge(a, 1));
        arriving.m_avgSpeedAtoB = arriving.m_avgSpeedBtoA = 50;
        arriving.m_cluster = cluster;
        DbSupraRoutingEdge leaving;
        leaving.m_supraRoutingNodeA = node;
        leaving.m_routingEdges.append(DirectedRoutingEdge(b, 1));
        leaving.m_avgSpeedAtoB = 50;
        leaving.m_cluster = cluster;
        dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
        DbSupraRoutingNode* record = nodes.at(node);
        record->m_meetingSupraEdges.append(insert(arriving));
        record->m_meetingSupraEdges.append(insert(leaving));

        SupraConnectionMatrixBuilder builder;
        builder.BuildExtendedMatrix(*record, node);
        // From the arriving edge only (b cannot arrive): the U-turn straight back, and through to b.
        ASSERT_EQ(record->m_extendedConnectionMatrix.size(), 2u) << c.name;
        const DbExtendedConnection& uTurn = record->m_extendedConnectionMatrix[0];
        EXPECT_EQ(uTurn.m_fromEdgeIndex, 0u);
        EXPECT_EQ(uTurn.m_toEdgeIndex, 0u);
        EXPECT_TRUE(uTurn.m_path.empty());
        EXPECT_EQ(uTurn.m_length, 0u);
        EXPECT_EQ(uTurn.m_avgSpeed, 2);
        const DbExtendedConnection& through = record->m_extendedConnectionMatrix[1];
        EXPECT_EQ(through.m_toEdgeIndex, 1u);
        ASSERT_EQ(through.m_path.size(), 2u) << c.name;
        EXPECT_EQ(through.m_path[0], DirectedRoutingEdge(c.second ? j1 : i1, 1)) << c.name;
        EXPECT_EQ(through.m_path[1], DirectedRoutingEdge(c.second ? j2 : i2, 1)) << c.name;
        EXPECT_EQ(through.m_length, 2000u);
        EXPECT_EQ(through.m_avgSpeed, c.secondSpeed) << c.name;
        EXPECT_EQ(builder.GetMaxPathEdges(), 2u);
    }
}

// The walk that tries every simple path and keeps the first of the least time: what the matrix must
// agree with.
struct ExhaustiveWalk {
    std::vector<DirectedRoutingEdge> path;
    std::vector<DirectedRoutingEdge> best;
    double bestTime = 1e10;
    bool found = false;
    std::unordered_set<uint32_t> internal;
    std::map<std::pair<uint32_t, bool>, std::vector<DirectedRoutingEdge>> successorsOf; // read once

    std::map<std::pair<uint32_t, bool>, double> times;

    double Time(const DirectedRoutingEdge& edge)
    {
        const std::pair<uint32_t, bool> key(edge.m_edge.getOid(), edge.m_directionAB);
        if (times.count(key) == 0) {
            dbCursor<DbRoutingEdge> edges;
            const DbRoutingEdge* record = edges.at(edge.m_edge);
            const uint8_t speed = edge.m_directionAB ? record->m_avgSpeedAtoB : record->m_avgSpeedBtoA;
            times[key] = record->m_length * 3.6 / speed;
        }
        return times[key];
    }
    void Walk(const DirectedRoutingEdge& current, const DirectedRoutingEdge& target, double time)
    {
        const std::pair<uint32_t, bool> key(current.m_edge.getOid(), current.m_directionAB);
        if (successorsOf.count(key) == 0) {
            dbArray<DirectedRoutingEdge> read;
            current.GetSuccessors(read, false, false);
            successorsOf[key].assign(read.begin(), read.end());
        }
        const std::vector<DirectedRoutingEdge> successors = successorsOf[key];
        for (const DirectedRoutingEdge& successor : successors) {
            if (successor == target) {
                if (!found || time < bestTime) {
                    found = true;
                    bestTime = time;
                    best = path;
                }
            } else if (internal.count(successor.m_edge.getOid()) != 0
                && std::find(path.begin(), path.end(), successor) == path.end()) {
                path.push_back(successor);
                Walk(successor, target, time + Time(successor));
                path.pop_back();
            }
        }
    }
};

// A 3 x 3 interchange of equal roads (ties everywhere), one of them one way and one turn forbidden,
// with a road into it at each outer junction: every connection is the exhaustive walk's choice.
TEST_F(SupraLayer, TheMatrixKeepsWhatTryingEveryPathKeeps)
{
    OpenEmpty();
    const int n = 3;
    std::vector<dbReference<DbRoutingEdge>> inner;
    std::vector<dbReference<DbRoutingEdge>> arms;
    int next = n * n;
    for (int row = 0; row < n; row++) {
        for (int column = 0; column < n; column++) {
            const int here = row * n + column;
            if (column + 1 < n)
                inner.push_back(AddEdge({ here, here + 1, 100, 50, here == 4 ? uint8_t(0) : uint8_t(50) }));
            if (row + 1 < n)
                inner.push_back(AddEdge({ here, here + n, 100 }));
            if (here != 4)
                arms.push_back(AddEdge({ next++, here, 1000 }));
        }
    }
    {
        dbCursor<DbRoutingNode> nodes(dbCursorForUpdate);
        nodes.at(NodeAt(4))->ProhibitTurn(inner[3], inner[6]);
        nodes.update();
    }
    const dbReference<DbSupraRoutingCluster> cluster = insert(DbSupraRoutingCluster(7, 1));
    DbSupraRoutingNode complex;
    complex.m_cluster = cluster;
    for (const dbReference<DbRoutingEdge>& edge : inner)
        complex.m_internalRoutingEdges.append(edge);
    const dbReference<DbSupraRoutingNode> node = insert(complex);
    dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
    DbSupraRoutingNode* record = nodes.at(node);
    for (const dbReference<DbRoutingEdge>& arm : arms) {
        DbSupraRoutingEdge supra;
        supra.m_supraRoutingNodeB = node;
        supra.m_routingEdges.append(DirectedRoutingEdge(arm, 1));
        supra.m_avgSpeedAtoB = supra.m_avgSpeedBtoA = 50;
        supra.m_cluster = cluster;
        record->m_meetingSupraEdges.append(insert(supra));
    }
    SupraConnectionMatrixBuilder builder;
    builder.BuildExtendedMatrix(*record, node);
    ASSERT_EQ(record->m_extendedConnectionMatrix.size(), arms.size() * arms.size());
    ExhaustiveWalk walk;
    for (const dbReference<DbRoutingEdge>& edge : inner)
        walk.internal.insert(edge.getOid());
    for (const DbExtendedConnection& connection : record->m_extendedConnectionMatrix) {
        walk.path.clear();
        walk.found = false;
        walk.Walk(DirectedRoutingEdge(arms[connection.m_fromEdgeIndex], 1),
            DirectedRoutingEdge(arms[connection.m_toEdgeIndex], 0), 0.0);
        ASSERT_TRUE(walk.found);
        const std::vector<DirectedRoutingEdge> path(connection.m_path.begin(), connection.m_path.end());
        EXPECT_TRUE(path == walk.best) << connection.m_fromEdgeIndex << " to " << connection.m_toEdgeIndex;
    }
}

// A star of three inner layer-0 roads from C to P1..P3, each Pi with two roads of its own, as a GDF
// intersection; with a chord between two arms, or with a higher-layer road at C, it stays as it is.
TEST_F(SupraLayer, AnIntersectionBecomesAComplexSupraNode)
{
    struct Case {
        const char* name;
        bool chord;
        bool higherRoad;
        int complexNodes;
        const char* line;
    } const cases[] = {
        { "star", false, false, 1, "1 complex supra nodes created." },
        { "tear drop", true, false, 0, "because it would create a tear drop." },
        { "higher layer", false, true, 0, "because there is layer>0 edge directly connected." },
    };
    for (const Case& c : cases) {
        std::vector<dbReference<DbLineFeature>> inner;
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            const GdfLineDef road = GdfFixtureBuilder::RoadDef(0);
            const dbReference<DbPointFeature> centre = gdf.AddJunction(0, 0);
            std::vector<dbReference<DbPointFeature>> arms;
            const int32_t xs[3] = { 100, -100, 0 };
            const int32_t ys[3] = { 0, 0, 100 };
            for (int i = 0; i < 3; i++) {
                arms.push_back(gdf.AddJunction(xs[i], ys[i]));
                inner.push_back(gdf.AddRoad(centre, arms.back(), road));
                gdf.AddRoad(arms.back(), gdf.AddJunction(xs[i] * 30 + ys[i] * 10, ys[i] * 30 + 500), road);
                gdf.AddRoad(arms.back(), gdf.AddJunction(xs[i] * 30 - ys[i] * 10, ys[i] * 30 - 500), road);
            }
            std::vector<GdfPart> parts;
            for (const dbReference<DbLineFeature>& line : inner)
                parts.push_back(GdfPart::Of(line));
            gdf.AddComplexFeature(4145, parts, {});
            if (c.chord)
                gdf.AddRoad(arms[0], arms[2], road, { { 100, 100, 0 } });
            if (c.higherRoad)
                gdf.AddRoad(centre, gdf.AddJunction(0, -2000), GdfFixtureBuilder::RoadDef(2));
        });
        LogCapture log;
        m_stage->Start();
        EXPECT_TRUE(log.Has(c.line) || log.Mentions(c.line)) << c.name;
        EXPECT_EQ(Count<DbSupraRoutingNode>("length(m_internalRoutingEdges) > 0"), c.complexNodes) << c.name;
        if (c.complexNodes == 0)
            continue;
        dbCursor<DbSupraRoutingNode> complex;
        ASSERT_TRUE(complex.select("length(m_internalRoutingEdges) > 0"));
        EXPECT_EQ(complex->m_internalRoutingEdges.size(), 3u);
        for (const dbReference<DbLineFeature>& line : inner)
            EXPECT_EQ(Edge(EdgeOf(line)).m_partOfSupraNode, complex.currentId()) << c.name;
        // Six roads meet it; every one reaches every other one.
        EXPECT_EQ(complex->m_meetingSupraEdges.size(), 6u);
        EXPECT_EQ(complex->m_extendedConnectionMatrix.size(), 36u);
        for (const DbExtendedConnection& connection : complex->m_extendedConnectionMatrix) {
            EXPECT_GE(connection.m_avgSpeed, 2);
            EXPECT_LE(connection.m_path.size(), 2u);
        }
    }
}

TEST_F(SupraLayer, SupraClustersHalveTheZoneInStepsOf252)
{
    struct Case {
        const char* name;
        int32_t edges;
        int32_t height; // of the area: more than its width splits along y
        std::vector<size_t> sizes; // edges per cluster, ascending
    } const cases[] = {
        { "one cluster", 255, 10, { 255 } },
        { "halves", 256, 10, { 128, 128 } },
        { "steps of 252", 600, 10, { 174, 174, 252 } },
    };
    for (const Case& c : cases) {
        Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
        // A ring of supra edges, edge i from node i to node i + 1, left to right (or bottom to top).
        std::vector<dbReference<DbSupraRoutingNode>> nodes;
        for (int32_t i = 0; i < c.edges; i++)
            nodes.push_back(insert(DbSupraRoutingNode()));
        for (int32_t i = 0; i < c.edges; i++) {
            DbSupraRoutingEdge edge;
            edge.m_exportZone = 1;
            edge.m_supraRoutingNodeA = nodes[static_cast<size_t>(i)];
            edge.m_supraRoutingNodeB = nodes[static_cast<size_t>((i + 1) % c.edges)];
            edge.m_rect = dbRectangle(i * 10, 0, i * 10 + 10, c.height);
            insert(edge);
        }
        LogCapture log;
        SupraLayerClusterer clusterer(&m_store.m_cluster);
        clusterer.CreateClusters();
        std::vector<size_t> sizes;
        std::vector<uint32_t> numbers;
        dbCursor<DbSupraRoutingCluster> clusters;
        for (const DbSupraRoutingCluster* cluster = clusters.select() ? clusters.get() : nullptr; cluster != nullptr;
             cluster = clusters.next()) {
            sizes.push_back(cluster->m_supraEdges.size());
            numbers.push_back(cluster->m_clusterNumber);
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes) << c.name;
        // Numbered from the zone's first number on, in the order they are made.
        const uint32_t first = m_store.m_cluster.GetFirstClusterNumber(0, 1);
        for (size_t i = 0; i < numbers.size(); i++)
            EXPECT_EQ(numbers[i], first + i) << c.name;
        EXPECT_TRUE(log.Has(std::to_string(c.sizes.size()) + " clusters created.")) << c.name;
        EXPECT_EQ(Count<DbSupraRoutingNode>("m_cluster = null"), 0) << c.name;
    }

    // A square area is halved along y: the edges' centres scattered over it, all between two nodes.
    Open(GdfSupplierFamily::Navteq, [](GdfFixtureBuilder&) {});
    const dbReference<DbSupraRoutingNode> a = insert(DbSupraRoutingNode());
    const dbReference<DbSupraRoutingNode> b = insert(DbSupraRoutingNode());
    for (int32_t i = 0; i < 256; i++) {
        DbSupraRoutingEdge edge;
        edge.m_exportZone = 1;
        edge.m_supraRoutingNodeA = a;
        edge.m_supraRoutingNodeB = b;
        const int32_t y = (i * 97) % 256;
        edge.m_rect = dbRectangle(i * 10, y * 10, i * 10 + 10, y * 10 + 10);
        insert(edge);
    }
    SupraLayerClusterer clusterer(&m_store.m_cluster);
    clusterer.CreateClusters();
    dbCursor<DbSupraRoutingCluster> clusters;
    ASSERT_EQ(static_cast<int>(clusters.select()), 2);
    const int32_t lowTop = clusters->m_rect.boundary[dbRectangle::maxY];
    clusters.next();
    EXPECT_LE(lowTop, clusters->m_rect.boundary[dbRectangle::minY]) << "the first cluster is the lower half";
}

// Zone 1 and zone 2 meet at a border point the store knows; each is compiled on its own.
TEST_F(SupraLayer, TwoZonesCompiledInTurnAgreeOnTheBorderSupraElements)
{
    ZtStringArray names;
    delete m_store.GetBorderAgent()->CreateBorderPoint(0, 1, 0, 1, 0, 0, 1, 2, names, names, ZtString("gdf"));
    struct Built {
        uint32_t ownNode; // the own border supra node's id
        uint32_t otherNode; // the id that the other side's supra node carries
        uint32_t edge; // the border supra edge's id, own or carried
        bool edgeOutside;
    };
    auto compile = [&](uint32_t zone) {
        m_configure = [zone](DbGDFConfig& config) {
            config.m_exportZoneList.clear();
            config.m_exportZoneList.append(DbExportZoneEntry { zone, u"zone" });
        };
        dbReference<DbPointFeature> border;
        Open(
            GdfSupplierFamily::Navteq,
            [&](GdfFixtureBuilder& gdf) {
                GdfLineDef road = GdfFixtureBuilder::RoadDef(0);
                road.exportZone = zone;
                border = gdf.AddJunction(0, 0, zone, true);
                const int32_t side = zone == 1 ? -1 : 1;
                const dbReference<DbPointFeature> inner = gdf.AddJunction(0, side * 1000, zone);
                gdf.AddRoad(inner, border, road);
                gdf.AddRoad(inner, gdf.AddJunction(1000, side * 1000, zone), road);
                gdf.AddRoad(inner, gdf.AddJunction(-1000, side * 1000, zone), road);
            },
            zone == 1 ? "south" : "north");
        m_stage->Start();
        Built built {};
        dbCursor<DbSupraRoutingEdge> edges;
        EXPECT_EQ(static_cast<int>(edges.select("m_borderEdge = true")), 1) << zone;
        if (!edges.hasCurrent())
            return built;
        built.edgeOutside = edges->m_outside;
        built.edge = DbSupraRoutingEdge::GetTargetId(edges.currentId());
        for (const dbReference<DbSupraRoutingNode>& end : { edges->m_supraRoutingNodeA, edges->m_supraRoutingNodeB }) {
            const DbSupraRoutingNode node = SupraNode(end);
            EXPECT_TRUE(node.m_borderNode) << zone;
            if (node.m_outside) {
                built.otherNode = node.m_targetId;
            } else {
                built.ownNode = DbSupraRoutingNode::GetTargetId(end);
                // Every turn but the U-turns.
                for (size_t i = 0; i < node.m_simpleConnectionMatrix.size(); i++)
                    EXPECT_EQ(node.m_simpleConnectionMatrix[i], 0xFFFFFFFFu & ~(1u << i)) << zone;
            }
        }
        return built;
    };
    const Built south = compile(1);
    const Built north = compile(2);
    EXPECT_EQ(south.otherNode, north.ownNode);
    EXPECT_EQ(north.otherNode, south.ownNode);
    EXPECT_EQ(south.edge, north.edge) << "the edge belongs to zone 1; zone 2 carries its id";
    EXPECT_FALSE(south.edgeOutside);
    EXPECT_TRUE(north.edgeOutside);
    EXPECT_EQ(m_store.m_border.m_supraCalls, 2);
    // Supra ids: bits 30 and 31 set, bit 29 clear.
    EXPECT_EQ(south.ownNode >> 29, 6u);
}

} // namespace supra_layer_test
