/*
 * Supplies the failing main loop and the shared GL widget behaviour; resize and paint act on the
 * display manager, and do nothing until the derived view has made one.
 */
#include "views/WGLQt.h"

#include "engine3d/core/DispManager.h"
#include "engine3d/gl/Viewer.h"

#include <QGLFormat>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void ViewerWindow::mainLoop()
{
    std::fputs(" No virtual main loops ! -> failure and exit\n", stderr);
    std::fflush(stderr);
    // _exit skips exit handlers and static destructors, hence the explicit flush before it.
    _exit(0);
}

WGLQt::WGLQt(QWidget* parent, const char* name)
    : QGLWidget(parent)
{
    // The registered name lets sigCameraChanged carry a Camera through queued connections.
    qRegisterMetaType<Camera>("Camera");
    setObjectName(QString::fromLatin1(name ? name : ""));
    setMouseTracking(true);
}

// Defined here because unique_ptr needs the complete Viewer type to delete it, and the header only
// declares that type.
WGLQt::~WGLQt() = default;

void WGLQt::setViewer(Viewer* viewer)
{
    navigation.reset(viewer);
}

void WGLQt::mousePressEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
}

void WGLQt::initializeGL()
{
    if (context() && context()->isValid())
        return;
    std::fputs("Error: No OpenGL rendering context.", stderr);
    if (QGLFormat::hasOpenGL() && !format().doubleBuffer())
        std::fputs(" Try to use double buffering.", stderr);
    else if (!QGLFormat::hasOpenGL())
        std::fputs(" The system hasn't got any OpenGL support.", stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
    std::exit(1);
}

void WGLQt::resizeGL(int w, int h)
{
    makeCurrent();
    if (!dispManager || (dispManager->viewportWidth == w && dispManager->viewportHeight == h))
        return;
    dispManager->setViewportSize(w, h);
    emit sigCameraChanged(dispManager->camera());
    repaintAfterResize();
}

void WGLQt::paintGL()
{
    if (dispManager)
        dispManager->redraw();
}
