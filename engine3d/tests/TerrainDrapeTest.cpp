/*
 * Lays a path segment over a loaded heightfield tile and checks the resulting 3D vertices. The
 * fixture feeds map points into a PathSegment, reduce() turns them into the reduced points, and
 * the drape, called through a QuadTreeMediator or directly on the manager, fills vertices3D().
 * Terrain stretches are checked against the analytic surface the tile was sampled from, bridge
 * sections against their own heights. Map positions go in, while vertices come out relative to the
 * reference point, so the checks add or subtract it.
 */
#include "engine3d/terrain/QuadTreeMediator.h"
#include "engine3d/tests/TerrainTestSupport.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace terrain_drape_test {

namespace {

using namespace terraintest;

// A path segment over the terrain: its points (map positions, bridge modes and heights) reduced in
// one path tile over the whole terrain.
class Drape : public testing::Test {
protected:
    void SetUp() override
    {
        tile.setBox(BBox2D(P2D(0, 0), P2D(6400, 6400)));
        segment = new PathSegment; // owned by the tile
        segment->setTile(&tile);
        tile.addSegment(segment);
    }
    // The default bridge height of -1 stands for "not given"; 0 and above are set on the point.
    // The fixture owns the linked points and the segment only gets their addresses, which stay
    // valid while the vector grows.
    void add(double x, double y, int mode = PathPoint::NoBridge, double bridgeHeight = -1)
    {
        PathPoint p;
        p.setPosition(P2D(x, y));
        p.setBridgeMode(mode);
        if (bridgeHeight >= 0)
            p.setBridgeHeight(bridgeHeight);
        points.push_back(std::make_unique<LinkedPathPoint>(p));
        segment->addSource(points.back().get());
    }

    // Declared before the terrain, whose initialiser reads it. It is not zero, so vertices left in
    // map coordinates would fail the checks.
    const P2D reference { 500, 700 };
    TerrainModel terrain { TileSetOptions(), reference };
    PathQuadTile tile;
    PathSegment* segment = nullptr;
    std::vector<std::unique_ptr<LinkedPathPoint>> points;
    const Surface surface;
};

TEST_F(Drape, AStretchIsSampledOnTheTerrainEveryHalfSampleSpacing)
{
    // The tile has to be loaded before the drape, which takes its heights from it.
    const std::uint32_t root = terrain.loadedTile("3");
    add(1000, 1000);
    add(3000, 2000);
    segment->reduce();
    ASSERT_EQ(segment->reducedPoints().size(), 4u) << "the ends and an extension point on each side";

    QuadTreeMediator mediator(&terrain.manager, nullptr);
    mediator.projectSegment(static_cast<std::int32_t>(root), *segment);
    const std::vector<P3D>& draped = segment->vertices3D();
    // Half the spacing of 64 steps over 6400: 50 (less a little, 65 samples per 6400); the stretch of
    // 2236 gives 46 steps. Before it the extension point and the start, after it the extension point.
    ASSERT_EQ(draped.size(), 2u + 46u + 1u);
    // The stored grid's sampling error, half a unit for rounding to 16-bit heights, and a little
    // for floating point.
    const double tolerance = terrain.set.tile("3")->error + 0.5 + 1e-6;
    for (std::size_t i = 0; i < draped.size(); ++i) {
        const P3D& p = draped[i];
        EXPECT_NEAR(p.z, surface.height(p.x + reference.x, p.y + reference.y), tolerance) << i;
        // Index 0 is the extension point, 1 the start, 2 to 47 the ends of the 46 steps and 48 the
        // other extension point. With a spacing of 6400 / 65 / 2 = 49.2 the stretch needs 45.4
        // steps, rounded up to 46 of 48.6 each.
        if (i > 1 && i < draped.size() - 1) {
            EXPECT_NEAR(distance(P2D(p.x, p.y), P2D(draped[i - 1].x, draped[i - 1].y)), 2236.06797749979 / 46, 1e-6)
                << i;
        }
    }
    EXPECT_NEAR(draped[1].x, 1000 - reference.x, 1e-9) << "relative to the reference point";
    EXPECT_NEAR(draped[1].y, 1000 - reference.y, 1e-9);
    EXPECT_NEAR(draped[draped.size() - 2].x, 3000 - reference.x, 1e-9);

    // No tile, no drape.
    segment->vertices3D().clear();
    // Handle 0 names no tile. The vertices were cleared first, so an empty list proves that
    // nothing was added.
    mediator.projectSegment(0, *segment);
    EXPECT_TRUE(segment->vertices3D().empty());
}

TEST_F(Drape, BridgeSectionsKeepTheirOwnScaledHeights)
{
    const std::uint32_t root = terrain.loadedTile("3");
    terrain.manager.setHeightScale(2);
    // The tile was loaded at scale 1; dropping its geometry lets the new scale reach what was
    // derived from the old one.
    terrain.manager.dropGeometry(root);
    add(700, 700);
    add(1000, 1000);
    add(1500, 1300, PathPoint::BridgeStart, 1400);
    add(2000, 1000, PathPoint::BridgeInner, 1450);
    add(2500, 1300, PathPoint::BridgeEnd, 1500);
    add(3000, 1000);
    add(3300, 700);
    segment->reduce();
    // Seven points and an extension point at either end.
    ASSERT_EQ(segment->reducedPoints().size(), 9u);
    terrain.manager.drapeSegment(root, *segment);
    const std::vector<P3D>& draped = segment->vertices3D();

    // Collects the heights of all vertices at a map position, in drawing order, so that the checks
    // also see how often a point occurs.
    auto find = [&](double x, double y) {
        std::vector<double> heights;
        for (const P3D& p : draped)
            if (std::fabs(p.x - (x - reference.x)) < 1e-9 && std::fabs(p.y - (y - reference.y)) < 1e-9)
                heights.push_back(p.z);
        return heights;
    };
    // The section's points at twice their heights, the section end included; nothing between them.
    EXPECT_EQ(find(1500, 1300), (std::vector<double> { 2800, 2800 }));
    // The section start above occurs twice, once closing the terrain stretch and once opening the
    // section. The inner point and the section end occur once.
    EXPECT_EQ(find(2000, 1000), (std::vector<double> { 2900 }));
    EXPECT_EQ(find(2500, 1300), (std::vector<double> { 3000 }));
    for (const P3D& p : draped) {
        const double x = p.x + reference.x;
        // The positions x = 1500 and x = 2500 fall in neither branch, as the lookups above have
        // checked them. The tolerance outside doubles because the scale also doubles the sampling
        // error.
        if (x > 1500 + 1e-6 && x < 2500 - 1e-6) {
            EXPECT_TRUE(std::fabs(x - 2000) < 1e-6) << "no terrain samples inside the section: " << x;
        } else if (x < 1500 - 1e-6 || x > 2500 + 1e-6) {
            EXPECT_NEAR(p.z, 2 * surface.height(x, p.y + reference.y), 2 * (terrain.set.tile("3")->error + 0.5)) << x;
        }
    }
}

} // namespace

} // namespace terrain_drape_test
