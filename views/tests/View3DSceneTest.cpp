// The 3D view's scene on the demo data basis: what its frame shows, the terrain's heights, the eye
// kept above the terrain, and the rebuild for another data basis (which never ends the program).
#include "View3DTestSupport.h"

#include "app/demo/Demo3D.h"
#include "app/demo/DemoInstallation.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/Light.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "views/CameraGadget.h"
#include "views/OverviewMap.h"
#include "views/TerrainPoint.h"

#include "testsupport/TempFolder.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>
#include <QThread>

#include <cmath>
#include <fstream>
#include <vector>

namespace view3_d_scene_test {

using namespace view3dtest;

namespace {

TEST(TerrainPointTest, WithoutA3DViewEveryPositionIsTheOrigin)
{
    ASSERT_EQ(WVentora::instance(), nullptr);
    const P3D p = terrainPointAt(3506400, 5406400);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
}

// The frame: the sky's gradient at the top, the lit and textured terrain below, the overview inset
// (the demo's overview picture, its minimise button) in the bottom left corner and the rose on its
// back in the top right corner; the terrain's material is the settings file's.
TEST_F(View3DTest, TheFrameShowsSkyTerrainInsetAndRose)
{
    ASSERT_NE(view->quadTreeMediator(), nullptr);
    ASSERT_NE(view->cameraGadget(), nullptr);
    ASSERT_NE(view->overviewMap(), nullptr);
    ASSERT_NE(view->background(), nullptr);
    EXPECT_EQ(view->terrainMaterial().name, "Demo-Gelaende");
    EXPECT_EQ(display()->sceneRenderState.preset, 12);
    EXPECT_EQ(display()->lights.size(), 1u);
    EXPECT_TRUE(display()->headlightOn);
    EXPECT_EQ(view->lightRecords().size(), 2u);
    ASSERT_TRUE(settle()) << "tiles still loading";
    PicturePtr picture = frame();
    ASSERT_TRUE(picture);

    // Sky: blue over red at the top middle; terrain: the map's greens and browns (red over blue).
    const Rgb sky = pixel(*picture, viewWidth / 2, 2);
    EXPECT_GT(sky[2], sky[0] + 40) << sky[0] << " " << sky[1] << " " << sky[2];
    const Rgb ground = pixel(*picture, viewWidth / 2, viewHeight - 60);
    EXPECT_GT(ground[0], ground[2]) << ground[0] << " " << ground[1] << " " << ground[2];
    EXPECT_GT(ground[1], 60);

    // The inset: 160 x 160 pixels, 10 inside the left and bottom edges; in its middle the overview
    // picture's centre (the valley's green), its frame dark, its button's face white.
    const OverviewMap* inset = view->overviewMap();
    EXPECT_EQ(inset->rect.min.x, 10.0);
    EXPECT_EQ(inset->rect.max.y, 170.0);
    const Rgb middle = pixel(*picture, 90, viewHeight - 1 - 90);
    EXPECT_GT(middle[1], middle[0]) << middle[0] << " " << middle[1] << " " << middle[2];
    const Rgb button = pixel(*picture, 10 + 160 - 4 - 7, viewHeight - 1 - (170 - 4 - 8));
    EXPECT_EQ(button, (Rgb { 255, 255, 255 }));

    // The rose rests on its back (the compass), shifted by 22.5 pixels towards the inside of the
    // view (left and down, away from the right and top edges it is placed against, so that it stays
    // whole): the needle points north (the camera looks north), red above the centre, white below.
    const CameraGadget* rose = view->cameraGadget();
    EXPECT_EQ(rose->flipAngle, -180.0f);
    const int cx = viewWidth - 60 - 22, cy = 60 + 22;
    const Rgb north = pixel(*picture, cx, cy - 15);
    const Rgb south = pixel(*picture, cx, cy + 15);
    EXPECT_GT(north[0], 180) << north[0] << " " << north[1] << " " << north[2];
    EXPECT_LT(north[1], 90);
    EXPECT_GT(south[1], 200) << south[0] << " " << south[1] << " " << south[2];
}

// A click on the inset's button minimises it to the button (the user setting follows), and a click
// on the minimised button shows it again.
TEST_F(View3DTest, TheInsetMinimisesToItsButton)
{
    ConfigManager::instance()->showOverviewMap3D = true;
    ASSERT_TRUE(settle());
    const Rgb shown = pixel(*frame(), 90, viewHeight - 1 - 90);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(159, viewHeight - 1 - 158));
    EXPECT_TRUE(view->overviewMap()->minimized);
    EXPECT_FALSE(ConfigManager::instance()->showOverviewMap3D);
    const PicturePtr picture = frame();
    EXPECT_NE(pixel(*picture, 90, viewHeight - 1 - 90), shown);
    // The button alone, now in the inset's bottom left corner.
    EXPECT_EQ(pixel(*picture, 17, viewHeight - 1 - 16), (Rgb { 255, 255, 255 }));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(17, viewHeight - 1 - 16));
    EXPECT_FALSE(view->overviewMap()->minimized);
    EXPECT_TRUE(ConfigManager::instance()->showOverviewMap3D);
    EXPECT_EQ(pixel(*frame(), 90, viewHeight - 1 - 90), shown);
}

// A drawable that notes whether the wait cursor shows while it draws, and may take its time.
class CursorNotingDrawable : public DrawableObject {
public:
    void draw() override
    {
        const QCursor* cursor = QApplication::overrideCursor();
        (cursor && cursor->shape() == Qt::WaitCursor ? waited : plain) += 1;
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
    int waited = 0;
    int plain = 0;
    int milliseconds = 0;
};

// A frame that will take long shows the wait cursor while it draws: the first of a scene of 10^4
// drawables (10^4 text signs take seconds with a software renderer), and one whose drawables took
// long the frame before. A quick frame of a few shows none; after a frame none is left.
TEST_F(View3DTest, AFrameThatTakesLongShowsTheWaitCursor)
{
    ASSERT_TRUE(settle());
    struct Case {
        const char* what;
        int drawables;
        int milliseconds; // each takes to draw
        bool waitAtTheFirstFrame, waitAtTheSecond;
    };
    const Case cases[] = {
        { "a few quick ones", 20, 0, false, false },
        { "a few slow ones", 20, 40, false, true },
        { "ten thousand", 10000, 0, true, false },
    };
    for (const Case& c : cases) {
        std::vector<CursorNotingDrawable> drawables(static_cast<std::size_t>(c.drawables));
        for (CursorNotingDrawable& d : drawables) {
            d.milliseconds = c.milliseconds;
            display()->addDrawable(&d);
        }
        for (const bool wanted : { c.waitAtTheFirstFrame, c.waitAtTheSecond }) {
            for (CursorNotingDrawable& d : drawables)
                d.waited = d.plain = 0;
            frame();
            EXPECT_EQ(drawables.front().waited, wanted ? 1 : 0) << c.what;
            EXPECT_EQ(drawables.back().plain, wanted ? 0 : 1) << c.what;
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
        }
        for (CursorNotingDrawable& d : drawables)
            display()->removeDrawable(&d);
        // The next case starts after a quick frame.
        frame();
    }
}

// Heights from the loaded tiles follow the demo's analytic terrain (its tiles sample it every 25
// map units); scene positions are map positions less the origin; outside the terrain, height 0.
TEST_F(View3DTest, TerrainPointsFollowTheDemoTerrain)
{
    ASSERT_TRUE(settle());
    struct Case {
        double x, y;
    } const cases[] = { { 3501000, 5401000 }, { 3506400, 5406400 }, { 3511000, 5402500 }, { 3503210, 5410987 } };
    // Fine tiles where the camera looks, coarser ones elsewhere: the tolerance of the coarsest.
    for (const Case& c : cases) {
        const P3D p = terrainPointAt(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x, c.x - originX);
        EXPECT_DOUBLE_EQ(p.y, c.y - originY);
        EXPECT_NEAR(p.z, demo::demoHeight(c.x, c.y), 60.0) << c.x << " " << c.y;
        EXPECT_GT(p.z, 500.0);
    }
    const P3D outside = terrainPointAt(3490000, 5406400);
    EXPECT_DOUBLE_EQ(outside.x, -10000.0);
    EXPECT_EQ(outside.z, 0.0);
}

TEST_F(View3DTest, TheEyeStaysTheMinimumClearanceAboveTheTerrain)
{
    ASSERT_TRUE(settle());
    const double x = 6400, y = 6400;
    double h = 0;
    ASSERT_TRUE(view->quadTreeMediator()->heightAt(P2D(x, y), h));
    const double clearance = view->minimumClearanceValue();
    EXPECT_EQ(clearance, 50.0);

    struct Case {
        double z;
        double expected;
    } const cases[] = { { h - 300, h + clearance }, { h + clearance, h + clearance }, { h + 2000, h + 2000 } };
    for (const Case& c : cases) {
        camera().setView(P3D(x, y, c.z), P3D(x, y + 100, c.z - 10), V3D(0, 0, 1));
        P3D out;
        view->keepAboveTerrain(&out);
        EXPECT_DOUBLE_EQ(camera().eye.z, c.expected);
        EXPECT_DOUBLE_EQ(out.z, c.expected);
        // The view direction stays.
        EXPECT_NEAR(camera().lookAt.z - camera().eye.z, -10.0, 1e-9);
    }
    // A camera of its own is corrected alone.
    Camera own = camera();
    own.setView(P3D(x, y, h - 1), P3D(x, y + 1, h - 1), V3D(0, 0, 1));
    const double before = camera().eye.z;
    view->keepAboveTerrain(nullptr, &own);
    EXPECT_DOUBLE_EQ(own.eye.z, h + clearance);
    EXPECT_DOUBLE_EQ(camera().eye.z, before);
}

// The bird's eye view: the eye a quarter of the terrain's larger side above the ground point of the
// eye, looking nearly straight down (north at the top). On the demo the eye stands at the terrain's
// south edge: the frame's upper half is the terrain's ground, its mountains too, never the sky.
TEST_F(View3DTest, TheBirdsEyeViewLooksDownOnTheTerrain)
{
    ASSERT_TRUE(settle());
    const P3D before = camera().eye;
    view->birdView();
    ASSERT_TRUE(settle());
    const BBox3D& box = view->sceneTerrainBox();
    const double d = 0.25 * std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    EXPECT_DOUBLE_EQ(camera().eye.x, before.x);
    EXPECT_NEAR(camera().eye.z, d * std::cos(0.01), 1e-6);
    const V3D look = (camera().lookAt - camera().eye).getNormalized();
    EXPECT_NEAR(look.z, -std::cos(0.01), 1e-9);

    const PicturePtr picture = frame();
    ASSERT_TRUE(picture);
    // Rows counted from the top; clear of the rose (top right) and the inset (bottom left).
    for (int y : { 10, 60, 120, 170 })
        for (int x : { 20, viewWidth / 4, viewWidth / 2 }) {
            const Rgb ground = pixel(*picture, x, y);
            EXPECT_GT(ground[0], ground[2])
                << x << "," << y << ": " << ground[0] << " " << ground[1] << " " << ground[2];
        }
}

class View3DReloadTest : public View3DTest {
protected:
    std::string writeSettings(const std::string& name, const std::string& text)
    {
        const std::string path = tmp.file(name);
        std::ofstream(path) << text;
        return path;
    }
    TempFolder tmp { "reload3d" };
    RecordingPrompter prompts;
};

// A settings file that does not read leaves the scene, its lights and its material; a good one
// replaces the lights (the earlier ones are gone) and rebuilds the terrain.
TEST_F(View3DReloadTest, ABadFileKeepsTheSceneAndAGoodOneReplacesItsLights)
{
    ASSERT_TRUE(settle());
    const QuadTreeMediator* mediator = view->quadTreeMediator();
    const Light* light = display()->lights.front().get();
    const Light* sun = display()->headlight;
    const std::uint32_t material = view->terrainMaterial().handle;
    const P3D eye = camera().eye;

    const std::string bad = writeSettings("bad.cfg", "QTHFMODEL data\\demo3d.qthf\nLIGHTEND\nHORIZON 0,5\n");
    EXPECT_EQ(view->reloadScene(nullptr, bad.c_str(), QDir::currentPath() + "/", viewWidth, viewHeight, 1), nullptr);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith("In Zeile 3\nzu Keyword 'HORIZON'")) << prompts.texts[0].toStdString();
    EXPECT_EQ(view->quadTreeMediator(), mediator);
    ASSERT_EQ(display()->lights.size(), 1u);
    EXPECT_EQ(display()->lights.front().get(), light);
    EXPECT_EQ(display()->headlight, sun);
    EXPECT_EQ(view->terrainMaterial().handle, material);
    EXPECT_EQ(camera().eye, eye);
    const std::string missing = tmp.file("none.cfg");
    EXPECT_EQ(
        view->reloadScene(nullptr, missing.c_str(), QDir::currentPath() + "/", viewWidth, viewHeight, 1), nullptr);
    EXPECT_EQ(view->quadTreeMediator(), mediator);

    // Two lights of their own, no sun: the demo's light and sun are gone.
    const std::string good = writeSettings("good.cfg",
        "QTHFMODEL data\\demo3d.qthf\nNORMALMODE 12\n"
        "LIGHT omni\nLIGHTPOSITION 1 2 3\nLIGHTEND\nLIGHT directional\nLIGHTDIRECTION 1 0 0\nLIGHTEND\n"
        "MATERIALNAME Anderes Gelaende\nENDMATERIAL\n");
    ASSERT_NE(view->reloadScene(nullptr, good.c_str(), QDir::currentPath() + "/", viewWidth, viewHeight, 1), nullptr);
    ASSERT_EQ(display()->lights.size(), 2u);
    EXPECT_EQ(display()->lights[0]->position[2], 3.0f);
    EXPECT_EQ(display()->lights[1]->kind, Light::directional);
    EXPECT_EQ(display()->lights[1]->number, display()->lights[0]->number + 1);
    EXPECT_EQ(display()->headlight, nullptr);
    EXPECT_FALSE(display()->headlightOn);
    EXPECT_EQ(view->lightRecords().size(), 2u);
    EXPECT_EQ(view->terrainMaterial().name, "Anderes Gelaende");
    EXPECT_NE(view->quadTreeMediator(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_NEAR(terrainPointAt(3506400, 5406400).z, demo::demoHeight(3506400, 5406400), 60.0);
    MaterialManager::instance()->remove(view->terrainMaterial().handle);
}

// At the program's start a settings file that does not read ends it with status -1 (255).
TEST(View3DStartTest, ABrokenSettingsFileEndsTheProgramAtTheStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    TempFolder tmp("start3d");
    const std::string path = tmp.file("broken.cfg");
    std::ofstream(path) << "FOG on\n";
    EXPECT_EXIT(
        {
            RecordingPrompter prompts;
            useDemoProduct();
            WVentora view(nullptr, "WVentora");
            view.setupScene(nullptr, path.c_str(), QString(), 700, 500, 1);
        },
        testing::ExitedWithCode(255), "");
}

} // namespace

} // namespace view3_d_scene_test
