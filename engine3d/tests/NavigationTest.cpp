#include "engine3d/gl/FlyPlaneViewer.h"
#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "engine3d/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace navigation_test {

namespace {

constexpr double pi = 3.14159265358979323846;

// A camera at (0, 0, 100) looking along +y, up +z, and a viewer of a 3000 x 2000 x 500 scene.
struct Flight {
    Flight()
        : viewer(BBox3D(P3D(0, 0, 0), P3D(3000, 2000, 500)))
    {
        camera.setView(P3D(0, 0, 100), P3D(0, 1, 100), V3D(0, 0, 1));
        viewer.camera = &camera;
    }
    void move(int x, int y, int buttons)
    {
        viewer.mouseX = x;
        viewer.mouseY = y;
        viewer.buttons = buttons;
        viewer.navigate();
    }
    Camera camera;
    FlyPlaneViewer viewer;
};

TEST(FlyPlane, StepAndForwardMotion)
{
    Flight flight;
    EXPECT_NEAR(flight.viewer.step, std::sqrt(3.0) * 30, 1e-4);
    // The first event after a button change only records the position.
    flight.move(100, 100, 1);
    EXPECT_EQ(flight.camera.eye, P3D(0, 0, 100));
    // Ten pixels down without modifiers: 1/14 x step x 10 backwards, at the same height.
    flight.move(100, 110, 1);
    EXPECT_NEAR(flight.camera.eye.y, -std::sqrt(3.0) * 30 * 10 / 14, 1e-3);
    EXPECT_NEAR(flight.camera.eye.x, 0, 1e-9);
    EXPECT_NEAR(flight.camera.eye.z, 100, 1e-9);
    // A button change forgets the last position: no motion.
    const P3D before = flight.camera.eye;
    flight.move(150, 160, 2);
    EXPECT_EQ(flight.camera.eye, before);
    // One pixel is inside the dead zone.
    flight.move(100, 100, 1);
    flight.move(100, 101, 1);
    EXPECT_EQ(flight.camera.eye, before);
}

TEST(FlyPlane, TurnsPansAndNeverPitchesPastTheVertical)
{
    struct Case {
        const char* name;
        P3D lookAt;
        int shift;
        int dx;
        int dy;
        int buttons;
    };
    // Looking nearly straight down: beyond c = 0.99 a pitch further down is dropped; at c = 0.99 a
    // yaw shrinks to 0.0101 of itself.
    const double horizontal = std::sqrt(1 - 0.99 * 0.99);
    const double steeper = std::sqrt(1 - 0.995 * 0.995);
    const Case cases[] = {
        { "yaw", P3D(0, 1, 100), 0, 10, 0, 1 },
        { "pitch down when looking down", P3D(0, steeper, 100 - 0.995), 1, 0, 10, 1 },
        { "reduced yaw when looking down", P3D(0, horizontal, 100 - 0.99), 0, 10, 0, 1 },
        { "pan", P3D(0, 1, 100), 0, 15, -15, 2 },
    };
    for (const Case& c : cases) {
        Flight flight;
        flight.camera.setView(P3D(0, 0, 100), c.lookAt, V3D(0, 0, 1));
        flight.viewer.shiftHeld = c.shift;
        const V3D before = (flight.camera.lookAt - flight.camera.eye).getNormalized();
        flight.move(100, 100, c.buttons);
        flight.move(100 + c.dx, 100 + c.dy, c.buttons);
        const V3D after = (flight.camera.lookAt - flight.camera.eye).getNormalized();
        const double turned = std::atan2(after.y, after.x) - std::atan2(before.y, before.x);
        if (std::string(c.name) == "yaw") {
            EXPECT_NEAR(turned, -1.0 * pi / 180, 1e-9) << c.name; // -0.1 degree per pixel to the right
        } else if (std::string(c.name) == "pitch down when looking down") {
            EXPECT_NEAR(after.z, before.z, 1e-9) << c.name;
        } else if (std::string(c.name) == "reduced yaw when looking down") {
            EXPECT_NEAR(turned, -1.0 * 0.0101 * pi / 180, 1e-9) << c.name;
        } else {
            // 15 pixels right and up with the right button: one step to the camera's right (+x) and one
            // step up.
            const double unit = flight.viewer.step;
            EXPECT_NEAR(flight.camera.eye.x, unit, 1e-3) << c.name;
            EXPECT_NEAR(flight.camera.eye.z, 100 + unit, 1e-3) << c.name;
        }
    }
}

TEST(FlyPlane, StartViewTurnAndOrbit)
{
    Flight flight;
    flight.viewer.update();
    EXPECT_EQ(flight.camera.eye, P3D(1500, 150, 850));
    const V3D look = (flight.camera.lookAt - flight.camera.eye).getNormalized();
    EXPECT_NEAR(look.y, std::cos(pi / 6), 1e-9);
    EXPECT_NEAR(look.z, -std::sin(pi / 6), 1e-9);

    flight.camera.setView(P3D(0, 0, 100), P3D(0, 1, 100), V3D(0, 0, 1));
    flight.viewer.turn(pi / 2);
    const V3D turned = (flight.camera.lookAt - flight.camera.eye).getNormalized();
    EXPECT_NEAR(turned.x, -1, 1e-9);
    EXPECT_NEAR(turned.y, 0, 1e-9);

    flight.camera.setView(P3D(10, 0, 5), P3D(0, 0, 2), V3D(0, 0, 1));
    flight.viewer.orbit(P3D(0, 0, 0), pi / 2);
    EXPECT_NEAR(flight.camera.eye.x, 0, 1e-9);
    EXPECT_NEAR(flight.camera.eye.y, 10, 1e-9);
    EXPECT_NEAR(flight.camera.eye.z, 5, 1e-9);
    EXPECT_NEAR(flight.camera.lookAt.z, 2, 1e-9);
}

TEST(FlyPlane, ClipPlanesFitTheBox)
{
    struct Case {
        P3D low;
        P3D high;
        double nearMargin;
        double farMargin;
        bool originMode;
        float nearDistance;
        float farDistance;
    };
    // The camera stands at (0, 0, 600) looking along +y: a box's depth is its y.
    const Case cases[] = {
        { P3D(-10, 200, 0), P3D(10, 30000, 10), 0.5, 2.0, false, 50, 89600 },
        { P3D(-10, 100, 0), P3D(10, 600, 10), 0.5, 2.0, false, 10, 1600 },
        { P3D(-10, 1000, 0), P3D(10, 1200, 10), 0.5, 1.0, false, 400, 1900 },
        { P3D(1000, 1000, 0), P3D(2000, 2000, 300), 0.1, 0.1, true, 60, 1100 },
    };
    for (const Case& c : cases) {
        Camera camera;
        camera.setView(P3D(0, 0, 600), P3D(0, 1, 600), V3D(0, 0, 1));
        FlyPlaneViewer viewer(BBox3D(c.low, c.high));
        viewer.camera = &camera;
        viewer.fitClipPlanes(BBox3D(c.low, c.high), c.nearMargin, c.farMargin, c.originMode);
        EXPECT_FLOAT_EQ(camera.nearDistance, c.nearDistance) << c.high.y;
        EXPECT_FLOAT_EQ(camera.farDistance, c.farDistance) << c.high.y;
    }
}

// Origin mode takes a box in map units into the scene: x and y move to the origin, the heights are
// the terrain's own. Seen from above (the bird's eye view), every point of the terrain lies between
// the clipping planes, its mountains too.
TEST(FlyPlane, OriginModeKeepsTheTerrainsHeightsBetweenTheClipPlanesSeenFromAbove)
{
    const P3D low(3500000, 5400000, 400), high(3501000, 5401000, 1500);
    Camera camera;
    camera.setView(P3D(500, 500, 3200), P3D(500, 500 + std::sin(0.01), 3200 - std::cos(0.01)), V3D(0, 0, 1));
    FlyPlaneViewer viewer(BBox3D(low, high));
    viewer.camera = &camera;
    viewer.fitClipPlanes(BBox3D(low, high), 0.1, 0.1, true);
    const V3D view = (camera.lookAt - camera.eye).getNormalized();
    const BBox3D scene(P3D(0, 0, low.z), P3D(high.x - low.x, high.y - low.y, high.z));
    for (int k = 0; k < 8; ++k) {
        const double depth = dot(scene.getCorner(k) - camera.eye, view);
        EXPECT_LT(camera.nearDistance, depth) << k;
        EXPECT_GT(camera.farDistance, depth) << k;
    }
}

class CountingDispManager : public TestDispManager {
public:
    void redraw() override { ++redraws; }
    int redraws = 0;
};

TEST(RedrawMediators, CameraGoesToTheDisplayManagerAndACopyToTheDriver)
{
    CountingDispManager manager;
    QuadTreeMediator terrain;
    RedrawDispOpenGLMediator mediator(&manager);
    Camera camera(P3D(1, 2, 3), P3D(1, 2, 0), V3D(0, 1, 0), 45, 45, 320, 200);
    Camera source(P3D(7, 7, 7), P3D(7, 7, 0), V3D(0, 1, 0), 45, 45, 640, 480);

    // Without a driver only the display manager gets the camera.
    mediator.cameraChanged(camera);
    EXPECT_EQ(manager.camera().eye, P3D(1, 2, 3));
    EXPECT_EQ(manager.viewportWidth, 320);
    EXPECT_FALSE(terrain.cameraChanged());

    mediator.setQuadTreeMediator(&terrain);
    mediator.cameraChanged(camera, &source);
    EXPECT_EQ(manager.camera().eye, P3D(1, 2, 3));
    EXPECT_TRUE(terrain.cameraChanged());
    EXPECT_EQ(terrain.camera().eye, P3D(7, 7, 7));
    mediator.cameraChanged(camera);
    EXPECT_EQ(terrain.camera().eye, P3D(1, 2, 3));

    mediator.setDriverFlag(3);
    mediator.setLodEnabled(false);
    EXPECT_EQ(terrain.driverFlag, 3);
    EXPECT_FALSE(terrain.lodEnabled);
    mediator.redraw();
    EXPECT_EQ(manager.redraws, 1);
}

TEST(RedrawMediators, CounterHoldsBothViewsWhileLongWorkRuns)
{
    RedrawCounter& counter = RedrawCounter::instance();
    ASSERT_EQ(&counter, &RedrawCounter::instance());
    CountingDispManager view2D;
    CountingDispManager view3D;
    RedrawDispOpenGLMediator mediator2D(&view2D);
    RedrawDispOpenGLMediator mediator3D(&view3D);
    // The views' paint protocol: paint only while the counter allows it.
    auto paint = [&] {
        if (counter.allows2DPaint())
            mediator2D.redraw();
        if (counter.allows3DPaint())
            mediator3D.redraw();
    };
    paint();
    counter.raise(); // long work starts
    counter.raise(); // and nested work inside it
    EXPECT_EQ(counter.count2D, 2);
    paint();
    counter.lower();
    paint(); // the outer work still runs
    EXPECT_EQ(view2D.redraws, 1);
    EXPECT_EQ(view3D.redraws, 1);
    counter.lower();
    paint();
    EXPECT_EQ(view2D.redraws, 2);
    EXPECT_EQ(view3D.redraws, 2);
    counter.lower(); // never below 0
    EXPECT_EQ(counter.count2D, 0);
    EXPECT_EQ(counter.count3D, 0);
}

} // namespace

} // namespace navigation_test
