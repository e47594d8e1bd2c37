// The 2D view's navigation and camera operations, driven by mouse, wheel and key events.
#include "ViewTestSupport.h"

#include "views/MainWindowServices.h"
#include "views/Map2DViewer.h"
#include "views/WGLQt.h"
#include "views/Wid2D.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace viewer2_d_navigation_test {

using namespace viewtest;

namespace {

constexpr double pi = 3.14159265358979;

TEST_F(View2DTest, DragsAndTheWheelMoveTheEyeAsTheButtonsSay)
{
    const QPoint centre(viewWidth / 2, viewHeight / 2);
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint move;
        double dx, dy, dz; // expected eye change; NAN: computed from the pixel size
    };
    // The visible height is 2 * tan(fovY) * 10000, so a pixel covers twice this value; the pan
    // cases below carry the missing 2. The horizontal cases use the same value, which holds
    // because pixels are as wide as they are high.
    const double pixel = std::tan(camera().fovY * pi / 180) * 10000 / viewHeight; // without the factor 2
    // A vertical zoom drag changes the height by 8 units a pixel, so 10 pixels give 80. In a pan
    // the map follows the mouse and the eye goes the other way: 30 pixels right and 20 down move
    // it west and north, as y runs down on the screen but up on the map.
    const Case cases[] = {
        { "right drag 10 px up lowers the eye by 80", Qt::RightButton, Qt::NoModifier, { 0, -10 }, 0, 0, -80 },
        { "right drag 10 px down raises it by 80", Qt::RightButton, Qt::NoModifier, { 0, 10 }, 0, 0, 80 },
        { "left drag with Alt zooms too", Qt::LeftButton, Qt::AltModifier, { 0, -10 }, 0, 0, -80 },
        { "middle drag: the grabbed point stays under the mouse", Qt::MiddleButton, Qt::NoModifier, { 30, 20 },
            -2 * 30 * pixel, 2 * 20 * pixel, 0 },
        { "left drag with Shift pans", Qt::LeftButton, Qt::ShiftModifier, { -12, 0 }, 2 * 12 * pixel, 0, 0 },
        { "left drag alone neither pans nor zooms", Qt::LeftButton, Qt::NoModifier, { 40, 40 }, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        // Each case starts from height 10000 again, because the pan step is proportional to the
        // height and the expected values were computed for this one.
        view->setStartView(P3D((mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2, 10000));
        const P3D before = eye();
        drag(c.button, centre, centre + c.move, c.modifiers);
        const P3D after = eye();
        EXPECT_NEAR(after.x - before.x, c.dx, 0.05) << c.what;
        EXPECT_NEAR(after.y - before.y, c.dy, 0.05) << c.what;
        EXPECT_NEAR(after.z - before.z, c.dz, 0.01) << c.what;
        // The point looked at lies 0.001 below the eye and has to move along with it; if only the
        // eye moved, the looking direction would change.
        EXPECT_NEAR(camera().lookAt.z - after.z, -0.001, 1e-6) << c.what << ": the view vector stays";
    }

    // One wheel notch with zoom speed 80 lowers the eye by 4.8 %; the height stays within the limits.
    view->setStartView(P3D(mapMinX + 1000, mapMinY + 1000, 10000));
    wheel(centre, 120);
    EXPECT_NEAR(eye().z, 10000 * (1 - 0.048), 1e-3);
    // Without a lower limit, 200 more notches would leave 9520 * 0.952^200, about half a unit, so
    // ending at minDist shows the limit at work.
    for (int i = 0; i < 200; ++i)
        wheel(centre, 120);
    EXPECT_NEAR(eye().z, minDist, 1e-3);
    drag(Qt::RightButton, centre, centre + QPoint(0, 300));
    EXPECT_LE(eye().z, 1.2 * maxDist + 1e-3);

    // Panning far outside stops 5000 units beyond the map area.
    view->setStartView(P3D(mapMinX + 1000, mapMinY + 1000, 100000));
    // Dragging right and up moves the eye west and south. At this height a pixel covers about 667
    // units (13.3 at height 2000), so the drag would carry the eye some 100000 units west, far
    // past the limit, from a start only 1000 units inside the map.
    drag(Qt::MiddleButton, centre, centre + QPoint(150, -140));
    EXPECT_DOUBLE_EQ(eye().x, mapMinX - 5000);
    EXPECT_DOUBLE_EQ(eye().y, mapMinY - 5000);

    // With mouse input off the wheel does nothing and reports nothing.
    QSignalSpy cameraChanged(view.get(), &WGLQt::sigCameraChanged);
    view->setMouseInputEnabled(false);
    const double height = eye().z;
    wheel(centre, 120);
    EXPECT_EQ(eye().z, height);
    EXPECT_EQ(cameraChanged.count(), 0);
    view->setMouseInputEnabled(true);
}

// The map event signal carries x, y and kind as its arguments 0, 1 and 2. One left click gives
// four signals in fixed order, read by index below: 0 and 1 from the press, 2 and 3 from the
// release.
TEST_F(View2DTest, APressRecordsTheDragAndTheReleaseEndsItReportingTheCameraThenAMove)
{
    QSignalSpy cameraChanged(view.get(), &WGLQt::sigCameraChanged);
    QSignalSpy mapEvents(view.get(), &Viewer2D::sigMapMouseEvent);
    const QPoint at(100, 80);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(cameraChanged.count(), 0) << "the press only records the drag";
    // The last argument is the set of buttons still held; as in Qt's own events, a release no
    // longer contains the released button.
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(cameraChanged.count(), 1);
    // Press: a move (kind 2) and the left press (kind 0); release: kind 1, then kind 2 at the same place.
    ASSERT_EQ(mapEvents.count(), 4);
    const P2D map = view->pixelToMap(at.x(), at.y());
    const QList<QVariant> release = mapEvents.at(2), after = mapEvents.at(3);
    EXPECT_EQ(mapEvents.at(1).at(2).toInt(), 0);
    EXPECT_EQ(release.at(2).toInt(), 1);
    EXPECT_EQ(after.at(2).toInt(), 2);
    // The signal carries whole map units, so the computed position is truncated the same way
    // before comparing.
    EXPECT_EQ(release.at(0).toInt(), static_cast<int>(map.x));
    EXPECT_EQ(after.at(0).toInt(), release.at(0).toInt());
    EXPECT_EQ(after.at(1).toInt(), release.at(1).toInt());

    // Middle and right presses: (0, 0) kind 4, and the map position with kind 5.
    mapEvents.clear();
    mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    // These two are searched for among all recorded events instead of being read by index, since
    // presses and releases also report other kinds.
    bool middle = false, right = false;
    for (const QList<QVariant>& e : mapEvents) {
        middle = middle || (e.at(2).toInt() == 4 && e.at(0).toInt() == 0 && e.at(1).toInt() == 0);
        right = right || (e.at(2).toInt() == 5 && e.at(0).toInt() == static_cast<int>(map.x));
    }
    EXPECT_TRUE(middle);
    EXPECT_TRUE(right);
    mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// In mode 0 the code is a sum of left 1, middle 2 and right 4, so middle with right gives 6. In
// modes 1 and 2 a held left button decides alone and takes the code of the middle (2, pan) or
// right button (4, zoom): left with right in mode 1 is 2, not 5. Without the left button the mode
// changes nothing.
TEST(Wid2DTest, TheLeftButtonModeMakesTheLeftButtonPanOrZoomAlone)
{
    struct Case {
        Qt::MouseButtons buttons;
        int mode;
        int code;
    } cases[] = {
        { Qt::LeftButton, 0, 1 },
        { Qt::LeftButton | Qt::RightButton, 0, 5 },
        { Qt::MiddleButton | Qt::RightButton, 0, 6 },
        { Qt::LeftButton | Qt::RightButton, 1, 2 },
        { Qt::LeftButton, 2, 4 },
        { Qt::RightButton, 1, 4 },
        { Qt::NoButton, 2, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wid2D::buttonCode(c.buttons, c.mode), c.code) << int(c.buttons) << " mode " << c.mode;
}

TEST_F(View2DTest, ZoomToAreaFitsTheRectangleWithinTheDistancesAndRepaintsEveryEleventhCall)
{
    const double cx = (mapMinX + mapMaxX) / 2, cy = (mapMinY + mapMaxY) / 2;
    const double t = std::tan(camera().fovY * pi / 180);
    struct Case {
        const char* what;
        double halfWidth;
        bool exact;
        double height;
    } cases[] = {
        { "10 m wide: MIN_DIST", 5, false, minDist },
        { "a fit of 100000 gets a quarter more", 100000, false, 125000 },
        { "a fit of 200000 becomes 240000", 200000, false, 240000 },
        { "exact: the fit as it is", 100000, true, 100000 },
    };
    // A burst of twelve on a new view: only the twelfth repaints at once; each reports the visible area.
    QSignalSpy clipping(view.get(), &Viewer2D::sigClippingArea);
    // Paints still pending from the setup are delivered first, otherwise they could be counted as
    // part of the burst.
    QCoreApplication::processEvents();
    const int paints = view->paintCount();
    // The loop does not return to the event loop, so only a paint made inside the call itself can
    // raise the count.
    for (int call = 1; call <= 12; ++call) {
        view->zoomToArea(cx - 1000, cy - 1000, cx + 1000, cy + 1000, false);
        EXPECT_EQ(view->paintCount() - paints, call == 12 ? 1 : 0) << "call " << call;
    }
    EXPECT_EQ(clipping.count(), 12);
    clipping.clear();

    for (const Case& c : cases) {
        // A square rectangle: the horizontal angle is the wider one, the vertical fit rules.
        view->zoomToArea(cx - c.halfWidth, cy - c.halfWidth * t, cx + c.halfWidth, cy + c.halfWidth * t, c.exact);
        EXPECT_NEAR(eye().z, c.height, 1e-3 * c.height) << c.what;
        EXPECT_NEAR(eye().x, cx, 1e-6) << c.what;
        // The view spans 2 * t * z over viewHeight rows, so this offset corresponds to half a
        // row's height in map units.
        EXPECT_NEAR(eye().y, cy - t * eye().z / viewHeight, 1e-6) << c.what << ": one pixel row below";
    }
    EXPECT_EQ(clipping.count(), 4);

    // Far outside the map area the eye stops 5000 units beyond its edge (not when exact).
    view->zoomToArea(mapMaxX + 50000, cy - 100, mapMaxX + 50200, cy + 100, false);
    EXPECT_DOUBLE_EQ(eye().x, mapMaxX + 5000);
    view->zoomToArea(mapMaxX + 50000, cy - 100, mapMaxX + 50200, cy + 100, true);
    // The rectangle's centre, (50000 + 50200) / 2 beyond the edge, is kept when exact.
    EXPECT_DOUBLE_EQ(eye().x, mapMaxX + 50100);
}

TEST_F(View2DTest, PixelsMapAboutTheEyeAndTheCentreIsTheEye)
{
    view->setStartView(P3D(3503000, 5405000, 2000));
    float x = 0, y = 0;
    // This overload returns floats, which at these coordinates step by 0.25 in x and 0.5 in y.
    // Whole units are therefore exact, while the corner below needs a tolerance of 0.5.
    view->pixelToMap(viewWidth / 2, viewHeight / 2, x, y);
    EXPECT_FLOAT_EQ(x, 3503000);
    EXPECT_FLOAT_EQ(y, 5405000);
    // Column viewWidth and row 0 are the top right corner, where both x and y are largest.
    view->pixelToMap(viewWidth, 0, x, y);
    EXPECT_NEAR(x, 3503000 + std::tan(camera().fovX * pi / 180) * 2000, 0.5);
    EXPECT_NEAR(y, 5405000 + std::tan(camera().fovY * pi / 180) * 2000, 0.5);
    const BBox2D area = view->visibleArea();
    EXPECT_NEAR(area.getHeight(), 2 * 2000 * std::tan(camera().fovY * pi / 180), 1);
    EXPECT_EQ(view->cameraPosition().z, 2000);

    // Centring keeps the height and the view vector.
    view->slotCameraPosition(3501000, 5402000);
    EXPECT_EQ(eye().x, 3501000);
    EXPECT_EQ(eye().y, 5402000);
    EXPECT_EQ(eye().z, 2000);

    // The keyboard pans like a middle drag and zooms like a right drag.
    view->panBy(10, 0);
    EXPECT_NEAR(eye().x, 3501000 - 2 * 10 * std::tan(camera().fovX * pi / 180) * 2000 / viewWidth, 0.05);
    view->zoomBy(-10);
    // Again 8 units a pixel, as at height 10000: the drag step does not shrink with the height,
    // unlike the wheel's percentage.
    EXPECT_NEAR(eye().z, 2000 - 80, 1e-3);
}

struct FakeMainWindow : MainWindowServices {
    struct Window : QWidget {
        // Records the key without calling the base class, whose default is to ignore the event and
        // let it travel on.
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
        std::vector<int> keys;
    } window;
    QWidget* mainWindowWidget() override { return &window; }
    bool camera3D(Camera&) override { return false; }
    PathEditState pathEditState() override { return {}; }
};

TEST_F(View2DTest, EscapeLeavesFullScreenAndReachesTheMainWindowOtherKeysNeedARunningSlideshow)
{
    FakeMainWindow main;
    setMainWindowServices(&main);
    QSignalSpy fullscreen(view.get(), &Viewer2D::sigFullscreenMode);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_EQ(fullscreen.count(), 1);
    EXPECT_FALSE(fullscreen.at(0).at(0).toBool());
    ASSERT_EQ(main.window.keys.size(), 1u);
    EXPECT_EQ(main.window.keys[0], Qt::Key_Escape);
    QTest::keyClick(view.get(), Qt::Key_Right);
    QTest::keyClick(view.get(), Qt::Key_Space);
    // The count is still the one from Escape, so neither key was passed on.
    EXPECT_EQ(main.window.keys.size(), 1u);
    // The registered pointer refers to a local object and has to be withdrawn before that object
    // is destroyed.
    setMainWindowServices(nullptr);
}

TEST_F(View2DTest, TheViewIsItsOwnViewerWindowAndASameSizeResizeReportsNothing)
{
    QObject* object = view.get();
    ViewerWindow* part = qobject_cast<ViewerWindow*>(object);
    EXPECT_EQ(part, static_cast<ViewerWindow*>(view.get()));
    // Both sides are cast to void* to compare raw addresses; comparing the typed pointers would
    // convert the view to its ViewerWindow part first and find them equal.
    EXPECT_NE(static_cast<void*>(part), static_cast<void*>(view.get())) << "the interface part, not the widget";
    EXPECT_EQ(part->displayManager(), view->displayOpenGL());
    QSignalSpy cameraChanged(view.get(), &WGLQt::sigCameraChanged);
    QSignalSpy resized(view.get(), &Viewer2D::sigMapResizeEvent);
    view->resize(viewWidth, viewHeight);
    QCoreApplication::processEvents();
    EXPECT_EQ(cameraChanged.count(), 0);
    view->setFixedSize(viewWidth + 20, viewHeight);
    // Exactly one camera report is expected for the new size, while the resize signal may come
    // more than once.
    ASSERT_TRUE(within([&] { return resized.count() > 0 && cameraChanged.count() == 1; }, 5000));
    EXPECT_EQ(camera().width, viewWidth + 20);
}

} // namespace

} // namespace viewer2_d_navigation_test
