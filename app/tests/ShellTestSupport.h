/*
 * Stands in for the whole shell: commands become lines of text in one list, in call order, while
 * queries such as the mouse state answer from public members and leave no line. A test sets those
 * members, runs the code under test and compares the list. The display, the 3D view and the main
 * window are real objects owned by the fake, so the pointers it hands out end with it. Until
 * createMainWindow has run, the main window and the height readout are null.
 */
#pragma once

// Fakes of the windows, views and engines that the start-up and the frame driver reach through
// ShellServices: every call is recorded, answers are set by the test.

#include "app/HeightReadout.h"
#include "app/ShellServices.h"
#include "app/VersionControl.h"
#include "engine3d/gl/DispOpenGL.h"

#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace shelltest {

// A widget that keeps the mouse moves it gets.
class MoveRecorder : public QWidget {
public:
    // Holds the button that caused the event and the mask of those held down, as plain numbers:
    // left and right held together give 1 + 2 = 3.
    struct Move {
        int button;
        int buttons;
        QPoint pos;
    };
    // Takes mouse moves before QWidget hands them to its own handler, and reports them as handled.
    // Other events go on to QWidget, so the widget otherwise behaves as usual.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            const auto* m = static_cast<QMouseEvent*>(e);
            moves.push_back({ static_cast<int>(m->button()), static_cast<int>(m->buttons()), m->pos() });
            return true;
        }
        return QWidget::event(e);
    }
    std::vector<Move> moves;
};

class FakeShell : public ShellServices {
public:
    FakeShell()
        : display(std::make_unique<DispOpenGL>())
    {
    }

    // The display exists from construction on; hasDisplay only hides it, so a test can switch
    // between having one and having none.
    DispManager* displayManager3D() override { return hasDisplay ? display.get() : nullptr; }
    int view3DMouseState() override { return mouseState; }
    int view3DPressedButton() override { return pressedButton; }
    QWidget* view3DWidget() override { return &view3D; }
    bool view3DNeedsRepaint() override { return needsRepaint; }
    void view3DKeepAboveTerrain() override { log("keepAboveTerrain"); }
    void view3DUpdateScene() override { log("updateScene"); }
    void win3DUpdateStatusBar() override { log("status3D"); }
    void setMinimumClearance(double height) override { log(QStringLiteral("minimumClearance %1").arg(height)); }
    // Without terrain both points stay untouched. Otherwise the extent is fixed, 2000 wide and
    // 3000 high, with its centre at 2000, 3500.
    bool terrainExtent(P2D& lowerLeft, P2D& upperRight) override
    {
        if (!hasTerrain)
            return false;
        lowerLeft = P2D(1000, 2000);
        upperRight = P2D(3000, 5000);
        return true;
    }
    // Logs eye.x, poi.y, up.z and eye.z, a part of each vector: eye 1,2,3 with poi 4,5,6 and up
    // 0,0,1 gives "startCamera 1 5 1 3".
    void setStartCamera(const P3D& eye, const P3D& poi, const P3D& up) override
    {
        log(QStringLiteral("startCamera %1 %2 %3 %4").arg(eye.x).arg(poi.y).arg(up.z).arg(eye.z));
    }
    void placeDefaultCamera() override { log("defaultCamera"); }
    bool makeGLContextCurrent() override { return false; }

    bool view2DChanged() override { return changed2D; }
    // The line is written before the hook runs, so whatever the hook triggers stands after it. An
    // unset hook is skipped, as calling an empty std::function throws.
    void view2DRefresh() override
    {
        log("refresh2D");
        if (onRefresh2D)
            onRefresh2D();
    }
    void view2DEmitClippingArea() override { log("clippingArea"); }
    void view2DUpdatePhotoLayer() override { log("photoLayer"); }
    // Numbers are written with six significant digits, QString's default for doubles: 1234567
    // appears as 1.23457e+06.
    void setStartView2D(const P3D& eye) override { log(QStringLiteral("startView2D %1 %2").arg(eye.x).arg(eye.y)); }
    void win2DUpdateReadout() override { log("readout2D"); }
    void win2DUpdateStatusBar() override { log("status2D"); }

    void setupFeatures(bool setLanguage, int language, bool clearLanguageFilter) override
    {
        // The flags appear as 1 or 0, as in "features 1 2 0".
        log(QStringLiteral("features %1 %2 %3").arg(setLanguage).arg(language).arg(clearLanguageFilter));
    }
    bool featuresHaveNewData() override { return newFeatures; }
    void resetFeatures() override { log("resetFeatures"); }
    void setupRoutingEngine(int language, const RoutingMarkerSettings& m) override
    {
        log(QStringLiteral("routing %1 %2").arg(language).arg(m.markerFolder));
    }
    void createRoutingFlags() override { log("routingFlags"); }
    void doCameraFlight() override { log("flight"); }
    void createOverlays() override { log("overlays"); }

    QWidget* createMainWindow(const QString& name, const QByteArray& configFile, const QString& prefix) override
    {
        // The brackets keep an empty prefix visible in the line, as "[]".
        log(QStringLiteral("mainWindow %1 %2 [%3]").arg(name, QString::fromUtf8(configFile), prefix));
        // A second call replaces the first window and destroys it, so pointers from the earlier
        // call are then invalid.
        window = std::make_unique<QWidget>();
        window->show();
        return window.get();
    }
    QWidget* mainWindow() override { return window.get(); }
    void setMainWindowIcons(const QPixmap&) override { log("icons"); }
    HeightReadout* heightReadoutRecord() override { return window ? &readout : nullptr; }
    void applyMainWindowOptions() override { log("applyOptions"); }
    void restoreWindowLayout() override { log("restoreLayout"); }
    void disableOutputGroups(const QString& tooltip) override { log("disableOutput " + tooltip); }
    void connectProductSwitch(VersionControl*) override { log("connectSwitch"); }
    void openProject(const QString& file) override { log("openProject " + file); }
    void importFile(const QString& file) override { log("import " + file); }
    void firstEditionHook() override { log("edition1"); }
    void secondEditionHook() override { log("edition2"); }
    void recoverInterruptedExports() override { log("recoverExports"); }

    void log(const QString& call)
    {
        calls << call;
        if (echo)
            std::fprintf(stderr, "CALL %s\n", call.toUtf8().constData());
    }

    QStringList calls;
    // A process that ends takes the list with it; the error stream is what can still be read from
    // outside.
    bool echo = false; // each call also on the error stream (for the tests that end the process)
    bool hasDisplay = true;
    bool hasTerrain = true;
    int mouseState = 0;
    int pressedButton = 0;
    bool needsRepaint = false;
    bool changed2D = false;
    bool newFeatures = false;
    std::function<void()> onRefresh2D; // what the 2D view's paint does besides (asks for the next frame)
    MoveRecorder view3D;
    HeightReadout readout;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<DispOpenGL> display;
};

} // namespace shelltest
