// The object manager's view of the property stack: pages by index.
#include "OrbelGUI/properties/WinObjectProperties.h"

#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "OrbelGUI/properties/WinRoutingPathProperties.h"
#include "geoobjects/path/Path.h"

#include <QStackedWidget>

// Just the line and routing line pages are picked by name; another index brings up the first
// widget of the stack.
void WinObjectProperties::showPage(int index)
{
    shownPage = index;
    QWidget* page = pageStack->widget(0);
    if (index == Line)
        page = winPathProperties;
    else if (index == RoutingLine)
        page = winRoutingPathProperties;
    pageStack->setCurrentWidget(page);
}

void WinObjectProperties::setPageObject(int index, KtGeoObject* object)
{
    // The cast yields null for a null object or one that is not a Path, and setPath is then called
    // with that null.
    if (index == Line)
        winPathProperties->setPath(dynamic_cast<Path*>(object));
}

void WinObjectProperties::setPageObjects(int, const QList<KtGeoObject*>&) {}

// Point entry is switched on in the shared PathEditLogic instance, not in a page widget. Indexes
// other than Line and Area start nothing.
void WinObjectProperties::startEditing(int index)
{
    // A new line gets its points at the end, a new area after the current point.
    if (index == Line)
        PathEditLogic::instance()->slotAddPointAtEnd(true);
    else if (index == Area)
        PathEditLogic::instance()->slotAddPointAfterCurrent(true);
}

void WinObjectProperties::hidePointTables()
{
    winPathProperties->hidePointEditor();
}

void WinObjectProperties::refreshPointTables()
{
    winPathProperties->refreshPointEditor();
}

void WinObjectProperties::stopPicking()
{
    winPathProperties->stopPicking();
}

// The line page holds the point selection, so the call goes to the same slot the page itself
// offers.
void WinObjectProperties::deleteSelectedLinePoints()
{
    winPathProperties->slotDeleteSelectedWaypoint();
}

void WinObjectProperties::labelSelectedLinePoint()
{
    winPathProperties->slotTextAtPoint();
}
