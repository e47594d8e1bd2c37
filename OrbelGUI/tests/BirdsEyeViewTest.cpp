// Erkunden > 3D Kamera > "Vogelperspektive" on the demo installation: the 3D view then looks down on
// the landscape from a quarter of its size above it, in this process under an X server.
#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "testsupport/TempFolder.h"
#include "views/WVentora.h"
#include "views/Win3D.h"
#include "views/tests/ViewTestSupport.h"

#include "MainWindowOnInstallation.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace birds_eye_view_test {

using viewtest::within;
using namespace mainwindowtest;

TEST(BirdsEyeView, TheRibbonsCommandLooksDownOnTheLandscapeNotAtTheSky)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("birdseye");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr) << "the demo product list";
    ASSERT_TRUE(showActive(w));
    w->slot3D(true);
    WVentora* view = w->win3D()->view();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->displayManager(), nullptr);

    const int erkunden = 2;
    w->Ribbon->setCurrentIndex(erkunden);
    ASSERT_TRUE(within([&] { return w->tb_orient_cam3d_birdview->isVisible(); }, 5000));
    QTest::mouseClick(w->tb_orient_cam3d_birdview, Qt::LeftButton);

    const Camera& camera = view->displayManager()->camera();
    const V3D look = (camera.lookAt - camera.eye).getNormalized();
    EXPECT_LT(look.z, -0.99) << "nearly straight down";
    const BBox3D& box = view->sceneTerrainBox();
    EXPECT_NEAR(camera.eye.z, 0.25 * std::max(box.max.x - box.min.x, box.max.y - box.min.y) * std::cos(0.01), 1.0);

    // The upper half of the view (north of the eye, which stands at the terrain's south edge) is the
    // landscape: the map's greens and browns, red over blue; the sky's blues would be the reverse.
    QImage frame;
    int ground = 0, samples = 0;
    ASSERT_TRUE(within(
        [&] {
            view->updateGL();
            frame = view->grabFrameBuffer();
            ground = samples = 0;
            for (int y = frame.height() / 10; y < frame.height() / 2; y += frame.height() / 10)
                for (int x = frame.width() / 10; x < frame.width() * 6 / 10; x += frame.width() / 10) {
                    const QColor c = frame.pixelColor(x, y);
                    ++samples;
                    ground += c.red() > c.blue();
                }
            return ground == samples;
        },
        10000))
        << ground << " of " << samples << " samples show the ground";
}

} // namespace birds_eye_view_test
