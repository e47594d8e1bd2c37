/*
 * Gives the search panel its access to the main window and to the map and 3D views. Page
 * questions, the search marker and route creation go to the window, while zooming and camera moves
 * go to the global view helpers. Some methods share their name with such a helper, hence the
 * leading "::" in those calls: without it the method would call itself without end.
 */
#include "OrbelGUI/MainWindowSearchHost.h"

#include "OrbelGUI/WinPyrel.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"

MainWindowSearchHost::MainWindowSearchHost(WinPyrel* mainWindow)
    : window(mainWindow)
{
}

bool MainWindowSearchHost::is2DPageCurrent() const
{
    return window->is2DPageCurrent();
}

bool MainWindowSearchHost::is3DPageCurrent() const
{
    return window->is3DPageCurrent();
}

void MainWindowSearchHost::setSearchMarkerVisible(bool visible)
{
    window->setSearchMarkerVisible(visible);
}

BBox2D MainWindowSearchHost::visibleMapArea() const
{
    return visible2DMapExtent();
}

void MainWindowSearchHost::refresh2D()
{
    // The 2D window may be absent; the redraw is then simply left out.
    if (Win2D* map = window->win2D())
        map->view()->refresh();
}

void MainWindowSearchHost::zoom2DToRectangle(int x1, int y1, int x2, int y2)
{
    ::zoom2DToRectangle(x1, y1, x2, y2);
}

void MainWindowSearchHost::zoom2DAroundPosition(const P2D& mapPosition)
{
    // Tile loading is turned off on the view before the map moves, so the order matters: the zoom
    // below already runs with that setting. It is not turned on again here.
    if (Win2D* map = window->win2D())
        map->view()->setTileLoading(false);
    ::zoom2DAroundPosition(mapPosition);
}

void MainWindowSearchHost::look3DAtPosition(const P3D& target)
{
    ::look3DAtPosition(target);
}

void MainWindowSearchHost::createRoutingPath()
{
    window->createRoutingPath();
}
