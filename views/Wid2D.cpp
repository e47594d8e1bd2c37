/*
 * Feeds mouse and wheel events to the Map2DViewer installed as this widget's viewer, then reports
 * the camera and repaints. Drags are told apart by two codes: lastButtonCode from the previous
 * event and buttonCode's result for the present one. Position, buttons and modifiers are stored in
 * the viewer before navigate() runs, so that order has to stay.
 */
#include "views/Wid2D.h"

#include "engine3d/core/Camera.h"
#include "engine3d/core/DispManager.h"
#include "views/Map2DViewer.h"

#include <QMouseEvent>
#include <QWheelEvent>

Wid2D::Wid2D(QWidget* parent, const char* name)
    : WGLQt(parent, name)
{
}

// Defined here because templateCamera's deletion needs the complete Camera, which the header only
// declares.
Wid2D::~Wid2D() = default;

int Wid2D::buttonCode(Qt::MouseButtons buttons, int mode)
{
    // A remapped left button returns at once and drops other buttons: left and right together give
    // 2 in mode 1, but 1 + 4 = 5 in mode 0. Other modes, such as Win2D's 3 and 4, fall through to
    // the plain bits.
    if (buttons & Qt::LeftButton) {
        if (mode == 1)
            return 2;
        if (mode == 2)
            return 4;
    }
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::MiddleButton)
        code |= 2;
    if (buttons & Qt::RightButton)
        code |= 4;
    return code;
}

Map2DViewer* Wid2D::mapViewer() const
{
    // The cast is unchecked: a viewer of another type must not be installed here. Null stays null.
    return static_cast<Map2DViewer*>(viewer());
}

void Wid2D::setMouseInputEnabled(bool on)
{
    mouseInputEnabled = on;
}

void Wid2D::placeMouse(int x, int y)
{
    Map2DViewer* navigation = mapViewer();
    navigation->mouseX = x;
    navigation->mouseY = y;
    if (navigation->camera) {
        navigation->camera->pointerX = x;
        navigation->camera->pointerY = y;
    }
}

void Wid2D::reportCamera()
{
    if (!dispManager)
        return;
    dispManager->camera().notifyListeners();
    emit sigCameraChanged(dispManager->camera());
}

void Wid2D::mouseMoveEvent(QMouseEvent* event)
{
    Map2DViewer* navigation = mapViewer();
    if (!navigation)
        return;
    const int x = event->pos().x(), y = event->pos().y();
    const int c = buttonCode(event->buttons(), leftButtonMode);
    const Qt::KeyboardModifiers m = event->modifiers();
    const int l = lastButtonCode;
    navigation->lastButtons = navigation->buttons;
    navigation->buttons = c;
    if (l != 0 || c != 0) {
        lastX = x;
        lastY = y;
        placeMouse(x, y);
        const bool dragEnds = c == 0;
        navigation->shiftHeld = !dragEnds && (m & Qt::ShiftModifier) ? 1 : 0;
        navigation->ctrlHeld = !dragEnds && (m & Qt::ControlModifier) ? 1 : 0;
        navigation->altHeld = !dragEnds && (m & Qt::AltModifier) ? 1 : 0;
        navigation->navigate();
        // The event that starts a drag only records it: the camera has not moved yet.
        if (l != 0)
            reportCamera();
        updateGL();
    }
    lastButtonCode = c;
}

void Wid2D::wheelEvent(QWheelEvent* event)
{
    Map2DViewer* navigation = mapViewer();
    if (!mouseInputEnabled || !navigation)
        return;
    const QPoint at = event->position().toPoint();
    navigation->wheel(at.x(), at.y(), static_cast<double>(event->angleDelta().y()));
    reportCamera();
    updateGL();
}

void Wid2D::paintGL()
{
    if (!paintEnabled)
        return;
    makeCurrent();
    WGLQt::paintGL();
}
