// The 3D map window on the demo installation: the camera commands, the keys and the wheel, the
// camera read-out, fog and settings, the scene rebuild on a product or data basis switch, and the
// image output.
#include "View3DTestSupport.h"
#include "Win2DTestSupport.h"

#include "OrbelGUI/objectmanager/ExternalAppLocator.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "app/SpecialFolders.h"
#include "engine3d/gl/BackgroundGouraud.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "platform/registry/Registry.h"
#include "views/CameraGadget.h"
#include "views/OverviewMap.h"
#include "views/TerrainPoint.h"
#include "views/Win3D.h"

#include "testsupport/TempFolder.h"

#include <QClipboard>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>

#include <cmath>

namespace win3_d_test {

namespace {

using viewtest::within;
using win2dtest::AnsweringPrompter;
using win2dtest::FakeMainWindow;

// The demo's terrain covers 12800 x 12800 map units from the scene origin.
constexpr double terrainSize = 12800;

// Fixture with a shown Win3D on the demo product. The tests call its slots, actions and events
// directly and read the result from the live camera; what the window asks of the main window ends
// in fake.
class Win3DTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the view tests under xvfb-run";
        qRegisterMetaType<Camera>();
        view3dtest::useDemoProduct();
        ConfigManager* config = ConfigManager::instance();
        // This start view lies 5400 units south of the terrain's middle and looks at it. The start
        // view and product switch cases expect exactly these numbers, so a change here has to be
        // made there too.
        config->startData = 0;
        config->startEye = P3D(6400, 1000, 3000);
        config->startPoi = P3D(6400, 6400, 500);
        config->startUp = P3D(0, 0, 1);
        VersionControl* product = VersionControl::instance();
        product->setDataBasis3DIndex(0);
        ASSERT_NE(product->dataBasis3D(0), nullptr) << "the demo's terrain";
        // Registered before the window is constructed and taken back after it is destroyed, so the
        // window has services for its whole life.
        setMainWindowServices(&fake);
        window = std::make_unique<Win3D>(QString(), QString(), nullptr, "Win3D", Qt::WindowFlags());
        window->resize(520, 440);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->view();
        // The camera takes its size from the view only after events have run. The image cases
        // derive the expected picture size from camera().width and height, so the wait has to come
        // first.
        ASSERT_TRUE(within([&] { return camera().width == view->width(); }));
        QCoreApplication::processEvents();
        // Replaces whatever view the window opened with: above the terrain's middle, looking level
        // to the north (+y).
        place(P3D(6400, 6400, 3000), V3D(0, 1000, 0));
    }
    void TearDown() override
    {
        // Reset here and not in the case that installs the failing target, because a failed ASSERT
        // leaves a test body early but TearDown still runs.
        setOffscreenTargetFactory(nullptr);
        window.reset();
        setMainWindowServices(nullptr);
        // ConfigManager is shared by the whole test process. The read-out case leaves scaleZ at 0,
        // which would distort the heights of later cases.
        ConfigManager* config = ConfigManager::instance();
        config->scaleZ = 100;
        config->startEye = config->startPoi = config->startUp = P3D(0, 0, 0);
    }

    // A reference to the live camera: later commands change what it shows. A state to be compared
    // afterwards has to be copied.
    Camera& camera() { return window->displayManager()->camera(); }
    V3D direction() { return camera().lookAt - camera().eye; }
    // The second argument is a direction, not a target: the look-at point becomes eye + view,
    // which direction() gives back.
    void place(const P3D& eye, const V3D& view, const V3D& up = V3D(0, 0, 1)) { camera().setView(eye, eye + view, up); }
    // Frames until no tile loads and the rose rests.
    bool settle()
    {
        // Counts quiet frames in a row; a frame that still needs a repaint sets the count back to
        // 0. Quiet, busy, quiet, quiet, quiet therefore takes five frames. The result is false
        // when the wait runs out, so callers assert it.
        int quiet = 0;
        return within([&] {
            view->updateGL();
            quiet = view->needsRepaint() ? 0 : quiet + 1;
            return quiet >= 3;
        });
    }

    FakeMainWindow fake;
    std::unique_ptr<Win3D> window;
    WVentora* view = nullptr;
};

// Compares by component with 1e-9 to absorb rounding. The EXPECT macros let the case go on, and
// the text tells which of several checks failed.
void expectNear(const V3D& a, const V3D& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what;
    EXPECT_NEAR(a.y, b.y, 1e-9) << what;
    EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// A left turn by 90 degrees maps (x, y, z) to (-y, x, z), a right turn to (y, -x, z). So (300,
// 400, -200) becomes (-400, 300, -200) or (400, -300, -200), with length and z unchanged.
TEST_F(Win3DTest, TurnsGoAboutTheVerticalKeepTheTiltAndFourRestoreTheCamera)
{
    struct Case {
        V3D view;
        V3D left;
        V3D right;
    };
    const Case cases[] = {
        { V3D(300, 400, 0), V3D(-400, 300, 0), V3D(400, -300, 0) },
        { V3D(300, 400, -200), V3D(-400, 300, -200), V3D(400, -300, -200) },
        { V3D(0, 1000, 50), V3D(-1000, 0, 50), V3D(1000, 0, 50) },
    };
    const P3D eye(5000, 6000, 2500);
    for (const Case& c : cases) {
        place(eye, c.view);
        window->slotLeft();
        expectNear(direction(), c.left, "left");
        EXPECT_EQ(camera().eye, eye);
        expectNear(camera().up, V3D(0, 0, 1), "the up vector stays");
        place(eye, c.view);
        window->slotRight();
        expectNear(direction(), c.right, "right");
        // The round trip is made for the level views: (300, 400, 0), (-400, 300, 0), (-300, -400,
        // 0), (400, -300, 0) and back. The left turns go through the action, which also checks
        // that it is connected to the slot.
        if (c.view.z == 0) {
            place(eye, c.view);
            for (int i = 0; i < 4; ++i)
                window->ALeft->trigger();
            expectNear(direction(), c.view, "four left turns");
            for (int i = 0; i < 4; ++i)
                window->slotRight();
            expectNear(direction(), c.view, "four right turns");
        }
    }
    EXPECT_TRUE(window->positionText().startsWith(QString::fromUtf8("Kameraposition ("))) << "the read-out follows";
}

TEST_F(Win3DTest, StartTopAndLevelViewsAndTheContextMenu)
{
    // The count is read after each command and has to rise by exactly one, so a command that sets
    // the camera in two reported steps fails.
    QSignalSpy cameras(view, &WVentora::sigCameraChanged);
    window->AViewAll->trigger();
    EXPECT_EQ(camera().eye, P3D(6400, 1000, 3000));
    EXPECT_EQ(camera().lookAt, P3D(6400, 6400, 500));
    expectNear(camera().up, V3D(0, 0, 1), "start up");
    EXPECT_EQ(cameras.count(), 1);

    window->slotBirdView();
    const V3D down = direction();
    EXPECT_NEAR(down.x, 0, 1e-9);
    // The ratio of the way north to the way down is the tangent of the tilt, here 0.01 radians:
    // about 10 units north for 1000 units down.
    EXPECT_NEAR(down.y / -down.z, std::tan(0.01), 1e-6) << "almost straight down, tilted toward north";
    EXPECT_GT(camera().eye.z, 3000);
    EXPECT_EQ(cameras.count(), 2);

    // Both the pitch and the up vector are off level here, so the command has to correct the two
    // of them; a level start would pass even if it did nothing.
    place(P3D(6400, 6400, 3000), V3D(300, 400, -500), V3D(0.3, 0.4, 0.87));
    window->slotStraight();
    EXPECT_DOUBLE_EQ(camera().lookAt.z, camera().eye.z);
    expectNear(camera().up, V3D(0, 0, 1), "level up");
    EXPECT_EQ(cameras.count(), 3);

    QMenu* menu = window->contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList { "Startansicht", "Draufsicht", "Blick horizontal ausrichten", "Einstellungen..." }));
    // Placed far from the start view first, so the expected eye can only come from the menu entry.
    place(P3D(100, 100, 4000), V3D(0, 1, 0));
    menu->actions()[0]->trigger();
    EXPECT_EQ(camera().eye, P3D(6400, 1000, 3000));
}

// Scene coordinates are map coordinates minus the terrain's origin. The 2D view at origin + (3000,
// 4000) therefore has to put the 3D eye at (3000, 4000), and the way back adds the origin again.
TEST_F(Win3DTest, TheTwoDPositionMovesTheEyeAtItsWholeHeightAndBack)
{
    using namespace viewtest;
    setUpTestProduct();
    const BBox3D extent(P3D(mapMinX, mapMinY, minDist), P3D(mapMaxX, mapMaxY, maxDist));
    TestView view2D(nullptr, "Viewer2D", 0, &extent);
    view2D.setFixedSize(viewWidth, viewHeight);
    view2D.show();
    ASSERT_TRUE(within([&] { return view2D.displayOpenGL()->camera().width == viewWidth; }));
    view2D.setStartView(P3D(view3dtest::originX + 3000, view3dtest::originY + 4000, 8000));

    place(P3D(6400, 6400, 850.7), V3D(10, 20, -5));
    window->A2D3D->trigger();
    EXPECT_NEAR(camera().eye.x, 3000, 0.05);
    EXPECT_NEAR(camera().eye.y, 4000, 0.05);
    // The eye keeps its own height, not the 8000 of the 2D view, and loses the fraction: 850.7
    // becomes 850, where rounding would give 851.
    EXPECT_EQ(camera().eye.z, 850.0);
    expectNear(direction(), V3D(10, 20, -5), "the direction stays");

    const P2D map = window->cameraMapPosition();
    EXPECT_NEAR(map.x, view3dtest::originX + 3000, 0.05);
    EXPECT_NEAR(map.y, view3dtest::originY + 4000, 0.05);
    place(P3D(1000, 2000, 900), V3D(0, 1, 0));
    window->slot3D2D();
    // The 2D view shows the square of 2000 units around the 3D eye's map position.
    const P3D shown = view2D.cameraPosition();
    const P2D target = window->cameraMapPosition();
    EXPECT_NEAR(target.x, view3dtest::originX + 1000, 0.05);
    EXPECT_NEAR(target.y, view3dtest::originY + 2000, 0.05);
    // The expected camera is made by the same 2D view: it is moved away to a corner and then
    // zoomed to the area 2000 units to each side of the target. The position reached by the
    // command was copied before, as this overwrites it.
    view2D.setStartView(P3D(mapMinX, mapMinY, 30000));
    view2D.zoomToArea(target.x - 2000, target.y - 2000, target.x + 2000, target.y + 2000, false);
    EXPECT_NEAR(shown.x, view2D.cameraPosition().x, 1e-6);
    EXPECT_NEAR(shown.y, view2D.cameraPosition().y, 1e-6);
    EXPECT_NEAR(shown.z, view2D.cameraPosition().z, 1e-6);
}

TEST_F(Win3DTest, TheReadOutDividesTheEyesHeightByTheAppliedScale)
{
    ConfigManager* config = ConfigManager::instance();
    struct Case {
        int scaleZ;
        double eyeHeight;
        const char* shown;
    };
    // The shown height is eye height * 100 / scaleZ, cut toward zero: 2469.8 at 200 gives 1234.9
    // and shows 1234, and -3.7 shows -3, not -4. A scale of 0 counts as the factor 0.001, so
    // 1.2349 also shows 1234.
    const Case cases[]
        = { { 100, 1234.9, "1234" }, { 200, 2469.8, "1234" }, { 0, 1.2349, "1234" }, { 100, -3.7, "-3" } };
    for (const Case& c : cases) {
        config->scaleZ = c.scaleZ;
        // A copy is changed and handed to the slot. The window's own camera stays where it is, so
        // the text has to come from the argument.
        Camera at = camera();
        at.setView(P3D(6400, 6400, c.eyeHeight), P3D(6400, 6401, c.eyeHeight), V3D(0, 0, 1));
        window->slotAktPosition(at);
        const QString text = window->positionText();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8("Höhe ca. %1 m über dem Meer.").arg(QLatin1String(c.shown))))
            << text.toStdString();
        EXPECT_EQ(window->statusBar()->currentMessage(), text);
    }
    config->scaleZ = 0;
    // The lower bound keeps the division by the scale defined when the setting is 0.
    EXPECT_EQ(Win3D::heightScale(), 0.001);
    QSignalSpy elevation(window.get(), &Win3D::sigElevationChanged);
    window->slotApplyOptions();
    EXPECT_EQ(elevation.count(), 1);
}

TEST_F(Win3DTest, ArrowKeysDragTheCameraShiftOnlyChangesUpAndDownAndInputCanBeOff)
{
    const P3D start(6400, 6400, 3000);
    // Puts the camera back before the key, so the results of different keys can be compared. The
    // lambda returns a copy; a reference would show the state after the latest key.
    const auto moved = [&](int key, Qt::KeyboardModifiers modifiers) {
        place(start, V3D(0, 1000, 0));
        QTest::keyClick(window.get(), Qt::Key(key), modifiers);
        return camera();
    };
    const Camera up = moved(Qt::Key_Up, Qt::NoModifier);
    EXPECT_NE(up.eye, start) << "the drag moves the camera";
    const Camera right = moved(Qt::Key_Right, Qt::NoModifier);
    // Right may change the eye, the target or both, so the check fails only if both stayed.
    EXPECT_FALSE(right.eye == start && right.lookAt == start + V3D(0, 1000, 0)) << "Right turns or moves";
    const Camera shiftRight = moved(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(shiftRight.eye, right.eye) << "Shift+Right moves like Right";
    EXPECT_EQ(shiftRight.lookAt, right.lookAt);
    const Camera shiftUp = moved(Qt::Key_Up, Qt::ShiftModifier);
    const Camera bothUp = moved(Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(bothUp.eye, shiftUp.eye) << "Control with Shift takes the Shift row";
    EXPECT_EQ(bothUp.lookAt, shiftUp.lookAt);
    const Camera controlUp = moved(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_FALSE(controlUp.eye == up.eye && controlUp.lookAt == up.lookAt) << "the Control row drags otherwise";

    QSignalSpy wheel(window.get(), &Win3D::sigRotDecl);
    // An angle delta of 120 is one notch of a common mouse wheel. The signal has to carry the
    // number on unchanged.
    QWheelEvent turn(QPointF(50, 50), window->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &turn);
    ASSERT_EQ(wheel.count(), 1);
    EXPECT_EQ(wheel[0][0].toInt(), 120);

    // Switched off, the window has to ignore keys and wheel alike: the eye stays at the start and
    // the signal count stays at 1 from the turn before.
    window->setInputEnabled(false);
    EXPECT_EQ(moved(Qt::Key_Up, Qt::NoModifier).eye, start);
    QCoreApplication::sendEvent(window.get(), &turn);
    EXPECT_EQ(wheel.count(), 1);
    window->setInputEnabled(true);
}

// Exact on all four channels, alpha included. The background is expected to take its colours from
// the settings as they are, so no tolerance is needed.
bool same(const RGBAColor& a, const RGBAColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(Win3DTest, FogSwitchesTheBackgroundAndTheDisplayManager)
{
    // A reference, so settings.fog is read after the switch and not as it was before.
    const SceneSettings& settings = view->sceneSettings();
    BackgroundGouraud* background = view->background();
    ASSERT_NE(background, nullptr);
    window->AFog->setChecked(true);
    EXPECT_TRUE(window->displayManager()->fogOn);
    EXPECT_EQ(settings.fog, 1);
    // With fog on, opposite corners have the one fog colour, which leaves no gradient behind the
    // terrain. Switched off, the north and south colours have to return.
    EXPECT_TRUE(same(background->upperLeft, settings.fogColour));
    EXPECT_TRUE(same(background->lowerRight, settings.fogColour));
    window->AFog->setChecked(false);
    EXPECT_FALSE(window->displayManager()->fogOn);
    EXPECT_TRUE(same(background->upperLeft, settings.north));
    EXPECT_TRUE(same(background->lowerRight, settings.south));
}

TEST_F(Win3DTest, AProductSwitchKeepsTheGeographicCameraOrFallsBackToTheStartView)
{
    // Inside the terrain, which reaches from 0 to 12800 on both axes, so the camera can be kept.
    // The second half of the case uses x = 13300, which is outside.
    const P3D eye(4000, 5000, 2200);
    place(eye, V3D(100, -200, -50));
    // The switch takes two calls in this order: the first removes the overview inset, the second
    // brings it back and sets the camera for the product.
    window->slotPreSwitchProduct();
    EXPECT_EQ(view->overviewMap(), nullptr) << "no inset between the two steps";
    window->slotSwitchProduct();
    // Through longitude and latitude and back: within centimetres.
    EXPECT_NEAR(camera().eye.x, eye.x, 0.05);
    EXPECT_NEAR(camera().eye.y, eye.y, 0.05);
    EXPECT_NEAR(camera().eye.z, eye.z, 1e-6);
    expectNear(direction(), V3D(100, -200, -50), "the direction");
    EXPECT_NE(view->overviewMap(), nullptr);
    EXPECT_EQ(window->imageName(), QStringLiteral("Karte3D"));
    EXPECT_EQ(window->imageFolderPath(), localFolderPath(documentsPath()));

    // Outside the terrain: the configured start view.
    place(P3D(terrainSize + 500, 5000, 2200), V3D(0, 1, 0));
    window->slotPreSwitchProduct();
    window->slotSwitchProduct();
    EXPECT_EQ(camera().eye, P3D(6400, 1000, 3000));
    EXPECT_EQ(camera().lookAt, P3D(6400, 6400, 500));
}

TEST_F(Win3DTest, ARefusedDataBasisLeavesWindowAndProductOnTheOldOneAndMayBeChosenAgain)
{
    // Takes over as the prompter for the length of the case and puts the former one back in its
    // destructor. Messages are recorded instead of opening a dialog that would block the run.
    AnsweringPrompter prompts;
    const P3D eye = camera().eye;
    window->slotSelectDatabasis(0);
    EXPECT_TRUE(prompts.texts.isEmpty()) << "the current basis again: nothing";
    // The second attempt shows that the refused index was not remembered: had the window kept 3 as
    // its current basis, choosing 3 again would count as no change, and the number of texts would
    // stay at 1.
    for (int attempt = 0; attempt < 2; ++attempt) {
        window->slotSelectDatabasis(3);
        ASSERT_EQ(prompts.texts.size(), attempt + 1) << "each choice tries again";
        EXPECT_EQ(prompts.titles.last(), QStringLiteral("Fehler"));
        EXPECT_EQ(window->dataBasisIndex(), 0);
        EXPECT_EQ(VersionControl::instance()->dataBasis3DIndex(), 0);
        EXPECT_EQ(camera().eye, eye);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";
}

// The function is static and works on its arguments alone, so neither the fixture nor a window is
// needed.
TEST(Win3DBasisTest, TheEyeKeepsItsMapPositionInTheNewTerrainOrGoesToItsCentre)
{
    const P2D oldOrigin(3500000, 5400000);
    const P2D newOrigin(3506000, 5403000);
    const BBox2D box(P2D(3506000, 5403000), P2D(3516000, 5413000));
    struct Case {
        P3D eye;
        P3D expected;
    };
    // Eyes are relative to the old origin, the box is in map coordinates. Eye x = 8000 is 3508000
    // on the map, which is 2000 from the new origin. The edges count as inside: 16000 is exactly
    // 3516000, while 16000.1 is beyond it and goes to the centre.
    const Case cases[] = {
        { P3D(8000, 5000, 900), P3D(2000, 2000, 900) }, // inside: the same map position
        { P3D(6000, 3000, 900), P3D(0, 0, 900) }, // on the lower left edge
        { P3D(16000, 13000, 900), P3D(10000, 10000, 900) }, // on the upper right edge
        { P3D(1000, 1000, 700), P3D(5000, 5000, 700) }, // outside: the centre, same height
        { P3D(16000.1, 5000, 700), P3D(5000, 5000, 700) },
    };
    for (const Case& c : cases) {
        const P3D eye = Win3D::eyeAfterBasisSwitch(c.eye, oldOrigin, newOrigin, box);
        EXPECT_NEAR(eye.x, c.expected.x, 1e-6) << c.eye.x << " " << c.eye.y;
        EXPECT_NEAR(eye.y, c.expected.y, 1e-6) << c.eye.x << " " << c.eye.y;
        EXPECT_EQ(eye.z, c.expected.z);
    }
}

TEST_F(Win3DTest, ShownTheImageCommandsAreOnAndVisibilityIsReportedUnlessReplaced)
{
    EXPECT_TRUE(window->ACopy->isEnabled());
    EXPECT_EQ(window->ASave->toolTip(), QStringLiteral("Als Bilddatei speichern (F8)"));
    // Attached after SetUp has shown the window, so that first show is not counted.
    QSignalSpy visibility(window.get(), &Win3D::visibilityChanged);
    window->slotClose();
    EXPECT_FALSE(window->isVisible());
    // While the flag is set, neither the show nor the hide may be reported. The single signal
    // expected below is the false from slotClose.
    window->replacedByPlaceholder = true;
    window->show();
    window->hide();
    window->replacedByPlaceholder = false;
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_FALSE(visibility[0][0].toBool());
}

// The pixels where two images differ, as one rectangle, and how many.
QRect differences(const QImage& a, const QImage& b, int& count)
{
    // Starts as a null rectangle, which takes on the first pixel united with it. Equal images
    // leave it invalid, so isValid() tells whether anything differed.
    QRect changed;
    count = 0;
    // The bounds are those of a, so b must be at least as large. Pixels are compared with their
    // alpha, which is why callers convert both images to RGB32 first.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
                ++count;
            }
    return changed;
}

TEST_F(Win3DTest, CopyAndSaveCarryTheNoticeAtTheViewportsSizeAndPrintDoesNot)
{
    AnsweringPrompter prompts;
    ASSERT_TRUE(settle()) << "tiles still loading";
    const QSize size(int(camera().width), int(camera().height));
    // Frames differ in a few pixels (the terrain's last refinements): the pictures are compared
    // where the notice goes.
    const QImage plain = window->grabImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(plain.size(), size);
    EXPECT_TRUE(view->cameraGadget()->visible) << "the rose is back";
    EXPECT_TRUE(view->overviewMap()->visible) << "the inset is back";
    EXPECT_TRUE(window->displayManager()->extraContexts().empty());

    window->ACopy->trigger();
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), size);
    int count = 0;
    // The notice's place is not written down here but found by comparing the pictures with and
    // without it. It has to lie in the lower left corner: starting within 20 columns of the left
    // edge and inside the lowest 45 rows.
    const QRect stamp = differences(plain, copied, count);
    EXPECT_GT(count, 20);
    EXPECT_LT(stamp.left(), 20);
    EXPECT_GT(stamp.top(), size.height() - 45);

    TempFolder folder("win3dimages");
    const QString dir = QString::fromStdString(folder.path().string());
    struct Case {
        const char* name;
        const char* format;
    };
    // The suffix chooses the file format, in capitals too: karte.JPG has to become a JPEG.
    const Case cases[] = { { "karte.bmp", "bmp" }, { "karte.JPG", "jpeg" }, { "karte.png", "png" } };
    // The documents folder in this system's form.
    QString expectedStart = localFolderPath(documentsPath()) + QStringLiteral("/Karte3D");
    for (const Case& c : cases) {
        prompts.saveAs = dir + QStringLiteral("/") + QString::fromUtf8(c.name);
        window->slotSave();
        EXPECT_EQ(prompts.startPaths.last(), expectedStart) << c.name;
        QImageReader reader(prompts.saveAs);
        // Without this the reader could go by the suffix, and a file with the wrong content under
        // the right name might pass.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage saved = reader.read();
        EXPECT_EQ(saved.size(), size) << c.name;
        // JPEG loses detail, so its pixels cannot be compared one by one; format and size have to
        // do for it.
        if (QByteArray(c.format) != "jpeg") {
            int changed = 0;
            differences(saved.convertToFormat(QImage::Format_RGB32), copied, changed);
            EXPECT_LT(changed, size.width() * size.height() / 100) << c.name << ": no more than a few pixels";
            // The terrain may still refine a few pixels anywhere, also under the notice; a file
            // without the notice (or with another) differs in about all of the notice's pixels.
            int inStamp = 0;
            differences(saved.convertToFormat(QImage::Format_RGB32).copy(stamp), copied.copy(stamp), inStamp);
            EXPECT_LT(inStamp, count / 2) << c.name << ": stamped alike";
        }
        // The next file dialog has to start at the folder and base name of the last save, without
        // the suffix. The three files share the base name, so one value serves from the second
        // round on.
        expectedStart = dir + QStringLiteral("/karte");
    }
    EXPECT_TRUE(prompts.titles.isEmpty()) << prompts.texts.join(QStringLiteral("; ")).toStdString();

    window->slotPrint();
    ASSERT_FALSE(fake.printed.isNull());
    EXPECT_EQ(fake.printMode, 1);
    const QImage printed = fake.printed.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    // Checked from two sides: in the notice's rectangle the print differs from the copy, and over
    // the whole picture it matches the one grabbed without the notice, except for less than one
    // percent of the pixels.
    EXPECT_TRUE(differences(printed.copy(stamp), copied.copy(stamp), changed).isValid());
    EXPECT_GT(changed, 20) << "printed without the notice";
    differences(printed, plain, changed);
    EXPECT_LT(changed, size.width() * size.height() / 100);
}

// A render target that cannot be made, as on a driver without graphics memory to spare.
struct FailingTarget : OffscreenTarget {
    bool initialize() override { return false; }
    bool beginCapture() override { return false; }
    bool endCapture() override { return false; }
};

TEST_F(Win3DTest, AMissingRenderTargetIsReportedOnceAndTheViewKeepsItsGadgets)
{
    AnsweringPrompter prompts;
    setOffscreenTargetFactory([](int, int) { return std::make_unique<FailingTarget>(); });
    // The clipboard outlives the cases and may still hold a picture. Emptied first, a null image
    // at the end shows that nothing was copied.
    QApplication::clipboard()->clear();
    fake.printed = QImage();
    // The three slots have the same signature, so one loop can call them through member pointers.
    // The save path lies in a folder that should not exist, so no file is left behind.
    for (auto command : { &Win3D::slotCopy, &Win3D::slotPrint, &Win3D::slotSave }) {
        prompts.saveAs = QStringLiteral("/nonexistent/never.png");
        (window.get()->*command)();
        // Has to stop the case here, as last() on an empty list is undefined.
        ASSERT_FALSE(prompts.texts.isEmpty());
        EXPECT_EQ(prompts.texts.last(),
            QString::fromUtf8("Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"));
    }
    EXPECT_EQ(prompts.texts.size(), 3) << "each command stops after the one message";
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    EXPECT_TRUE(fake.printed.isNull());
    EXPECT_TRUE(view->cameraGadget()->visible);
    EXPECT_TRUE(view->overviewMap()->visible);
    EXPECT_TRUE(window->displayManager()->extraContexts().empty());
}

// The tour name question answered, every box kept.
struct TourNamePrompter : AnsweringPrompter {
    // Writes the name through the reference and returns true as an accepted input. The exported
    // files checked below carry this name.
    bool textInput(QWidget*, const QString&, const QString&, QString& text) override
    {
        text = QStringLiteral("Talrunde");
        return true;
    }
};

// Only CRLF separates lines, so a file with bare line feeds comes back as one line and fails the
// size checks. The empty part after the last CRLF is dropped, and an unreadable file gives an
// empty list.
QStringList trainingFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST_F(Win3DTest, TheTrainingExportWritesProfilePositionsPictureAndSmoothedProfile)
{
    // Looking down the valley from 3000 m high, 2 km before the line.
    place(P3D(6400, 5000, 3000), V3D(0, 300, -220));
    ASSERT_TRUE(settle()) << "tiles still loading";
    TourNamePrompter prompts;
    TempFolder scratch("training-export-3d");
    // A registry kept in a scratch file, where the export finds the installation folder. The
    // machine's own registry plays no part, and the exported files land in the scratch folder.
    platform::Registry registry(scratch.file("registry"));
    const QString installation = QString::fromStdString(scratch.file("Cadenzo II"));
    QDir().mkpath(installation);
    registry.writeValue(platform::RegistryHive::LocalMachine, "SOFTWARE\\TORVIK\\CADENZO2_INSTALL", "",
        platform::RegistryValue::fromString(installation.toStdString()));
    ExternalAppLocator::useRegistry(&registry);

    // A line straight ahead, from 2 km to 4 km in front of the eye, over the hills.
    GeoObjectManager* manager = GeoObjectManager::instance();
    auto* line = new Path(Path::lineType);
    line->setName(QStringLiteral("Tal"));
    manager->addObject(line, nullptr);
    for (int i = 0; i <= 4; ++i) {
        PathPoint point;
        point.setPosition(view3dtest::originX + 6400, view3dtest::originY + 7000 + 500 * i);
        line->appendPoint(point, true);
    }
    line->updateGeometry(false);
    // The export slot takes no argument and works on the selection, so the line has to be the only
    // object selected.
    manager->setAllSelected(false);
    line->setSelected(true);
    {
        WinObject objects;
        objects.slotExportTourForCadenzoII();
    }
    // Cleaned up before the checks, because a failed ASSERT returns at once. The locator would
    // then keep a pointer to the local registry, and the line would stay in the shared manager.
    ExternalAppLocator::useRegistry(nullptr);
    // takeObject hands the line back, and the test then has to delete it.
    delete manager->takeObject(line);
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(" | ").toStdString();

    const QString base = installation + "/ActionMap/Talrunde";
    const QStringList heights = trainingFileLines(base + ".OHP");
    // 200 steps of 10 units over the length of 2000, with both ends counted.
    ASSERT_EQ(heights.size(), 201);
    const P3D start = terrainPointAt(view3dtest::originX + 6400, view3dtest::originY + 7000);
    // The terrain point carries the vertical scale, which the file must not: at a scale of 200, a
    // z of 1000 would be written as 500. The fraction is cut.
    EXPECT_EQ(heights[0], QString("0 %1").arg(int(start.z * 100 / ConfigManager::instance()->scaleZ)));
    const QStringList positions = trainingFileLines(base + ".PM");
    ASSERT_EQ(positions.size(), 201);
    // Straight ahead: every sample in the picture's middle column, the nearer ones lower down.
    int visible = 0;
    for (const QString& position : positions) {
        const QStringList xy = position.split(' ');
        ASSERT_EQ(xy.size(), 2);
        // The picture is 525 wide, so its middle column is 262; two pixels are left for rounding.
        EXPECT_NEAR(xy[0].toInt(), 262, 2) << position.toStdString();
        visible += xy[1].toInt() > 0 && xy[1].toInt() < 350;
    }
    EXPECT_EQ(visible, 201);
    // Rows count from the top, so the nearer first sample has the larger y.
    EXPECT_GT(positions[0].split(' ')[1].toInt(), positions[200].split(' ')[1].toInt());
    QImageReader picture(base + ".jpg");
    EXPECT_EQ(picture.format(), "jpeg");
    EXPECT_EQ(picture.size(), QSize(525, 350));
    // The scene, not an empty target: sky above, terrain below.
    const QImage shot = picture.read();
    // Compares a pixel near the top with one near the bottom of the middle column; a target filled
    // with one colour would give the same value twice.
    EXPECT_NE(shot.pixelColor(262, 5), shot.pixelColor(262, 340));
    // Keeps the picture for a look when the environment variable names a file. Unset, the name is
    // empty and nothing is saved; the result is not checked, so the case does not depend on it.
    shot.save(qEnvironmentVariable("VENTORA_KEEP_TRAINING_PICTURE"));
    const QStringList smoothed = trainingFileLines(base + ".FHP");
    // The smoothed profile is coarser: one value per 100 units, from 0 to 2000 with both ends,
    // makes 21 lines.
    ASSERT_EQ(smoothed.size(), 21);
    EXPECT_TRUE(smoothed[0].startsWith("0.00 ")) << smoothed[0].toStdString();
    EXPECT_TRUE(smoothed[20].startsWith("2000.00 ")) << smoothed[20].toStdString();
}

} // namespace

} // namespace win3_d_test
