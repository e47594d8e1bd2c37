/*
 * Passes the object manager's requests on to the main window: to its side panels, views and
 * project commands, and to the product data held by VersionControl. Nothing is kept here but the
 * window pointer, so each answer reflects the state at the moment of the call. Requests to the
 * routing and flight panels do nothing while the panel does not exist, and questions about the
 * routing panel are then answered with false. Commands for views and projects go straight to the
 * window's own slots, so they run as if chosen there.
 */
#include "OrbelGUI/MainWindowObjectHost.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinPathFlight.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "app/DataBasis.h"
#include "app/Product.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "engine3d/gl/DispOpenGL.h"
#include "views/GUI_2D.h"
#include "views/GuiHelpers.h"
#include "views/Win2D.h"

#include <QAction>
#include <QDir>
#include <QTabWidget>

MainWindowObjectHost::MainWindowObjectHost(WinPyrel* window)
    : QObject(window)
    , window(window)
{
}

void MainWindowObjectHost::stopFlight()
{
    if (window->pathFlightPanel)
        window->pathFlightPanel->slotDeactivateFlight();
}

void MainWindowObjectHost::setFlying(bool on)
{
    if (window->pathFlightPanel)
        window->pathFlightPanel->slotFly(on);
}

bool MainWindowObjectHost::isRoutingPanelShown()
{
    // Existence of the panel is not enough: its page must also be the current one in the tool box.
    // A routing panel behind the object page counts as not shown.
    return window->routingPanel && window->toolBox->currentWidget() == window->page_Routing;
}

bool MainWindowObjectHost::isRoutingPointAdding()
{
    return window->routingPanel && window->routingPanel->isPointPicking();
}

void MainWindowObjectHost::endRoutingPointAdding()
{
    if (window->routingPanel)
        window->routingPanel->resetPointPicking(false);
}

void MainWindowObjectHost::endRoutingEditing()
{
    if (window->routingPanel)
        window->routingPanel->slotClickedEndRouting();
}

void MainWindowObjectHost::editRoutingPath(Path* path)
{
    // Without a routing panel the path is dropped before the tool box is touched, so the user is
    // not moved to a page that cannot edit it.
    if (!window->routingPanel)
        return;
    // The page is brought to the front before the path is opened, so isRoutingPanelShown() already
    // answers true while the panel takes the path.
    window->toolBox->setCurrentWidget(window->page_Routing);
    window->routingPanel->editRoutingPath(path);
}

// The routing panel deletes the route point of the selected flag (nothing without one) and
// shows the route anew.
void MainWindowObjectHost::removeSelectedRouteFlag()
{
    if (window->routingPanel)
        window->routingPanel->slotDeleteSelectedPoint();
}

void MainWindowObjectHost::setZoomOnSelectionEnabled(bool on)
{
    // Both the 2D window and its action are checked, so a call without either of them has no
    // effect and is not remembered for later.
    if (window->win2D() && window->win2D()->actionZoomOnSelection)
        window->win2D()->actionZoomOnSelection->setEnabled(on);
}

void MainWindowObjectHost::show2DView()
{
    window->slot2D(true);
}

void MainWindowObjectHost::show3DView()
{
    window->slot3D(true);
}

void MainWindowObjectHost::focus3DOnPoint(const P3D& target)
{
    look3DAtPosition(target);
}

void MainWindowObjectHost::lookTourProfile()
{
    window->slot_look_tour_profile();
}

void MainWindowObjectHost::createEditDelete()
{
    window->slot_create_edit_delete();
}

void MainWindowObjectHost::openProject(const QString& fileName)
{
    window->loadProject(fileName);
}

void MainWindowObjectHost::loadProject()
{
    window->slotLoadProject();
}

void MainWindowObjectHost::addProject()
{
    window->slotAddProject();
}

void MainWindowObjectHost::saveProject()
{
    window->slotSaveProject();
}

void MainWindowObjectHost::saveProjectAs()
{
    window->slotSaveAs();
}

QString MainWindowObjectHost::productName()
{
    // The call goes through the Product base, whose productName() takes no argument and gives
    // 8-bit text in the local encoding, unlike the lookup by index that the product menu uses.
    return QString::fromLocal8Bit(static_cast<const Product*>(VersionControl::instance())->productName());
}

bool MainWindowObjectHost::usesFeatures()
{
    return VersionControl::instance()->hasFeatures();
}

QString MainWindowObjectHost::dataFolder()
{
    // This is the working directory of the process, so the answer changes if the directory is
    // changed while the program runs.
    return QDir::currentPath();
}

QString MainWindowObjectHost::userDataFolder()
{
    return appDataPath();
}

QString MainWindowObjectHost::registryKey()
{
    return VersionControl::instance()->registryPath();
}

double MainWindowObjectHost::openGLVersion()
{
    return DispOpenGL::glVersion();
}

int MainWindowObjectHost::dataSetCount2D()
{
    return VersionControl::instance()->loadedDataBases().bases2D.size();
}

int MainWindowObjectHost::dataSetCount3D()
{
    return VersionControl::instance()->loadedDataBases().bases3D.size();
}
