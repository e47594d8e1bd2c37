/*
 * Carries out the training link's requests on the real windows by forwarding each one to the 2D
 * window, the 3D window, the main window or the program-wide services. The window pointers are
 * tested at every use, and the view and display manager behind a window are fetched afresh per
 * call and tested too. Camera, overlay and size requests go to the 3D window's display manager,
 * while terrain lookup and mouse input go to its view. handOverViews is undone in two halves, by
 * takeBack2D and takeBack3D.
 */
#include "devices/training/WindowTrainingViews.h"

#include "app/VersionControl.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/MainWindowServices.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QStatusBar>
#include <QWidget>

WindowTrainingViews::WindowTrainingViews(Win2D* w2D, Win3D* w3D, QWidget* main)
    : window2D(w2D)
    , window3D(w3D)
    , mainWindow(main)
{
}

void WindowTrainingViews::setMainWindowShown(bool shown)
{
    if (mainWindow)
        mainWindow->setVisible(shown);
}

void WindowTrainingViews::handOverViews()
{
    if (window2D) {
        window2D->hideStatusBar();
        window2D->setInteractive(false);
    }
    if (window3D) {
        window3D->statusBar()->hide();
        if (window3D->view())
            window3D->view()->setInteractive(false);
    }
}

void WindowTrainingViews::takeBack2D()
{
    if (MainWindowServices* services = mainWindowServices())
        services->takeBackWindow2D();
    if (window2D) {
        window2D->updateStatusBar();
        window2D->setInteractive(true);
    }
}

void WindowTrainingViews::takeBack3D()
{
    if (MainWindowServices* services = mainWindowServices())
        services->takeBackWindow3D();
    if (window3D) {
        window3D->showStatusBar();
        if (window3D->view())
            window3D->view()->setInteractive(true);
    }
}

void WindowTrainingViews::zoom2D(const BBox2D& box)
{
    // Without a 2D window nothing happens; with a window but no viewer the zoom is left out and
    // the window is still refreshed.
    if (!window2D)
        return;
    if (Viewer2D* viewer = window2D->view())
        viewer->zoomToArea(box.min.x, box.min.y, box.max.x, box.max.y, false);
    window2D->slotUpdate();
}

void WindowTrainingViews::update2D()
{
    if (window2D)
        window2D->slotUpdate();
}

void WindowTrainingViews::update3D()
{
    if (window3D)
        window3D->slotUpdate();
}

P3D WindowTrainingViews::terrainPoint(const P2D& mapPosition)
{
    if (window3D && window3D->view())
        return window3D->view()->terrainPoint(mapPosition.x, mapPosition.y);
    // Without a 3D view the map position comes back at height 0, so (500, 200) gives (500, 200,
    // 0).
    return P3D(mapPosition.x, mapPosition.y, 0);
}

bool WindowTrainingViews::camera(Camera& camera)
{
    DispOpenGL* display = window3D ? window3D->displayManager() : nullptr;
    // On false the caller's camera keeps its old values.
    if (!display)
        return false;
    camera = display->camera();
    return true;
}

void WindowTrainingViews::setCamera(const Camera& camera)
{
    DispOpenGL* display = window3D ? window3D->displayManager() : nullptr;
    if (!display)
        return;
    display->setCamera(camera);
    // A display manager can only have come from a 3D window, so window3D needs no further test
    // here. The view is told of the camera and repainted after the display manager holds it.
    if (window3D->view()) {
        window3D->view()->notifyCameraChanged(camera);
        window3D->view()->update();
    }
}

void WindowTrainingViews::displaySize(int& width, int& height)
{
    DispOpenGL* display = window3D ? window3D->displayManager() : nullptr;
    // Both outputs are written in every case; 0 x 0 means there is no display, so test for it
    // before dividing by either.
    width = display ? display->viewportWidth : 0;
    height = display ? display->viewportHeight : 0;
}

void WindowTrainingViews::addOverlay(DrawableObject* drawable, int priority)
{
    if (DispOpenGL* display = window3D ? window3D->displayManager() : nullptr)
        display->addDrawableWithPriority(drawable, priority);
}

void WindowTrainingViews::removeOverlay(DrawableObject* drawable)
{
    if (DispOpenGL* display = window3D ? window3D->displayManager() : nullptr)
        display->removeDrawable(drawable);
}

void WindowTrainingViews::switchProduct(int index)
{
    WVentora* view = window3D ? window3D->view() : nullptr;
    // The view is fetched once, so the one whose painting stops is the one that resumes. The
    // product is switched even when there is no 3D view.
    if (view)
        view->setPaintEnabled(false);
    if (VersionControl* control = VersionControl::instance())
        control->switchProduct(index);
    if (view)
        view->setPaintEnabled(true);
}
