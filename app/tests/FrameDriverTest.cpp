#include "ProductTestSupport.h"
#include "ShellTestSupport.h"

#include "app/ElevationLoading.h"
#include "app/HeightReadout.h"
#include "app/IdleLoop.h"
#include "app/ShellState.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/demo/DemoInstallation.h"
#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"

#include "testsupport/ImageFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace producttest;
using shelltest::FakeShell;

namespace {

const BBox2D heightArea(P2D(1000, 2000), P2D(1100, 2100));

// A plane rising by one unit per map unit east and two north: easy to check.
double plane(double x, double y)
{
    return 500.0 + (x - 1000.0) + 2.0 * (y - 2000.0);
}

// The product's height map in a scratch folder, the fake views installed and a frame driver made.
class FrameDriverTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        ASSERT_TRUE(demo::writeHeightMap(
            QString::fromStdString(tmp.file("dgm")), QStringLiteral("hoehe"), heightArea, 11, 11, 1, 1, plane));
        VersionControl* product = VersionControl::instance();
        ASSERT_TRUE(product->setValue(QStringLiteral("HEIGHTBASE"), QString::fromStdString(tmp.file("dgm")) + "/"));
        ASSERT_TRUE(product->setValue(QStringLiteral("HEIGHTMAP"), QStringLiteral("hoehe.hdr")));
        setShellServices(&shell);
        heightReadout = &shell.readout;
        shell.readout.reset();
        printJobRunning = false;
        redrawTicks3D = 0;
        ConfigManager::instance()->showHeight2D = 1;
        loop = std::make_unique<IdleLoop>();
    }
    void TearDown() override
    {
        waitForJobs();
        loop.reset();
        heightReadout = nullptr;
        setShellServices(nullptr);
        GeoObjectManager::instance()->setRedraw2D(false);
        GeoObjectManager::instance()->setRedraw3D(false);
        ConfigManager::instance()->showHeight2D = 0;
        printJobRunning = false;
        ProductTest::TearDown();
    }

    QStringList tick()
    {
        shell.calls.clear();
        loop->slotIdleAction();
        return shell.calls;
    }

    void waitForJobs()
    {
        QElapsedTimer waited;
        waited.start();
        while (shell.readout.busy.load() != 0 && waited.elapsed() < 5000)
            QThread::msleep(1);
    }

    // Ticks until the record shows a height for the requested position.
    bool waitForHeight()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            if (shell.readout.ready.load(std::memory_order_acquire) && shell.readout.lastX == shell.readout.x
                && shell.readout.lastY == shell.readout.y)
                return true;
            QThread::msleep(1);
        }
        return false;
    }

    FakeShell shell;
    std::unique_ptr<IdleLoop> loop;
};

const QStringList twoDPart = { "readout2D", "clippingArea", "flight", "photoLayer" };

TEST_F(FrameDriverTest, AQuietTickRepaintsNothingAndWaitsFiftyMilliseconds)
{
    frameTimer()->setInterval(0);
    EXPECT_EQ(tick(), twoDPart);
    EXPECT_EQ(frameTimer()->interval(), 50);
}

TEST_F(FrameDriverTest, APrintJobStopsEveryTickAndLeavesTheInterval)
{
    frameTimer()->setInterval(33);
    printJobRunning = true;
    shell.needsRepaint = true;
    shell.changed2D = true;
    shell.mouseState = 1;
    EXPECT_TRUE(tick().isEmpty());
    EXPECT_EQ(frameTimer()->interval(), 33);
    EXPECT_TRUE(shell.view3D.moves.empty());
}

TEST_F(FrameDriverTest, The3DViewRepaintsForFifteenTicksAfterAChangeThe2DViewOnlyOnChange)
{
    struct Case {
        const char* name;
        std::function<void(bool)> change; // on or off
        QStringList repaint;
        int followUps; // repaints on the 20 ticks after the change
    };
    GeoObjectManager* objects = GeoObjectManager::instance();
    const QStringList repaint3D = { "keepAboveTerrain", "updateScene", "status3D" };
    const QStringList repaint2D = { "refresh2D", "status2D" };
    const Case cases[] = {
        { "3D terrain", [&](bool on) { shell.needsRepaint = on; }, repaint3D, 15 },
        { "3D objects", [&](bool on) { objects->setRedraw3D(on); }, repaint3D, 15 },
        // The 2D view's sources of change ask for their frames themselves: an unchanged map is
        // not drawn again.
        { "2D view", [&](bool on) { shell.changed2D = on; }, repaint2D, 0 },
        { "2D features", [&](bool on) { shell.newFeatures = on; }, repaint2D, 0 },
        { "2D objects", [&](bool on) { objects->setRedraw2D(on); }, repaint2D, 0 },
    };
    for (const Case& c : cases) {
        c.change(true);
        const QStringList first = tick();
        EXPECT_TRUE(first.join(' ').contains(c.repaint.join(' '))) << c.name << ": " << first.join(' ').toStdString();
        c.change(false);
        EXPECT_FALSE(objects->needsRedraw3D()) << c.name; // the flags are cleared by the tick that used them
        EXPECT_FALSE(objects->needsRedraw2D()) << c.name;
        int repaints = 0;
        for (int i = 0; i < 20; ++i)
            if (tick().join(' ').contains(c.repaint.join(' ')))
                ++repaints;
        EXPECT_EQ(repaints, c.followUps) << c.name;
    }
}

TEST_F(FrameDriverTest, A2DPaintThatAsksForTheNextFrameGetsItUntilItStopsAsking)
{
    // A fade of ten steps, one a paint, each asking for the next frame while it runs.
    GeoObjectManager* objects = GeoObjectManager::instance();
    int step = 0;
    shell.onRefresh2D = [&] {
        if (++step < 10)
            objects->setRedraw2D(true);
    };
    objects->setRedraw2D(true);
    int repaints = 0;
    for (int i = 0; i < 30; ++i)
        repaints += tick().count("refresh2D");
    EXPECT_EQ(repaints, 10);
    EXPECT_EQ(step, 10);
    EXPECT_FALSE(objects->needsRedraw2D());
}

TEST_F(FrameDriverTest, AHeldButtonKeepsNavigatingWithSyntheticMoves)
{
    shell.mouseState = 1;
    shell.pressedButton = 1; // left
    shell.needsRepaint = true;
    frameTimer()->setInterval(50);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tick(), twoDPart); // the left button repaints nothing from the tick
    EXPECT_EQ(frameTimer()->interval(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(shell.view3D.moves.size(), 3u);
    EXPECT_EQ(shell.view3D.moves[0].button, 1000);
    EXPECT_EQ(shell.view3D.moves[0].buttons, 1);
    EXPECT_EQ(shell.view3D.moves[0].pos, QPoint(10, 10));

    // Released: back to 50 ms at the next tick.
    shell.mouseState = 0;
    tick();
    EXPECT_EQ(frameTimer()->interval(), 50);
}

TEST_F(FrameDriverTest, TheRightButtonRepaintsPendingTerrainWithoutLiftingTheEye)
{
    shell.mouseState = 1;
    shell.pressedButton = 2;
    shell.needsRepaint = true;
    EXPECT_EQ(tick(), QStringList({ "updateScene", "status3D" }) + twoDPart);
    shell.needsRepaint = false;
    int repaints = 0;
    for (int i = 0; i < 20; ++i)
        repaints += tick().count("updateScene");
    EXPECT_EQ(repaints, 15);
    // A change of the 2D view still repaints it during 3D navigation.
    shell.changed2D = true;
    EXPECT_TRUE(tick().contains("refresh2D"));
}

TEST_F(FrameDriverTest, TheHeightReadOutLooksUpEachNewPositionOnce)
{
    HeightReadout& r = shell.readout;
    r.x = 1050;
    r.y = 2010;
    tick();
    ASSERT_TRUE(waitForHeight());
    EXPECT_EQ(r.height.load(), static_cast<int>(plane(1050, 2010)));
    EXPECT_EQ(r.lastX.load(), 1050);
    EXPECT_EQ(r.lastY.load(), 2010);

    // The same position again starts no job; a new one does.
    r.height = -7;
    tick();
    waitForJobs();
    EXPECT_EQ(r.height.load(), -7);
    r.y = 2020;
    tick();
    ASSERT_TRUE(waitForHeight());
    EXPECT_EQ(r.height.load(), static_cast<int>(plane(1050, 2020)));
    // Outside the model the height is 0.
    r.x = 5000;
    tick();
    ASSERT_TRUE(waitForHeight());
    EXPECT_EQ(r.height.load(), 0);
}

TEST_F(FrameDriverTest, NoJobStartsForXAtOrBelowZeroWhileOffOrWhileOneRuns)
{
    HeightReadout& r = shell.readout;
    struct Case {
        const char* name;
        int x;
        int showHeight;
        int busy;
    };
    const Case cases[] = {
        { "x 0", 0, 1, 0 },
        { "x negative", -30, 1, 0 },
        { "read-out off", 1050, 0, 0 },
        { "a job inside", 1050, 1, 1 },
    };
    for (const Case& c : cases) {
        r.reset();
        r.x = c.x;
        r.y = 2010;
        r.busy = c.busy;
        ConfigManager::instance()->showHeight2D = c.showHeight;
        for (int i = 0; i < 3; ++i)
            tick();
        QThread::msleep(20);
        EXPECT_EQ(r.ready.load(), 0) << c.name;
        EXPECT_EQ(r.lastX.load(), -2) << c.name;
        r.busy = 0;
    }
}

TEST_F(FrameDriverTest, AJobThatFindsAnotherInsideComputesNothing)
{
    HeightReadout& r = shell.readout;
    r.x = 1020;
    r.y = 2020;
    r.busy = 1; // another job is inside
    heightReadoutJob();
    EXPECT_EQ(r.busy.load(), 1);
    EXPECT_EQ(r.ready.load(), 0);
    r.busy = 0;
    heightReadoutJob();
    EXPECT_EQ(r.ready.load(), 1);
    EXPECT_EQ(r.height.load(), static_cast<int>(plane(1020, 2020)));
}

TEST_F(FrameDriverTest, ReadOutJobsAndReloadsOfTheModelDoNotRace)
{
    // Jobs on their own threads while the GUI thread loads the model again and again: every height
    // read is one of the model's (the sanitizer build checks the access).
    HeightReadout& r = shell.readout;
    std::atomic<bool> stop { false };
    std::atomic<int> wrong { 0 };
    std::atomic<int> done { 0 };
    std::thread jobs([&] {
        int i = 0;
        while (!stop || done < 200) {
            const int x = 1001 + (i++ % 90);
            r.x = x;
            r.y = 2050;
            heightReadoutJob();
            // Between two reloads the model holds the plane (the loads replace it in one step).
            if (r.height.load() != static_cast<int>(plane(x, 2050)))
                ++wrong;
            ++done;
        }
    });
    const QString base = QString::fromStdString(tmp.file("dgm")) + "/";
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(loadElevationModel(base, QStringLiteral("hoehe.hdr")));
    stop = true;
    jobs.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(FrameDriverTest, TheTimerDrivesTheTicks)
{
    frameTimer()->start(0);
    QElapsedTimer waited;
    waited.start();
    while (!shell.calls.contains("flight") && waited.elapsed() < 2000)
        QCoreApplication::processEvents();
    frameTimer()->stop();
    EXPECT_TRUE(shell.calls.contains("flight"));
}

// The constructor ends the process when there is no display manager or no elevation model.
using FrameDriverDeathTest = FrameDriverTest;

TEST_F(FrameDriverDeathTest, NoDisplayManagerEndsTheProgramWithoutABox)
{
    // A box would end the process with 3.
    FakePrompter prompts;
    prompts.onPrompt = [](int) { std::_Exit(3); };
    shell.hasDisplay = false;
    EXPECT_EXIT(IdleLoop(), testing::ExitedWithCode(1), "");
}

TEST_F(FrameDriverDeathTest, AHeightMapThatDoesNotLoadEndsTheProgramAfterTheBox)
{
    FakePrompter prompts;
    prompts.onPrompt = [&](int) {
        std::fprintf(stderr, "BOX %s|%s\n", prompts.shown.back().title.toUtf8().constData(),
            prompts.shown.back().text.toUtf8().constData());
    };
    ASSERT_TRUE(VersionControl::instance()->setValue(QStringLiteral("HEIGHTMAP"), QStringLiteral("fehlt.hdr")));
    EXPECT_EXIT(IdleLoop(), testing::ExitedWithCode(1),
        "Couldn't open mpf file: fehlt.hdr(.|\n)*BOX Fehler\\|Kann ProfilDaten nicht laden\\.");
}

} // namespace

namespace {

// The frame driver loads the product's height map through the elevation model, whatever kind its
// tiles are: float tiles, and RGB picture tiles (version 2: h = red x 256 + green) as TIFF.
TEST_F(FrameDriverTest, TheHeightMapLoadsWithFloatAndPictureTiles)
{
    const QString dgm = QString::fromStdString(tmp.file("dgm"));
    writeText(tmp.file("dgm/bild.hdr"),
        "[BASENAME]\nbild\n[RESOLUTION]\n11 11\n[PARTS]\n1 1\n"
        "[GK_KOORDINATEN]\n(1000,2000)\n(1100,2100)\n(0,0)\n[VERSION]\n2\n");
    imagefixtures::Bytes rgb;
    for (int row = 0; row < 11; ++row) // the picture's top row lies in the north
        for (int column = 0; column < 11; ++column) {
            const int h = static_cast<int>(plane(1000 + 10 * column, 2100 - 10 * row));
            rgb.insert(rgb.end(), { static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h & 255), 0 });
        }
    ASSERT_TRUE(imagefixtures::writeTiff(tmp.file("dgm/bild.aaaaa.tiff"), 11, 11, 3, rgb));
    for (const char* map : { "hoehe.hdr", "bild.hdr" }) {
        SCOPED_TRACE(map);
        ASSERT_TRUE(VersionControl::instance()->setValue(QStringLiteral("HEIGHTMAP"), QString::fromLatin1(map)));
        loop = std::make_unique<IdleLoop>();
        HeightReadout& r = shell.readout;
        r.reset();
        r.x = 1050;
        r.y = 2020;
        heightReadoutJob();
        EXPECT_EQ(r.height.load(), static_cast<int>(plane(1050, 2020)));
        EXPECT_NEAR(ElevationModel::instance()->heightAt(1063, 2087), plane(1063, 2087), 1e-6);
    }
}

} // namespace
