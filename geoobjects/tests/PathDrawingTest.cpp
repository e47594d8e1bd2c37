#include "GLDrawSupport.h"
#include "GeoTestSupport.h"

#include "engine3d/gl/OpenGLStateManagement.h"

#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathDrawable3D.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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
    Path* line = addPath(Path::lineType, { { -300, 0 }, { 300, 0 } });
    struct Case {
        double height;
        bool dimmed;
        double probeY;
        int red; // 0 outside the band
    };
    const Case cases[] = {
        { 9000, false, 0, 255 }, // half width 9000 / 90 = 100
        { 9000, false, 80, 255 }, { 9000, false, 130, 0 }, { 4500, false, 80, 0 }, // half the height, half the width
        { 4500, false, 30, 255 }, { 9000, true, 0, 178 }, // while signs are moved apart: 0.7 of the alpha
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
    Path* area
        = addPath(Path::areaType, { { -200, -200 }, { 200, -200 }, { 200, 0 }, { 0, 0 }, { 0, 200 }, { -200, 200 } });
    look2D(9000);
    area->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-100, -100), 255, 0, 0));
    EXPECT_TRUE(gldraw::near(mapPixel(-100, 100), 255, 0, 0));
    EXPECT_TRUE(gldraw::near(mapPixel(100, 100), 0, 0, 0)) << "the notch stays empty";
    EXPECT_TRUE(gldraw::near(mapPixel(280, -100), 0, 0, 0));
}

TEST_F(PathDrawingTest, ASelectedLineShowsItsPoints)
{
    Path* line = addPath(Path::lineType, { { -250, 0 }, { 0, 0 }, { 250, 0 } });
    look2D(1800); // point radius 30
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 0), 255, 0, 0)) << "without selection only the band";
    line->setSelected(true);
    look2D(1800);
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 0), 255, 255, 0)) << "the start point's disc";
    EXPECT_TRUE(gldraw::near(mapPixel(250, 0), 255, 255, 0)) << "the end point's disc";
    EXPECT_TRUE(gldraw::near(mapPixel(-250, 35), 255, 255, 255)) << "the start point's white ring";
}

// A selected line of 3000 points, most of them on a loop far outside the picture, some just outside
// an edge (their discs, rings and arrows reach into it), some inside; section ends and selected
// points among them. Markers that cannot reach the picture are left out, and the picture is that of
// every marker drawn, pixel for pixel.
TEST_F(PathDrawingTest, ASelectedLineDrawsOnlyTheMarkersThatReachThePicture)
{
    std::vector<std::pair<double, double>> offsets;
    offsets.push_back({ 375, -150 }); // the first point: its ring of 2.1 radii reaches 312
    for (int i = 0; i < 2600; ++i) {
        const double angle = 2 * M_PI * i / 2600;
        offsets.push_back({ 15000 * std::cos(angle), 15000 * std::sin(angle) });
    }
    for (double x = 2000; x >= -2000; x -= 20) // across the picture
        offsets.push_back({ x, 10 });
    for (double x = -330; x <= 330; x += 30) // along the upper edge, just outside
        offsets.push_back({ x, 345 });
    for (double y = 330; y >= -330; y -= 30) // along the right edge, just outside
        offsets.push_back({ 350, y });
    while (offsets.size() < 2999)
        offsets.push_back({ -9000, -9000.0 + 10.0 * static_cast<double>(offsets.size()) });
    offsets.push_back({ 0, -370 }); // the last point, just below the picture

    auto* line = new Path(Path::lineType);
    manager->addObject(line);
    const PathPoint::BridgeMode modes[]
        = { PathPoint::BridgeStart, PathPoint::BridgeInner, PathPoint::BridgeJoint, PathPoint::BridgeEnd };
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        PathPoint p;
        p.setPosition(at(offsets[i].first, offsets[i].second));
        if (i % 3 == 0)
            p.setBridgeMode(modes[(i / 3) % 4]);
        line->appendPoint(p, true);
    }
    line->updateGeometry(false);
    line->setPathColor(2, RGBAColor(1, 0, 0));
    line->setPointColor(2, RGBAColor(1, 1, 0));
    line->setMarkingColor(2, RGBAColor(0, 0, 1));
    line->setAlpha(2, 1.0);
    line->setSelected(true);
    for (int i = 0; i < static_cast<int>(offsets.size()); i += 4)
        line->selectPoint(i, false);
    const int n = static_cast<int>(offsets.size());
    ASSERT_EQ(line->pathDrawable2D()->vertices().size(), offsets.size());

    auto picture = [&](bool everyMarker) {
        line->pathDrawable2D()->setDrawEveryMarker(everyMarker);
        line->drawable2D()->draw();
        glFinish();
        std::vector<std::uint8_t> rgba(gldraw::size * gldraw::size * 4);
        glReadPixels(0, 0, gldraw::size, gldraw::size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        line->pathDrawable2D()->setDrawEveryMarker(false);
        return rgba;
    };
    // Straight down as the tests draw, or a perspective from the south, tilted.
    auto tilted = [&]() {
        gldraw::beginOrtho(-320, 320, -320, 320);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45, 1, 10, 100000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(0, -400, 800, 0, 0, 0, 0, 1, 0);
        glTranslated(-originX, -originY, 0);
    };
    struct Case {
        const char* name;
        double height; // point radius height / 60
        bool antialiasing;
        float lineWidth;
        bool perspective;
        int mostDrawn;
    };
    const Case cases[] = {
        { "radius 30", 1800, false, 1, false, 120 },
        { "radius 30, smoothed, wide lines", 1800, true, 4, false, 120 },
        { "radius 90", 5400, true, 1, false, 150 },
        { "perspective", 1800, false, 2, true, 200 },
    };
    for (const Case& c : cases) {
        line->pathDrawable2D()->setAntialiasing(c.antialiasing);
        auto look = [&]() {
            look2D(c.height);
            if (c.perspective)
                tilted();
            glLineWidth(c.lineWidth);
        };
        look();
        const std::vector<std::uint8_t> culled = picture(false);
        const int drawn = line->pathDrawable2D()->markersDrawn();
        look();
        const std::vector<std::uint8_t> full = picture(true);
        EXPECT_EQ(line->pathDrawable2D()->markersDrawn(), n) << c.name;
        glLineWidth(1);
        int differing = 0;
        int yellow = 0;
        for (std::size_t i = 0; i < full.size(); i += 4) {
            differing += std::memcmp(&culled[i], &full[i], 4) != 0;
            yellow += full[i] > 200 && full[i + 1] > 200 && full[i + 2] < 50;
        }
        EXPECT_EQ(differing, 0) << c.name << ": pixels that differ from the picture of every marker";
        EXPECT_GT(yellow, 20) << c.name << ": markers in the picture";
        EXPECT_GT(drawn, 10) << c.name;
        EXPECT_LE(drawn, c.mostDrawn) << c.name << ": markers drawn of " << n;
    }
}

TEST_F(PathDrawingTest, RoutingPointsAreSquaresThatAnswerPicks)
{
    Path* route = addPath(Path::routingType, { { -300, 0 }, { 300, 0 } });
    route->setMarkingColor(2, RGBAColor(0, 0, 1));
    RoutingPathPoint via;
    via.setName("Via");
    via.setMapPosition(at(100, 0));
    route->addRoutingPoint(via);
    look2D(1800); // squares of half size 2 x 30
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
    Path* line = addPath(Path::lineType, { { -300, -200 }, { 300, -200 } });
    line->setProfileMarkerVisible(true);
    line->setProfileMarkerPosition(at(0, 100));
    look2D(1800); // triangles reach 3 x 1.5 x 20 = 90 from the marker, their tips 5
    line->drawable2D()->draw();
    EXPECT_TRUE(gldraw::near(mapPixel(0, 100 + 80), 0, 0, 255)) << "the upper triangle";
    EXPECT_TRUE(gldraw::near(mapPixel(-80, 100), 0, 0, 255)) << "the left one";
    EXPECT_TRUE(gldraw::near(mapPixel(0, 100 + 120), 0, 0, 0));
}

using gldraw::CountingState;

// Draws a path's 2D drawable as a drawable of no state kind: the state saved around it alone.
class AloneInItsState : public DrawableObject {
public:
    explicit AloneInItsState(DrawableObject* drawable)
        : drawable(drawable)
    {
        setPriority(drawable->priority());
    }
    void draw() override { drawable->draw(); }
    DrawableObject* drawable;
};

// Leaves line and blend state changed, with a line through the picture from a to b.
class StateChanger : public DrawableObject {
public:
    StateChanger(const P2D& a, const P2D& b)
        : a(a)
        , b(b)
    {
    }
    void draw() override
    {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glLineWidth(3);
        glBlendFunc(GL_ONE, GL_ONE);
        glColor4f(0.2f, 0.3f, 0.9f, 0.5f);
        glBegin(GL_LINES);
        glVertex3d(a.x, a.y, 1);
        glVertex3d(b.x, b.y, 1);
        glEnd();
    }
    P2D a, b;
};

TEST_F(PathDrawingTest, LinesInOneRunDrawTheSamePictureAsEachInAStateOfItsOwn)
{
    // Lines of every kind of drawing, an area and a drawable that changes the state among them, in
    // a display manager set up as the 2D view's; beside the same drawn each in a state of its own.
    TestDispManager reference;
    auto counting = std::make_unique<CountingState>();
    CountingState* state = counting.get();
    for (TestDispManager* display : { &view2D, &reference }) {
        display->groups.setPrioritized(50, true);
        display->groups.defaultPriority = 50;
        display->camera().setPosition(P3D(originX, originY, 1800));
    }
    view2D.groups.setStateObject(std::move(counting));
    reference.groups.setStateObject(std::make_unique<OpenGLStateManagement>());

    addPath(Path::lineType, { { -300, -250 }, { 300, -250 } });
    Path* bridge = addPath(Path::lineType, { { -300, -50 }, { -100, -50 }, { 100, -50 }, { 300, -50 } });
    bridge->pointAt(1)->setBridgeMode(PathPoint::BridgeStart);
    bridge->pointAt(2)->setBridgeMode(PathPoint::BridgeEnd);
    bridge->updateGeometry(false);
    addPath(Path::lineType, { { -250, -150 }, { 0, -100 }, { 250, -150 } })->setSelected(true);
    Path* profile = addPath(Path::lineType, { { -300, 50 }, { 300, 50 } });
    profile->setProfileMarkerVisible(true);
    profile->setProfileMarkerPosition(at(0, 50));
    addPath(Path::areaType, { { -200, 100 }, { 0, 200 }, { 200, 100 } });
    addPath(Path::lineType, { { -300, 250 }, { 300, 250 } });
    // Drawn in this order, the changer after the third line.
    std::vector<std::unique_ptr<AloneInItsState>> alone;
    int priority = 0;
    for (KtGeoObject* object : manager->allObjects()) {
        DrawableObject* drawable = static_cast<Path*>(object)->drawable2D();
        drawable->setPriority(priority += 10);
        alone.push_back(std::make_unique<AloneInItsState>(drawable));
        reference.addDrawableWithPriority(alone.back().get(), 50);
    }
    StateChanger changer(at(-300, 250), at(300, -250)), changerAlone(at(-300, 250), at(300, -250));
    changer.setPriority(35);
    changerAlone.setPriority(35);
    view2D.addDrawableWithPriority(&changer, 50);
    reference.addDrawableWithPriority(&changerAlone, 50);

    const auto frame = [](TestDispManager& display) {
        gldraw::beginOrtho(originX - 320, originX + 320, originY - 320, originY + 320);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        display.groups.drawAll();
        glPopAttrib();
        glFinish();
        std::vector<std::uint8_t> pixels(gldraw::size * gldraw::size * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, gldraw::size, gldraw::size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const std::vector<std::uint8_t> drawn = frame(view2D);
    EXPECT_TRUE(drawn == frame(reference));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](std::uint8_t v) { return v != 0; }));
    // Seven drawables: a run of three lines, the changer, the profile's line, the area, the last line.
    EXPECT_EQ(state->pushes, 5);
    view2D.removeDrawable(&changer);
}

TEST_F(PathDrawingTest, PicksHitNearTheLineAndInsideAreas)
{
    Path* line = addPath(Path::lineType, { { -300, 0 }, { 300, 0 } });
    Path* area = addPath(Path::areaType, { { -300, -300 }, { 300, -300 }, { 300, 300 }, { -300, 300 } });
    view2D.camera().setPosition(P3D(originX, originY, 5000)); // tolerance 100
    struct Case {
        Path* path;
        double x, y;
        bool hit;
    };
    const Case cases[] = {
        { line, 0, 90, true },
        { line, 0, -110, false },
        { line, 420, 0, false },
        { line, 390, 0, true },
        { area, 0, 0, true },
        { area, 250, 250, true },
        { area, 0, 500, false },
        { area, 0, 390, true },
        { area, -420, 0, false },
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
    Path* line = addPath(Path::lineType, { { -250, 0 }, { 250, 0 } });
    manager->updatePaths();
    auto frame = [&]() {
        manager->updatePathTiles(3, 0); // the terrain draws its root tile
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
