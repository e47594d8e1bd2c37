// The 3D view's mouse and keys: a held button flies the camera by the fly-plane viewer's numbers
// for the distance dragged, the frame driver's synthetic move repeats the step, the popup menu is
// asked for once per right press, and picks, double clicks, the wheel and Escape are reported.
#include "View3DTestSupport.h"

#include "engine3d/gl/FlyPlaneViewer.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"

#include "testsupport/TempFolder.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include <cmath>
#include <fstream>

#include <sys/stat.h>

namespace view3_d_input_test {

using namespace view3dtest;

namespace {

class View3DInputTest : public View3DTest {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        ASSERT_TRUE(settle());
        // High over the terrain, looking north and down: every step stays far above the ground.
        camera().setView(P3D(6400, 3000, 4000), P3D(6400, 4000, 3700), V3D(0, 0, 1));
        navigation = view->flyPlaneViewer();
        ASSERT_NE(navigation, nullptr);
    }
    // The backward step of a drag of dy pixels down, as the viewer computes it now.
    double backward(int dy) const
    {
        return navigation->forwardSpeed * navigation->forwardFactor * navigation->step * dy;
    }
    // The viewer moves the eye along the view direction (here 17 degrees down).
    double distance(const P3D& a, const P3D& b) const { return (a - b).length(); }
    void repeat()
    {
        // The frame driver's move while a button is held: no position of its own.
        QMouseEvent event(
            QEvent::MouseMove, QPointF(10, 10), static_cast<Qt::MouseButton>(1000), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
    }

    FlyPlaneViewer* navigation = nullptr;
};

TEST_F(View3DInputTest, AHeldButtonFliesByTheDistanceDraggedAndTheSyntheticMoveRepeatsIt)
{
    const QPoint press(250, 200);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(view->mousePressState(), 1);
    EXPECT_EQ(view->pressedButton(), 1);
    const P3D start = camera().eye;
    // The press only takes the place.
    EXPECT_EQ(start, camera().eye);

    double expected = backward(10);
    mouse(QEvent::MouseMove, press + QPoint(0, 10), Qt::NoButton, Qt::LeftButton);
    const P3D first = camera().eye;
    EXPECT_NEAR(distance(first, start), expected, 1e-6 * expected);
    EXPECT_LT(first.y, start.y); // dragged down: backwards, away from the north
    EXPECT_GT(first.z, start.z);

    // The mouse rests: each synthetic move repeats the step of the whole drag.
    for (int i = 0; i < 3; ++i) {
        const P3D before = camera().eye;
        expected = backward(10);
        repeat();
        EXPECT_NEAR(distance(camera().eye, before), expected, 1e-6 * expected) << i;
    }

    // Further away from the press: a longer step.
    P3D before = camera().eye;
    expected = backward(25);
    mouse(QEvent::MouseMove, press + QPoint(0, 25), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(distance(camera().eye, before), expected, 1e-6 * expected);

    // The release takes one last step with the last mouse move, in which the viewer, its buttons
    // up, moves nothing; then navigation stops.
    int steps = 0;
    QObject::connect(view.get(), &WVentora::sigCameraChanged, [&](Camera) { ++steps; });
    before = camera().eye;
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, press + QPoint(0, 30));
    EXPECT_EQ(view->mousePressState(), 0);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(camera().eye, before);
    mouse(QEvent::MouseMove, press + QPoint(0, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(camera().eye, before);
    EXPECT_EQ(steps, 1);
}

TEST_F(View3DInputTest, TheEyeStaysAboveTheTerrainWhileFlying)
{
    double h = 0;
    ASSERT_TRUE(view->quadTreeMediator()->heightAt(P2D(6400, 6400), h));
    // Just above the clearance, looking level: a forward drag pushes the eye, which stays up.
    camera().setView(P3D(6400, 6400, h + 60), P3D(6400, 6500, h + 60), V3D(0, 0, 1));
    QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(250, 200));
    for (int y = 210; y < 400; y += 10) {
        mouse(QEvent::MouseMove, QPoint(250, y), Qt::NoButton, Qt::MiddleButton);
        double ground = 0;
        ASSERT_TRUE(view->quadTreeMediator()->heightAt(P2D(camera().eye.x, camera().eye.y), ground));
        EXPECT_GE(camera().eye.z, ground + view->minimumClearanceValue() - 1e-6) << y;
    }
    QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(250, 400));
}

TEST_F(View3DInputTest, ARightPressAsksForThePopupMenuOnce)
{
    int popups = 0;
    QObject::connect(view.get(), &WVentora::sigOpenPopupMenu, [&] { ++popups; });
    const P3D eye = camera().eye;
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(view->mousePressState(), 0);
    for (int x = 110; x < 200; x += 30)
        mouse(QEvent::MouseMove, QPoint(x, 100), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(popups, 1);
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_EQ(camera().eye, eye);
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(popups, 2);
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
}

TEST_F(View3DInputTest, PicksDoubleClicksWheelAndEscapeAreReported)
{
    std::vector<P2D> picked, asked;
    std::vector<int> wheel;
    std::vector<bool> fullscreen;
    QObject::connect(view.get(), &WVentora::sig3DPointPicked, [&](P2D p) { picked.push_back(p); });
    QObject::connect(view.get(), &WVentora::sigGetSelectedDrawable3D, [&](P2D p) { asked.push_back(p); });
    QObject::connect(view.get(), &WVentora::sigRotDecl, [&](int d) { wheel.push_back(d); });
    QObject::connect(view.get(), &WVentora::sigFullscreenMode, [&](bool on) { fullscreen.push_back(on); });

    // Without pick mode a press picks nothing; with it the press position is reported.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 130));
    EXPECT_TRUE(picked.empty());
    view->setPickMode(true);
    const P3D eye = camera().eye;
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 130));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].x, 120.0);
    EXPECT_EQ(picked[0].y, 130.0);
    EXPECT_EQ(camera().eye, eye);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 130));
    view->setPickMode(false);

    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].x, 200.0);

    QWheelEvent turn(QPointF(50, 50), view->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.get(), &turn);
    EXPECT_EQ(wheel, std::vector<int> { 120 });

    QTest::keyClick(view.get(), Qt::Key_A);
    EXPECT_TRUE(fullscreen.empty());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(fullscreen, std::vector<bool> { false });

    // Without interaction the mouse does nothing.
    view->setInteractive(false);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    mouse(QEvent::MouseMove, QPoint(250, 260), Qt::NoButton, Qt::LeftButton);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    EXPECT_EQ(camera().eye, eye);
    EXPECT_EQ(asked.size(), 1u);
}

} // namespace

namespace {

// The object under a double click: another object becomes the selection; a selected one opens its
// link, but only a web page or a document or picture file, handed to the opener as one argument;
// any other link is named in a message and not opened.
TEST_F(View3DTest, ASelectedObjectOpensItsLinkWhenItIsAPageOrDocument)
{
    TempFolder tmp("pick3d");
    const std::string log = tmp.file("opened.txt");
    const std::string opener = tmp.file("opener.sh");
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << log << ".part\nmv "
                          << log << ".part " << log << "\n";
    ::chmod(opener.c_str(), 0755);
    ::setenv("VENTORA_OPEN_PROGRAM", opener.c_str(), 1);
    RecordingPrompter prompts;

    GeoObjectManager* objects = GeoObjectManager::instance();
    auto* poi = new POI(0, 0);
    ASSERT_TRUE(objects->addObject(poi));
    int selections = 0;
    QObject::connect(objects, &GeoObjectManager::sigSelectionChanged, [&] { ++selections; });
    poi->setLink(QStringLiteral("  https://example.org/karte  "));
    view->slotGetSelectedDrawable3D(poi->drawable2D());
    EXPECT_TRUE(poi->isSelected());
    EXPECT_EQ(selections, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log)));

    view->slotGetSelectedDrawable3D(poi->drawable2D());
    EXPECT_TRUE(within([&] { return QFile::exists(QString::fromStdString(log)); }, 5000));
    QFile opened(QString::fromStdString(log));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), QStringLiteral("https://example.org/karte\n"));
    opened.remove();

    poi->setLink(QStringLiteral("/bin/sh"));
    view->slotGetSelectedDrawable3D(poi->drawable2D());
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("/bin/sh")));
    QCoreApplication::processEvents();
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log)));

    // A drawable of no object: nothing.
    view->slotGetSelectedDrawable3D(nullptr);
    EXPECT_EQ(selections, 1);
    objects->takeObject(poi);
    delete poi;
    ::unsetenv("VENTORA_OPEN_PROGRAM");
}

} // namespace

} // namespace view3_d_input_test
