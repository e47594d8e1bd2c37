#include "GLDrawSupport.h"
#include "GeoTestSupport.h"

#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

namespace {

// Paths drawn into the test surface: the 2D view looks down on the map window 640 units wide around
// the scene origin (10 units a pixel), the 3D view on the same window of the scene.
class PathDrawingTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        ASSERT_TRUE(useTestGLContext()) << "no GL context: run the GL tests under xvfb-run";
    }
    Path* addPath(int type, std::initializer_list<std::pair<double, double>> offsets)
    {
        auto* path = new Path(type);
        manager->addObject(path);
        for (const auto& o : offsets) {
            PathPoint p;
            p.setPosition(at(o.first, o.second));
            path->appendPoint(p, true);
        }
        path->updateGeometry(false);
        path->setPathColor(2, RGBAColor(1, 0, 0));
        path->setPointColor(2, RGBAColor(1, 1, 0));
        path->setAlpha(2, 1.0);
        return path;
    }
    void look2D(double height)
    {
        view2D.camera().setPosition(P3D(originX, originY, height));
        gldraw::beginOrtho(originX - 320, originX + 320, originY - 320, originY + 320);
    }
    // The pixel under a map position relative to the scene origin.
    static gldraw::Pixel mapPixel(double dx, double dy) { return gldraw::pixelAt(dx, dy, -320, 320, -320, 320); }
};

TEST_F(PathDrawingTest, TheBandKeepsItsWidthOnTheScreen)
{
    Path* line = addPath(Path::lineType, {{-300, 0}, {300, 0}});
    struct Case {
        double height;
        bool dimmed;
        double probeY;
        int red;  // 0 outside the band
    };
    const Case cases[] = {
        {9000, false, 0, 255},    // half width 9000 / 90 = 100
        {9000, false, 80, 255},
        {9000, false, 130, 0},
        {4500, false, 80, 0},     // half the height, half the width
        {4500, false, 30, 255},
        {9000, true, 0, 178},     // while signs are moved apart: 0.7 of the alpha
    };
    for (const Case& c : cases) {
        manager->setDisplayOffsetsActive(c.dimmed);
        look2D(c.height);
        line->drawable2D()->draw();
        const gldraw::Pixel p = mapPixel(0, c.probeY);
        EXPECT_NEAR(p[0], c.red, 3) << c.height << " at " << c.probeY;
        EXPECT_EQ(p[1], 0);
    }
    manager->setDisplayOffsetsActive(false);
    EXPECT_DOUBLE_EQ(line->pathDrawable2D()->bandHalfWidth(), 100.0);
    EXPECT_DOUBLE_EQ(line->pathDrawable2D()->pointRadius(), 150.0);

    // A hidden path draws nothing.
    line->setVisible(false);
    look2D(9000);
    line->drawable2D()->draw();
    EXPECT_EQ(gldraw::paintedCount(), 0);
}

TEST_F(PathDrawingTest, AreasAreFilledAlsoWhereTheyAreConcave)
{
    // An L: the square's upper right quarter is cut out.
    Path* area = addPath(Path::areaType, {{-200, -200}, {200, -200}, {200, 0}, {0, 0}, {0, 200}, {-200, 200}});
    look2D(9000);
    area->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-100, -100), 255, 0, 0));
    EXPECT_TRUE(gldraw::near(mapPixel(-100, 100), 255, 0, 0));
    EXPECT_TRUE(gldraw::near(mapPixel(100, 100), 0, 0, 0)) << "the notch stays empty";
    EXPECT_TRUE(gldraw::near(mapPixel(280, -100), 0, 0, 0));
}

TEST_F(PathDrawingTest, ASelectedLineShowsItsPoints)
{
    Path* line = addPath(Path::lineType, {{-250, 0}, {0, 0}, {250, 0}});
    look2D(1800);  // point radius 30
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 0), 255, 0, 0)) << "without selection only the band";
    line->setSelected(true);
    look2D(1800);
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 0), 255, 255, 0)) << "the start point's disc";
    EXPECT_TRUE(gldraw::near(mapPixel(250, 0), 255, 255, 0)) << "the end point's disc";
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 35), 255, 255, 255)) << "the start point's white ring";
}

TEST_F(PathDrawingTest, RoutingPointsAreSquaresThatAnswerPicks)
{
    Path* route = addPath(Path::routingType, {{-300, 0}, {300, 0}});
    route->setMarkingColor(2, RGBAColor(0, 0, 1));
    RoutingPathPoint via;
    via.setName("Via");
    via.setMapPosition(at(100, 0));
    route->addRoutingPoint(via);
    look2D(1800);  // squares of half size 2 x 30
    route->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(100, 45), 255, 255, 0)) << "the square in the point colour";
    const BBox2D box = route->routingPoint(0).pickBox();
    EXPECT_NEAR(box.min.x, at(40, 0).x, 1e-3);
    EXPECT_NEAR(box.max.y, at(0, 60).y, 1e-3);

    EXPECT_TRUE(route->drawable2D()->intersects(P3D(at(130, 50).x, at(130, 50).y, 0)));
    QString name;
    ASSERT_TRUE(route->takeFlaggedRoutingPointName(name));
    EXPECT_EQ(name, "Via");

    route->setSelected(true);
    look2D(1800);
    route->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(100, 45), 0, 0, 255)) << "a selected route marks its squares";

    // The route planner's current route shows no squares.
    route->setCurrentRoute(true);
    route->routingPoint(0).setPickBox(BBox2D());
    look2D(1800);
    route->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(100, 45), 0, 0, 0));
    EXPECT_FALSE(route->routingPoint(0).pickBox().contains(at(100, 0)));
}

TEST_F(PathDrawingTest, TheProfileMarkerIsDrawnInBlue)
{
    Path* line = addPath(Path::lineType, {{-300, -200}, {300, -200}});
    line->setProfileMarkerVisible(true);
    line->setProfileMarkerPosition(at(0, 100));
    look2D(1800);  // triangles reach 3 x 1.5 x 20 = 90 from the marker, their tips 5
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(0, 100 + 80), 0, 0, 255)) << "the upper triangle";
    EXPECT_TRUE(gldraw::near(mapPixel(-80, 100), 0, 0, 255)) << "the left one";
    EXPECT_TRUE(gldraw::near(mapPixel(0, 100 + 120), 0, 0, 0));
}

TEST_F(PathDrawingTest, PicksHitNearTheLineAndInsideAreas)
{
    Path* line = addPath(Path::lineType, {{-300, 0}, {300, 0}});
    Path* area = addPath(Path::areaType, {{-300, -300}, {300, -300}, {300, 300}, {-300, 300}});
    view2D.camera().setPosition(P3D(originX, originY, 5000));  // tolerance 100
    struct Case {
        Path* path;
        double x, y;
        bool hit;
    };
    const Case cases[] = {
        {line, 0, 90, true},   {line, 0, -110, false}, {line, 420, 0, false}, {line, 390, 0, true},
        {area, 0, 0, true},    {area, 250, 250, true}, {area, 0, 500, false}, {area, 0, 390, true},
        {area, -420, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path->drawable2D()->intersects(P3D(at(c.x, c.y).x, at(c.x, c.y).y, 0)), c.hit)
            << c.path->drawType() << " " << c.x << "," << c.y;
    EXPECT_TRUE(line->isNearPoint(1, at(300, 5)));
}

// The 3D ribbon, from the segments of the tile the terrain reports.
TEST_F(PathDrawingTest, TheRibbonIsDrawnFromTheQueuedTilesThroughDisplayLists)
{
    MapTerrain terrain(BBox2D(at(-4000, -4000), at(4000, 4000)), 1);
    manager->setTerrainMediator(&terrain);
    Path* line = addPath(Path::lineType, {{-250, 0}, {250, 0}});
    manager->updatePaths();
    auto frame = [&]() {
        manager->updatePathTiles(3, 0);  // the terrain draws its root tile
        gldraw::beginOrtho(-320, 320, -320, 320);
        line->drawable3D()->draw();
    };
    frame();
    EXPECT_TRUE(gldraw::near(gldraw::pixelAt(0, 0, -320, 320, -320, 320), 255, 0, 0)) << "ribbon half width 17";
    EXPECT_TRUE(gldraw::near(gldraw::pixelAt(0, 40, -320, 320, -320, 320), 0, 0, 0));
    EXPECT_TRUE(line->tileDrawQueue().empty());
    const PathSegment* segment = line->firstSegment(0);
    ASSERT_NE(segment, nullptr);
    const unsigned list = segment->displayList();
    EXPECT_NE(list, 0u);

    frame();
    EXPECT_EQ(segment->displayList(), list) << "replayed, not compiled again";
    line->setPathColor(1, RGBAColor(0, 1, 0));
    frame();
    EXPECT_TRUE(gldraw::near(gldraw::pixelAt(0, 0, -320, 320, -320, 320), 0, 255, 0)) << "a new style compiles anew";

    // A hidden drawable draws nothing and forgets what was queued meanwhile.
    line->setVisible(false);
    frame();
    EXPECT_EQ(gldraw::paintedCount(), 0);
    line->setVisible(true);
    gldraw::beginOrtho(-320, 320, -320, 320);
    line->drawable3D()->draw();
    EXPECT_EQ(gldraw::paintedCount(), 0) << "no tile is queued";

    // Width factor 2: half width 68, the ribbon lifted by as much.
    line->setWidthFactor(2);
    frame();
    EXPECT_TRUE(gldraw::near(gldraw::pixelAt(0, 55, -320, 320, -320, 320), 0, 255, 0));
    manager->setTerrainMediator(nullptr);
}

} // namespace
