/*
 * Keeps the current object and the four modes for adding points, and runs the editing commands on
 * the current path. Widgets share the one instance, change it through the slots and hear of
 * changes through signalUpdate(). Commands fetch their target from currentPath(), which first
 * checks that the object is still in the project, and do nothing if there is no path.
 */
#include "OrbelGUI/pathtools/PathEditLogic.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"

#include <QCoreApplication>

PathEditLogic* PathEditLogic::instance()
{
    static PathEditLogic* logic = new PathEditLogic;
    return logic;
}

PathEditLogic::PathEditLogic()
{
    // The current object is a plain pointer: forget it when it leaves the project.
    GeoObjectManager* manager = GeoObjectManager::instance();
    connect(manager, &GeoObjectManager::sigDeletingGeoObj, this, [this](KtGeoObject* object) {
        if (object == current)
            current = nullptr;
    });
    // Called for its side effect: it clears a current object that the changed list no longer
    // holds.
    connect(manager, &GeoObjectManager::sigObjectListChanged, this, [this] { liveCurrent(); });
}

// Compares just the address with the list, so an object already deleted is never touched. Clears
// the pointer even though the method is const.
KtGeoObject* PathEditLogic::liveCurrent() const
{
    if (current && !GeoObjectManager::instance()->allObjects().contains(current))
        current = nullptr;
    return current;
}

Path* PathEditLogic::currentPath() const
{
    KtGeoObject* object = liveCurrent();
    return object && object->type() == GEO_PATH ? static_cast<Path*>(object) : nullptr;
}

bool PathEditLogic::isLineCurrent() const
{
    const Path* path = currentPath();
    return path && path->drawType() == Path::lineType;
}

bool PathEditLogic::isPolygonCurrent() const
{
    const Path* path = currentPath();
    return path && path->drawType() == Path::areaType;
}

bool PathEditLogic::isCurrentLocked() const
{
    const KtGeoObject* object = liveCurrent();
    return object && object->isLocked();
}

void PathEditLogic::setCurrentObject(KtGeoObject* object)
{
    current = object;
    announce();
}

void PathEditLogic::resetAddModes()
{
    addAtBegin = addAtEnd = addBefore = addAfter = false;
    announce();
}

void PathEditLogic::update()
{
    announce();
}

// Drops nested calls: a listener that changes something while it handles the signal starts no
// second round and no endless recursion.
void PathEditLogic::announce()
{
    if (notifying)
        return;
    notifying = true;
    emit signalUpdate();
    notifying = false;
}

void PathEditLogic::setMode(bool& mode, bool on)
{
    // A widget that sets its mode buttons while it handles signalUpdate() feeds nothing back.
    if (notifying)
        return;
    // Switching one on switches the others off; switching one off leaves them.
    if (on)
        addAtBegin = addAtEnd = addBefore = addAfter = false;
    // Must follow the clearing, since mode refers to one of those four flags and would be wiped
    // with them.
    mode = on;
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(on);
    announce();
}

void PathEditLogic::slotAddPointAtBegin(bool on)
{
    setMode(addAtBegin, on);
}

void PathEditLogic::slotAddPointAtEnd(bool on)
{
    setMode(addAtEnd, on);
}

void PathEditLogic::slotAddPointBeforeCurrent(bool on)
{
    setMode(addBefore, on);
}

void PathEditLogic::slotAddPointAfterCurrent(bool on)
{
    setMode(addAfter, on);
}

void PathEditLogic::slotDeleteCurrent()
{
    Path* path = currentPath();
    if (!path)
        return;
    if (path->selectedPointCount() >= 2) {
        // One undo step like the panel's delete: a range of points is never lost for good.
        path->removeSelectedPointsUndoable();
    } else if (const int c = path->currentPointIndex(); c != -1) {
        path->removePointUndoable(c);
        // Moves the selection to the point before the removed one: after removing 4, point 3.
        // Removing point 0 selects the new first point, or passes -1 if the path is now empty.
        path->selectPoint(c == 0 && path->pointCount() > 0 ? 0 : c - 1, true);
    }
    announce();
}

void PathEditLogic::slotSplitPath()
{
    Path* source = currentPath();
    if (!source || source->pointCount() < 1)
        return;
    const int c = source->currentPointIndex();
    // Both ends are refused, as a cut there would leave one side without a section: with 5 points,
    // 1 to 3 are allowed.
    if (c <= 0 || c >= source->pointCount() - 1)
        return;
    // Comes after the checks, so a refused split leaves no undo step, and before the first change.
    pushObjectListStep(QCoreApplication::translate("Objektfenster", "Linie aufgeteilt"));
    Path* part = source->createSubPath(0, c);
    // Runs backwards so the remaining indexes stay valid. With c = 2 it removes 1, then 0, and the
    // old point 2 becomes the first.
    for (int i = c - 1; i >= 0; --i)
        source->removePoint(i);
    GeoObjectManager* manager = GeoObjectManager::instance();
    ObjectContainer* parent = source->parent();
    // The position counts within the source's own container, or in the whole list if it has none;
    // the new part goes right behind it.
    const int index = parent ? manager->indexInContainer(source, parent) : manager->indexOf(source);
    part->setName(source->name());
    manager->insertObject(part, index + 1, parent);
    manager->sendSigObjectListChanged();
    source->setSelected(false);
    part->setSelected(false);
    manager->sendSigSelectionChanged();
    announce();
}

void PathEditLogic::slotReversePath()
{
    if (Path* path = currentPath()) {
        path->reverseUndoable();
        announce();
    }
}

void PathEditLogic::slotSetBridge()
{
    if (Path* path = currentPath()) {
        // A section needs two selected points to mark, while slotDelBridge() makes do with one.
        // Listeners are told even if nothing was marked.
        if (path->selectedPointCount() > 1)
            path->markSelectedSection();
        announce();
    }
}

void PathEditLogic::slotDelBridge()
{
    if (Path* path = currentPath()) {
        if (path->selectedPointCount() > 0)
            path->unmarkSelectedSections();
        announce();
    }
}
