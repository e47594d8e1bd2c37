/*
 * Checks the tiles that divide the map for the path segments, and how a segment thins out its
 * points. The first group works on bare trees: the numbering of tiles, their neighbours, how they
 * are made and deleted, and where a line crosses a tile's border. The second group puts segments
 * into a tile, gives them source points, links them where needed and then calls reduce(). The
 * reduced points are read back as offsets from the scene origin, with an extension point one map
 * unit beyond each end.
 */
#include "GeoTestSupport.h"

#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

namespace {

TEST(PathQuadtreeKeys, KeysInterleaveColumnAndRowBelowTheLevelMarker)
{
    PathQuadtree tree;
    tree.setBox(BBox2D(P2D(0, 0), P2D(400, 400)));
    tree.setMaxLevel(2);
    struct Case {
        P2D point;
        int level;
        std::uint32_t key;
    };
    // A key is the marker 3 followed by two bits per level, the row bit above the column bit.
    // Level 1 thus has the keys 12 to 15 and level 2 has 48 to 63. Column 3 (11) and row 2 (10)
    // give the pairs 11 and 01 after the marker, 111101 or 61. The key 0 means that there is no
    // tile.
    const Case cases[] = {
        { P2D(200, 200), 0, 3 },
        { P2D(100, 300), 1, 12 }, // column 0, row 0 (rows count from the top)
        { P2D(300, 300), 1, 13 },
        { P2D(100, 100), 1, 14 },
        { P2D(300, 100), 1, 15 },
        { P2D(400, 0), 2, 63 }, // the right and lower border fall into the last column and row
        { P2D(0, 400), 2, 48 },
        { P2D(400.0000005, 200), 2, PathQuadTile::makeKey(2, 3, 2) }, // in the tolerance band: the nearest cell
        { P2D(401, 200), 2, 0 }, // outside the box
        { P2D(200, 200), 3, 0 }, // below the deepest level
        { P2D(200, 200), -1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tree.keyAt(c.point, c.level), c.key) << c.point.x << "," << c.point.y << " level " << c.level;
    EXPECT_EQ(PathQuadTile::keyLevel(3), 0);
    EXPECT_EQ(PathQuadTile::keyLevel(15), 1);
    EXPECT_EQ(PathQuadTile::keyLevel(63), 2);
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    // Level 5 has 32 columns and rows, so 17 and 30 are in range and must come back unchanged.
    PathQuadTile::splitKey(PathQuadTile::makeKey(5, 17, 30), 5, column, row);
    EXPECT_EQ(column, 17u);
    EXPECT_EQ(row, 30u);
}

TEST(PathQuadtreeKeys, NeighboursOfTheSameLevelAndNoneBeyondTheGrid)
{
    PathQuadTile root;
    root.setBox(BBox2D(P2D(0, 0), P2D(400, 400)));
    struct Case {
        std::uint32_t column, row;
        int dx, dy;
        std::uint32_t expected;
    };
    // Level 2 has columns and rows 0 to 3. Rows count downwards, so dy = +1 goes to the tile
    // below: from column 2, row 2 the step (+1, +1) ends at column 3, row 3, key 63.
    const Case cases[] = {
        { 3, 1, +1, 0, 0 },
        { 0, 1, -1, 0, 0 },
        { 2, 2, +1, +1, 63 },
        { 1, 1, 0, -1, PathQuadTile::makeKey(2, 1, 0) },
        { 0, 0, 0, -1, 0 },
    };
    for (const Case& c : cases) {
        PathQuadTile* tile = root.find(PathQuadTile::makeKey(2, c.column, c.row), true);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->neighbourKey(c.dx, c.dy), c.expected) << c.column << "," << c.row;
    }
}

TEST(PathQuadtreeKeys, TilesAreMadeOnTheWayDownAndADeletedTileLeavesItsParent)
{
    PathQuadTile root;
    root.setBox(BBox2D(P2D(0, 0), P2D(400, 400)));
    EXPECT_EQ(root.find(63, false), nullptr);
    // With true the missing tiles are made along the way, so looking for 63 also leaves its parent
    // 15 in the tree.
    PathQuadTile* deep = root.find(63, true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->key(), 63u);
    EXPECT_EQ(deep->level(), 2);
    PathQuadTile* parent = root.find(15, false);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(deep->parent(), parent);
    // Tile 63 is the lower right quadrant of the lower right quadrant.
    EXPECT_DOUBLE_EQ(deep->box().min.x, 300);
    EXPECT_DOUBLE_EQ(deep->box().max.y, 100);
    // A 200th of the tile's width: 100 / 200.
    EXPECT_DOUBLE_EQ(deep->tolerance(), 0.5);

    // Deleting a tile directly clears its slot in the parent, which would otherwise point to freed
    // memory.
    delete deep;
    EXPECT_EQ(parent->childInSlot(3), nullptr);
    EXPECT_EQ(root.find(63, false), nullptr);
    // Numbers that are no keys give null even when tiles may be made, so the result has to be
    // checked in that case too.
    EXPECT_EQ(root.find(0, true), nullptr);
    EXPECT_EQ(root.find(2, true), nullptr) << "not a key of the tree";
    EXPECT_EQ(root.child(2, 0), nullptr);

    // A new box reaches the existing tiles.
    root.setBox(BBox2D(P2D(0, 0), P2D(800, 800)));
    // Tile 15 is the lower right quadrant, so its left border moves from 200 to 400 when the root
    // doubles its width.
    EXPECT_DOUBLE_EQ(parent->box().min.x, 400);
}

TEST(PathQuadtreeKeys, LinesEnterAndLeaveATileOnItsBorder)
{
    PathQuadTile root;
    root.setBox(BBox2D(P2D(0, 0), P2D(400, 400)));
    PathQuadTile* tile = root.find(PathQuadTile::makeKey(2, 1, 1), true); // x 100..200, y 200..300
    P2D at;
    // The line runs from outside at x = 50 to inside at 150 and crosses the left border at 100.
    ASSERT_TRUE(tile->entryPoint(P2D(50, 250), P2D(150, 250), at));
    EXPECT_NEAR(at.x, 100, 1e-9);
    ASSERT_TRUE(tile->exitPoint(P2D(150, 250), P2D(250, 250), at));
    EXPECT_NEAR(at.x, 200, 1e-9);
    EXPECT_FALSE(tile->entryPoint(P2D(50, 50), P2D(60, 60), at)) << "a line that misses the tile";

    struct Case {
        P2D to;
        std::uint32_t neighbour;
    };
    const Case cases[] = {
        { P2D(250, 250), PathQuadTile::makeKey(2, 2, 1) }, // right
        { P2D(150, 350), PathQuadTile::makeKey(2, 1, 0) }, // above
        { P2D(50, 250), PathQuadTile::makeKey(2, 0, 1) }, // left
        { P2D(150, 150), PathQuadTile::makeKey(2, 1, 2) }, // below
        { P2D(250, 350), PathQuadTile::makeKey(2, 2, 0) }, // through the upper right corner
        { P2D(180, 280), 0 }, // the line ends inside
    };
    for (const Case& c : cases) {
        // 1 is not the key of any tile, so a call that leaves the output alone is noticed, also
        // where 0 is expected.
        std::uint32_t key = 1;
        tile->exitNeighbour(P2D(150, 250), c.to, key);
        EXPECT_EQ(key, c.neighbour) << c.to.x << "," << c.to.y;
    }
    PathQuadTile* edge = root.find(PathQuadTile::makeKey(2, 3, 1), true);
    std::uint32_t key = 1;
    edge->exitNeighbour(P2D(350, 250), P2D(450, 250), key);
    EXPECT_EQ(key, 0u) << "no neighbour beyond the grid";
}

// Segments in one tile of 2000 map units around the scene origin (tolerance 10).
class PathSegmentTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        root.setBox(BBox2D(at(-1000, -1000), at(1000, 1000)));
    }
    LinkedPathPoint* point(double dx, double dy, int mode = PathPoint::NoBridge)
    {
        PathPoint p;
        p.setPosition(at(dx, dy));
        p.setBridgeMode(mode);
        // The segments get raw pointers to these points. Each point has its own heap object, so
        // the pointers stay valid while the vector grows.
        owned.push_back(std::make_unique<LinkedPathPoint>(p));
        return owned.back().get();
    }
    PathSegment* segment(std::initializer_list<LinkedPathPoint*> sources, PathQuadTile* tile = nullptr)
    {
        // The tile is told of the segment and the segment of its tile, as reduce() takes its
        // tolerance and borders from there. The tests never delete a segment themselves.
        auto* s = new PathSegment;
        s->setTile(tile ? tile : &root);
        (tile ? tile : &root)->addSegment(s);
        for (LinkedPathPoint* p : sources)
            s->addSource(p);
        return s;
    }
    static std::vector<double> xs(const PathSegment& s)
    {
        std::vector<double> result;
        for (const ReducedPoint& p : s.reducedPoints())
            result.push_back(p.position().x - originX);
        return result;
    }

    PathQuadTile root;
    std::vector<std::unique_ptr<LinkedPathPoint>> owned;
};

TEST_F(PathSegmentTest, AStraightRunIsReducedToItsEndsAndOneExtensionPointEachSide)
{
    std::vector<LinkedPathPoint*> run;
    for (int i = 0; i < 100; ++i)
        run.push_back(point(-900 + 18 * i, 0));
    PathSegment* s = segment({});
    for (LinkedPathPoint* p : run)
        s->addSource(p);
    s->reduce();
    const std::vector<double> x = xs(*s);
    // All 100 points lie on one line, so just the ends at -900 and 882 remain, plus the extension
    // points at -901 and 883.
    ASSERT_EQ(x.size(), 4u);
    EXPECT_NEAR(x[0], -901, 1e-6) << "one map unit before the start";
    EXPECT_NEAR(x[1], -900, 1e-6);
    EXPECT_NEAR(x[2], -900 + 18 * 99, 1e-6);
    EXPECT_NEAR(x[3], -900 + 18 * 99 + 1, 1e-6);
    EXPECT_TRUE(s->isGeometryPending());
    EXPECT_TRUE(s->isListDirty());
    // Reducing also marks the follow-up work: the geometry of the segment, its display list and
    // the tile.
    EXPECT_TRUE(root.isChanged());
}

TEST_F(PathSegmentTest, DeviationsAboveTheTileToleranceAreKept)
{
    struct Case {
        double deviation;
        std::size_t reduced;
    };
    // Tolerance: tile width / 200 = 10. Both corners deviate from the first chord; the second one
    // deviates by 4/3 of it from the chord that ends at the first.
    const Case cases[] = { { 10.5, 6 }, { 9.5, 4 } };
    // With 10.5 the first corner is kept. From there the chord to the end passes x = 100 at 3.5,
    // so the second corner is 14 away and kept too: four points and two extensions. With 9.5
    // neither exceeds 10 from the first chord, and the two ends and two extensions remain.
    for (const Case& c : cases) {
        PathSegment* s = segment(
            { point(-200, 0), point(-100, c.deviation), point(0, 0), point(100, -c.deviation), point(200, 0) });
        s->reduce();
        EXPECT_EQ(s->reducedPoints().size(), c.reduced) << c.deviation;
    }
}

TEST_F(PathSegmentTest, KeptAndBridgePointsStayOnEveryLevel)
{
    LinkedPathPoint* kept = point(0, 0);
    // The point lies exactly on the line and would be dropped without the flag.
    kept->setFlag(PathPoint::keepFlag);
    PathSegment* withKeep = segment({ point(-100, 0), kept, point(100, 0) });
    withKeep->reduce();
    // Compared without a tolerance, so the offsets must survive adding and subtracting originX
    // exactly.
    EXPECT_EQ(xs(*withKeep), (std::vector<double> { -101, -100, 0, 100, 101 }));

    PathSegment* section = segment({ point(-100, 0), point(-50, 0, PathPoint::BridgeStart),
        point(0, 0, PathPoint::BridgeInner), point(50, 0, PathPoint::BridgeEnd), point(100, 0) });
    section->reduce();
    EXPECT_EQ(xs(*section), (std::vector<double> { -101, -100, -50, 0, 50, 100, 101 }));
}

TEST_F(PathSegmentTest, ALineFromTheNeighbourEntersOnTheBorderInsideItsBridgeSection)
{
    // The previous segment lies in the tile to the left; its point opens a bridge section.
    PathQuadTile left;
    left.setBox(BBox2D(at(-3000, -1000), at(-1000, 1000)));
    LinkedPathPoint* before = point(-1500, 0, PathPoint::BridgeStart);
    before->setBridgeHeight(100);
    LinkedPathPoint* inside = point(-500, 0, PathPoint::BridgeEnd);
    inside->setBridgeHeight(200);
    PathSegment* previous = segment({ before }, &left);
    PathSegment* s = segment({ inside });
    // Both directions have to be linked: the entry point is found from the previous segment's last
    // source and the exit point from the next one's first.
    previous->setNext(s);
    s->setPrevious(previous);
    EXPECT_EQ(s->previousSource(), before);
    EXPECT_EQ(previous->nextSource(), inside);
    s->reduce();
    const std::vector<ReducedPoint>& reduced = s->reducedPoints();
    // Extension, border point, the source at -500, extension. The border at -1000 is halfway from
    // -1500 to -500, hence the height 150 between 100 and 200.
    ASSERT_EQ(reduced.size(), 4u);
    EXPECT_NEAR(reduced[1].position().x - originX, -1000, 1e-6) << "the border point";
    EXPECT_EQ(reduced[1].bridgeMode(), PathPoint::BridgeInner);
    EXPECT_NEAR(reduced[1].bridgeHeight(), 150, 1e-6) << "halfway between the heights";
    EXPECT_EQ(reduced[0].bridgeMode(), PathPoint::BridgeInner) << "the extension point joins the section";

    // The same crossing seen from the left tile: here the border point comes after the source, at
    // index 2.
    previous->reduce();
    ASSERT_EQ(previous->reducedPoints().size(), 4u);
    EXPECT_NEAR(previous->reducedPoints()[2].position().x - originX, -1000, 1e-6) << "the exit on the border";
}

TEST_F(PathSegmentTest, ExtensionsFollowTheFirstPointsThatAreApart)
{
    struct Case {
        std::vector<std::pair<double, double>> points;
        double startX, startY;
    };
    // Points 0.0005 apart count as one. In the first case the way then leads to (0, 10), so the
    // start is extended backwards to y = -1. Without any direction the start extension goes to x =
    // +1.
    const Case cases[] = {
        { { { 0, 0 }, { 0.0005, 0 }, { 0, 10 } }, 0, -1 }, // the first two coincide: the third gives the way
        { { { 0, 0 }, { 0, 0 }, { 0, 0 } }, 1, 0 }, // all coincide: along x
        { { { 0, 0 }, { 10, 0 } }, -1, 0 },
    };
    for (const Case& c : cases) {
        PathSegment* s = segment({});
        for (const auto& p : c.points)
            s->addSource(point(p.first, p.second));
        s->reduce();
        ASSERT_FALSE(s->reducedPoints().empty());
        const P2D start = s->reducedPoints().front().position();
        EXPECT_NEAR(start.x - originX, c.startX, 1e-6);
        EXPECT_NEAR(start.y - originY, c.startY, 1e-6);
    }
}

TEST_F(PathSegmentTest, LinkedPointsKnowTheirSegmentByLevel)
{
    PathSegment* s = segment({});
    LinkedPathPoint links(*point(0, 0));
    // Setting level 5 makes room for the levels 0 to 5. Those not set yet hold null, and asking
    // outside the range gives null as well.
    links.setSegment(s, 5);
    EXPECT_EQ(links.segmentLevels(), 6);
    EXPECT_EQ(links.segmentAt(5), s);
    EXPECT_EQ(links.segmentAt(2), nullptr);
    EXPECT_EQ(links.segmentAt(6), nullptr);
    EXPECT_EQ(links.segmentAt(-1), nullptr);
    PathPoint flags;
    // A flag number that is out of range is ignored, so testing it afterwards gives false.
    flags.setFlag(40);
    EXPECT_FALSE(flags.testFlag(40));
}

} // namespace
