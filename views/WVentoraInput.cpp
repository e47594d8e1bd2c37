// The 3D map view: mouse, keys, the pick of objects and painting.
#include "views/WVentora.h"

#include "app/Prompt.h"
#include "app/ShellState.h"
#include "app/ShellUtilities.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/FlyPlaneViewer.h"
#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/gl/RedrawMediator.h"
#include "engine3d/terrain/QuadTreeMediator.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/poi/POI.h"
#include "views/MainWindowServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

// The button value of the frame driver's synthetic moves: no new position.
constexpr int repeatButton = 1000;
// The navigation mode after the popup menu was asked for.
constexpr int popupMode = 16;

int buttonValue(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void WVentora::mousePressEvent(QMouseEvent* event)
{
    pressState = 1;
    pressedButtonValue = buttonValue(event->button());
    mouseMoveEvent(event);
}

void WVentora::mouseReleaseEvent(QMouseEvent* event)
{
    pressState = 0;
    mouseMoveEvent(event);
}

void WVentora::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!interactionEnabled)
        return;
    pressState = 2;
    event->accept();
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivateSelection(true);
    emit sigGetSelectedDrawable3D(P2D(event->x(), event->y()));
}

void WVentora::wheelEvent(QWheelEvent* event)
{
    if (!interactionEnabled)
        return;
    emit sigRotDecl(event->angleDelta().y());
}

void WVentora::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return;
    emit sigFullscreenMode(false);
    event->accept();
    MainWindowServices* services = mainWindowServices();
    if (QWidget* main = services ? services->mainWindowWidget() : nullptr)
        QApplication::sendEvent(main, event);
}

void WVentora::showEvent(QShowEvent* event)
{
    WGLQt::showEvent(event);
    emit sigShowMainWindow();
}

void WVentora::hideEvent(QHideEvent* event)
{
    WGLQt::hideEvent(event);
    emit sigHideMainWindow();
}

void WVentora::mouseMoveEvent(QMouseEvent* event)
{
    FlyPlaneViewer* navigation = flyPlaneViewer();
    if (!interactionEnabled || !navigation || !display)
        return;
    int x = lastX, y = lastY, state = lastState;
    if (event && static_cast<int>(event->button()) != repeatButton) {
        x = event->x();
        y = event->y();
        // The buttons after the event and the modifiers in the bits 25 (Shift) to 27 (Alt).
        state = static_cast<int>(event->buttons()) | static_cast<int>(event->modifiers());
    }
    lastState = state;

    if ((state & Qt::RightButton) && navigationMode != popupMode && pressState != 0) {
        lastState = 0;
        pressState = 0;
        navigationMode = popupMode;
        emit sigOpenPopupMenu();
        return;
    }

    const int buttons = (state & Qt::LeftButton) | ((state & Qt::MiddleButton) >> 1);
    navigation->lastButtons = navigation->buttons;
    navigation->buttons = buttons;
    const auto modifiers = [&] {
        navigation->shiftHeld = (state >> 25) & 1;
        navigation->ctrlHeld = (state >> 26) & 1;
        navigation->altHeld = (state >> 27) & 1;
    };
    // The viewer gets the position and the move of the drag (truncated); the position is kept.
    const auto moveViewer = [&] {
        lastX = x;
        lastY = y;
        navigation->mouseX = x;
        navigation->mouseY = y;
        navigation->moveMouseBy(static_cast<int>(dragX), static_cast<int>(dragY));
    };
    const int previous = navigationMode;
    if (previous == 0 && buttons == 0) {
        dragX = dragY = 0;
    } else if (previous == 0) {
        // A drag starts: only the place is taken.
        dragX = dragY = 0;
        moveViewer();
        modifiers();
        if ((buttons & 1) && pickMode)
            emit sig3DPointPicked(P2D(x, y));
    } else if (buttons != 0) {
        // Dragging: the step grows with the distance from where the button went down.
        dragX += static_cast<float>(x - lastX);
        dragY += static_cast<float>(y - lastY);
        moveViewer();
        modifiers();
        cameraStep();
    } else {
        // Released: one last step with the last mouse move only.
        dragX = static_cast<float>(x - lastX);
        dragY = static_cast<float>(y - lastY);
        moveViewer();
        cameraStep();
    }
    navigationMode = buttons;
}

void WVentora::cameraStep()
{
    FlyPlaneViewer* navigation = flyPlaneViewer();
    navigation->camera = &display->camera();
    navigation->navigate();
    keepAboveTerrain();
    display->camera().update();
    emit sigCameraChanged(display->camera());
    updateScene();
}

void WVentora::slotGetSelectedDrawable3D(DrawableObject* drawable)
{
    GeoObjectManager* objects = GeoObjectManager::instance();
    KtGeoObject* object = objects->findByDrawable(drawable);
    if (!object)
        return;
    if (object->isSelected()) {
        QString target = object->link().trimmed();
        if (target.isEmpty() && object->type() == 0) {
            auto* poi = static_cast<POI*>(object);
            bool ok = false;
            if (poi->drawType2D() == 0)
                target = poi->picFileName(1, ok);
            if (!ok)
                target.clear();
        }
        if (target.isEmpty())
            return;
        // Links come from imported files: only web pages and document or picture files open, never
        // through a shell.
        QString opened;
        if (browserTarget(target, opened))
            openInBrowser(target.toLocal8Bit().constData(), 1);
        else
            promptMessage(PromptIcon::Information, this, tr("Information"),
                tr("Der Verweis \"%1\" wird nicht geöffnet: nur Webseiten, Dokumente und Bilder "
                   "werden geöffnet.")
                    .arg(target));
        return;
    }
    objects->setAllSelected(false);
    object->setSelected(true);
    objects->sendSigSelectionChanged();
    updateScene();
    objects->setRedraw2D(true);
}

void WVentora::repaintAfterResize()
{
    updateScene();
}

void WVentora::paintGL()
{
    if (!display || !RedrawCounter::instance().allows3DPaint() || !startupFinished || !paintingEnabled) {
        paintOwed = true;
        return;
    }
    paintOwed = false;
    // A frame of many signs takes seconds with a software renderer (10^5 text signs half a minute):
    // the wait cursor shows over a frame after one that took long, and over the first of a scene
    // that grew to 10^4 drawables or more.
    const std::size_t drawables = display->groups.drawableCount();
    std::optional<WaitCursorScope> wait;
    if (lastFrameSeconds > 0.5 || (drawables >= 10000 && drawables > 2 * drawablesAtLastFrame))
        wait.emplace();
    QElapsedTimer frame;
    frame.start();
    const Camera camera = display->camera();
    if (redraws) {
        if (flushBeforePaint) {
            if (mediator) {
                mediator->releaseTextures();
                mediator->resetTree();
            }
            flushBeforePaint = false;
        }
        redraws->cameraChanged(camera);
        redraws->redraw();
    } else {
        display->redraw();
    }
    lastFrameSeconds = static_cast<double>(frame.nsecsElapsed()) / 1e9;
    drawablesAtLastFrame = drawables;
}
