/*
 * Checks how a path is divided into segments, one chain of them for each level of a quadtree laid
 * over the terrain, and how those segments reach the terrain for draping. A path is built from
 * offsets, its index is built, and the tests then walk the chains or ask single points for their
 * segments. Editing a path makes the index outdated, and it stays so until the next build. The
 * last test goes through the object manager, which passes terrain tiles on to the paths, where
 * they queue up for drawing.
 */
#include "GeoTestSupport.h"

#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

namespace {

// A terrain of 8000 x 8000 map units around the scene origin, one level deep: the paths' trees have
// three levels, with tiles of 2000 units on level 2 (columns from x -4000, rows from y 4000 down).
class PathSegmentIndexTest : public GeoFixture {
protected:
    // The base class has to run first, because it provides the manager used in the next step. The
    // terrain is a member of the fixture, so the pointer given to the manager stays valid during
    // the test body.
    void SetUp() override
    {
        GeoFixture::SetUp();
        manager->setTerrainMediator(&terrain);
    }
    static PathPoint point(double dx, double dy)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        return p;
    }
    static std::unique_ptr<Path> path(
        std::initializer_list<std::pair<double, double>> offsets, int type = Path::lineType)
    {
        auto result = std::make_unique<Path>(type);
        for (const auto& o : offsets)
            result->appendPoint(point(o.first, o.second), true);
        result->updateGeometry(false);
        return result;
    }
    // The segments of a level along the chain from the first point.
    static std::vector<PathSegment*> chain(const Path& p, int level)
    {
        std::vector<PathSegment*> result;
        for (PathSegment* s = p.firstSegment(level); s; s = s->next())
            result.push_back(s);
        return result;
    }

    MapTerrain terrain { BBox2D(at(-4000, -4000), at(4000, 4000)), 1 };
};

// A state of 1 means the index matches the points. buildSegments() returns true when it did some
// work and false when the state was already 1; a path without points is built as well and merely
// has no first segment.
TEST_F(PathSegmentIndexTest, TheIndexIsBuiltOncePerChange)
{
    auto line = path({ { 100, 100 }, { 500, 500 } });
    EXPECT_EQ(line->quadtree()->maxLevel(), 2);
    EXPECT_TRUE(line->buildSegments());
    EXPECT_EQ(line->segmentState(), 1);
    EXPECT_FALSE(line->buildSegments()) << "current: nothing to do";
    for (int level = 0; level <= 2; ++level) {
        const std::vector<PathSegment*> segments = chain(*line, level);
        ASSERT_EQ(segments.size(), 1u) << level;
        EXPECT_EQ(segments[0]->sourcePoints().size(), 2u);
        EXPECT_FALSE(segments[0]->reducedPoints().empty()) << "the last point's segments are reduced";
    }
    // Moving a point is enough to make the index outdated, even though the new place lies in the
    // same tiles as before.
    line->movePoint(1, at(600, 600));
    EXPECT_NE(line->segmentState(), 1);
    EXPECT_TRUE(line->buildSegments());

    auto empty = path({});
    EXPECT_TRUE(empty->buildSegments());
    EXPECT_EQ(empty->segmentState(), 1);
    EXPECT_EQ(empty->firstSegment(0), nullptr);
}

TEST_F(PathSegmentIndexTest, ALineCrossingTilesGetsASegmentForEveryTileOnItsWay)
{
    struct Case {
        double fromX, toX;
        std::size_t segments; // on level 2
        std::size_t sourcesInMiddle;
    };
    // Level 2 columns start at x -4000 and are 2000 wide, so x -1500 is in column 1, 500 in column
    // 2 and 2500 in column 3. The second line crosses column 2 without a point in it but needs a
    // segment there, or that tile would show a hole in the line.
    const Case cases[] = {
        { 500, 2500, 2, 1 }, // neighbouring tiles
        { -1500, 2500, 3, 0 }, // two apart: the middle tile holds no point
    };
    for (const Case& c : cases) {
        auto line = path({ { c.fromX, 100 }, { c.toX, 100 } });
        line->buildSegments();
        const std::vector<PathSegment*> deep = chain(*line, 2);
        ASSERT_EQ(deep.size(), c.segments) << c.fromX;
        EXPECT_EQ(deep.front()->sourcePoints().size(), 1u);
        EXPECT_EQ(deep[1]->sourcePoints().size(), c.sourcesInMiddle);
        EXPECT_EQ(deep.back()->previous(), deep[deep.size() - 2]);
        for (PathSegment* s : deep)
            EXPECT_FALSE(s->reducedPoints().empty()) << "reduced on leaving and at the end";
        // The point and the chain must agree: the segment that a point names for a level is the
        // same object that the walk along the chain finds.
        EXPECT_EQ(line->linkedPointAt(1)->segmentAt(2), deep.back());
        EXPECT_EQ(chain(*line, 0).size(), 1u) << "one tile on level 0";
    }
}

// The closing edge leads to an extra point at the position of the first one. It is an object of
// its own, known to the segments only, so the path's point count stays at 3.
TEST_F(PathSegmentIndexTest, AnAreaIsIndexedWithItsClosingEdge)
{
    auto area = path({ { 100, 100 }, { 2500, 100 }, { 2500, 1500 } }, Path::areaType);
    area->buildSegments();
    EXPECT_EQ(area->pointCount(), 3) << "the closing point is not one of the path's points";
    for (int level = 0; level <= 2; ++level) {
        const PathSegment* last = chain(*area, level).back();
        ASSERT_NE(last->lastSource(), nullptr);
        EXPECT_EQ(last->lastSource()->position(), at(100, 100)) << level;
        EXPECT_NE(last->lastSource(), area->linkedPointAt(0));
    }
    // Closing an area of two points would merely run back along the same edge, so its chain ends
    // at the second point.
    auto shortArea = path({ { 100, 100 }, { 500, 100 } }, Path::areaType);
    shortArea->buildSegments();
    EXPECT_EQ(chain(*shortArea, 2).back()->lastSource(), shortArea->linkedPointAt(1)) << "two points are not closed";
}

// The terrain ends at x 4000, so the point at 9000 has no tile. The points on either side get
// separate segments without a link, although all of them lie in the same tile, so no segment
// bridges the gap.
TEST_F(PathSegmentIndexTest, APointOutsideTheTerrainDoesNotStopTheRestOfTheLine)
{
    auto line = path({ { 100, 100 }, { 500, 100 }, { 9000, 100 }, { 700, 100 }, { 900, 100 } });
    testing::internal::CaptureStderr();
    line->buildSegments();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages, "") << "leaving the terrain is no inconsistency";
    for (int level = 0; level <= 2; ++level) {
        EXPECT_EQ(line->linkedPointAt(2)->segmentAt(level), nullptr) << level;
        PathSegment* before = line->linkedPointAt(1)->segmentAt(level);
        PathSegment* after = line->linkedPointAt(3)->segmentAt(level);
        ASSERT_NE(before, nullptr) << level;
        ASSERT_NE(after, nullptr) << level << ": a new chain starts at the next point inside";
        EXPECT_NE(before, after);
        EXPECT_EQ(after->previous(), nullptr);
        EXPECT_EQ(line->linkedPointAt(4)->segmentAt(level), after);
        EXPECT_FALSE(before->reducedPoints().empty()) << "the part before the gap is drawn too";
        EXPECT_FALSE(after->reducedPoints().empty());
    }
}

TEST_F(PathSegmentIndexTest, AppendingInsideTheLastTileExtendsTheSegmentsInPlace)
{
    auto line = path({ { 100, 100 }, { 200, 100 }, { 300, 100 } });
    line->buildSegments();
    // All tiles are marked unchanged first. Only then does a changed tile after the append prove
    // that the append itself marked it.
    line->quadtree()->forEachTile([](PathQuadTile& tile) { tile.setChanged(false); });
    line->appendPoint(point(400, 100), false);
    LinkedPathPoint* added = line->linkedPointAt(3);
    for (int level = 0; level <= 2; ++level) {
        PathSegment* s = line->linkedPointAt(2)->segmentAt(level);
        EXPECT_EQ(s->lastSource(), added) << level;
        EXPECT_TRUE(s->isGeometryPending());
        EXPECT_TRUE(s->tile()->isChanged());
    }
    EXPECT_EQ(added->segmentAt(2), nullptr) << "the new point itself waits for the next build";
    EXPECT_NE(line->segmentState(), 1);

    // The second append needs a current index, because the point added before it has no segments
    // until this build, and the check below follows its segment pointer.
    line->buildSegments();
    // This place is in the next column of level 2 but still in the same tiles on levels 0 and 1.
    // Extending the level 2 segment would put a point into it that its tile does not cover.
    line->appendPoint(point(2500, 100), false);
    EXPECT_NE(line->linkedPointAt(3)->segmentAt(2)->lastSource(), line->linkedPointAt(4))
        << "a point beyond the deepest tile is left for the rebuild";
}

// Both paths get the same points, one directly in the manager and one inside a container, so each
// must supply one segment for the tile.
TEST_F(PathSegmentIndexTest, TerrainTilesQueueThePathsTilesAndDrapeChangedOnes)
{
    auto* line = new Path(Path::lineType);
    auto* inner = new Path(Path::lineType);
    auto* container = new ObjectContainer;
    manager->addObject(line);
    manager->addObject(container);
    manager->addObject(inner, container);
    for (Path* p : { line, inner }) {
        // A short bridge section keeps its points in the reduction; its end is draped closer than
        // 0.05 to its start.
        PathPoint start = point(100, 100);
        start.setBridgeMode(PathPoint::BridgeStart);
        PathPoint end = point(100.02, 100);
        end.setBridgeMode(PathPoint::BridgeEnd);
        p->appendPoint(start, true);
        p->appendPoint(end, true);
        p->appendPoint(point(900, 900), true);
        p->updateGeometry(false);
    }
    EXPECT_TRUE(manager->updatePaths());
    // The key names the level 2 tile that holds all three points of both paths; the same key is
    // used for the later calls to see what happens on repetition.
    const std::uint32_t key = line->quadtree()->keyAt(at(100, 100), 2);

    manager->updatePathTiles(key, 7);
    EXPECT_EQ(terrain.draped, 2) << "one segment in each of the two paths";
    EXPECT_EQ(terrain.lastTileIndex, 7);
    ASSERT_EQ(line->tileDrawQueue().size(), 1u);
    ASSERT_EQ(inner->tileDrawQueue().size(), 1u) << "paths inside containers hear of the tiles too";
    PathQuadTile* tile = line->tileDrawQueue().front();
    EXPECT_FALSE(tile->isChanged());
    const PathSegment& s = *tile->segments().front();
    EXPECT_FALSE(s.isGeometryPending());
    // Start and end are 0.02 apart, less than the limit of 0.05, so one of them is left out of the
    // vertices: three reduced points would give two vertices.
    EXPECT_EQ(s.vertices3D().size(), s.reducedPoints().size() - 1) << "the near duplicate is dropped";

    manager->updatePathTiles(key, 7);
    EXPECT_EQ(terrain.draped, 2) << "an unchanged tile is not draped again";
    // The queue grows with each call, whether or not the tile had to be draped again, since
    // queueing is about drawing and draping only about changes. It is emptied by drawing, not by
    // the manager.
    EXPECT_EQ(line->tileDrawQueue().size(), 2u);
    manager->updatePathTiles(line->quadtree()->keyAt(at(-3000, -3000), 2), 7);
    EXPECT_EQ(line->tileDrawQueue().size(), 2u) << "no tile of the path there";

    // A hidden drawable forgets the queue; clearing the index drops it too (its tiles go).
    line->setVisible(false);
    line->pathDrawable3D()->draw();
    EXPECT_TRUE(line->tileDrawQueue().empty());
    manager->updatePathTiles(key, 7);
    // Two earlier calls and this one each added the tile, and nothing has drawn this path in
    // between, hence three entries.
    ASSERT_EQ(inner->tileDrawQueue().size(), 3u);
    inner->clearSegments();
    EXPECT_TRUE(inner->tileDrawQueue().empty());
}

} // namespace
