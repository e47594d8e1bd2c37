// The 3D camera position dialog: angles and dials from a camera, a camera from the fields and dials,
// the keys, the wheel and the text point at the shown position.
#include "views/WMinCamera.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/poi/POI.h"
#include "views/WGLQt.h"

#include <QDial>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace w_min_camera_test {

namespace {

// Drives the camera position dialog in both directions: a camera set from outside has to appear in
// the text fields and dials, and changed dials or fields have to come back as a camera through
// sigCameraChanged. The scene origin links the two sides, as fields show map coordinates while
// cameras hold scene coordinates. The coordinate settings, object list and undo stack are shared
// singletons, so the fixture sets or empties them around each test. The tests call setCamera
// before using the dialog, which gives the controls a defined state.
constexpr double pi = 3.141592653589793;

class WMinCameraTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Signal spies store arguments as QVariant, which requires the Camera type to be
        // registered.
        qRegisterMetaType<Camera>();
        CoordManager* coords = CoordManager::instance();
        coords->setMapSystem(csGK, 3);
        coords->setSceneSystem(csGK, 3);
        // With this origin the scene position (6400, 6400) is shown as 3506400 / 5406400, the
        // values expected below.
        coords->setSceneOrigin(3500000, 5400000);
        coords->setDisplayFormat(csGK, 0);
        GeoObjectManager::instance()->clear();
        // An undo in a test must not reach a step left by an earlier one.
        QtUndoStack::instance(1)->clear();
    }
    void TearDown() override
    {
        // The origin is process-wide and would otherwise shift coordinates in tests that run
        // later.
        CoordManager::instance()->setSceneOrigin(0, 0);
        GeoObjectManager::instance()->clear();
        QtUndoStack::instance(1)->clear();
    }
    // A camera at (6400, 6400, 1000) in the scene looking along the direction.
    static Camera looking(const V3D& direction)
    {
        Camera camera;
        const P3D eye(6400, 6400, 1000);
        camera.setView(eye, eye + direction, V3D(0, 0, 1));
        return camera;
    }

    // Constructed before SetUp runs, so before the coordinate systems are set; the setCamera call
    // in each test fills the fields afterwards.
    WMinCamera dialog { nullptr, "GuiCamera", 0 };
};

// Heading runs clockwise from north (+y), tilt is positive upwards, and the dials count
// thousandths of a degree. The direction dial is heading + 180, wrapped at 360: 270 gives 450 -
// 360 = 90, thus 90000. The tilt dial is 270 - tilt, so -30 gives 300000 and 45 gives 225000.
TEST_F(WMinCameraTest, TheFieldsAndDialsShowTheCamerasHeadingAndTilt)
{
    struct Case {
        V3D direction;
        const char* heading;
        const char* tilt;
        int dial;
        int tiltDial;
    };
    const double down = 30 * pi / 180;
    const Case cases[] = {
        { V3D(0, 1, 0), "0.00", "0.00", 180000, 270000 },
        { V3D(std::cos(down), 0, -std::sin(down)), "90.00", "-30.00", 270000, 300000 },
        { V3D(-1, 0, 0), "270.00", "0.00", 90000, 270000 },
        { V3D(0, -1, 1), "180.00", "45.00", 0, 225000 },
    };
    for (const Case& c : cases) {
        dialog.setCamera(looking(c.direction));
        EXPECT_EQ(dialog.LineEdit_dir->text(), QString::fromLatin1(c.heading));
        EXPECT_EQ(dialog.LineEdit_decl->text(), QString::fromLatin1(c.tilt));
        EXPECT_NEAR(dialog.Slider_dir->value(), c.dial, 1) << c.heading;
        EXPECT_NEAR(dialog.Slider_decl->value(), c.tiltDial, 1) << c.tilt;
    }
    EXPECT_EQ(dialog.LineEdit_ez->text(), QStringLiteral("1000.0")) << "above the ground (none: 0)";
    EXPECT_EQ(dialog.xan->text(), QStringLiteral("Rechts:"));
    // Spaces are removed and only the first seven digits compared, which leaves digit grouping and
    // decimals out of the check.
    EXPECT_EQ(dialog.LineEdit_ex->text().remove(QLatin1Char(' ')).left(7), QStringLiteral("3506400"));
    CoordManager::instance()->setDisplayFormat(csGEO, 0);
    dialog.setCamera(looking(V3D(0, 1, 0)));
    EXPECT_EQ(dialog.xan->text(), QString::fromUtf8("Länge:"));
    EXPECT_EQ(dialog.yan->text(), QStringLiteral("Breite:"));
}

// The reverse of the dial formulas. A direction dial of 180000 gives 360.00, which is kept, and
// only values above it wrap, so 180001 shows 0.00. Tilt is limited to 89 degrees either way: dial
// 0 would mean 270 and dial 360000 would mean -90.
TEST_F(WMinCameraTest, TheDialsGiveHeadingAndTiltWithinTheirLimits)
{
    dialog.setCamera(looking(V3D(0, 1, 0)));
    QSignalSpy changed(&dialog, &WMinCamera::sigCameraChanged);
    struct Case {
        int dial;
        int tiltDial;
        const char* heading;
        const char* tilt;
    };
    const Case cases[] = {
        { 0, 270000, "180.00", "0.00" },
        { 180000, 270000, "360.00", "0.00" },
        { 180001, 270000, "0.00", "0.00" },
        { 180000, 0, "360.00", "89.00" },
        { 180000, 360000, "360.00", "-89.00" },
        { 90000, 300000, "270.00", "-30.00" },
    };
    for (const Case& c : cases) {
        dialog.Slider_dir->setValue(c.dial);
        // The tilt is set second, so the last signal of a case carries both new angles.
        dialog.Slider_decl->setValue(c.tiltDial);
        EXPECT_EQ(dialog.LineEdit_dir->text(), QString::fromLatin1(c.heading)) << c.dial;
        EXPECT_EQ(dialog.LineEdit_decl->text(), QString::fromLatin1(c.tilt)) << c.tiltDial;
    }
    ASSERT_GT(changed.count(), 0);
    // The last camera: west, 30 degrees down, the eye where it was.
    const Camera camera = changed.last().first().value<Camera>();
    const V3D view = camera.lookAt - camera.eye;
    // Heading 270 looks along -x, and the view vector has length 1: cos 30 horizontally and sin 30
    // = 0.5 downwards.
    EXPECT_NEAR(view.x, -std::cos(30 * pi / 180), 1e-4);
    EXPECT_NEAR(view.y, 0, 1e-4);
    EXPECT_NEAR(view.z, -0.5, 1e-4);
    EXPECT_NEAR(camera.eye.x, 6400, 0.05) << "through the shown coordinates";
    EXPECT_NEAR(camera.eye.z, 1000, 0.01);

    // One wheel notch of 120 turns the direction dial by 600.
    const int before = dialog.Slider_dir->value();
    dialog.slotRotDecl(120);
    // That is 5 dial steps per wheel unit, here from 90000 to 90600 or 0.6 degrees.
    EXPECT_EQ(dialog.Slider_dir->value(), before + 600);
}

TEST_F(WMinCameraTest, ReturnAppliesTheFieldsShiftReturnAndOtherKeysDoNothing)
{
    dialog.show();
    dialog.setCamera(looking(V3D(0, 1, 0)));
    QSignalSpy changed(&dialog, &WMinCamera::sigCameraChanged);
    // Setting the text only fills the field. The value 95 lies beyond the limit on purpose: it
    // stays as typed until Return applies it, and is then rewritten as 89.00.
    dialog.LineEdit_decl->setText(QStringLiteral("95"));
    dialog.LineEdit_ez->setText(QStringLiteral("250"));
    QTest::keyClick(&dialog, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(dialog.LineEdit_decl->text(), QStringLiteral("95"));
    // A QDialog closes on Escape by default, so the dialog has to intercept the key.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape does not close it";
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(dialog.LineEdit_decl->text(), QStringLiteral("89.00"));
    EXPECT_EQ(dialog.LineEdit_ez->text(), QStringLiteral("250.0"));
    const Camera camera = changed[0][0].value<Camera>();
    EXPECT_NEAR(camera.eye.z, 250, 1e-6);
    EXPECT_NEAR(camera.lookAt.z - camera.eye.z, std::sin(89 * pi / 180), 1e-9);

    // A field that is no number reads as 0; an eye that does not move emits nothing.
    dialog.LineEdit_ez->setText(QStringLiteral("abc"));
    dialog.slotControlChanged();
    // The height went from 250 to 0, which counts as a move; the repeated call below finds the eye
    // already there.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_NEAR(changed[1][0].value<Camera>().eye.z, 0, 1e-6);
    dialog.slotControlChanged();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WMinCameraTest, TheShownPositionBecomesATextPointAsOneUndoStep)
{
    dialog.setCamera(looking(V3D(0, 1, 0)));
    // The expected text is taken from the fields before the button is used, so the point has to
    // carry exactly what the dialog showed.
    const QString text
        = QStringLiteral("( ") + dialog.LineEdit_ex->text() + QStringLiteral(" / ") + dialog.LineEdit_ey->text() + " )";
    GeoObjectManager* manager = GeoObjectManager::instance();
    QSignalSpy listChanged(manager, &GeoObjectManager::sigObjectListChanged);
    dialog.slotMarkPosButton();
    ASSERT_EQ(manager->objectCount(), 1);
    // The static_cast checks nothing at run time; it relies on the button having added a POI as
    // the only object in the emptied list.
    auto* point = static_cast<POI*>(manager->objectAt(0));
    EXPECT_EQ(point->name(), text);
    bool ok = false;
    EXPECT_EQ(point->text(0, ok), text);
    EXPECT_EQ(point->text(1, ok), text);
    EXPECT_EQ(point->drawType2D(), 1);
    EXPECT_NEAR(point->mapPosition().x, 3506400, 0.05);
    EXPECT_NEAR(point->mapPosition().y, 5406400, 0.05);
    EXPECT_GE(listChanged.count(), 1);
    // A single undo has to remove the point together with its name and texts, so these must not be
    // separate steps on the stack.
    QtUndoStack::instance()->undo();
    EXPECT_EQ(manager->objectCount(), 0);
}

} // namespace

} // namespace w_min_camera_test
