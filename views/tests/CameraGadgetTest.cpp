// The navigation rose: its layout, its rings, its flip animation, the camera it emits for each
// operation, and the way it takes the view's mouse events (a drag that began elsewhere passes).
#include "views/CameraGadget.h"

#include "engine3d/gl/DispOpenGL.h"
#include "views/GadgetDrawable.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace camera_gadget_test {

namespace {

constexpr double pi = 3.14159265358979323846;

TEST(GadgetTest, LayoutCountsNegativeOffsetsFromTheRightAndTopEdges)
{
    CameraGadget rose(nullptr);
    rose.setGeometry(-10, -10, 100, 100);
    EXPECT_EQ(rose.aspect, 1.0);
    rose.viewWidth = 500;
    rose.viewHeight = 400;
    rose.updateLayout();
    EXPECT_EQ(rose.rect.min.x, 390.0);
    EXPECT_EQ(rose.rect.max.x, 490.0);
    EXPECT_EQ(rose.rect.min.y, 290.0);
    EXPECT_EQ(rose.rect.max.y, 390.0);
    rose.setGeometry(10, 20, 200, 100);
    EXPECT_EQ(rose.rect.min.x, 10.0);
    EXPECT_EQ(rose.rect.max.y, 120.0);
    EXPECT_EQ(rose.aspectX, 1.0);
    EXPECT_EQ(rose.aspectY, 0.5);
}

TEST(CameraGadgetTest, RingsAndButtons)
{
    const double r53 = 53.0 / 256, r63 = 63.0 / 256, r89 = 89.0 / 256, r98 = 98.0 / 256, r121 = 121.0 / 256;
    struct Case {
        double nx, ny;
        int button;
        int mode;
    } const cases[] = {
        { 0, 0, Qt::LeftButton, CameraGadget::translateMode },
        { 0.1, 0.1, Qt::MiddleButton, CameraGadget::moveMode },
        { r53, 0, Qt::LeftButton, CameraGadget::noMode }, // exactly on a boundary
        { 0, r63, Qt::LeftButton, CameraGadget::noMode },
        { 0, (r53 + r63) / 2, Qt::LeftButton, CameraGadget::noMode }, // the gap
        { 0, 0.3, Qt::LeftButton, CameraGadget::rotateMode },
        { 0, 0.3, Qt::MiddleButton, CameraGadget::noMode },
        { r89, 0, Qt::LeftButton, CameraGadget::noMode },
        { (r89 + r98) / 2, 0, Qt::LeftButton, CameraGadget::noMode },
        { -0.42, 0, Qt::LeftButton, CameraGadget::incMode },
        { 0, 0.42, Qt::LeftButton, CameraGadget::heightMode }, // nx = 0: the right half
        { 0.42, 0, Qt::LeftButton, CameraGadget::heightMode },
        { -0.42, 0, Qt::MiddleButton, CameraGadget::noMode },
        { r98, 0, Qt::LeftButton, CameraGadget::noMode },
        { -r121, 0, Qt::LeftButton, CameraGadget::noMode },
        { 0.49, 0, Qt::LeftButton, CameraGadget::noMode },
        { 0, 0, Qt::RightButton, CameraGadget::noMode },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraGadget::hitTest(c.nx, c.ny, c.button), c.mode) << c.nx << " " << c.ny << " " << c.button;
}

// With the mouse away the rose waits 10 frames and then needs 18 to turn from its front (0) to
// its back (-180); with the mouse over it, it turns back by 10 degrees a frame.
TEST(CameraGadgetTest, FlipFrames)
{
    CameraGadget rose(nullptr);
    rose.setGeometry(0, 0, 100, 100);
    rose.viewWidth = rose.viewHeight = 400;
    rose.updateLayout();
    rose.flipAngle = 0;
    rose.mouseX = rose.mouseY = 300; // away
    int frames = 0;
    while (rose.flipAngle > -180 && frames < 100) {
        rose.updateState();
        ++frames;
        if (frames <= 10) {
            EXPECT_EQ(rose.flipAngle, 0.0f) << frames;
        }
    }
    EXPECT_EQ(frames, 28);
    EXPECT_FALSE(rose.updateState());
    EXPECT_FALSE(rose.needsRedraw());
    rose.mouseX = rose.mouseY = 50; // over it
    EXPECT_TRUE(rose.updateState());
    EXPECT_EQ(rose.flipAngle, -170.0f);
    EXPECT_TRUE(rose.needsRedraw());
    EXPECT_EQ(rose.hideDelay, 10);
}

// The 3D view's rose (100 pixels, its right and top edges 10 pixels inside the view's) stays inside
// the view on every frame of its flip, at every size of the view; a rose placed from the left and
// bottom edges shifts its back face right and up.
TEST(CameraGadgetTest, TheFlippingRoseStaysInsideTheView)
{
    const QSize views[] = { QSize(300, 200), QSize(432, 290), QSize(702, 645), QSize(1600, 1000) };
    for (const QSize& view : views) {
        CameraGadget rose(nullptr);
        rose.setGeometry(-10, -10, 100, 100);
        rose.viewWidth = view.width();
        rose.viewHeight = view.height();
        rose.updateLayout();
        for (float angle = 0; angle >= -180; angle -= 10) {
            rose.flipAngle = angle;
            const P2D shift = rose.backFaceOffset();
            const BBox2D face(P2D(rose.rect.min.x + shift.x, rose.rect.min.y + shift.y),
                P2D(rose.rect.max.x + shift.x, rose.rect.max.y + shift.y));
            EXPECT_GE(face.min.x, 0) << view.width() << " " << angle;
            EXPECT_GE(face.min.y, 0) << view.height() << " " << angle;
            EXPECT_LE(face.max.x, view.width()) << view.width() << " " << angle;
            EXPECT_LE(face.max.y, view.height()) << view.height() << " " << angle;
        }
    }
    CameraGadget placedBottomLeft(nullptr);
    placedBottomLeft.setGeometry(10, 10, 100, 100);
    placedBottomLeft.flipAngle = -180;
    EXPECT_EQ(placedBottomLeft.backFaceOffset().x, 22.5);
    EXPECT_EQ(placedBottomLeft.backFaceOffset().y, 22.5);
    placedBottomLeft.flipAngle = -90;
    EXPECT_EQ(placedBottomLeft.backFaceOffset().x, 0);
}

class RoseCamera : public testing::Test {
protected:
    void SetUp() override
    {
        drawable.setDisplayManager(&display);
        drawable.addGadget(&rose);
        QObject::connect(&rose, &CameraGadget::sigCameraChanged, [&](Camera c) { emitted.push_back(c); });
        look(P3D(0, 0, 100), V3D(0, 100, 0));
    }
    void TearDown() override { display.removeDrawable(&drawable); }
    void look(const P3D& eye, const V3D& direction)
    {
        display.camera().setView(eye, eye + direction, V3D(0, 0, 1));
        rose.updateState();
    }
    const Camera& last() const { return emitted.back(); }
    V3D direction() const { return last().lookAt - last().eye; }

    DispOpenGL display;
    GadgetDrawable drawable;
    CameraGadget rose { nullptr };
    std::vector<Camera> emitted;
};

TEST_F(RoseCamera, TranslateAndMove)
{
    rose.cameraStep(CameraGadget::translateMode, 0.1, 0.2, true);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_NEAR(last().eye.x, 100, 1e-9);
    EXPECT_NEAR(last().eye.y, 200, 1e-9);
    EXPECT_NEAR(direction().y, 100, 1e-9);
    // The rose never moves the camera itself.
    EXPECT_EQ(display.camera().eye, P3D(0, 0, 100));

    // Move at the exact centre: no travel, a turn to the left by 0.05 radians.
    rose.cameraStep(CameraGadget::moveMode, 0, 0, true);
    EXPECT_EQ(last().eye, P3D(0, 0, 100));
    EXPECT_NEAR(std::atan2(direction().y, direction().x), pi / 2 + 0.05, 1e-9);
    // Straight up: travel ahead without a turn; straight to the right: a turn to the right.
    rose.cameraStep(CameraGadget::moveMode, 0, 0.1, true);
    EXPECT_NEAR(last().eye.y, 100, 1e-9);
    EXPECT_NEAR(direction().x, 0, 1e-9);
    rose.cameraStep(CameraGadget::moveMode, 0.2, 0, true);
    EXPECT_NEAR(std::atan2(direction().y, direction().x), pi / 2 - 0.05, 1e-9);

    // Looking straight down, translate does not travel (the vector type reports the null vector).
    look(P3D(0, 0, 100), V3D(0, 0, -100));
    rose.cameraStep(CameraGadget::translateMode, 0.3, 0.3, true);
    EXPECT_EQ(last().eye, P3D(0, 0, 100));
}

TEST_F(RoseCamera, RotateFollowsTheRingFromThePress)
{
    rose.cameraStep(CameraGadget::rotateMode, 0, 0.3, true);
    EXPECT_NEAR(direction().y, 100, 1e-9);
    // A quarter clockwise on the ring turns the view a quarter to the left: from north to west.
    rose.cameraStep(CameraGadget::rotateMode, 0.3, 0, false);
    EXPECT_NEAR(direction().x, -100, 1e-9);
    EXPECT_NEAR(direction().y, 0, 1e-9);
    // Measured from the press: back at the top, the view is north again.
    rose.cameraStep(CameraGadget::rotateMode, 0, 0.3, false);
    EXPECT_NEAR(direction().y, 100, 1e-9);
    EXPECT_EQ(last().eye, P3D(0, 0, 100));
}

TEST_F(RoseCamera, IncSetsThePitchAndHeightRaisesTheEye)
{
    const auto pitchDegrees = [&] {
        const V3D d = direction();
        return std::atan2(d.z, std::hypot(d.x, d.y)) * 180 / pi;
    };
    rose.cameraStep(CameraGadget::incMode, 0, 0.43, true); // the top of the left half
    EXPECT_NEAR(pitchDegrees(), 89.0, 1e-9);
    EXPECT_NEAR(direction().length(), 100, 1e-9);
    rose.cameraStep(CameraGadget::incMode, -0.43, 0, true);
    EXPECT_NEAR(pitchDegrees(), 0.0, 1e-9);
    rose.cameraStep(CameraGadget::incMode, 0, -0.43, true);
    EXPECT_NEAR(pitchDegrees(), -89.0, 1e-9);
    const std::size_t count = emitted.size();
    rose.cameraStep(CameraGadget::incMode, 0.2, 0.4, true); // the right half: nothing
    EXPECT_EQ(emitted.size(), count);

    rose.cameraStep(CameraGadget::heightMode, 0, 0.43, true);
    const double a = 89.0 / 180 * pi;
    EXPECT_NEAR(last().eye.z, 100 + 100 * a * a * a, 1e-9); // about 375 up
    rose.cameraStep(CameraGadget::heightMode, 0.43, 0, true);
    EXPECT_NEAR(last().eye.z, 100, 1e-9);
    rose.cameraStep(CameraGadget::heightMode, -0.2, 0.4, true); // the left half: nothing
    EXPECT_EQ(emitted.size(), count + 2);
}

// A double click on the rotate ring within about 8 degrees of a cardinal mark of the turned ring
// turns the view there and keeps its slope; elsewhere it keeps the direction.
TEST_F(RoseCamera, SnapToTheCardinalMarkOfTheTurnedRing)
{
    const double heading = 30 * pi / 180;
    look(P3D(0, 0, 100), V3D(100 * std::sin(heading), 100 * std::cos(heading), -20));
    EXPECT_NEAR(rose.heading, heading, 1e-9);
    const double l = 100;
    struct Case {
        double angle; // of the click on the ring, degrees counter-clockwise from +x
        V3D expected;
    } const cases[] = {
        { 30, V3D(l, 0, -20) }, // the east mark, turned by the heading
        { 120, V3D(0, l, -20) }, // north
        { 126, V3D(0, l, -20) }, // within the tolerance
        { 210, V3D(-l, 0, -20) }, // west
        { 300, V3D(0, -l, -20) }, // south
        { 75, V3D(100 * std::sin(heading), 100 * std::cos(heading), -20) }, // between marks
    };
    for (const Case& c : cases) {
        const double a = c.angle * pi / 180;
        rose.snapToCardinal(0.3 * std::cos(a), 0.3 * std::sin(a));
        EXPECT_NEAR(direction().x, c.expected.x, 1e-6) << c.angle;
        EXPECT_NEAR(direction().y, c.expected.y, 1e-6) << c.angle;
        EXPECT_NEAR(direction().z, c.expected.z, 1e-9) << c.angle;
    }
}

// The view's mouse events: a press on a ring is the rose's, and each pass of the event loop repeats
// the operation until the release; a drag that began outside passes over the rose to the view.
class RoseEvents : public RoseCamera {
protected:
    class Recorder : public QWidget {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() >= QEvent::MouseButtonPress && e->type() <= QEvent::MouseMove)
                ++received;
            return QWidget::event(e);
        }
        int received = 0;
    };
    void SetUp() override
    {
        RoseCamera::SetUp();
        view.resize(400, 300);
        view.setMouseTracking(true); // as the 3D view: moves without a button reach it
        rose.setParent(&view);
        view.installEventFilter(&rose);
        rose.setGeometry(-10, -10, 100, 100);
        rose.viewWidth = 400;
        rose.viewHeight = 300;
        rose.updateLayout(); // x 290..390, y (from the bottom) 190..290
    }
    void TearDown() override
    {
        view.removeEventFilter(&rose);
        rose.setParent(nullptr);
        RoseCamera::TearDown();
    }
    // A mouse event at a pixel of the view (y from the top).
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, view.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &e);
    }

    Recorder view;
};

TEST_F(RoseEvents, AHeldRingRepeatsItsOperationOncePerPassUntilTheRelease)
{
    // The centre disc: translate, once at the press.
    const QPoint centre(340, 59);
    send(QEvent::MouseButtonPress, centre + QPoint(10, 0), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view.received, 0);
    EXPECT_EQ(rose.mode, CameraGadget::translateMode);
    EXPECT_EQ(emitted.size(), 1u);
    // One posted move a pass brings the rose back: the step repeats.
    for (int pass = 1; pass <= 3; ++pass) {
        QCoreApplication::processEvents();
        EXPECT_EQ(emitted.size(), 1u + pass);
    }
    EXPECT_EQ(view.received, 0);
    // Outside the rose, still held: the mode stays.
    send(QEvent::MouseMove, QPoint(20, 250), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(rose.mode, CameraGadget::translateMode);
    send(QEvent::MouseButtonRelease, QPoint(20, 250), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(rose.mode, CameraGadget::noMode);
    EXPECT_TRUE(rose.needsRedraw());
    const std::size_t count = emitted.size();
    QCoreApplication::processEvents();
    EXPECT_EQ(emitted.size(), count);
}

TEST_F(RoseEvents, ADragFromOutsidePassesOverTheRose)
{
    rose.flipAngle = -180;
    send(QEvent::MouseButtonPress, QPoint(100, 150), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(340, 59), Qt::NoButton, Qt::LeftButton); // over the rose
    EXPECT_EQ(view.received, 2);
    EXPECT_TRUE(rose.foreignDrag);
    EXPECT_EQ(rose.flipAngle, -180.0f); // not turned to the front
    EXPECT_TRUE(emitted.empty());
    // The release passes too, and posts one move without buttons.
    send(QEvent::MouseButtonRelease, QPoint(340, 59), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view.received, 3);
    EXPECT_FALSE(rose.foreignDrag);
    QCoreApplication::processEvents();
    // The posted move lands on the rose itself (hovered), which takes it.
    EXPECT_EQ(view.received, 3);
    EXPECT_EQ(rose.flipAngle, -170.0f);
}

} // namespace

} // namespace camera_gadget_test
