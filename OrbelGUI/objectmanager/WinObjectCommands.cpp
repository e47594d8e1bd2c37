// The object manager's commands: creating, duplicating, converting and deleting objects (each one
// undo step of the whole object list), and the commands on all or the selected objects, the views
// and the main window.
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"
#include "OrbelGUI/objectmanager/ObjectWindowHost.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/WinConvertDialog.h"
#include "engine3d/gl/RedrawCounter.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "views/TerrainPoint.h"
#include "views/Viewer2D.h"

#include <QAction>
#include <QCoreApplication>

#include <cmath>
#include <set>

#include <functional>

namespace {

// Looks the text up in the fixed context "Objektfenster", because a free function has no class
// context as tr() has. A text translated only under another context comes back untranslated.
QString undoText(const char* text)
{
    return QCoreApplication::translate("Objektfenster", text);
}

} // namespace

// Places a new object by the current row: into a folder as its last child, or directly behind any
// other object on the same level. Paths, folders and picked points all come through here, so each
// of them gets its undo step and its row in the same way. A null object is ignored before the step
// is pushed, so it leaves no empty step behind.
void WinObject::insertNewObject(KtGeoObject* object)
{
    if (!object)
        return;
    // Pushed while the list is still unchanged, as in the other commands here that create, convert
    // or delete. Moved below the insertion, the step would meet a list that already holds the
    // object.
    pushObjectListStep(undoText("Objekt erstellt"));
    GeoObjectManager* manager = GeoObjectManager::instance();
    QTreeWidgetItem* current = objectTree->currentItem();
    KtGeoObject* currentItemObject = ObjectListView::objectOfItem(current);
    QTreeWidgetItem* parentRow = nullptr;
    // Stays -1 when no position among siblings is worked out: without a current object and for a
    // current folder. The row then depends on parentRow alone.
    int index = -1;
    if (!current || !currentItemObject) {
        manager->addObject(object);
    } else if (currentItemObject->type() == GEO_CONTAINER) {
        auto* container = static_cast<ObjectContainer*>(currentItemObject);
        manager->insertObject(object, container->childCount(), container);
        parentRow = current;
    } else if (current->parent()) {
        auto* container = static_cast<ObjectContainer*>(ObjectListView::objectOfItem(current->parent()));
        // One behind the current object: as third child (index 2) it makes the new one index 3. If
        // the parent row yields no container, the number of its child rows serves as the index.
        index = container ? container->indexOfChild(currentItemObject) + 1 : current->parent()->childCount();
        manager->insertObject(object, index, container);
        parentRow = current->parent();
    } else {
        index = manager->indexOf(currentItemObject) + 1;
        manager->insertObject(object, index);
    }
    // The row gets the same index and parent as the object got in the manager, which keeps tree
    // and object list in the same order.
    objectTree->addObjectItem(object, index, parentRow);
}

// Takes only the draw types that the three slots below pass: 5 for a line, 6 for a polygon, 7 for
// a routing path. Any other number returns before something is allocated or a button released.
void WinObject::createPath(int drawType)
{
    if (drawType < 5 || drawType > 7)
        return;
    auto* path = new Path(drawType);
    if (drawType == 7)
        path->setRoutingParameter(QStringLiteral("Typ"), 3);
    releasePickButtons();
    // Set before the insertion, as in createPointAt, so that it already holds during whatever the
    // new row sets off.
    editOnShow = true;
    // In single selection, selecting the new row replaces the earlier selection instead of adding
    // to it. Extended selection must come back afterwards, or the commands on several objects
    // could no longer be given more than one.
    objectTree->setSelectionMode(QAbstractItemView::SingleSelection);
    insertNewObject(path);
    objectTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void WinObject::slotAddPath()
{
    RedrawCounter& redraws = RedrawCounter::instance();
    // raise() and lower() have to stay paired around the whole creation. An early return inside
    // createPath still comes back here, so the counter is lowered in that case too.
    redraws.raise();
    resetCreateModes(createLineAction);
    createPath(5);
    redraws.lower();
}

void WinObject::slotAddPoly()
{
    RedrawCounter& redraws = RedrawCounter::instance();
    redraws.raise();
    resetCreateModes(createPolygonAction);
    createPath(6);
    redraws.lower();
}

void WinObject::slotAddRoutingPath()
{
    // Draw type 7 is also what slotEditRouting asks for, so only paths made or converted to this
    // type can be handed to the routing editor.
    createPath(7);
}

void WinObject::slotAddFolder()
{
    auto* folder = new ObjectContainer(ObjectContainer::openingMarker);
    // Named before it is inserted, so the row that insertNewObject adds can show the name from the
    // start.
    folder->setName(tr("Kategorie"));
    insertNewObject(folder);
}

// A pick counts only while pickMode is on. The height 0.0 is a mere filler: with from2D set,
// createPointAt uses x and y as a map position and drops z.
void WinObject::slotProcess2DPickPoint(P2D point)
{
    if (pickMode)
        createPointAt(point.x, point.y, 0.0, true);
}

void WinObject::slotProcess3DPickPoint(P3D point)
{
    if (pickMode)
        createPointAt(point.x, point.y, point.z, false);
}

// Builds a point whose two draw types follow from the checked create action. With none of them
// checked the view decides: a 2D pick gives 1 and 1, a 3D pick gives 0 and 0. The actions are
// asked in a fixed order, so the first checked one wins.
void WinObject::createPointAt(double x, double y, double z, bool from2D)
{
    int type2D = from2D ? 1 : 0;
    int type3D = type2D;
    if (createImagePointAction->isChecked()) {
        type2D = 0;
        type3D = 0;
    } else if (createTextPointAction->isChecked()) {
        type2D = 1;
        type3D = 1;
    } else if (createMarkerPointAction->isChecked()) {
        type2D = 2;
        type3D = 2;
    } else if (createAnnotationAction->isChecked()) {
        // The only case where the two types differ: 3 in the 2D view is paired with 2 in the 3D
        // view. slotConvertPOI uses the same pairing, and the two places have to agree.
        type2D = 3;
        type3D = 2;
    }
    auto* point = new POI(type2D, type3D);
    // The coordinates mean different things: a 2D pick delivers a map position, a 3D pick a local
    // one with its height. Handing one to the other setter would put the point in the wrong place.
    if (from2D)
        point->setMapPosition(P2D(x, y));
    else
        point->setLocalPosition(P3D(x, y, z));
    editOnShow = true;
    insertNewObject(point);
    // While this action is checked the create mode stays on and each further pick adds another
    // point. Otherwise one point ends the mode.
    if (!usePointDigiModusAction->isChecked())
        resetCreateModes(nullptr);
}

// Puts a clone directly behind the original, in the same folder or on the top level, and makes it
// the current and selected object. Folders are not duplicated.
void WinObject::slotCopyObject()
{
    if (!currentObject || currentObject->type() == GEO_CONTAINER)
        return;
    GeoObjectManager* manager = GeoObjectManager::instance();
    KtGeoObject* copy = currentObject->clone();
    copy->setName(tr("Kopie von ") + currentObject->name());
    ObjectContainer* container = currentObject->parent();
    // The position is counted within the object's own list, either its folder or the top level. An
    // original at index 4 puts the copy at index 5.
    const int index = container ? manager->indexInContainer(currentObject, container) : manager->indexOf(currentObject);
    currentObject->setSelected(false);
    pushObjectListStep(undoText("Objekt duplizieren"));
    copy->setSelected(true);
    manager->insertObject(copy, index + 1, container);
    // No row is added by hand as in insertNewObject; the tree learns of the copy through these
    // notifications.
    manager->sendSigObjectListChanged();
    manager->sendSigSelectionChanged();
    // Assigned after both notifications, so the copy ends up as the current object whatever a
    // handler set in between.
    currentObject = copy;
    emit sigUpdate2D();
    emit sigUpdate3D();
}

// Turns a point or path into another kind in place: the object keeps its identity and its position
// in the list, and only its draw types change. The undo step is pushed in the branches, after the
// last check, so a cancelled or impossible conversion leaves none.
void WinObject::slotConvertPOI()
{
    if (!currentObject) {
        promptMessage(PromptIcon::Information, this, tr("Fehler"), tr("Kein Objekt ausgewählt!"), QMessageBox::Ok);
        return;
    }
    if (currentObject->type() == GEO_CONTAINER)
        return;
    releasePickButtons();
    // Held locally because the dialog, the clearing of the pages and the selection update run
    // before the end, where currentObject is set from it again.
    KtGeoObject* object = currentObject;
    const int kind = WinConvertDialog::convert(object, this, "ConvertDialog", true);
    // A negative kind means there is nothing to convert to; the object is still untouched here.
    if (kind < 0)
        return;
    if (object->type() == GEO_POI) {
        auto* point = static_cast<POI*>(object);
        // A point without 2D sign has no kind to become: its "conversion" would build it anew with
        // draw types that do not exist.
        if (point->drawType2D() == 4)
            return;
        pushObjectListStep(undoText("Objekt konvertiert"));
        bool ok = false;
        // Text 2 is read before the draw types change and written back afterwards, so it outlasts
        // whatever setDrawTypes does to it.
        const QString text = point->text(2, ok);
        // Kind 3 becomes the pair 3 and 2, kind 2 the pair 2 and 2, and kind 1 the pair 1 and 1.
        point->setDrawTypes(kind, (kind == 2 || kind == 3) ? 2 : kind);
        point->setText(2, text);
    } else {
        pushObjectListStep(undoText("Objekt konvertiert"));
        // Folders and points are dealt with above, so what remains is treated as a path. A new
        // object type would need its own branch before this cast.
        static_cast<Path*>(object)->changeDrawType(kind);
    }
    clearPropertyPages();
    objectTree->updateItemOf(object);
    object->setSelected(true);
    objectTree->updateSelectionFromObjects();
    objectTree->updateAllItems();
    // The converted object stays the current one: its page (it may be another now) and the line
    // commands take it up again.
    currentObject = object;
    showProperties(object);
    emit sigUpdate2D();
    emit sigUpdate3D();
}

// Deletes the selected objects in a fixed order: undo step, removal from the manager, removal of
// the rows, and only then the objects themselves. Until the delete, the pointers in the list and
// in the rows must stay valid.
void WinObject::slotDeleteObjects()
{
    if (!editDeleteObjectAction->isEnabled() || objectTree->isEmpty())
        return;
    beginWaitCursor();
    resetCreateModes(nullptr);
    releasePickButtons();
    // Off until rows and objects are gone. Both ways out from here turn it on again and end the
    // wait cursor, and a new return in between has to do the same.
    selectionSync = false;
    const GeoObjectVector selected = objectTree->selectedObjects();
    if (selected.empty()) {
        selectionSync = true;
        endWaitCursor();
        return;
    }
    // Counts all selected objects, those inside a selected folder included: a folder chosen with
    // its two children gives 3.
    pushObjectListStep(QString::number(selected.size()) + undoText(" Objekt(e) gelöscht"));
    // By identity, not by name: names repeat after a rename in the tree, and objects inside folders
    // are selected as well. A selected folder takes its selected children along.
    const std::set<const KtGeoObject*> chosen(selected.begin(), selected.end());
    GeoObjectManager* manager = GeoObjectManager::instance();
    QList<KtGeoObject*> gone;
    for (KtGeoObject* object : selected) {
        bool carried = false;
        // Climbs through all ancestors, not just the direct parent. If folder A holds folder B, B
        // holds X, and A and X are selected, only A goes into the list; otherwise X would be taken
        // out and deleted in its own right as well.
        for (const ObjectContainer* p = object->parent(); p && !carried; p = p->parent())
            carried = chosen.count(p) > 0;
        if (!carried)
            gone.append(object);
    }
    // All at once, the rows too: k of n objects cost one pass over the lists, not one per object.
    manager->takeObjects(gone);
    // The rows go while the objects still exist, so no row is left pointing to a deleted one.
    objectTree->removeItemsOf(gone);
    for (KtGeoObject* object : gone) {
        // The current object may be the deleted one or lie anywhere findObject reaches in a
        // deleted folder. This has to be asked before the delete, since it reads both the folder
        // and the current object's id.
        if (object == currentObject
            || (currentObject && object->type() == GEO_CONTAINER
                && static_cast<ObjectContainer*>(object)->findObject(currentObject->id))) {
            currentObject = nullptr;
            clearPropertyPages();
        }
        delete object;
    }
    manager->setModified(true);
    selectionSync = true;
    objectTree->clearSelection();
    if (objectTree->isEmpty()) {
        if (propertyPages) {
            propertyPages->hidePointTables();
            // With the list empty, the two path pages are given null so that they hold no pointer
            // to a path that was just deleted.
            propertyPages->setPageObject(ObjectPropertyPages::Line, nullptr);
            propertyPages->setPageObject(ObjectPropertyPages::RoutingLine, nullptr);
        }
        showPage(ObjectPropertyPages::NoObject);
    } else {
        // With objects left, the first top-level row is selected, so the window has an object to
        // work on again.
        objectTree->selectItem(objectTree->topLevelItem(0), true);
    }
    endWaitCursor();
    emit sigUpdate2D();
    emit sigUpdate3D();
}

void WinObject::slotFocusObject2D()
{
    // The tree only tells whether a row is selected at all; the objects themselves come from the
    // manager's selection flags.
    if (!objectTree->firstSelectedItem())
        return;
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    slotFocusObjects2D(GeoObjectVector(selected.begin(), selected.end()));
}

// Applies one change to all or to the selected objects, marks each changed one as modified and
// notifies once at the end. The change is a plain function pointer, so the lambdas passed in
// cannot capture anything. No undo step is pushed.
void WinObject::changeAll(bool onlySelected, void (*change)(KtGeoObject*))
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    // One walk of the tree, depth-first with each container before its children: looking every
    // object up by its running index walked the tree again per object.
    const std::function<void(const QList<KtGeoObject*>&)> visit = [&](const QList<KtGeoObject*>& list) {
        for (KtGeoObject* object : list) {
            if (!onlySelected || object->isSelected()) {
                change(object);
                object->setModified(true);
            }
            // Folders are entered whether or not they are selected, because each child is judged
            // by its own flag. A selected folder therefore does not pass the change on to an
            // unselected child, and a selected child in an unselected folder is still reached.
            if (object->type() == GEO_CONTAINER)
                visit(static_cast<ObjectContainer*>(object)->children());
        }
    };
    visit(manager->topLevelObjects());
    manager->sendSigObjectListChanged();
    manager->sendSigSelectionChanged();
}

void WinObject::slotLockAll()
{
    changeAll(false, [](KtGeoObject* o) { o->setLocked(true); });
}
void WinObject::slotUnlockAll()
{
    changeAll(false, [](KtGeoObject* o) { o->setLocked(false); });
}
void WinObject::slotHideAll()
{
    changeAll(false, [](KtGeoObject* o) { o->setVisible(false); });
}
void WinObject::slotShowAll()
{
    changeAll(false, [](KtGeoObject* o) { o->setVisible(true); });
}
void WinObject::slotLockSelected()
{
    changeAll(true, [](KtGeoObject* o) { o->setLocked(true); });
}
void WinObject::slotUnlockSelected()
{
    changeAll(true, [](KtGeoObject* o) { o->setLocked(false); });
}
void WinObject::slotHideSelected()
{
    changeAll(true, [](KtGeoObject* o) { o->setVisible(false); });
}
void WinObject::slotShowSelected()
{
    changeAll(true, [](KtGeoObject* o) { o->setVisible(true); });
}

// Aims the 3D view at the first selected object: a point at the middle of its sign, a path at its
// first point. A folder has no position, so it only brings the view forward.
void WinObject::slotFocusObject3D()
{
    KtGeoObject* object = ObjectListView::objectOfItem(objectTree->firstSelectedItem());
    if (!object)
        return;
    if (object->type() == GEO_CONTAINER) {
        if (windowHost)
            windowHost->show3DView();
        return;
    }
    P3D target;
    if (object->type() == GEO_POI) {
        auto* point = static_cast<POI*>(object);
        bool ok = false;
        target = point->localPosition();
        // Aims at half the sign's height above its lower end, with the distance cut to whole
        // units: height 100, distance 2.7 and sign height 10 give 100 + 2 + 5 = 107.
        target.z += std::trunc(point->distance(1, ok)) + 0.5 * point->height(1, ok);
    } else {
        auto* path = static_cast<Path*>(object);
        if (path->pointCount() == 0)
            return;
        const P2D geo = path->pointAt(0)->geoPosition();
        CoordManager* coords = CoordManager::instance();
        P2D scene;
        // The same geographic point is needed in two systems: scene coordinates for the target,
        // map coordinates to ask the terrain for its height. The height stored in the path, if
        // any, plays no part.
        P2D map;
        coords->geoToScene(geo, scene);
        coords->geoToMap(geo, map);
        target = P3D(scene.x, scene.y, terrainPointAt(map.x, map.y).z);
    }
    if (windowHost)
        windowHost->focus3DOnPoint(target);
    if (object->type() == GEO_PATH)
        emit sigUpdate3D();
    if (windowHost)
        windowHost->show3DView();
}

// Zooms the 2D view to the box around all given points and paths. A null entry or a path without
// points ends the whole call, so the view then stays as it is. Folders add nothing themselves;
// their children count only if they are in the list too.
void WinObject::slotFocusObjects2D(GeoObjectVector objects)
{
    if (objects.empty())
        return;
    BBox2D box;
    // The first object sets the box and the later ones extend it; extending an empty start box
    // could pull its default corner in. Points at (10, 20) and (30, 5) give the minimum (10, 5)
    // and the maximum (30, 20).
    bool first = true;
    for (KtGeoObject* object : objects) {
        if (!object)
            return;
        if (object->type() == GEO_POI) {
            if (Viewer2D* viewer = Viewer2D::instance())
                viewer->setTileLoading(true);
            const P2D position = static_cast<POI*>(object)->mapPosition();
            if (first)
                box = BBox2D(position, position);
            else
                box.extend(position);
            first = false;
        } else if (object->type() == GEO_PATH) {
            auto* path = static_cast<Path*>(object);
            if (path->pointCount() == 0)
                return;
            if (first)
                box = path->boundingBox();
            else
                box.extend(path->boundingBox());
            first = false;
        }
    }
    if (Viewer2D* viewer = Viewer2D::instance())
        viewer->zoomToArea(box.min.x, box.min.y, box.max.x, box.max.y, false);
    emit sigUpdate2D();
    if (windowHost)
        windowHost->show2DView();
}

void WinObject::slotFlight(bool on)
{
    // The host is optional: this and the following commands that only pass a call on do nothing
    // without one.
    if (windowHost)
        windowHost->setFlying(on);
}

void WinObject::slotShowHeightprofile()
{
    if (MainWindowServices* services = mainWindowServices())
        services->showProfile(nullptr);
}

void WinObject::slotOpenProfile()
{
    if (windowHost)
        windowHost->lookTourProfile();
}

void WinObject::slotDelSelected()
{
    if (windowHost)
        windowHost->createEditDelete();
}

void WinObject::slotUndoAction()
{
    if (QtUndoStack* stack = QtUndoStack::instance())
        stack->undo();
}

void WinObject::slotLoadProject()
{
    if (windowHost)
        windowHost->loadProject();
}

void WinObject::slotAddProject()
{
    if (windowHost)
        windowHost->addProject();
}

void WinObject::slotSaveProject()
{
    if (windowHost)
        windowHost->saveProject();
}

void WinObject::slotSaveProjectAs()
{
    if (windowHost)
        windowHost->saveProjectAs();
}

void WinObject::slotCloseWindow()
{
    // Closes the widget that holds this window, not the window itself; without a parent nothing
    // happens.
    if (QWidget* parent = parentWidget())
        parent->close();
}

void WinObject::slotResetSubWindowPicking()
{
    PathEditLogic::instance()->resetAddModes();
}

void WinObject::slotPoiPositionChanged()
{
    if (!propertyPages)
        return;
    const int page = propertyPages->currentPage();
    // Relies on the order of the page enumeration: the point pages must lie together from
    // PicturePoint to Annotation, or a new one would not be refreshed here.
    if (page >= ObjectPropertyPages::PicturePoint && page <= ObjectPropertyPages::Annotation)
        propertyPages->showPointPosition();
}

// After a change of the terrain heights, recomputes the local position of every point from its map
// position, which is the leading value here. Paths are left alone.
void WinObject::slotElevationChanged()
{
    if (MainWindowServices* services = mainWindowServices())
        services->slotUpdate3D();
    for (KtGeoObject* object : GeoObjectManager::instance()->allObjects()) {
        if (object->type() != GEO_POI)
            continue;
        auto* point = static_cast<POI*>(object);
        point->setLocalPositionUndoable(sceneOfMapPosition(point->mapPosition()));
    }
}

void WinObject::slotNumWaypointsChanged()
{
    // Only a plain line (type 5) reports, and it counts as active from two points on: one point
    // gives false, two give true.
    if (currentObject && currentObject->type() == GEO_PATH && static_cast<Path*>(currentObject)->drawType() == 5)
        emit sigPathActive(static_cast<Path*>(currentObject)->pointCount() > 1);
}

void WinObject::slotEditRouting()
{
    // The type test has to stand before the cast, since only a GEO_PATH object may be read as a
    // Path.
    if (currentObject && currentObject->type() == GEO_PATH && static_cast<Path*>(currentObject)->drawType() == 7
        && windowHost)
        windowHost->editRoutingPath(static_cast<Path*>(currentObject));
}
