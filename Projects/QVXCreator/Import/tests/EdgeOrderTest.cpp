// Edge order correction: junctions whose roads leave in nearly one direction, where the stored
// geometry on its 3 m grid would give the navigation engine another order than the source's.
#include "RoutingStageTestSupport.h"

#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeOrder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

namespace edge_order_test {

using namespace RoutingTest;

namespace {

class EdgeOrderTest : public RoutingStageTest {
protected:
    // The guidance geometry of the road at the junction, from the junction outwards.
    std::vector<DbCoord> PointsOf(dbReference<DbLineFeature> line)
    {
        const DbRoutingEdge edge = Edge(EdgeOf(line));
        const DbGuidanceEdge guidance = Guidance(edge.m_guidanceEdges[0]);
        std::vector<DbCoord> points(guidance.m_coordList.begin(), guidance.m_coordList.end());
        return points;
    }
};

} // namespace

// At (0, 0): east along the axis, a second road that starts just north of east (its first shape point
// given), and north. The three-way T of east, north and west has no close octants.
TEST_F(EdgeOrderTest, NearlyParallelRoadsGetAMovedOrAddedShapePoint)
{
    struct Case {
        const char* name;
        bool tee;
        DbCoordXYZ first; // the second road's first shape point
        const char* line;
        int added; // points added to the second road's guidance geometry
        bool moved; // its first shape point moved
    } const cases[] = {
        // 999 by 3 map units on the grid: 90 degrees, the same as the east road.
        { "long first step", false, { 1000, 2, 0 }, "EdgeOrder made 1 corrections, therefrom 0 failed.", 1, false },
        // 9 by 0 on the grid: east as well, and after the east road in the engine's order.
        { "short first step", false, { 9, 1, 0 }, "EdgeOrder made 1 corrections, therefrom 0 failed.", 0, true },
        { "no close octants", true, { 0, 0, 0 }, "EdgeOrder made 0 corrections, therefrom 0 failed.", 0, false },
    };
    // later: the edges' clusters are left to the geocoding walk, and the order takes them from those kept.
    for (bool later : { false, true }) {
        for (const Case& c : cases) {
            dbReference<DbLineFeature> second;
            auto fill = [&](GdfFixtureBuilder& gdf) {
                const dbReference<DbPointFeature> junction = gdf.AddJunction(0, 0);
                const GdfLineDef road = GdfFixtureBuilder::RoadDef();
                gdf.AddRoad(junction, gdf.AddJunction(1000, 0), road);
                gdf.AddRoad(junction, gdf.AddJunction(0, 1000), road);
                if (c.tee)
                    second = gdf.AddRoad(junction, gdf.AddJunction(-1000, 0), road);
                else
                    second = gdf.AddRoad(junction, gdf.AddJunction(1000, 1000), road, { c.first, { 1000, 500, 0 } });
            };
            // The geometry as road import leaves it, then the whole stage on the same network.
            Open(GdfSupplierFamily::Navteq, fill);
            m_handler->ImportRoads();
            const std::vector<DbCoord> before = PointsOf(second);
            Open(GdfSupplierFamily::Navteq, fill);
            LogCapture log;
            m_stage->SetEdgeClustersWrittenLater(later);
            m_stage->Start();
            EXPECT_TRUE(log.Has(c.line)) << c.name;
            const std::vector<DbCoord> after = PointsOf(second);
            EXPECT_EQ(static_cast<int>(after.size()) - static_cast<int>(before.size()), c.added) << c.name;
            if (c.moved) {
                ASSERT_EQ(after.size(), before.size());
                EXPECT_FALSE(after[1].m_x == before[1].m_x && after[1].m_y == before[1].m_y) << c.name;
            }
            // The corrected junction agrees with the source: a second pass finds nothing to do.
            EdgeOrder again;
            log.Clear();
            again.Run();
            EXPECT_TRUE(log.Has("EdgeOrder made 0 corrections, therefrom 0 failed.")) << c.name;
        }
    }
}

} // namespace edge_order_test
