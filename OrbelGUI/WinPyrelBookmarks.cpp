// The main window's favourites: the views a bookmark is taken from and shown in.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/WinEditBookmarks.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

#include <QStackedWidget>

// Answers false and leaves both points untouched while the 3D window has no display manager, so
// use them only after a true result.
bool WinPyrel::camera3D(P3D& eye, P3D& lookAt) const
{
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return false;
    eye = display->camera().eye;
    lookAt = display->camera().lookAt;
    return true;
}

P3D WinPyrel::camera2D() const
{
    return window2D->view()->cameraPosition();
}

void WinPyrel::editBookmarks()
{
    bookmarkEditor->fillList();
}

// The BookmarkViews entry runs the same code as the slot, so a null bookmark is ignored here too.
void WinPyrel::lookAtBookmark(BookmarkRecord* bookmark)
{
    slot_lookAtBookmark(bookmark);
}

void WinPyrel::slot_Add_Bookmark()
{
    bookmarks->slot_Add_Bookmark();
}

void WinPyrel::slot_Edit_Bookmarks()
{
    bookmarks->slot_Edit_Bookmarks();
}

void WinPyrel::slot_Update_Bookmarks()
{
    bookmarks->slot_Update_Bookmarks();
}

void WinPyrel::slot_Bookmark_selected(QAction* action)
{
    bookmarks->slot_Bookmark_selected(action);
}

void WinPyrel::slot_orient_place_bookmarks()
{
}

void WinPyrel::slot_lookAtBookmark(BookmarkRecord* bookmark)
{
    if (!bookmark)
        return;
    // Target 1 is shown in the 2D view, which takes only the eye point; every other value goes to
    // the 3D view.
    if (bookmark->target == 1) {
        if (is3DPageCurrent())
            slot_look_map_switch();
        window2D->view()->setStartView(bookmark->eye());
        window2D->view()->refresh();
        return;
    }
    if (is2DPageCurrent())
        slot_look_map_switch();
    // Checked after the page change: without a display manager the 3D page may already be showing,
    // but no camera is moved.
    DispOpenGL* display = window3D->displayManager();
    if (!display)
        return;
    // Starts from a copy of the current camera, so that only the eye and look-at points change and
    // its other settings stay.
    Camera camera = display->camera();
    camera.eye = bookmark->eye();
    camera.lookAt = bookmark->poi();
    display->setCamera(camera);
    WVentora* view = window3D->view();
    // The view is given the camera read back from the display manager, not the local copy.
    view->slotSetCamera(display->camera());
    view->notifyCameraChanged(display->camera());
}
