/*
 * Carries out what the routing panel asks of the rest of the main window: ending other edit modes,
 * switching map picking, enabling routing commands, redrawing after a route change and zooming the
 * map. The object panel, the 2D window and the older search window are looked up anew on each call
 * and skipped when absent. No routing state is kept here; the panel passes the number of points
 * in, and the command states are derived from it.
 */
#include "OrbelGUI/MainWindowRoutingHost.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "geometry/base/BBox2D.h"
#include "searchrouting/windows/WinSearchV2.h"
#include "views/GuiHelpers.h"
#include "views/Win2D.h"

#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "views/Viewer2D.h"
#include <QAction>

MainWindowRoutingHost::MainWindowRoutingHost(WinPyrel* mainWindow)
    : QObject(mainWindow)
    , window(mainWindow)
{
}

void MainWindowRoutingHost::resetPathEditModes()
{
    if (PathEditLogic* logic = PathEditLogic::instance())
        logic->resetAddModes();
}

void MainWindowRoutingHost::resetToolModes()
{
    if (WinObject* objects = window->objectPanel())
        objects->resetCreateModes(nullptr);
}

void MainWindowRoutingHost::createRoutingPath()
{
    if (WinObject* objects = window->objectPanel())
        objects->slotAddRoutingPath();
}

void MainWindowRoutingHost::activatePicking(bool on)
{
    window->slotActivatePicking(on);
}

void MainWindowRoutingHost::setRoutingCommandsEnabled(bool on, int n)
{
    Win2D* map = window->win2D();
    // Switching off disables the end command alone. The other routing actions, and those of the
    // older search window, keep their last state until the next call with on set.
    if (!on) {
        if (map)
            map->actionEndRouting->setEnabled(false);
        return;
    }
    if (map) {
        // With n = 0 a start or a round trip can be chosen; n = 1 adds the end; n = 2 enables all
        // five; from n = 3 on the round trip is disabled again, while the other four stay enabled.
        map->actionSetRoutingStart->setEnabled(true);
        map->actionSetRoutingEnd->setEnabled(n > 0);
        map->actionAddRoutingPoint->setEnabled(n >= 2);
        map->actionEndRouting->setEnabled(n >= 2);
        map->actionRoundTrip->setEnabled(n <= 2);
    }
    // The older search window follows the same limits for start, end and intermediate point. It is
    // handled apart from the map, so it is updated even without a 2D window.
    if (WinSearchV2* search = window->searchPanel2) {
        search->actionStartRoute->setEnabled(true);
        search->actionEndeRoute->setEnabled(n > 0);
        search->actionZwischenpunktRoute->setEnabled(n >= 2);
    }
}

void MainWindowRoutingHost::routeChanged()
{
    // The map is redrawn in any case where it exists, while the profile window decides by its own
    // visibility whether there is work to do.
    if (Win2D* map = window->win2D())
        map->view()->refresh();
    WinProfile::instance()->refreshIfVisible();
}

void MainWindowRoutingHost::showObjectPage()
{
    window->toolBox->setCurrentWidget(window->page_Objekte);
}

void MainWindowRoutingHost::zoomToRectangle(const BBox2D& box)
{
    // The casts cut the fraction off towards zero, so 1234.9 becomes 1234 and -0.5 becomes 0. Each
    // edge can therefore move by less than one map unit.
    zoom2DToRectangle(static_cast<int>(box.min.x), static_cast<int>(box.min.y), static_cast<int>(box.max.x),
        static_cast<int>(box.max.y));
}

void MainWindowRoutingHost::zoomAroundPosition(const P2D& position)
{
    zoom2DAroundPosition(position);
}
