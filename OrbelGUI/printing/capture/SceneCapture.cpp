/*
 * Renders a view's scene off screen by registering an action for one redraw inside a render
 * target. captureView paints into its own pixmap by way of captureScene. renderMapJob paints into
 * the caller's painter and runs the register, redraw, unregister order itself, because it must
 * flush textures before the target's context is left. Both start the action before the view
 * switches go off, and turn the switches back on after the target has been destroyed.
 */
#include "OrbelGUI/printing/capture/SceneCapture.h"

#include "OrbelGUI/printing/capture/OffscreenAction2D.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "app/Prompt.h"
#include "app/ShellState.h"
#include "engine3d/core/DispManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

bool captureScene(
    DispManager* display, Action& action, const std::function<void()>& beforeDraw, int targetWidth, int targetHeight)
{
    if (targetWidth <= 0 || targetHeight <= 0) {
        targetWidth = display->viewportWidth;
        targetHeight = display->viewportHeight;
    }
    std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(targetWidth, targetHeight);
    if (!target->initialize())
        return false;
    if (beforeDraw)
        beforeDraw();
    bool ok = target->beginCapture();
    registerCapture(display, &action);
    display->redraw();
    unregisterCapture(display, &action);
    // endCapture stands left of && so that it runs even after a failed beginCapture; a failure of
    // either gives false.
    ok = target->endCapture() && ok;
    return ok;
}

void reportNoRenderTarget(QWidget* parent)
{
    promptMessage(PromptIcon::Warning, parent, QCoreApplication::translate("OffscreenAction", "Fehler"),
        QCoreApplication::translate(
            "OffscreenAction", "Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"),
        QMessageBox::Ok);
}

QImage captureView(
    CaptureView& view, OffscreenAction& action, int width, int height, ViewSwitches switches, QWidget* messageParent)
{
    DispManager* display = view.captureDisplay();
    if (!display || width <= 0 || height <= 0)
        return QImage();
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    if (action.start(display, &painter, width, height, 0, 0, nullptr) == 0)
        return QImage();
    view.refresh();
    ViewSwitchGuard guard(&view, switches);
    guard.off();
    view.makeViewCurrent();
    // No size is passed, so the target takes the viewport's size; a larger picture comes from the
    // action's tiles.
    const bool drawn = captureScene(display, action, nullptr);
    guard.restore();
    // The painter must let go of the pixmap before the pixmap is converted or destroyed.
    painter.end();
    if (!drawn) {
        reportNoRenderTarget(messageParent);
        return QImage();
    }
    return pixmap.toImage();
}

bool renderMapJob(CaptureView& view, QPainter& painter, int x, int y, int width, int height, QProgressDialog* progress,
    ViewSwitches switches, QWidget* messageParent)
{
    DispManager* display = view.captureDisplay();
    if (!display)
        return false;
    OffscreenAction2D action;
    if (view.captureTileTree())
        action.startWithTarget(view.captureTileTree(), &painter, width, height, x, y, progress);
    else
        action.start(display, &painter, width, height, x, y, progress);
    view.flushTextures(true);
    printJobRunning = true;
    ViewSwitchGuard guard(&view, switches);
    guard.off();
    view.makeViewCurrent();
    bool ok = false;
    {
        // The inner block destroys the target before the print-job flag and the switches are put
        // back.
        std::unique_ptr<OffscreenTarget> target = makeOffscreenTarget(display->viewportWidth, display->viewportHeight);
        if (!target->initialize()) {
            reportNoRenderTarget(messageParent);
        } else if (target->beginCapture()) {
            registerCapture(display, &action);
            display->redraw();
            unregisterCapture(display, &action);
            // The tiles were loaded into the off-screen context, which is still current.
            view.flushTextures(false);
            ok = target->endCapture();
        }
    }
    printJobRunning = false;
    guard.restore();
    // A cancelled job counts as failed even when the capture itself ended well.
    return ok && !action.isCancelled();
}
