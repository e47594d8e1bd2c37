#include "OrbelGUI/printing/capture/SceneCapture.h"

#include "OrbelGUI/printing/capture/OffscreenAction.h"
#include "OrbelGUI/printing/capture/OffscreenTarget.h"
#include "app/Prompt.h"
#include "engine3d/core/DispManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

bool captureScene(DispManager* display, Action& action, const std::function<void()>& beforeDraw, int targetWidth,
                  int targetHeight)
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
    ok = target->endCapture() && ok;
    return ok;
}

void reportNoRenderTarget(QWidget* parent)
{
    promptMessage(PromptIcon::Warning, parent, QCoreApplication::translate("OffscreenAction", "Fehler"),
                  QCoreApplication::translate("OffscreenAction",
                                              "Nicht genug Grafikkartenspeicher vorhanden um diese Aktion durchzuführen"),
                  QMessageBox::Ok);
}

QImage captureView(CaptureView& view, OffscreenAction& action, int width, int height, ViewSwitches switches,
                   QWidget* messageParent)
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
    const bool drawn = captureScene(display, action, nullptr);
    guard.restore();
    painter.end();
    if (!drawn) {
        reportNoRenderTarget(messageParent);
        return QImage();
    }
    return pixmap.toImage();
}
