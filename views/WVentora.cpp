#include "views/WVentora.h"

#include "app/ShellState.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/Win3D.h"

#include <QMouseEvent>

namespace {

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

WVentora::WVentora(QWidget* parent, const char* name)
    : WGLQt(parent, name)
{
    resize(640, 480);
    setMinimumSize(500, 300);
}

WVentora::~WVentora() = default;

DispOpenGL* WVentora::setupScene(
    Win3D* win, const char* settingsFile, const QString& dataPath, int width, int height, int startFlag)
{
    (void)settingsFile;
    (void)dataPath;
    (void)startFlag;
    window = win;
    makeCurrent();
    setupCamera = std::make_unique<Camera>();
    setupCamera->setResolution(width, height);
    setupCamera->setFovY(30.0f);
    display = std::make_unique<DispOpenGL>(*setupCamera);
    dispManager = display.get();
    display->groups.defaultPriority = 50;
    display->setCamera(*setupCamera);
    display->clearColor = RGBAColor(0.31f, 0.89f, 1.0f, 1.0f);
    return display.get();
}

bool WVentora::needsRepaint() const
{
    return paintOwed;
}

void WVentora::keepAboveTerrain(P3D* out)
{
    if (out && display)
        *out = display->camera().getPosition();
}

void WVentora::updateScene()
{
    if (window && !window->isVisible())
        return;
    updateGL();
}

bool WVentora::terrainExtent(P2D&, P2D&) const
{
    return false;
}

void WVentora::applyViewerCamera(bool correct)
{
    if (display && setupCamera)
        display->setCamera(*setupCamera);
    if (correct) {
        keepAboveTerrain();
        updateScene();
    }
}

void WVentora::paintGL()
{
    if (!display || !startupFinished) {
        paintOwed = true;
        return;
    }
    paintOwed = false;
    display->setViewportSize(width(), height());
    display->redraw();
}

void WVentora::mousePressEvent(QMouseEvent* event)
{
    pressState = 1;
    pressedButtonValue = buttonValue(event->button());
}

void WVentora::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressState = 2;
    pressedButtonValue = buttonValue(event->button());
}

void WVentora::mouseReleaseEvent(QMouseEvent*)
{
    pressState = 0;
}
