/*
 * Checks the terrain tiles from their handles down to the pixels they draw. MRModelManager names
 * tiles by handles, loads them through the file manager's thread or makes them from a parent's
 * data, and answers heights and screen errors. HeightfieldMRTile derives child grids from parent
 * grids, and tilemesh splits a grid into interior strips and four edges that adapt to coarser
 * neighbours. Loading is asynchronous, so tests that need a stored tile wait for it with
 * loadedTile(), and results are compared with the analytic surface or with small grids built by
 * hand. The drawing test needs a window with a current GL context.
 */
#include "engine3d/core/Camera.h"
#include "engine3d/core/TableHandles.h"
#include "engine3d/terrain/HeightfieldMRTile.h"
#include "engine3d/terrain/Manager.h"
#include "engine3d/terrain/OGLHeightfieldMRTile.h"
#include "engine3d/terrain/TileMesh.h"
#include "engine3d/tests/GLTestWindow.h"
#include "engine3d/tests/TerrainTestSupport.h"
#include "resources/files/CFileManager.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace terrain_tiles_test {

namespace {

using namespace terraintest;
using heightfieldfixtures::nodeBox;

// The quad key's path of child indices from the root ("213" is child 1, then its child 2).
std::vector<int> pathOf(const std::string& key)
{
    // The last character stands for the root and adds no step, so the loop starts one before it
    // and runs to the front: "213" gives 1, then 2, and "3" gives an empty path. The key needs at
    // least the root's digit.
    std::vector<int> path;
    for (std::size_t i = key.size() - 1; i-- > 0;)
        path.push_back(key[i] - '0');
    return path;
}

TEST(MRModelManager, HandlesNameTilesUntilTheyAreReleased)
{
    TerrainModel terrain;
    MRModelManager& manager = terrain.manager;
    const std::uint32_t root = manager.acquireTile("3", nullptr);
    ASSERT_NE(root, 0u);
    // A handle combines a slot index with a generation. The first tile gets slot 0, yet its handle
    // differs from 0, which is kept for "no tile".
    EXPECT_EQ(tableHandleIndex(root), 0u);
    EXPECT_EQ(manager.acquireTile("3", nullptr), root) << "a known name answers its handle";
    EXPECT_EQ(manager.tile(root)->type(), 4);
    EXPECT_EQ(manager.tile(root)->name, "3");

    manager.releaseTile(root);
    EXPECT_EQ(manager.tile(root), nullptr);
    const std::uint32_t other = manager.acquireTile("13", nullptr);
    EXPECT_EQ(tableHandleIndex(other), 0u) << "the freed slot is used again";
    // The generation is what tells the new tile from the old one in the same slot; with the index
    // alone the stale handle would answer tile "13".
    EXPECT_NE(tableHandleGeneration(other), tableHandleGeneration(root));
    EXPECT_EQ(manager.tile(root), nullptr) << "the old handle names nothing";
    EXPECT_EQ(manager.slotCount(), 1u);

    // Names ignore letter case; a second name takes a new slot.
    const std::uint32_t lower = manager.acquireTile("ab", nullptr);
    EXPECT_EQ(manager.acquireTile("AB", nullptr), lower);
    EXPECT_EQ(tableHandleIndex(lower), 1u);
    manager.releaseTile(lower);
    manager.releaseTile(lower); // a second release of the handle does nothing
    // Releasing the same handle twice must leave the other slot's tile alone.
    EXPECT_NE(manager.tile(other), nullptr);
}

TEST(MRModelManager, HandlesThatNameNoTileAnswerTheirNothingValues)
{
    TerrainModel terrain;
    MRModelManager& manager = terrain.manager;
    const std::uint32_t live = manager.acquireTile("3", nullptr);
    manager.releaseTile(live);
    const Camera camera;
    // Four ways to name nothing: the null handle, one whose tile was released, and two put
    // together by hand that were not handed out.
    for (std::uint32_t handle : { 0u, live, makeTableHandle(7, 1), makeTableHandle(0, 0) }) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(manager.tile(handle), nullptr);
        EXPECT_FALSE(manager.buildTile(handle));
        EXPECT_TRUE(manager.isEmpty(handle));
        EXPECT_FALSE(manager.isReady(handle));
        EXPECT_FALSE(manager.isFinal(handle));
        // Differs from the other answers: a missing tile counts as empty but still as loadable. A
        // wait for "not empty or cannot load" would therefore not end for such a handle.
        EXPECT_TRUE(manager.mayLoad(handle));
        EXPECT_EQ(manager.tileBox(handle), nullptr);
        EXPECT_EQ(manager.tileData(handle), nullptr);
        EXPECT_EQ(manager.heightAt(handle, 10, 10), 0.0);
        EXPECT_EQ(manager.screenError(handle, camera), 0.0);
        // These calls answer nothing; the test is that they return without touching a tile, and
        // that releasing an already released handle is harmless.
        manager.setFinal(handle, true);
        manager.refreshReady(handle);
        manager.setNeighbourDifferences(handle, 1, 1, 1, 1);
        manager.dropGeometry(handle);
        manager.releaseTile(handle);
    }
}

TEST(MRModelManager, WithoutAHeightfieldModelNoTileIsMade)
{
    MRModelManager manager;
    EXPECT_EQ(manager.acquireTile("3", nullptr), 0u);
    // Only a heightfield model can supply tiles. With a plain model the answer is 0 as without
    // one, and the slot count below shows that no slot is used up by the failed calls.
    MRModel plain;
    manager.setModel(&plain);
    EXPECT_EQ(manager.acquireTile("3", nullptr), 0u);
    EXPECT_EQ(manager.slotCount(), 0u);
}

TEST(MRModelManager, HeightScaleChangesOnlyByMoreThan1e10)
{
    MRModelManager manager;
    EXPECT_EQ(manager.heightScale(), 1.0);
    // A difference of 1e-11 is below the threshold, so the old value stays exactly 1.0 and not
    // merely close to it.
    manager.setHeightScale(1.0 + 1e-11);
    EXPECT_EQ(manager.heightScale(), 1.0);
    manager.setHeightScale(2.5);
    EXPECT_EQ(manager.heightScale(), 2.5);
}

// The expected value is error * focal distance / distance / pixel size: the tile's height error
// projected onto the image plane and counted in pixels.
TEST(MRModelManager, ScreenErrorIsTheTileErrorInPixelsAtTheEyesDistance)
{
    TerrainModel terrain;
    MRModelManager& manager = terrain.manager;
    const std::uint32_t root = terrain.loadedTile("3");
    ASSERT_FALSE(manager.isEmpty(root));
    const MRTile* tile = manager.tile(root);
    ASSERT_GT(tile->error, 0.0);
    // Copied, not referenced, because the tile's bounds change further down when the height scale
    // does.
    const BBox3D box = *manager.tileBox(root);

    // Eye 1000 above the box's top, looking down from the centre: distance to the surface 1000.
    const P3D centre((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, box.max.z);
    // The view runs straight down, so y serves as the up vector; z would be parallel to the line
    // of sight. The camera inside the box looks mostly along y and can use z.
    Camera above(P3D(centre.x, centre.y, centre.z + 1000), centre, V3D(0, 1, 0), 30, 30, 800, 600);
    EXPECT_NEAR(manager.screenError(root, above), tile->error * above.focalDistance / 1000 / above.pixelSizeX, 1e-9);
    // Twice as far, half the error on the screen.
    Camera farther(P3D(centre.x, centre.y, centre.z + 2000), centre, V3D(0, 1, 0), 30, 30, 800, 600);
    EXPECT_NEAR(manager.screenError(root, farther), manager.screenError(root, above) / 2, 1e-9);
    // Inside the box: the error over the pixel size at the focal distance.
    Camera inside(P3D(centre.x, centre.y, box.min.z + 1), P3D(centre.x, centre.y + 10, box.min.z), V3D(0, 0, 1), 30, 30,
        800, 600);
    // Dividing by a distance of zero is avoided by taking the focal distance instead, which
    // cancels the factor and leaves error / pixel size.
    EXPECT_NEAR(manager.screenError(root, inside), tile->error / inside.pixelSizeX, 1e-9);

    // The height scale reaches the error with the bounds.
    manager.setHeightScale(3);
    // The tile's error and box are derived values, computed with the scale of the time, so they
    // have to be dropped to follow the new one. The tile's data keep the unscaled numbers, hence
    // the factor of 3 against them.
    manager.dropGeometry(root);
    EXPECT_NEAR(manager.tile(root)->error, 3 * manager.tileData(root)->error, 1e-12);
    EXPECT_NEAR(manager.tileBox(root)->max.z, 3 * manager.tileData(root)->box.max.z, 1e-9);
}

// The active-object thread of the Manager base: requests in order, ended by a call answering -1.
class Recording : public ACE_Method_Request {
public:
    Recording(std::vector<int>* log, int value, int answer)
        : log(log)
        , value(value)
        , answer(answer)
    {
    }
    // Runs on the manager's thread and writes the log without a lock. The test reads the log only
    // after wait() or after the manager's destruction, when that thread has ended.
    int call() override
    {
        log->push_back(value);
        return answer;
    }
    std::vector<int>* log;
    int value;
    int answer;
};

TEST(MRModelManager, ItsActiveObjectServesRequestsInOrderUntilOneAnswersMinus1)
{
    std::vector<int> log;
    {
        Manager manager;
        // All four requests are queued before the thread is started, so their order is settled
        // before the first is served. The third answers -1, and the fourth must stay unserved.
        ASSERT_EQ(manager.enqueue(new Recording(&log, 1, 0)), 0);
        ASSERT_EQ(manager.enqueue(new Recording(&log, 2, 0)), 0);
        ASSERT_EQ(manager.enqueue(new Recording(&log, 3, -1)), 0);
        ASSERT_EQ(manager.enqueue(new Recording(&log, 4, 0)), 0);
        ASSERT_EQ(manager.open(), 0);
        EXPECT_EQ(manager.open(), -1) << "one thread only";
        manager.wait();
        EXPECT_EQ(log, (std::vector<int> { 1, 2, 3 }));
    } // the request left over is deleted with the manager
    {
        // A running thread is ended and joined when the manager goes.
        Manager manager;
        ASSERT_EQ(manager.open(), 0);
        manager.enqueue(new Recording(&log, 5, 0));
    }
    // Request 5 may still be waiting when the manager goes; the destructor has to let it run
    // before it joins the thread. The log is declared outside both scopes to outlive them.
    EXPECT_EQ(log.back(), 5);
}

// Every stored tile of a small set, read by the tiles, against the surface it was sampled from.
TEST(HeightfieldTiles, LoadedTilesFollowTheSurfaceWithinTheirSamplingError)
{
    struct Case {
        const char* name;
        bool floatHeights;
        double rounding; // storage error on top of the sampling error
    };
    // Heights stored as 16-bit integers may be off by half a unit; floats only by their own
    // rounding.
    const Case cases[] = { { "16-bit heights", false, 0.5 }, { "float heights", true, 1e-3 } };
    const Surface surface;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TileSetOptions options;
        options.floatHeights = c.floatHeights;
        options.floatNormals = c.floatHeights;
        // Not zero, so that mixing up map and tile coordinates shows in both axes, and different
        // in x and y, so that swapping them does too.
        const P2D reference(1000, 2000);
        TerrainModel terrain(options, reference);
        MRModelManager& manager = terrain.manager;
        EXPECT_EQ(terrain.model.realDepth, 2);
        EXPECT_EQ(terrain.model.maxDepth, 4);
        // The root, two tiles of the next level and two of the deepest stored one, level 2, which
        // agrees with realDepth.
        for (const char* key : { "3", "13", "23", "313", "023" }) {
            SCOPED_TRACE(key);
            const std::uint32_t handle = terrain.loadedTile(key);
            ASSERT_FALSE(manager.isEmpty(handle));
            const MRTile& tile = *manager.tile(handle);
            const heightfieldfixtures::Tile& stored = *terrain.set.tile(key);
            // The node's box is in map coordinates and computed from the key alone, independently
            // of the tile under test.
            const auto node = nodeBox(options, pathOf(key));
            // Tile coordinates are relative to the reference point.
            EXPECT_NEAR(tile.box.min.x, node.minX - reference.x, 1e-6);
            EXPECT_NEAR(tile.box.max.y, node.maxY - reference.y, 1e-6);
            EXPECT_NEAR(tile.box.min.z, stored.minZ, 1e-3);
            EXPECT_EQ(tile.final, stored.leaf) << "the set's deepest tiles are never refined";
            ASSERT_NE(tile.data()->normals, nullptr);
            EXPECT_NEAR(tile.data()->normals->get(10, 20).length(), 1.0, 1e-9);

            // Interpolation between samples can miss the surface by the tile's stored sampling
            // error, to which the rounding of the heights is added.
            const double tolerance = stored.error + c.rounding + 1e-6;
            // The fractions 0 and 1 lie on the tile's border, which belongs to the grid; the
            // others fall between samples.
            for (double fx : { 0.0, 0.13, 0.5, 0.77, 1.0 })
                for (double fy : { 0.0, 0.31, 0.5, 0.92, 1.0 }) {
                    const double x = node.minX + fx * (node.maxX - node.minX);
                    const double y = node.minY + fy * (node.maxY - node.minY);
                    EXPECT_NEAR(
                        manager.heightAt(handle, x - reference.x, y - reference.y), surface.height(x, y), tolerance)
                        << x << ", " << y;
                }
        }
        // The height scale multiplies every height.
        const std::uint32_t root = terrain.loadedTile("3");
        const double plain = manager.heightAt(root, 1234 - reference.x, 4321 - reference.y);
        // Heights are multiplied when they are asked for, so the new scale holds at once. No
        // geometry has to be dropped, unlike for the bounds and the error.
        manager.setHeightScale(2);
        EXPECT_NEAR(manager.heightAt(root, 1234 - reference.x, 4321 - reference.y), 2 * plain, 1e-9);
    }
}

TEST(HeightfieldTiles, ATileMissingFromTheSetStopsLoadingAndStaysEmpty)
{
    TileSetOptions options;
    // Leaves the tile out of the written set, so its load is requested in the normal way and
    // fails.
    options.omit = { "13" };
    TerrainModel terrain(options);
    // The wait ends here because mayLoad() turns false, not because data arrived.
    const std::uint32_t missing = terrain.loadedTile("13");
    EXPECT_TRUE(terrain.manager.isEmpty(missing));
    EXPECT_FALSE(terrain.manager.mayLoad(missing));
    EXPECT_FALSE(terrain.manager.buildTile(missing)) << "no further request";
    // No parent data are given, so a key below the stored levels cannot be made from a parent
    // either.
    const std::uint32_t beyond = terrain.loadedTile("0013");
    EXPECT_FALSE(terrain.manager.mayLoad(beyond)) << "a key deeper than the set";
}

TEST(HeightfieldTiles, PointsOutsideTheGridGiveZeroUnlessClamped)
{
    TerrainModel terrain;
    const std::uint32_t handle = terrain.loadedTile("3");
    const MRTile& tile = *terrain.manager.tile(handle);
    const HeightfieldData& data = *tile.data();
    const double lastColumn = data.heights->get(data.columns - 1, 10);
    // Lies exactly on row 10, which is rows - 1 steps from top to bottom of the box. The height at
    // the last column is then a stored sample and not a mixture of two rows.
    const double y = data.box.min.y + 10 * (data.box.max.y - data.box.min.y) / (data.rows - 1);
    EXPECT_EQ(tile.heightAt(data.box.max.x + 0.01, y, false), 0.0);
    EXPECT_NEAR(tile.heightAt(data.box.max.x + 0.01, y, true), lastColumn, 1e-9);
    EXPECT_NEAR(tile.heightAt(data.box.max.x, y, false), lastColumn, 1e-9) << "the border belongs to the grid";
    // Outside in both directions: without clamping the answer is 0, with clamping the corner
    // sample (0, 0).
    EXPECT_EQ(tile.heightAt(data.box.min.x - 1, data.box.min.y - 1, false), 0.0);
    EXPECT_NEAR(tile.heightAt(data.box.min.x - 1, data.box.min.y - 1, true), data.heights->get(0, 0), 1e-9);
}

// A 5 x 5 parent grid over (0, 0)-(40, 40) with sample (c, r) = 10 c + r, the normal (0, 0, 1) but
// for (1, 1), which tilts.
std::unique_ptr<HeightfieldData> smallParent()
{
    auto parent = std::make_unique<HeightfieldData>();
    parent->columns = parent->rows = 5;
    parent->loaded = true;
    parent->error = 0.25;
    parent->heights = std::make_unique<C2DList<double>>();
    parent->heights->resize(5, 5);
    parent->normals = std::make_unique<C2DList<V3D>>();
    parent->normals->resize(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Linear in both directions, so that interpolated values can be computed exactly by
            // hand.
            parent->heights->set(c, r, 10.0 * c + r);
            parent->normals->set(c, r, V3D(0, 0, 1));
        }
    parent->normals->set(1, 1, V3D(1, 0, 0));
    // The top, 44, is the sample (4, 4): 10 * 4 + 4.
    parent->box = BBox3D(P3D(0, 0, 0), P3D(40, 40, 44));
    return parent;
}

TEST(HeightfieldTiles, AChildMadeFromItsParentDoublesTheResolutionOfItsQuarter)
{
    const auto parent = smallParent();
    struct Case {
        char digit;
        int c0, r0;
        double minX, minY;
    };
    // Each digit takes a quarter of 3 x 3 parent samples starting at (c0, r0). Rows count from
    // south to north, so '0' and '1', the northern quarters, start at row 2 and y = 20.
    const Case cases[] = { { '0', 0, 2, 0, 20 }, { '1', 2, 2, 20, 20 }, { '2', 0, 0, 0, 0 }, { '3', 2, 0, 20, 0 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.digit);
        const auto child = HeightfieldMRTile::dataFromParent(*parent, k.digit, -9999);
        ASSERT_NE(child, nullptr);
        // Still 5 samples across, now over 20 units instead of 40. The error is taken over
        // unchanged: interpolation adds samples but no detail.
        EXPECT_EQ(child->columns, 5);
        EXPECT_EQ(child->error, 0.25);
        EXPECT_TRUE(child->loaded);
        EXPECT_DOUBLE_EQ(child->box.min.x, k.minX);
        EXPECT_DOUBLE_EQ(child->box.max.x, k.minX + 20);
        EXPECT_DOUBLE_EQ(child->box.min.y, k.minY);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                // The parent's samples are linear, so every child sample is the parent's value at its
                // place: 10 (c0 + c / 2) + (r0 + r / 2).
                const double expected = 10 * (k.c0 + c / 2.0) + (k.r0 + r / 2.0);
                // For digit '1' the child sample (1, 3) lies at parent column 2.5 and row 3.5,
                // which gives 10 * 2.5 + 3.5 = 28.5.
                EXPECT_DOUBLE_EQ(child->heights->get(c, r), expected) << c << ", " << r;
            }
        // The heights rise with both column and row, so the highest is in the last corner.
        EXPECT_DOUBLE_EQ(child->box.max.z, child->heights->get(4, 4));
    }
    // Normals are averaged like the heights and made unit length.
    const auto south = HeightfieldMRTile::dataFromParent(*parent, '2', -9999);
    const V3D between = south->normals->get(1, 2); // between parent (0, 1) and (1, 1)
    EXPECT_NEAR(between.length(), 1.0, 1e-12);
    // The mean of (0, 0, 1) and (1, 0, 0) is (0.5, 0, 0.5) with length 0.707; made unit length,
    // its x is the root of 0.5.
    EXPECT_NEAR(between.x, std::sqrt(0.5), 1e-12);
    EXPECT_EQ(south->normals->get(0, 0), V3D(0, 0, 1));
}

TEST(HeightfieldTiles, NoDataInTheParentSpreadsToTheChildSamplesThatUseIt)
{
    auto parent = smallParent();
    // Parent sample (1, 1) lies at child sample (2, 2), since the child has two steps for each
    // parent step.
    parent->heights->set(1, 1, -9999);
    const auto child = HeightfieldMRTile::dataFromParent(*parent, '2', -9999);
    std::set<std::pair<int, int>> holes;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (child->heights->get(c, r) == -9999)
                holes.insert({ c, r });
    // Child samples 1 to 3 in both directions reach parent sample (1, 1).
    std::set<std::pair<int, int>> expected;
    // Child column 1 lies at parent column 0.5 and uses columns 0 and 1; child column 3 lies at
    // 1.5 and uses 1 and 2. Columns 0 and 4 fall on parent columns 0 and 2 and do not need column
    // 1. The same holds for rows, which makes nine holes.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            expected.insert({ c, r });
    EXPECT_EQ(holes, expected);
    EXPECT_GT(child->box.min.z, -9999) << "no-data samples stay out of the height range";
}

TEST(HeightfieldTiles, TilesBelowTheSetAreMadeFromTheirParentsData)
{
    TerrainModel terrain;
    MRModelManager& manager = terrain.manager;
    const std::uint32_t leaf = terrain.loadedTile("003"); // a stored tile of the deepest level
    ASSERT_FALSE(manager.isEmpty(leaf));
    // The data belong to the leaf, which is kept while the child is made from them.
    const HeightfieldData* parentData = manager.tileData(leaf);
    // The new digit is put in front of the parent's key: "1003" is child 1 of "003". Passing the
    // parent's data is what allows a tile below the stored levels.
    const std::uint32_t child = manager.acquireTile("1003", parentData);
    ASSERT_FALSE(manager.isEmpty(child)) << "built at once, without a load";
    EXPECT_FALSE(manager.isFinal(child));
    const MRTile& tile = *manager.tile(child);
    // The path from the root to the child, read from the key's end without the root's digit.
    const auto node = nodeBox(terrain.set.options, { 0, 0, 1 });
    EXPECT_NEAR(tile.box.min.x, node.minX, 1e-9);
    EXPECT_NEAR(tile.box.max.y, node.maxY, 1e-9);
    // The child interpolates its parent: the parent's sampling error bounds it.
    const double tolerance = terrain.set.tile("003")->error + 0.5 + 1e-6;
    const Surface surface;
    for (double f : { 0.1, 0.45, 0.8 }) {
        const double x = node.minX + f * (node.maxX - node.minX);
        const double y = node.maxY - f * (node.maxY - node.minY);
        EXPECT_NEAR(manager.heightAt(child, x, y), surface.height(x, y), tolerance);
        // Much tighter than the comparison with the surface: the child's samples lie on the
        // parent's interpolated cells, so interpolating again gives the same heights.
        EXPECT_NEAR(manager.heightAt(child, x, y), manager.heightAt(leaf, x, y), 1e-6);
    }
}

TEST(HeightfieldTiles, NoDataSamplesAnswerTheFirstNeighbourThatHasData)
{
    auto data = smallParent();
    // The sample (2, 2) at position (20, 20) would be 22; it is now the hole that the first two
    // queries touch from opposite sides.
    data->heights->set(2, 2, -9999);
    OGLHeightfieldMRTile tile;
    MRModelManager manager;
    manager.setHeightScale(2);
    // The tile is put together by hand instead of by acquireTile(). It needs the manager for the
    // height scale, and the no-data value to recognise the hole.
    tile.manager = &manager;
    tile.noDataValue = -9999;
    tile.tileData = std::move(data);
    // Between (1, 1) and (2, 2): s00 = (1, 1) has data and is answered as stored.
    EXPECT_DOUBLE_EQ(tile.heightAt(15, 15, false), 11);
    // Between (2, 2) and (3, 3): s00 lacks data, s01 = (2, 3) has it.
    EXPECT_DOUBLE_EQ(tile.heightAt(25, 25, false), 23);
    // Elsewhere the heights are interpolated and scaled.
    EXPECT_DOUBLE_EQ(tile.heightAt(35, 5, false), 2 * (10 * 3.5 + 0.5));
}

TEST(HeightfieldTiles, ReleasingALoadingTileHandsItsLoadToTheManager)
{
    TerrainModel terrain;
    MRModelManager& manager = terrain.manager;
    // Keep the loader busy with reads of a higher priority, so that the tile's load waits.
    CFileManager* files = CFileManager::instance();
    // Forty reads are queued ahead of the tile's own, so that it is still loading when it is
    // released a few lines down.
    std::vector<CTileFileResource::Future> busy;
    for (int i = 0; i < 40; ++i) {
        auto request = std::make_unique<HeightfieldFileRequest>();
        request->setTileName("3");
        request->priority = 5;
        busy.push_back(files->requestTile(terrain.model.fileHandle, std::move(request)));
    }
    const std::uint32_t handle = manager.acquireTile("13", nullptr);
    ASSERT_TRUE(manager.isEmpty(handle));
    manager.releaseTile(handle);
    // The tile is gone but its read is not; the manager keeps the load until it has finished.
    EXPECT_EQ(manager.pendingCount(), 1u);
    within([&] {
        // Has to be called repeatedly: finished loads are taken off the list only when they are
        // collected.
        manager.collectFinished();
        return manager.pendingCount() == 0;
    });
}

// Every point of the grid square lies in a triangle of the tile's pieces.
bool covered(const std::vector<tilemesh::Primitive>& pieces, int W, int H, std::string& hole)
{
    // Corners in grid units, column and row, so heights play no part in the test.
    struct Triangle {
        double ax, ay, bx, by, cx, cy;
    };
    std::vector<Triangle> triangles;
    for (const tilemesh::Primitive& p : pieces) {
        const auto& s = p.samples;
        if (p.kind == tilemesh::Kind::strip) {
            // In a strip each sample from the third on forms a triangle with the two before it, so
            // n samples give n - 2 triangles. Separate triangles take three samples each.
            for (std::size_t i = 2; i < s.size(); ++i)
                triangles.push_back({ double(s[i - 2].c), double(s[i - 2].r), double(s[i - 1].c), double(s[i - 1].r),
                    double(s[i].c), double(s[i].r) });
        } else {
            for (std::size_t i = 0; i + 2 < s.size(); i += 3)
                triangles.push_back({ double(s[i].c), double(s[i].r), double(s[i + 1].c), double(s[i + 1].r),
                    double(s[i + 2].c), double(s[i + 2].r) });
        }
    }
    auto inside = [](const Triangle& t, double x, double y) {
        const double d1 = (x - t.bx) * (t.ay - t.by) - (t.ax - t.bx) * (y - t.by);
        const double d2 = (x - t.cx) * (t.by - t.cy) - (t.bx - t.cx) * (y - t.cy);
        const double d3 = (x - t.ax) * (t.cy - t.ay) - (t.cx - t.ax) * (y - t.ay);
        // The three values tell on which side of each edge the point lies. Neighbouring triangles
        // of a strip turn in opposite directions, so either sign is accepted as long as they do
        // not mix; a zero, a point on an edge, counts as inside.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(negative && positive);
    };
    // Tests 7 x 7 points in each grid cell. The offsets 0.37 and 0.61 keep them off the grid lines
    // and off the diagonals of the cells, where rounding could decide.
    const int steps = 7;
    for (int y = 0; y < (H - 1) * steps; ++y)
        for (int x = 0; x < (W - 1) * steps; ++x) {
            const double px = (x + 0.37) / steps;
            const double py = (y + 0.61) / steps;
            bool found = false;
            for (const Triangle& t : triangles)
                if ((found = inside(t, px, py)))
                    break;
            if (!found) {
                // Reports the first uncovered point and stops; the text is untouched when there is
                // none.
                hole = std::to_string(px) + ", " + std::to_string(py);
                return false;
            }
        }
    return true;
}

TEST(TileMesh, TheInteriorIsOneStripPerInnerRow)
{
    const auto strips = tilemesh::interior(33, 33);
    // The inner samples are rows 1 to 31, with 30 gaps between them, one strip for each.
    ASSERT_EQ(strips.size(), 30u);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const auto& s = strips[i].samples;
        // Columns 1 to 31 on two rows make 62 samples. The strip alternates between them, starting
        // on the row with the higher number and ending on the one with the lower.
        ASSERT_EQ(s.size(), 62u);
        EXPECT_EQ(s.front(), (tilemesh::Sample { 1, int(i) + 2 }));
        EXPECT_EQ(s[1], (tilemesh::Sample { 1, int(i) + 1 }));
        EXPECT_EQ(s.back(), (tilemesh::Sample { 31, int(i) + 1 }));
    }
}

TEST(TileMesh, EdgesToCoarserNeighboursUseEveryEthOuterSample)
{
    struct Case {
        tilemesh::Side side;
        int difference;
    };
    const int W = 17, H = 17;
    // Goes through each side with a finer neighbour (-1), an equal one (0) and coarser ones by 1
    // to 3 levels.
    for (tilemesh::Side side : { tilemesh::west, tilemesh::east, tilemesh::north, tilemesh::south })
        for (int difference : { -1, 0, 1, 2, 3 }) {
            SCOPED_TRACE(std::to_string(side) + " " + std::to_string(difference));
            const auto pieces = tilemesh::edge(side, difference, W, H);
            std::set<int> outer;
            for (const auto& p : pieces)
                for (const auto& s : p.samples) {
                    const bool onOuter = (side == tilemesh::west && s.c == 0)
                        || (side == tilemesh::east && s.c == W - 1) || (side == tilemesh::north && s.r == H - 1)
                        || (side == tilemesh::south && s.r == 0);
                    // A set, since neighbouring triangles repeat their shared samples. The
                    // position along the side is the row for west and east and the column for
                    // north and south.
                    if (onOuter)
                        outer.insert(side == tilemesh::west || side == tilemesh::east ? s.r : s.c);
                }
            // Each level halves the neighbour's samples: a difference of 2 gives a step of 4 and
            // the samples 0, 4, 8, 12, 16. Leaving out the others avoids cracks along the border.
            // Finer and equal neighbours keep the step at 1, as the finer tile does the adapting.
            const int e = difference > 0 ? 1 << difference : 1;
            std::set<int> expected;
            // 16 is a multiple of each step up to 8, so both corners of the side are used in every
            // case.
            for (int i = 0; i <= 16; i += e)
                expected.insert(i);
            EXPECT_EQ(outer, expected);
        }
}

TEST(TileMesh, InteriorAndEdgesCoverTheTileForEveryNeighbourConfiguration)
{
    const int sizes[][2] = { { 9, 9 }, { 17, 9 }, { 17, 17 } };
    // One difference for each side. The mixed rows matter most, because sides with different steps
    // meet in a corner and must leave no gap there. On a grid of 9 samples a difference of 3
    // leaves only the two corners on the outer line.
    const int differences[][4]
        = { { 0, 0, 0, 0 }, { -1, -1, -1, -1 }, { 1, 0, 2, 0 }, { 2, 1, 0, 3 }, { 1, 1, 1, 1 }, { 3, 3, 2, 2 } };
    for (const auto& size : sizes)
        for (const auto& d : differences) {
            const int W = size[0], H = size[1];
            SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " " + std::to_string(d[0]) + std::to_string(d[1])
                + std::to_string(d[2]) + std::to_string(d[3]));
            auto pieces = tilemesh::interior(W, H);
            for (int side = 0; side < 4; ++side) {
                const auto edge = tilemesh::edge(static_cast<tilemesh::Side>(side), d[side], W, H);
                pieces.insert(pieces.end(), edge.begin(), edge.end());
            }
            std::string hole;
            EXPECT_TRUE(covered(pieces, W, H, hole)) << "hole at " << hole;
        }
}

TEST(TileMesh, ANeighbourCoarserThanTheEdgeHasSamplesStaysInsideTheGrid)
{
    for (tilemesh::Side side : { tilemesh::west, tilemesh::east, tilemesh::north, tilemesh::south })
        for (const auto& p : tilemesh::edge(side, 7, 9, 9))
            for (const auto& s : p.samples) {
                EXPECT_GE(s.c, 0);
                EXPECT_LE(s.c, 8);
                EXPECT_GE(s.r, 0);
                EXPECT_LE(s.r, 8);
            }
}

} // namespace

namespace {

// A 9 x 9 tile of height 0 over (0, 0)-(8, 8) with one sample without data in its middle, drawn
// from above into a window of 90 x 90 pixels (10 pixels per unit, the tile from pixel 5 to 85).
TEST(HeightfieldTiles, ASampleWithoutDataLeavesAHoleInTheDrawnTile)
{
    // Nothing can be drawn or read back without a context, so the window comes first; being
    // declared first, it is also destroyed after the tile.
    GLTestWindow window(90, 90);
    ASSERT_TRUE(window.ok());
    auto data = std::make_shared<HeightfieldData>();
    data->columns = data->rows = 9;
    data->loaded = true;
    data->heights = std::make_unique<C2DList<double>>();
    data->heights->resize(9, 9);
    // The single hole; the four grid cells around it, from 3 to 5 in both directions, use this
    // sample.
    data->heights->set(4, 4, -9999.0);
    data->box = BBox3D(P3D(0, 0, 0), P3D(8, 8, 0));
    MRModelManager manager;
    OGLHeightfieldMRTile tile;
    tile.manager = &manager;
    tile.noDataValue = -9999;
    tile.tileData = data;
    // The tile is filled by hand and no load sets it up, so its bounds and the empty mark have to
    // be brought in line with the data before it is drawn.
    tile.computeBounds();
    tile.empty = false;
    // No neighbour is coarser, so the edges use each of their outer samples.
    tile.west = tile.east = tile.north = tile.south = -1;

    glViewport(0, 0, 90, 90);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.5, 8.5, -0.5, 8.5, -1e5, 1e5); // a no-data vertex drawn would not be clipped
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Without lighting and texture the plain white set below reaches the pixels, and brightness
    // alone tells tile from background.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
    tile.draw();
    // The first draw must have stored its geometry in a display list; otherwise the second would
    // not test the lists.
    ASSERT_NE(tile.interiorList, 0u);
    tile.draw(); // the second draw calls the lists
    glFinish();
    std::vector<unsigned char> pixels(90 * 90 * 3);
    // A row takes 90 * 3 = 270 bytes. With the default alignment of 4 GL would pad it to 272,
    // which fits neither the buffer nor the index below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 90, 90, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // Converts tile units to pixels and looks at the red value alone, which is enough for white on
    // black. The point (4, 4) is pixel (45, 45), at byte (45 * 90 + 45) * 3 = 12285.
    auto lit = [&](double x, double y) {
        const int px = static_cast<int>((x + 0.5) * 10), py = static_cast<int>((y + 0.5) * 10);
        return pixels[(static_cast<std::size_t>(py) * 90 + px) * 3] > 128;
    };
    EXPECT_FALSE(lit(4, 4));
    EXPECT_FALSE(lit(3.6, 4.3)) << "the triangles around the sample are left out";
    EXPECT_FALSE(lit(4.4, 3.7));
    // The last four points lie in cells next to the hole's, such as columns 2 to 3 and 5 to 6 at
    // row 4.2, none of which uses the sample (4, 4).
    for (const P2D& p :
        { P2D(1, 1), P2D(0.2, 7.8), P2D(6.5, 2.5), P2D(2.5, 4.2), P2D(5.5, 4.2), P2D(4.2, 2.5), P2D(4.2, 5.5) })
        EXPECT_TRUE(lit(p.x, p.y)) << p.x << ", " << p.y << ": the strips go on on either side";
    // The list name returns to 0, so a later draw would know that it has to build the geometry
    // again.
    tile.dropGeometry();
    EXPECT_EQ(tile.interiorList, 0u);
}

} // namespace

} // namespace terrain_tiles_test
