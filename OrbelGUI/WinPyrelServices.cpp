// What the main window serves the views and the object tools: the 3D display manager, redraws,
// picking, the camera dialog, the profile, printing and the path editing.
#include "OrbelGUI/WinPyrel.h"

#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/objectmanager/WinLinePOIConnect.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/printing/WPrintPath.h"
#include "OrbelGUI/printing/WinPrintDialog.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/properties/WinObjectProperties.h"
#include "engine3d/core/DrawableObject.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/sunlight/WSunlight.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "views/Viewer2D.h"
#include "views/WMinCamera.h"
#include "views/WVentora.h"
#include "views/Win2D.h"
#include "views/Win3D.h"

// Builds a snapshot of the path editing. The values do not follow later changes, so a caller has
// to ask again after each edit.
PathEditState WinPyrel::pathEditState()
{
    PathEditState state;
    PathEditLogic* logic = PathEditLogic::instance();
    KtGeoObject* current = logic->currentObject();
    // The type test is what makes the static_cast valid. With no current object, or one of another
    // type, path keeps the default that PathEditState gives it.
    if (current && current->type() == GEO_PATH)
        state.path = static_cast<Path*>(current);
    state.addAtBegin = logic->isAddAtBegin();
    state.addAtEnd = logic->isAddAtEnd();
    state.addBeforeCurrent = logic->isAddBeforeCurrent();
    state.addAfterCurrent = logic->isAddAfterCurrent();
    return state;
}

DispManager* WinPyrel::displayManager3D()
{
    return window3D->displayManager();
}

void WinPyrel::slotUpdate2D()
{
    window2D->view()->refresh();
}

void WinPyrel::requestUpdate2D()
{
    window2D->view()->requestRefresh();
}

void WinPyrel::slotUpdate3D()
{
    window3D->view()->updateScene();
}

void WinPyrel::slotIdleUpdate2D()
{
    // Only sets a flag at the object manager and does not touch the view here, unlike slotUpdate2D
    // and requestUpdate2D, which both go to the 2D view directly.
    GeoObjectManager::instance()->setRedraw2D(true);
}

void WinPyrel::slotIdleUpdate3D()
{
    GeoObjectManager::instance()->setRedraw3D(true);
}

P3D WinPyrel::convertGKtoGL(const P2D& GKpoint)
{
    // The class name in front is needed: without it the function would call itself without end.
    return MainWindowServices::convertGKtoGL(GKpoint);
}

void WinPyrel::slotActivatePicking(bool on)
{
    window2D->setPickMode(on);
    window3D->setPointPicking(on);
    // Remembered here as well, because slotGetPickedPoint2D drops points that arrive while picking
    // is off. selectionPicking does the same for slotGetSelectedDrawables2D.
    pointPicking = on;
}

void WinPyrel::slotActivateSelection(bool on)
{
    window2D->setSelectionActive(on);
    window3D->setSelectionPicking(on);
    selectionPicking = on;
}

void WinPyrel::slotAktPosition(const Camera& c)
{
    cameraDialog->setCamera(c);
}

void WinPyrel::slotLight(bool)
{
    sunWindow->show();
}

void WinPyrel::slotGetPickedPoint2D(P2D point)
{
    if (!pointPicking)
        return;
    // Comes before the signal, so that directly connected receivers run with the 2D view's context
    // current.
    window2D->view()->makeCurrent();
    emit sig2DPointPicked(point);
}

void WinPyrel::slotGetSelectedDrawables2D(P2D position, int radius)
{
    if (!selectionPicking)
        return;
    const std::vector<DrawableObject*> found
        = window2D->view()->displayOpenGL()->drawablesAt(position.x, position.y, radius);
    // A miss is not reported: receivers never get an empty list and so cannot take this signal as
    // a cue to clear a selection.
    if (!found.empty())
        emit sigSelectedDrawables2D(found);
}

// The profile window charts the selection (or every path) itself; the path is not needed.
void WinPyrel::showProfile(Path*)
{
    WinProfile::instance()->showProfile();
}

bool WinPyrel::printImage(const QImage& image, int mode, const BBox2D& area)
{
    WinPrintDialog* dialog = WinPrintDialog::instance();
    // Offered only with the process's printer.
    if (!dialog->hasPrinter())
        return false;
    // Only mode 2 uses the area; for the other modes it is ignored. The result true means that the
    // image went to the dialog, not that a page was printed.
    if (mode == 2)
        dialog->printMap(image, true, area);
    else
        dialog->printImage(image, true);
    return true;
}

void WinPyrel::printAlongSelectedLine()
{
    linePrinter->printAlongSelectedLine();
}

void WinPyrel::slotEndRouting()
{
    if (routingPanel)
        routingPanel->slotClickedEndRouting();
}

// A new routing line shows the routing page and starts point picking on the map: the user is still
// choosing the route's points from the search hits.
void WinPyrel::createRoutingPath()
{
    // Noted before the calls below and put back after them, so a page they bring forward does not
    // stay in front.
    QWidget* page = toolBox->currentWidget();
    objects->slotAddRoutingPath();
    if (routingPanel)
        routingPanel->resetPointPicking(true);
    toolBox->setCurrentWidget(page);
}

void WinPyrel::quickLinkTextPoint()
{
    // Without a property panel the request is dropped silently.
    if (propertyPanel)
        propertyPanel->winPathProperties->slotTextAtPoint();
}

PathEditing* WinPyrel::pathEditing()
{
    return PathEditLogic::instance();
}

ObjectWindowLink* WinPyrel::objectWindow()
{
    return objects;
}

LinePoiConnectQuestion* WinPyrel::createLinePoiConnectQuestion(QWidget* parent)
{
    auto* question = new WinLinePOIConnect;
    // The parent only lends its icon and is not made the owner here, so the caller must look after
    // the question's lifetime.
    if (parent)
        question->setWindowIcon(parent->windowIcon());
    // Has to be set before the dialog is shown, as Qt ignores a change of modality on a visible
    // window until it is hidden and shown again. Showing it is left to the caller.
    question->setModal(true);
    return question;
}
