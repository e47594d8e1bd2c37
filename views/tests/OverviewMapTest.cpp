// The overview inset: its mappings between map, picture and inset pixels, the window on a "Float"
// layer, the camera mark of the 3D inset, and the clicks of the 2D inset and its minimise button.
#include "views/OverviewMap.h"
#include "engine3d/core/Camera.h"

#include "app/config/ConfigManager.h"
#include "geoobjects/coords/CoordManager.h"

#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace overview_map_test {

namespace {

constexpr int viewHeight = 300;

class OverviewMapTest : public testing::Test {
protected:
    // An inset of 100 x 100 pixels at (10, 10) over the layers given, the button of 14 x 12 pixels
    // 4 inside its top right corner (at its bottom left corner when minimised).
    void configure(int mode, const std::string& layers, int count)
    {
        const std::string path = tmp.file("overview.xml");
        std::ofstream(path) << "<Root><WINDOWPOSITION X=\"10\" Y=\"10\"/><WINDOWSIZE X=\"100\" Y=\"100\"/>"
                               "<MINIMIZEBUTTONPOSITION X=\"-4\" Y=\"-4\"/><MINIMIZEBUTTONSIZE X=\"14\" Y=\"12\"/>"
                               "<TEXSCALEMINLIMIT X=\"0.1\"/><TEXSCALEMAXLIMIT X=\"0.8\"/><LAYERS X=\""
                            << count << "\"/>" << layers << "</Root>";
        inset.mode = mode;
        ASSERT_TRUE(inset.readConfig(QString::fromStdString(path)));
        inset.viewWidth = 400;
        inset.viewHeight = viewHeight;
        inset.updateLayout();
    }
    // Over the map rectangle (0, 0) to (size, size).
    static std::string layer(
        int index, const char* alignment, double minLevel = 0, double maxLevel = 0, int size = 1000)
    {
        return "<LAYER INDEX=\"" + std::to_string(index) + "\"><TEXTURENAME>l" + std::to_string(index)
            + ".tif</TEXTURENAME><ALIGNMENT>" + alignment + "</ALIGNMENT><MINLEVEL X=\"" + std::to_string(minLevel)
            + "\"/><MAXLEVEL X=\"" + std::to_string(maxLevel) + "\"/><GEOMETRYBBOX2D><MIN X=\"0\" Y=\"0\"/><MAX X=\""
            + std::to_string(size) + "\" Y=\"" + std::to_string(size) + "\"/></GEOMETRYBBOX2D></LAYER>";
    }
    // A left press at an inset pixel (y from the bottom); true when the inset took it.
    bool press(double x, double y)
    {
        QMouseEvent e(
            QEvent::MouseButtonPress, QPointF(x, viewHeight - y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return inset.eventFilter(&inset, &e);
    }

    TempFolder tmp { "overviewmap" };
    OverviewMap inset { nullptr };
};

TEST_F(OverviewMapTest, MappingsOfACentredLayer)
{
    configure(0, layer(0, "Center"), 1);
    EXPECT_EQ(inset.layers[0].path, QStringLiteral("\\l0.tif"));
    EXPECT_EQ(inset.layers[0].suffix, QStringLiteral("2D"));
    inset.updateTextureWindow();
    EXPECT_EQ(inset.textureWindow.min.x, 0.0);
    EXPECT_EQ(inset.textureWindow.max.y, 1.0);
    const P2D l = inset.mapToLayer(250, 750);
    EXPECT_EQ(l.x, 0.25);
    EXPECT_EQ(l.y, 0.75);
    const P2D s = inset.mapToScreen(500, 500);
    EXPECT_EQ(s.x, 60.0);
    EXPECT_EQ(s.y, 60.0);
    const P2D m = inset.mapFromScreen(35, 85);
    EXPECT_DOUBLE_EQ(m.x, 250);
    EXPECT_DOUBLE_EQ(m.y, 750);
}

// A click in the 2D inset flies the 2D view to the map point under it; the 3D inset lets it pass.
TEST_F(OverviewMapTest, AClickInThe2DInsetFliesThere)
{
    configure(0, layer(0, "Center", 0, 0, 999), 1);
    inset.updateTextureWindow();
    std::vector<std::pair<int, int>> flights;
    int updates2D = 0;
    QObject::connect(&inset, &OverviewMap::sigFlyToCoordiantes, [&](int x, int y) { flights.push_back({ x, y }); });
    QObject::connect(&inset, &OverviewMap::sigUpdate2D, [&] { ++updates2D; });
    EXPECT_TRUE(press(35, 85));
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0], std::make_pair(249, 749)); // 249.75 truncated
    EXPECT_EQ(updates2D, 1);
    EXPECT_FALSE(press(200, 200)); // outside the inset
    inset.mode = 1;
    EXPECT_FALSE(press(35, 85));
    EXPECT_EQ(flights.size(), 1u);
}

// The button toggles the inset between shown and minimised, keeps the choice in the user settings
// of its view and moves to its place for the new state; a minimised inset takes no map clicks.
TEST_F(OverviewMapTest, TheButtonMinimisesAndRestores)
{
    configure(0, layer(0, "Center"), 1);
    ConfigManager* settings = ConfigManager::instance();
    settings->showOverviewMap2D = true;
    settings->setChanged(false);
    int updates3D = 0;
    QObject::connect(&inset, &OverviewMap::sigUpdate3D, [&] { ++updates3D; });
    EXPECT_EQ(inset.minimizeButton.rect.min.x, 92.0);
    EXPECT_EQ(inset.minimizeButton.rect.max.y, 106.0);
    EXPECT_TRUE(press(99, 100));
    EXPECT_TRUE(inset.minimized);
    EXPECT_FALSE(settings->showOverviewMap2D);
    EXPECT_TRUE(settings->isChanged());
    EXPECT_EQ(updates3D, 1);
    EXPECT_EQ(inset.minimizeButton.rect.min.x, 10.0);
    EXPECT_EQ(inset.minimizeButton.rect.max.y, 22.0);
    EXPECT_FALSE(press(60, 60)); // the map under the minimised inset is the view's
    EXPECT_TRUE(press(15, 15));
    EXPECT_FALSE(inset.minimized);
    EXPECT_TRUE(settings->showOverviewMap2D);
    EXPECT_EQ(updates3D, 2);

    inset.mode = 1;
    settings->showOverviewMap3D = true;
    EXPECT_TRUE(press(99, 100));
    EXPECT_FALSE(settings->showOverviewMap3D);
    EXPECT_TRUE(settings->showOverviewMap2D);
    EXPECT_EQ(updates3D, 2); // the 3D inset tells nobody
    settings->showOverviewMap3D = true;
}

// On a Float layer the window follows the view and zooms with it, its scale held between the
// limits; the first layer whose range holds the scale is shown, the first one when none does.
TEST_F(OverviewMapTest, AFloatWindowFollowsTheViewAndChoosesItsLayer)
{
    configure(0, layer(0, "Float", 0.3, 0.8) + layer(1, "Float", 0.1, 0.3), 2);
    inset.updateTextureWindow(); // no view box yet: the fixed scale
    EXPECT_EQ(inset.textureScale, 0.5);
    EXPECT_EQ(inset.currentLayer, 0u);
    struct Case {
        double half; // of the 2D view's area, map units
        double scale;
        unsigned int layer;
    } const cases[] = {
        { 100, std::hypot(0.2, 0.2) * 0.5, 1 }, // 0.141
        { 400, std::hypot(0.8, 0.8) * 0.5, 0 }, // 0.566
        { 5000, 0.8, 0 }, // held at the upper limit
        { 10, 0.1, 1 }, // at the lower limit
    };
    for (const Case& c : cases) {
        inset.slotClippingArea(BBox2D(P2D(500 - c.half, 400 - c.half), P2D(500 + c.half, 400 + c.half)));
        inset.updateTextureWindow();
        EXPECT_NEAR(inset.textureScale, c.scale, 1e-12) << c.half;
        EXPECT_EQ(inset.currentLayer, c.layer) << c.half;
        EXPECT_NEAR((inset.textureWindow.min.x + inset.textureWindow.max.x) / 2, 0.5, 1e-12);
        EXPECT_NEAR((inset.textureWindow.min.y + inset.textureWindow.max.y) / 2, 0.4, 1e-12);
        EXPECT_NEAR(inset.textureWindow.getWidth(), 2 * c.scale, 1e-12);
    }
}

TEST_F(OverviewMapTest, WhenNoLayerHoldsTheScaleTheFirstIsShown)
{
    configure(0, layer(0, "Float", 0.5, 0.6) + layer(1, "Float", 0.6, 0.7), 2);
    inset.currentLayer = 1;
    inset.slotClippingArea(BBox2D(P2D(400, 400), P2D(500, 500)));
    inset.updateTextureWindow();
    EXPECT_EQ(inset.currentLayer, 0u);
    EXPECT_EQ(inset.textureScale, 0.1);
}

// The 3D inset follows the camera: its position in map units, a view box of plus and minus five
// times the eye's height, the heading counter-clockwise from east (east itself 360).
TEST_F(OverviewMapTest, TheCameraMarkOfThe3DInset)
{
    configure(1, layer(0, "Center"), 1);
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csGK, 3);
    coords->setSceneSystem(csGK, 3);
    coords->setSceneOrigin(3500000, 5400000);
    struct Case {
        V3D direction;
        double heading;
    } const cases[]
        = { { V3D(1, 0, -0.2), 360 }, { V3D(0, 1, 0), 90 }, { V3D(-1, -1, 0), 225 }, { V3D(1, -1, 0), 315 } };
    for (const Case& c : cases) {
        const P3D eye(1000, 2000, 300);
        Camera camera(eye, eye + c.direction, V3D(0, 0, 1), 30, 30, 400, 300);
        inset.slotCameraChanged(camera);
        EXPECT_NEAR(inset.cameraHeading, c.heading, 1e-9);
        // Through geographic coordinates and back.
        EXPECT_NEAR(inset.cameraPos.x, 3501000, 0.05);
        EXPECT_NEAR(inset.cameraPos.y, 5402000, 0.05);
        EXPECT_NEAR(inset.viewBox.getWidth(), 3000, 1e-3);
        EXPECT_NEAR(inset.coneWidth, std::sin(camera.fovX * M_PI / 180), 1e-12);
    }
    // The 2D inset keeps the 2D view's box.
    inset.mode = 0;
    const BBox2D before = inset.viewBox;
    inset.slotCameraChanged(Camera());
    EXPECT_EQ(inset.viewBox.min.x, before.min.x);
}

} // namespace

} // namespace overview_map_test
