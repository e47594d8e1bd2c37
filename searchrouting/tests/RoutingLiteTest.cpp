#include "searchrouting/engines/graph/RoutingLite.h"
#include "searchrouting/tests/StreetGraphFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Hands every call on to the fixture's connection; a query first runs the hook, which may hold the
// calling worker.
class HookedConnection : public SQLConnection {
public:
    explicit HookedConnection(SQLConnection& inner)
        : inner(inner)
    {
    }
    bool isOpen() override { return inner.isOpen(); }
    bool open() override { return inner.open(); }
    void close() override { inner.close(); }
    int getDatabaseType() override { return inner.getDatabaseType(); }
    const char* typeName(int type) override { return inner.typeName(type); }
    bool execute(const char* sql) override { return inner.execute(sql); }
    SQLDataSet* query(const char* sql) override
    {
        if (hook)
            hook();
        return inner.query(sql);
    }
    SQLPreparedCommand* prepare(const char* sql) override { return inner.prepare(sql); }
    std::vector<std::string> getTableNames() override { return inner.getTableNames(); }
    std::function<void()> hook;

private:
    SQLConnection& inner;
};

void setUp(RoutingLite& routing, SQLConnection& connection)
{
    routing.setTreeExtent(StreetGraphFixture::extent());
    routing.setTreeLevel(StreetGraphFixture::level);
    routing.setUseTileCache(true);
    routing.setDatabase(&connection);
    routing.setHeuristicFactor(1.3);
}

std::int32_t route(
    RoutingLite& routing, const P2D& from, const P2D& to, const std::vector<std::pair<std::string, int>>& settings = {})
{
    routing.reset();
    for (const auto& [name, value] : settings)
        routing.setSetting(name, value);
    routing.setStart(from);
    routing.setDestination(to);
    routing.start();
    routing.wait();
    return routing.result();
}

bool passes(const std::vector<P2D>& polyline, const P2D& point)
{
    return std::find(polyline.begin(), polyline.end(), point) != polyline.end();
}

} // namespace

TEST(RoutingLite, FindsTheCheapestRouteAsTheLegsPolylines)
{
    StreetGraphFixture graph;
    graph.addParameter(1, "Typ", "enum", "0|Auto|;3|Rad|", "x||;x|1=1.0|2", 0);
    graph.addParameter(2, "Surface", "enum", "0|Egal|;1|Fest|;2|Nie Kies|", "x||;x|3=5.0|;x||3", 0);
    graph.addLadder();
    RoutingLite routing;
    setUp(routing, graph.connection);

    // Straight along the bottom: the two virtual edges and edge 11, each meeting point twice.
    ASSERT_EQ(route(routing, P2D(600, 510), P2D(3400, 490)), 1);
    EXPECT_EQ(routing.resultPolyline(),
        (std::vector<P2D> {
            P2D(600, 500), P2D(1500, 500), P2D(1500, 500), P2D(2500, 500), P2D(2500, 500), P2D(3400, 500) }));
    double current = 0, total = 0;
    std::int32_t loads = 0, nodes = 0;
    routing.progress(current, total, loads, nodes);
    EXPECT_EQ(total, 3.0) << "the edges of the polyline";
    EXPECT_GE(loads, 2);
    EXPECT_GE(nodes, 4);

    // A surface factor of 5 on edge 11 makes the 3 km detour over the rungs cheaper.
    graph.run("UPDATE FeatureStreetR SET Surface = 3 WHERE id = 11");
    ASSERT_EQ(
        route(routing, P2D(600, 500), P2D(3400, 500), { { "Surface", 0 }, { "Surface", 1 }, { "Unknown", 4 } }), 1);
    EXPECT_TRUE(passes(routing.resultPolyline(), P2D(1500, 1500)));
    // Without the setting the bottom is cheapest again; excluding the surface removes edge 11.
    ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500)), 1);
    EXPECT_FALSE(passes(routing.resultPolyline(), P2D(1500, 1500)));
    ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500), { { "Surface", 2 } }), 1);
    EXPECT_TRUE(passes(routing.resultPolyline(), P2D(1500, 1500)));
    // The profile's excluded street types leave the graph: type 2 on the top street leaves edge 11 only.
    graph.run("UPDATE FeatureStreetR SET Typ = 2 WHERE id = 14");
    ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500), { { "Typ", 3 }, { "Surface", 2 } }), -1);
}

namespace {

std::int32_t sessionTileLoads(const RoutingLite& routing)
{
    double current = 0, total = 0;
    std::int32_t loads = 0, nodes = 0;
    routing.progress(current, total, loads, nodes);
    return loads;
}

} // namespace

// A route search keeps its loaded tiles for the next route: each route of one session is the route a
// search with nothing loaded finds, and a route again loads no tile. The session's earlier splits
// leave nothing behind: edge 11 is dearer than its polyline, so a split of it left in the caches
// would make a shortcut through its foot point.
TEST(RoutingLite, ASessionKeepsItsTilesAndRoutesAsAFreshSearch)
{
    StreetGraphFixture graph;
    graph.addLadder();
    graph.run("UPDATE FeatureStreetR SET length = 2.5 WHERE id = 11");
    graph.run("UPDATE FeatureStreetR SET direction = 1 WHERE id = 14");
    RoutingLite session;
    setUp(session, graph.connection);
    const struct {
        P2D from, to;
    } legs[] = {
        { P2D(2000, 520), P2D(3400, 480) }, // from edge 11, split at (2000, 500)
        { P2D(600, 500), P2D(3400, 500) }, // over edge 11 whole
        { P2D(3400, 500), P2D(600, 500) }, // back
        { P2D(600, 500), P2D(2000, 1500) }, // onto the one-way top street
        { P2D(2000, 1490), P2D(2000, 510) }, // from it down to edge 11
        { P2D(1800, 500), P2D(2200, 500) }, // one street
        { P2D(1400, 1500), P2D(3400, 500) }, // from the top street's start node on
        { P2D(600, 500), P2D(3400, 500) },
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(std::to_string(leg.from.x) + "," + std::to_string(leg.from.y) + " -> " + std::to_string(leg.to.x)
            + "," + std::to_string(leg.to.y));
        RoutingLite fresh;
        setUp(fresh, graph.connection);
        const std::int32_t expected = route(fresh, leg.from, leg.to);
        ASSERT_EQ(route(session, leg.from, leg.to), expected);
        EXPECT_EQ(session.resultPolyline(), fresh.resultPolyline());
        if (expected == 1) {
            ASSERT_EQ(route(session, leg.from, leg.to), expected);
            EXPECT_EQ(session.resultPolyline(), fresh.resultPolyline());
            EXPECT_EQ(sessionTileLoads(session), 0) << "a route again loads nothing";
        }
    }
    ASSERT_EQ(route(session, P2D(600, 500), P2D(3400, 500)), 1);
    EXPECT_FALSE(passes(session.resultPolyline(), P2D(2000, 500)));
}

// The tiles stay only while the database is unchanged: a change makes the next route read them again.
TEST(RoutingLite, ASessionReadsItsTilesAgainAfterTheDatabaseChanged)
{
    for (bool changed : { false, true }) {
        SCOPED_TRACE(changed);
        StreetGraphFixture graph;
        graph.addLadder();
        RoutingLite routing;
        setUp(routing, graph.connection);
        ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500)), 1);
        EXPECT_FALSE(passes(routing.resultPolyline(), P2D(1500, 1500)));
        // Edge 11 becomes one way from 3 to 2: west to east goes over the rungs.
        if (changed)
            graph.run("UPDATE FeatureStreetR SET direction = 2 WHERE id = 11");
        ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500)), 1);
        EXPECT_EQ(passes(routing.resultPolyline(), P2D(1500, 1500)), changed);
        EXPECT_EQ(sessionTileLoads(routing) > 0, changed);
    }
}

TEST(RoutingLite, ResultCodesForEachWayASearchEnds)
{
    StreetGraphFixture graph;
    graph.addLadder();
    graph.run("UPDATE FeatureStreetR SET heightdifference_up = 100 WHERE id IN (11, 13)");
    RoutingLite routing;
    setUp(routing, graph.connection);

    // One street: its piece between the feet, no graph search.
    ASSERT_EQ(route(routing, P2D(1700, 520), P2D(2300, 480)), 2);
    EXPECT_EQ(routing.resultPolyline(), (std::vector<P2D> { P2D(1700, 500), P2D(2300, 500) }));
    EXPECT_EQ(route(routing, P2D(-20000, 0), P2D(2300, 480)), -2);
    EXPECT_EQ(route(routing, P2D(600, 500), P2D(-20000, 0)), -3);
    EXPECT_EQ(routing.resultPolyline().size(), 2u) << "the last route stays";

    // Climb limit 0: the destination is taken whatever its climb, nodes beyond a climb are not expanded.
    EXPECT_EQ(route(routing, P2D(600, 500), P2D(2000, 500), { { "maxHeightdifference", 0 } }), 1);
    EXPECT_EQ(route(routing, P2D(600, 500), P2D(3400, 500), { { "maxHeightdifference", 0 } }), -1);
    EXPECT_EQ(route(routing, P2D(600, 500), P2D(3400, 500), { { "maxHeightdifference", 100 } }), 1);

    // One-way streets the wrong way round: no route.
    graph.run("UPDATE FeatureStreetR SET direction = 2 WHERE id IN (11, 15)");
    EXPECT_EQ(route(routing, P2D(600, 500), P2D(3400, 500)), -1);
    EXPECT_EQ(route(routing, P2D(3400, 500), P2D(600, 500)), 1);
}

TEST(RoutingLite, CancelStopsARunningSearchAndReturnsAtOnceWithoutOne)
{
    StreetGraphFixture graph;
    graph.addLadder();
    HookedConnection hooked(graph.connection);
    RoutingLite routing;
    setUp(routing, hooked);
    routing.cancel(); // no search ran: returns at once
    ASSERT_EQ(route(routing, P2D(600, 500), P2D(3400, 500)), 1);
    const std::vector<P2D> previous = routing.resultPolyline();

    // The worker waits in its first query until the cancel is asked for.
    hooked.hook = [&routing] {
        while (!routing.cancelRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    routing.reset();
    routing.setStart(P2D(600, 500));
    routing.setDestination(P2D(3400, 500));
    routing.start();
    routing.cancel();
    EXPECT_EQ(routing.result(), -4);
    EXPECT_FALSE(routing.running());
    EXPECT_EQ(routing.resultPolyline(), previous);
    hooked.hook = nullptr;
}
