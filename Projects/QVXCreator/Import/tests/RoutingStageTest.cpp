// The stage as a whole: every step in its order for both families, and the ferry port connection.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingMemoryAids.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace routing_stage_test {

using namespace RoutingTest;

namespace {

// The order of the entries is what is tested: each message is searched for after the place where
// the one before it was found. Other messages between two entries are ignored, so a step that
// changes places fails the test, while a new step goes unnoticed until it is listed here.
const char* const kSteps[] = {
    "Start importing GDF...",
    "... splitting nodes",
    "... connecting opposite lanes",
    "Creating lane info...",
    "Creating junction view...",
    "Creating through route info...",
    "Creating sign info...",
    "Creating straight on info...",
    "Creating index for DbRoutingEdge...",
    "Creating index for DbGuidanceEdge...",
    "Creating border nodes...",
    "Creating connection matrices step 1 ...",
    "Creating clusters...",
    "Creating index for DbRoutingCluster...",
    "Creating connection matrices step 2 ...",
    "Creating manoeuvres...",
    "Correct edge order...",
    "Creating supra layer...",
    "Solving Pantelleria like Bugs..",
    "Routing Guidance Post Processing...",
    "0 post processing steps successfully performed.",
};

// Googletest makes a new fixture object for each test, so the store and the settings start fresh
// there. The runs inside one test share them and rely on Open to replace the databases and the
// stage.
class RoutingStage : public RoutingStageTest { };

} // namespace

TEST_F(RoutingStage, EveryStepRunsInItsOrderForBothFamilies)
{
    for (GdfSupplierFamily family : { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas }) {
        // A network without roads must still pass through the same steps and let Start return
        // true.
        for (bool empty : { false, true }) {
            Open(family, [&](GdfFixtureBuilder& gdf) {
                if (empty)
                    return;
                const dbReference<DbPointFeature> a = gdf.AddJunction(0, 0);
                const dbReference<DbPointFeature> b = gdf.AddJunction(1000, 0);
                gdf.AddRoad(a, b, GdfFixtureBuilder::RoadDef());
                gdf.AddRoad(b, gdf.AddJunction(2000, 0, 1, true), GdfFixtureBuilder::RoadDef());
            });
            LogCapture log;
            EXPECT_TRUE(m_stage->Start());
            int previous = -1;
            for (const char* step : kSteps) {
                // The first search starts at 0, as previous is -1; after a match at 4 the next
                // starts at 5 and must land above 4. EXPECT_GT doesn't end the test, so a missing
                // step is named and the steps after it are still looked for.
                const int at = log.IndexOf(step, static_cast<size_t>(previous + 1));
                EXPECT_GT(at, previous) << step << (empty ? " (no roads)" : "");
                previous = at;
            }
            EXPECT_TRUE(log.Has("TimeKeeper starting ::RoutingGuidance") || log.Mentions("RoutingGuidance"));
            // Open doesn't replace the store, so a depth left over from one run would also show in
            // the runs after it.
            EXPECT_EQ(m_store.m_depth, 0) << "each step closes the connection it opened";
            EXPECT_EQ(m_handler->GetConnectionMatrixBuilder(), nullptr) << "gone after step 15";
            if (!empty) {
                EXPECT_EQ(Count<DbRoutingEdge>(), 1);
                EXPECT_GE(Count<DbRoutingCluster>(), 1);
                EXPECT_EQ(Count<DbRoutingNode>("m_manoeuvre=255"), 0) << "every node decided";
            }
        }
    }
}

// The port lies at the origin, with the ferry leading to (0, -10000). A layer-4 road goes the
// other way to x at (0, 1000), where a second one branches off and, in the first case only, a
// layer-0 road goes on to (0, 2000).
TEST_F(RoutingStage, FerriesAreTiedToTheTopLayerThroughTheClustersOnTheWay)
{
    struct Case {
        const char* name;
        bool topRoad; // a layer-0 road beyond the port's road
        bool portRoad; // a road at the port at all
        const char* line;
        bool found;
        // Kept apart from found because the fallback adds a cluster without a route: the second
        // case expects false and 1.
        size_t added;
    } const cases[] = {
        { "route", true, true, "Found a route.", true, 1 },
        { "no top road: the fallback takes the neighbour's cluster", false, true,
            "After FindShortestRoute and update cluster.", false, 1 },
        { "no road", false, false, "WARNING: can't find a route to layer 0 with ferry edge", false, 0 },
    };
    // later: the edges' clusters are left to the geocoding walk; the ferry steps take them from
    // those kept, as the table holds none yet.
    for (bool later : { false, true }) {
        for (const Case& c : cases) {
            // These outlive the lambda because the GDF references are needed after the run to look
            // up the edges made from them. portRoad stays null in the last case, which expects no
            // added cluster and so doesn't look it up.
            dbReference<DbLineFeature> ferry;
            dbReference<DbLineFeature> portRoad;
            Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
                const dbReference<DbPointFeature> port = gdf.AddJunction(0, 0);
                ferry = gdf.AddRoad(port, gdf.AddJunction(0, -10000), GdfFixtureBuilder::FerryDef());
                if (!c.portRoad)
                    return;
                const dbReference<DbPointFeature> x = gdf.AddJunction(0, 1000);
                portRoad = gdf.AddRoad(port, x, GdfFixtureBuilder::RoadDef(4));
                gdf.AddRoad(x, gdf.AddJunction(-1000, 1000), GdfFixtureBuilder::RoadDef(4));
                if (c.topRoad)
                    gdf.AddRoad(x, gdf.AddJunction(0, 2000), GdfFixtureBuilder::RoadDef(0));
            });
            LogCapture log;
            m_stage->SetEdgeClustersWrittenLater(later);
            m_stage->Start();
            // While the memberships are kept, the stored edges still have cluster 0, so they must
            // be written before ferryEdge.m_cluster can lead to a cluster below.
            if (later)
                EdgeMemberships::WriteKept(ProDatabase::GetClusterDatabase());
            EXPECT_TRUE(log.Mentions(c.line)) << c.name;
            EXPECT_EQ(log.Has("Found a route."), c.found) << c.name;
            EXPECT_TRUE(log.Mentions("Pantelleria like Bugs finished, made ")) << c.name;
            const DbRoutingEdge ferryEdge = Edge(EdgeOf(ferry));
            dbCursor<DbRoutingCluster> clusters;
            const DbRoutingCluster base = *clusters.at(ferryEdge.m_cluster);
            // Ends the test on a wrong size, so that element 0 isn't read from an empty list
            // below.
            ASSERT_EQ(base.m_additionalClustersForRouting.size(), c.added) << c.name;
            if (c.added == 1) {
                EXPECT_EQ(base.m_additionalClustersForRouting[0], Edge(EdgeOf(portRoad)).m_cluster) << c.name;
            }
        }
    }
}

// The edges' clusters are written by the stage, or kept for the geocoding walk and written by
// whoever comes last: every edge ends in the cluster that lists it, whichever writes it.
TEST_F(RoutingStage, EveryEdgeIsStoredInTheClusterThatListsIt)
{
    struct Case {
        const char* name;
        bool later; // left to the geocoding walk
        bool walked; // the edges written one by one (Written), as the walk does, before the rest
        bool aids; // the routing memory aids
    } const cases[] = {
        { "written by the stage", false, false, true },
        { "kept, written at the end", true, false, true },
        { "kept, one edge written by the walk", true, true, true },
        { "kept without the memory aids: written by the stage", true, false, false },
    };
    for (const Case& c : cases) {
        Open(GdfSupplierFamily::Navteq, [&](GdfFixtureBuilder& gdf) {
            // Five junctions at x = 0 to 4000 are joined by four roads in a row. The checks below
            // compare with the number of stored routing edges, not with four, so they don't depend
            // on how roads become edges.
            dbReference<DbPointFeature> previous = gdf.AddJunction(0, 0);
            for (int32_t i = 1; i <= 4; i++) {
                const dbReference<DbPointFeature> next = gdf.AddJunction(1000 * i, 0);
                gdf.AddRoad(previous, next, GdfFixtureBuilder::RoadDef());
                previous = next;
            }
        });
        RoutingMemoryAids::SetEnabled(c.aids);
        m_stage->SetEdgeClustersWrittenLater(c.later);
        m_stage->Start();
        // The switch is static and outlasts the stage. It is set back before the first ASSERT
        // below can leave the test, or later tests would run without the aids.
        RoutingMemoryAids::SetEnabled(true);
        EdgeMemberships* kept = EdgeMemberships::OfClusterDatabase();
        // Memberships are kept only when later and aids are both set. The fourth case asks for
        // later writing without the aids, so it expects the stage to have written the edges, as in
        // the first.
        ASSERT_EQ(kept != nullptr, c.later && c.aids) << c.name;
        if (kept != nullptr) {
            EXPECT_EQ(kept->Count(), static_cast<size_t>(Count<DbRoutingEdge>())) << c.name;
            EXPECT_EQ(Count<DbRoutingEdge>("m_cluster=0"), Count<DbRoutingEdge>()) << c.name << ": none written yet";
        }
        if (kept != nullptr && c.walked) {
            dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
            ASSERT_TRUE(edges.select());
            oid_t cluster = 0;
            // The order matters: the cluster is read while the entry is still kept, then stored in
            // the edge, and only then is the edge reported as written. Written takes the entry
            // away, as the failing Find after it shows.
            ASSERT_TRUE(kept->Find(edges.currentOid(), cluster)) << c.name;
            edges->m_cluster = dbReference<DbRoutingCluster>(cluster);
            edges.update();
            kept->Written(edges.currentOid());
            EXPECT_FALSE(kept->Find(edges.currentOid(), cluster)) << c.name;
        }
        // This runs in all four cases, also in those where nothing was kept. After it the
        // memberships are gone, so kept isn't used any further.
        EdgeMemberships::WriteKept(ProDatabase::GetClusterDatabase());
        EXPECT_EQ(EdgeMemberships::OfClusterDatabase(), nullptr) << c.name;
        size_t listed = 0;
        dbCursor<DbRoutingCluster> clusters;
        for (const DbRoutingCluster* cluster = clusters.select() ? clusters.get() : nullptr; cluster != nullptr;
             cluster = clusters.next()) {
            for (const dbReference<DbRoutingEdge>& edge : cluster->m_routingEdges) {
                EXPECT_EQ(Edge(edge).m_cluster, clusters.currentId()) << c.name << " edge " << edge.getOid();
                listed++;
            }
        }
        // The loop sees only edges that some cluster lists. If one of four edges were in no
        // cluster, its checks would all pass, and only this comparison of 3 with 4 would fail.
        EXPECT_EQ(listed, static_cast<size_t>(Count<DbRoutingEdge>())) << c.name;
    }
}

// The clusterer leaves the nodes' m_cluster to the manoeuvres, which write every node: each node
// ends in the cluster that lists it, those of a ring decided before the manoeuvres' walk reaches them
// too, and without a manoeuvre builder the stage writes them itself.
TEST_F(RoutingStage, EveryNodeIsStoredInTheClusterThatListsIt)
{
    struct Case {
        const char* name;
        bool ring; // a one-way roundabout, whose walk decides the nodes after the first at once
        bool manoeuvres;
    } const cases[] = {
        { "junctions", false, true },
        { "roundabout", true, true },
        { "no manoeuvre builder", true, false },
    };
    for (GdfSupplierFamily family : { GdfSupplierFamily::Navteq, GdfSupplierFamily::TeleAtlas }) {
        for (const Case& c : cases) {
            Open(family, [&](GdfFixtureBuilder& gdf) {
                // The junctions lie at (500, 0), (0, 500), (-500, 0) and (0, -500), each with a
                // road outwards to four times its coordinates, such as (2000, 0).
                const int32_t r = 500;
                const int32_t xs[4] = { r, 0, -r, 0 };
                const int32_t ys[4] = { 0, r, 0, -r };
                dbReference<DbPointFeature> ring[4];
                for (int i = 0; i < 4; i++) {
                    ring[i] = gdf.AddJunction(xs[i], ys[i]);
                    gdf.AddRoad(ring[i], gdf.AddJunction(4 * xs[i], 4 * ys[i]), GdfFixtureBuilder::RoadDef());
                }
                GdfLineDef link = GdfFixtureBuilder::RoadDef();
                if (c.ring) {
                    link.generalAttributes.m_formOfWay = 4;
                    link.generalAttributes.m_passengerCarFlow.m_directionOfTrafficFlow = 2;
                }
                // Each junction is linked to the next, and the last back to the first, as (3 + 1)
                // % 4 is 0. Only these links take the roundabout attributes.
                for (int i = 0; i < 4; i++)
                    gdf.AddRoad(ring[i], ring[(i + 1) % 4], link);
            });
            // Has to follow Open, which makes the stage and gives it a builder, and come before
            // Start.
            if (!c.manoeuvres)
                m_stage->SetManoeuvreBuilder(nullptr);
            m_stage->Start();
            size_t listed = 0;
            dbCursor<DbRoutingCluster> clusters;
            for (const DbRoutingCluster* cluster = clusters.select() ? clusters.get() : nullptr; cluster != nullptr;
                 cluster = clusters.next()) {
                for (const dbReference<DbRoutingNode>& node : cluster->m_routingNodes) {
                    EXPECT_EQ(Node(node).m_cluster, clusters.currentId()) << c.name << " node " << node.getOid();
                    listed++;
                }
            }
            EXPECT_EQ(listed, static_cast<size_t>(Count<DbRoutingNode>())) << c.name;
            // Without a builder all nodes stay at 255, the undecided value, which shows that the
            // clusters checked above were stored without any manoeuvre being decided.
            EXPECT_EQ(Count<DbRoutingNode>("m_manoeuvre=255"), c.manoeuvres ? 0 : Count<DbRoutingNode>()) << c.name;
        }
    }
}

} // namespace routing_stage_test
