#include "engine3d/core/Camera.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/Picture.h"
#include "geoobjects/coords/CoordManager.h"
#include "mapdata/designs/FeatureDesignManager.h"
#include "mapdata/designs/FeaturePOIDesign.h"
#include "mapdata/designs/StreetDesign.h"
#include "mapdata/features/FeatureCity.h"
#include "mapdata/features/FeatureHighway.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/features/FeaturePOI.h"
#include "mapdata/labels/FeatureText.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/manager/FeatureSet.h"

#include "GLCanvas.h"
#include "testsupport/FeatureWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace feature_draw_test {

namespace {

using namespace vectormap;

const BBox2D dataBox(P2D(0, 0), P2D(1000, 1000));
const Rgb green { 0, 255, 0 };
const Rgb red { 255, 0, 0 };
const Rgb blue { 0, 0, 255 };
const Rgb white { 255, 255, 255 };
const Rgb black { 0, 0, 0 };

TreeId tileAt(double x, double y, int level)
{
    return TreeId::at(dataBox, x, y, level);
}

// Tile A = (250, 500)-(500, 750): two streets, two street names whose first labels collide, three
// places (two at one spot), POIs with a red, a blue, a missing and an invisible design's icon.
class FeatureDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(useCanvas()) << "no GL context: run the GL tests under xvfb-run";
        workspace.writeFeaturesCfg("BBOX\n0 0 1000 1000\nDEFLEVEL\n3\nSTREETNAMELEVEL\n2\nCITYMAXLEVEL\n2\n"
                                   "POIMINLEVEL\n2\nCITYLEVELS\nBEGIN\n5\n5\n5\n5\nEND\nVIEWDIST3D\n2 2000\n"
                                   "POI3D\n5000 0 40\nCITY3D\n5000 0 30\n");
        workspace.writeDesignsCfg(standardDesigns());
        writeStandardIcons(workspace);
        {
            auto db = workspace.createDatabase();
            const TreeId a = tileAt(375, 625, 2);
            db->addShape(a, 3, { { 260, 600 }, { 490, 600 } });
            db->addShape(a, 1, { { 300, 510 }, { 300, 740 } });
            db->addStreetName(4, "Hauptstrasse");
            db->addStreetName(5, "Querweg");
            db->addNamePositions(
                a, 4, positionBlob({ namePosition(270, 600, 1, 0, 4), namePosition(480, 600, 1, 0, 6) }));
            db->addNamePositions(a, 5, positionBlob({ namePosition(300, 605, 0, 1, 5) }));
            db->addCity(201, a, 4, "Neustadt", 450, 560);
            db->addCity(202, a, 4, "Altstadt", 450, 560);
            db->addCity(203, a, 2, "Bundesland", 400, 520);
            db->addPOI(101, a, 1, 7, 400, 700);
            db->addPOI(102, a, 1, 8, 410, 705);
            db->addPOI(104, a, 1, 9, 300, 700);
            db->addPOI(106, a, 1, 10, 450, 650);
        }
        FeatureText* text = FeatureText::instance();
        text->setFont(0, std::make_unique<FixedLabelFont>(&written));
        text->setFont(1, std::make_unique<FixedLabelFont>(&written));
        CoordManager::instance()->setSceneOrigin(0, 0);
        manager = FeatureManager::instance();
        manager->shutdown();
        for (int c : { 1, 3 })
            manager->setStreetClassVisible(c, true);
        for (int s : { 7, 8, 9 })
            manager->setPOICategoryVisible(s, true);
        manager->setStreetNamesVisible(true);
        manager->setPlacesVisible(true);
        // About one map unit per pixel: POI icons 16 units wide, street labels 8.5 units high.
        FeatureManager::setEyeHeight2D(102.4);
        FeatureManager::setViewportHeight2D(canvasSize);
    }
    void TearDown() override
    {
        manager->setPaused(false);
        FeatureText::instance()->setFont(0, nullptr);
        FeatureText::instance()->setFont(1, nullptr);
    }

    // Repaints as the frame driver does until the pass is complete.
    bool drawUntilComplete(const BBox2D& view)
    {
        manager->setViewBox(view);
        for (int frame = 0; frame < 200; ++frame) {
            written.clear();
            beginMap(view);
            manager->draw2D();
            if (!manager->is2DIncomplete())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    FeatureWorkspace workspace;
    FeatureManager* manager = nullptr;
    std::vector<std::string> written;
};

// First of the drawing tests: texture names are process-wide, and the designs of the other tests
// register a failed ".\default.jpg" (their working folders have none).
TEST_F(FeatureDrawing, MissingIconFallsBackToTheDefaultIcon)
{
    // With a default picture the missing icon shows it (a yellow JPEG).
    Picture yellow;
    ASSERT_TRUE(yellow.allocate(3, 16, 16));
    for (int i = 0; i < 16 * 16; ++i) {
        yellow.pixels[3 * i] = 255;
        yellow.pixels[3 * i + 1] = 255;
        yellow.pixels[3 * i + 2] = 0;
    }
    const std::vector<unsigned char> jpeg = encodeJpegToNewBuffer(yellow, 95);
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(imagefixtures::writeBytes(workspace.path("default.jpg"), jpeg));
    FeaturePOIDesign design;
    design.setIconFile("Features/Icons/nicht-da.png");
    const BBox2D view(P2D(0, 0), P2D(100, 100));
    beginMap(view);
    glEnable(GL_TEXTURE_2D);
    ASSERT_TRUE(design.bindIcon(false));
    EXPECT_STREQ(design.getIconFile(), ".\\default.jpg");
    glColor3d(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(10, 10);
    glTexCoord2d(1, 0);
    glVertex2d(90, 10);
    glTexCoord2d(1, 1);
    glVertex2d(90, 90);
    glTexCoord2d(0, 1);
    glVertex2d(10, 90);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    EXPECT_TRUE(near(mapPixel(view, 50, 50), Rgb { 255, 255, 0 }, 20));
}

TEST_F(FeatureDrawing, TwoDimensionalPassDrawsStreetsIconsAndLabels)
{
    const BBox2D view = TreeId::box(dataBox, tileAt(375, 625, 2));
    ASSERT_TRUE(drawUntilComplete(view));
    // Streets in their design's colour.
    EXPECT_TRUE(near(mapPixel(view, 380, 600), green));
    EXPECT_TRUE(near(mapPixel(view, 300, 660), green));
    // Icons: the red one where only it lies, the blue one drawn over it; the missing one untextured
    // (white), or as the default icon when an earlier test of the process made that (yellow).
    EXPECT_TRUE(near(mapPixel(view, 395, 695), red));
    EXPECT_TRUE(near(mapPixel(view, 405, 703), blue));
    EXPECT_TRUE(near(mapPixel(view, 415, 710), blue));
    const Rgb missing = mapPixel(view, 300, 700);
    EXPECT_TRUE(near(missing, white) || near(missing, Rgb { 255, 255, 0 }, 20));
    // The invisible category draws nothing.
    EXPECT_TRUE(near(mapPixel(view, 450, 650), Rgb { 128, 128, 128 }, 3));
    // Street labels first come, first served: the crossing street's label beats the first label of
    // the main street; its last label stands. Then the places: of two at one spot only one.
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(written[0], "Querweg");
    EXPECT_EQ(written[1], "Hauptstrasse");
    EXPECT_EQ(written[2], "Bundesland");
    EXPECT_TRUE(written[3] == "Neustadt" || written[3] == "Altstadt");
    EXPECT_EQ(written.size(), 4u);
    // The vertical label's text lies over the vertical street.
    EXPECT_TRUE(near(mapPixel(view, 302, 605), black, 30));
}

TEST_F(FeatureDrawing, HitTestFindsTheTopIcon)
{
    const BBox2D view = TreeId::box(dataBox, tileAt(375, 625, 2));
    ASSERT_TRUE(drawUntilComplete(view));
    EXPECT_EQ(manager->hitTest(405, 702), 102);
    EXPECT_EQ(manager->hitTest(393, 693), 101);
    EXPECT_EQ(manager->hitTest(300, 700), 104);
    EXPECT_EQ(manager->hitTest(450, 650), 0);
    EXPECT_EQ(manager->getHitAreas().size(), 3u);
}

TEST_F(FeatureDrawing, PausedPassesDrawTheDrawlistAtOnce)
{
    const BBox2D view = TreeId::box(dataBox, tileAt(375, 625, 2));
    manager->setPaused(true);
    manager->computeDrawList(view, 96);
    manager->setViewBox(BBox2D(P2D(0, 0), P2D(10, 10))); // ignored while paused
    beginMap(view);
    manager->draw2D();
    EXPECT_FALSE(manager->is2DIncomplete());
    EXPECT_TRUE(near(mapPixel(view, 380, 600), green));
    const std::set<TreeId> first = manager->getLastTiles2D();
    manager->draw2D();
    EXPECT_EQ(manager->getLastTiles2D(), first);
    manager->setPaused(false);
}

TEST_F(FeatureDrawing, ThreeDimensionalPassDrawsIconsAndPlaceSigns)
{
    // From (400, 300) at the icons' height, looking north.
    Camera camera(P3D(400, 300, 2400), P3D(400, 700, 2400), V3D(0, 0, 1), 45, 45, canvasSize, canvasSize);
    glViewport(0, 0, canvasSize, canvasSize);
    bool complete = false;
    for (int frame = 0; frame < 200 && !complete; ++frame) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90, 1, 1, 20000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(400, 300, 2400, 400, 700, 2400, 0, 0, 1);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        written.clear();
        manager->draw3D(camera);
        complete = !manager->is3DIncomplete();
        if (!complete)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(complete);
    ASSERT_NE(manager->getLastCamera3D(), nullptr);
    // The icons stand at 2400, in the middle band of the picture; the place signs above.
    const int half = canvasSize / 2;
    EXPECT_GT(countColour(half - 20, half - 16, half, half + 16, red), 20);
    EXPECT_GT(countColour(half + 6, half - 16, half + 20, half + 16, blue), 20);
    EXPECT_GT(countColour(0, half + 40, canvasSize, canvasSize, Rgb { 255, 255, 51 }), 50) << "yellow place sign";
    EXPECT_NE(std::find(written.begin(), written.end(), "Bundesland"), written.end());
    // Street lines and names are 2D only.
    EXPECT_EQ(std::count(written.begin(), written.end(), "Hauptstrasse"), 0);
}

TEST_F(FeatureDrawing, WithoutTheDefaultIconTheDesignGivesUp)
{
    FeaturePOIDesign lost;
    lost.setIconFile("Features/Icons/auch-nicht-da.png");
    EXPECT_FALSE(lost.bindIcon(true));
    EXPECT_FALSE(lost.bindIcon(true));
    EXPECT_TRUE(lost.getTexture3D().isNull());
}

TEST_F(FeatureDrawing, ListsDrawTheirVisibleFeatures)
{
    manager->setPaused(true);
    FeatureSet* set = manager->getFeatureSet(tileAt(375, 625, 2));
    manager->setPaused(false);
    ASSERT_TRUE(set->isLoaded());
    const BBox2D view = set->getBox();
    // An invisible first street line: the list draws nothing and counts as drawn.
    manager->setStreetClassVisible(3, false);
    FeatureList* lines = set->listAt(1);
    ASSERT_EQ(static_cast<FeatureHighway*>(lines->at(0))->getRoadType(), 3);
    beginMap(view);
    EXPECT_TRUE(lines->draw(false));
    EXPECT_TRUE(near(mapPixel(view, 380, 600), Rgb { 128, 128, 128 }, 3));
    // A street without a design is not drawn and the list says so.
    manager->setStreetClassVisible(3, true);
    auto* bare = static_cast<FeatureHighway*>(lines->at(0));
    StreetDesign* design = bare->getDesign();
    bare->setDesign(nullptr);
    EXPECT_FALSE(lines->draw(false));
    bare->setDesign(design);
    EXPECT_TRUE(lines->draw(false));
    EXPECT_TRUE(near(mapPixel(view, 380, 600), green));
}

} // namespace

namespace {

// Seen from the side (x across, height up): where the 3D pass puts POI icons and place signs.
class ThreeDimensionalDistances : public FeatureDrawing {
protected:
    void sideView()
    {
        glViewport(0, 0, canvasSize, canvasSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(800, 1200, 0, 2800, -10000, 10000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90, 1, 0, 0);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
    }
    static int row(double height) { return static_cast<int>(height / 2800.0 * canvasSize); }
};

TEST_F(ThreeDimensionalDistances, FadeNearTheLimitAndNothingTooClose)
{
    // The camera at (1000, 0) looking north; the pass stores it for the features.
    const Camera camera(P3D(1000, 0, 2400), P3D(1000, 100, 2400), V3D(0, 0, 1), 45, 45, canvasSize, canvasSize);
    manager->draw3D(camera);
    FeaturePOIDesign* red = FeatureDesignManager::instance()->getDesign(7);
    ASSERT_NE(red, nullptr);
    FeaturePOI far;
    far.setPOIType(1);
    far.setPOISubType(7);
    far.setDesign(red);
    far.setPosition(1000, 4750, 0); // 95 % of the limit 5000: fade 0.5
    FeaturePOI touching;
    touching.setPOIType(1);
    touching.setPOISubType(7);
    touching.setDesign(red);
    touching.setPosition(1000.3, 0.4, 0); // 0.5 from the eye: closer than 1
    sideView();
    far.beginDraw(true);
    EXPECT_TRUE(far.draw(true));
    EXPECT_TRUE(touching.draw(true));
    far.endDraw(true);
    EXPECT_TRUE(near(pixel(canvasSize / 2, row(1200)), Rgb { 255, 0, 0 }));
    EXPECT_TRUE(near(pixel(canvasSize / 2, row(2400)), Rgb { 128, 128, 128 }, 3));
    EXPECT_EQ(countColour(0, 0, canvasSize, canvasSize, Rgb { 255, 0, 0 }),
        countColour(0, row(1100), canvasSize, row(1300), Rgb { 255, 0, 0 }));
    // Place signs: none within 100 of the eye; one near the limit stands at 2600 x 0.5.
    FeatureCity nearPlace;
    nearPlace.setPosition(1030, 40, 0); // 50 from the eye
    nearPlace.setName("Nahe");
    FeatureCity farPlace;
    farPlace.setPosition(1000, 4750, 0);
    farPlace.setName("Ferne");
    sideView();
    written.clear();
    EXPECT_TRUE(nearPlace.draw(true));
    EXPECT_TRUE(farPlace.draw(true));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], "Ferne");
    EXPECT_GT(countColour(0, row(1250), canvasSize, row(1350), Rgb { 255, 255, 51 }), 10);
    EXPECT_EQ(countColour(0, row(2500), canvasSize, row(2700), Rgb { 255, 255, 51 }), 0);
}

} // namespace

} // namespace feature_draw_test
