#include "OrbelGUI/MainWindowSearchHost.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"

MainWindowSearchHost::MainWindowSearchHost(WinPyrel* mainWindow) : window(mainWindow)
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
    if (Win2D* map = window->win2D())
        map->view()->refresh();
}

void MainWindowSearchHost::zoom2DToRectangle(int x1, int y1, int x2, int y2)
{
    ::zoom2DToRectangle(x1, y1, x2, y2);
}

void MainWindowSearchHost::zoom2DAroundPosition(const P2D& mapPosition)
{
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
    WinObject* objects = window->objectPanel();
    if (!objects)
        return;
    // A new routing line shows the routing page and starts point picking on the map: the user is
    // still choosing the route's points from the search hits.
    QWidget* page = window->toolBox->currentWidget();
    objects->slotAddRoutingPath();
    if (window->routingPanel)
        window->routingPanel->resetPointPicking(true);
    window->toolBox->setCurrentWidget(page);
}
