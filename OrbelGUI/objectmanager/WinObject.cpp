/*
 * Keeps an object tree, the objects' selected flags, the property pages and the 2D and 3D views in
 * step, and offers the commands on objects through menus, keys and a context menu. A change of the
 * tree selection runs through slotSelectionChanged, which writes the flags, sets currentObject and
 * shows its page with showProperties or a list page. Changes from GeoObjectManager come in by
 * signals and update the tree while selectionSync is off, so that they do not run back as user
 * selections. Property pages and host are installed after construction, so their pointers are
 * tested before use.
 */
#include "OrbelGUI/objectmanager/WinObject.h"

#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"
#include "OrbelGUI/objectmanager/ObjectWindowHost.h"
#include "OrbelGUI/pathtools/PathEditLogic.h"
#include "app/Prompt.h"
#include "app/SafeFileName.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "views/Viewer2D.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidgetItemIterator>

namespace {

// Accepts null. The type is tested before the cast, so drawType is read from paths only.
bool isPathOfType(const KtGeoObject* object, int drawType)
{
    return object && object->type() == GEO_PATH && static_cast<const Path*>(object)->drawType() == drawType;
}

} // namespace

// The tree is filled before its selection and item signals are connected, so the first fill does
// not reach the slots. Property pages and host are still null throughout the constructor.
WinObject::WinObject(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setObjectName(QStringLiteral("WinObject"));
    setupUi(this);
    connectActions();
    // Has no parent, so the destructor deletes it.
    contextMenu = new QMenu;
    connect(objectTree, &ObjectListView::sigContextMenu, this, &WinObject::slotContextMenu);

    objectTree->rebuild();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    connect(objectTree, &QTreeWidget::itemSelectionChanged, this, &WinObject::slotSelectionChanged);
    connect(objectTree, &ObjectListView::sigContentChanged, this, &WinObject::slotContentChanged);
    connect(objectTree, &QTreeWidget::itemChanged, this, &WinObject::slotItemChanged);
    GeoObjectManager* manager = GeoObjectManager::instance();
    connect(manager, &GeoObjectManager::sigObjectListChanged, this, &WinObject::slotObjectTableChanged);
    connect(manager, &GeoObjectManager::sigSelectionChanged, this, &WinObject::slotSelectionChangedExternal);
    connect(manager, &GeoObjectManager::sigUpdateItems, this, &WinObject::slotUpdateListView);
    connect(manager, &GeoObjectManager::sigUndoOccured, this, &WinObject::slotUndoOccured);
    connect(manager, &GeoObjectManager::sigFocusOnObject, this, &WinObject::slotFocusOnObject);
    // The map is asked for one paint: a step of the window (an import, a delete, an undo) asks
    // several times, and each paint of a large project takes long.
    connect(this, &WinObject::sigUpdate2D, this, [] {
        // Without main window services the request is dropped.
        if (MainWindowServices* services = mainWindowServices())
            services->requestUpdate2D();
    });
    connect(this, &WinObject::sigUpdate3D, this, [] {
        if (MainWindowServices* services = mainWindowServices())
            services->slotUpdate3D();
    });
    // The enabled state of the entries is worked out each time the menu opens, not at every change
    // of selection.
    connect(Erstellen, &QMenu::aboutToShow, this, &WinObject::slotErstellenShow);
    // The photo portal is offered only when the product names its address.
    const QString portal = VersionControl::instance()->photoPortalHome();
    actionShowLocr->setVisible(!portal.isEmpty());
    if (!portal.isEmpty())
        connect(actionShowLocr, &QAction::triggered, this, &WinObject::slotShowLocr);
    ObjectListView::createIcons();
    setWindowIcon(QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/downloadseite_32.png")));
    buildDeviceMenus();
    iPhoneConnect = std::make_unique<WinIPhoneConnect>(nullptr, Qt::WindowFlags());
    androidConnect = std::make_unique<WinAndroidConnect>(nullptr, Qt::WindowFlags());
    for (PhoneLinkWindow* link :
        { static_cast<PhoneLinkWindow*>(iPhoneConnect.get()), static_cast<PhoneLinkWindow*>(androidConnect.get()) }) {
        link->hide();
        link->setWindowIcon(windowIcon());
        // The function holds this window's pointer; the link windows are members of the window and
        // go with it.
        link->setMapExport([this](QBuffer* buffer) { return exportMapToPhone(buffer); });
    }
    // The device export writes tours through the program's export formats.
    WinMobileDeviceExportDialog::setTourWriter([](KtGeoObject* path, int formatCode, const QString& file, int& status) {
        FormatFactory* factory = FormatFactory::exportInstance();
        const bool ok = factory->exportObject(formatCode, file, path);
        status = factory->status();
        return ok;
    });
}

WinObject::~WinObject()
{
    delete contextMenu;
}

// Called once, after setupUi has made the actions; a second call would connect them twice and run
// each command twice. The photo portal action is missing here because the constructor connects it
// only when there is an address.
void WinObject::connectActions()
{
    connect(createTextPointAction, &QAction::triggered, this, &WinObject::actionAddTextPOI);
    connect(createImagePointAction, &QAction::triggered, this, &WinObject::actionAddPicPOI);
    connect(createMarkerPointAction, &QAction::triggered, this, &WinObject::actionAddMarker);
    connect(createAnnotationAction, &QAction::triggered, this, &WinObject::actionAddAnnotation);
    connect(createLineAction, &QAction::triggered, this, &WinObject::slotAddPath);
    connect(createPolygonAction, &QAction::triggered, this, &WinObject::slotAddPoly);
    connect(fileConvertPOIAction, &QAction::triggered, this, &WinObject::slotConvertPOI);
    connect(actionTourExportCadenzoII, &QAction::triggered, this, &WinObject::slotExportTourForCadenzoII);
    connect(editCopyObjectAction, &QAction::triggered, this, &WinObject::slotCopyObject);
    connect(editDeleteObjectAction, &QAction::triggered, this, &WinObject::slotDeleteObjects);
    connect(editFocus2DAction, &QAction::triggered, this, &WinObject::slotFocusObject2D);
    connect(editFocus3DAction, &QAction::triggered, this, &WinObject::slotFocusObject3D);
    connect(fileCloseObjectManagerAction, &QAction::triggered, this, &WinObject::slotCloseWindow);
    connect(editUndoAction, &QAction::triggered, this, &WinObject::slotUndoAction);
    connect(lockAllAction, &QAction::triggered, this, &WinObject::slotLockAll);
    connect(hideAllAction, &QAction::triggered, this, &WinObject::slotHideAll);
    connect(unlockAllAction, &QAction::triggered, this, &WinObject::slotUnlockAll);
    connect(showAllAction, &QAction::triggered, this, &WinObject::slotShowAll);
    connect(loadProject_Action, &QAction::triggered, this, &WinObject::slotLoadProject);
    connect(loadAddProjectAction, &QAction::triggered, this, &WinObject::slotAddProject);
    connect(saveProject_Action, &QAction::triggered, this, &WinObject::slotSaveProject);
    connect(saveProjectAs_Action, &QAction::triggered, this, &WinObject::slotSaveProjectAs);
    connect(actionCreateFolder, &QAction::triggered, this, &WinObject::slotAddFolder);
    connect(bearingAction, &QAction::triggered, this, &WinObject::slotAddBearing);
    connect(datei_Projekt_Container_packing_Action, &QAction::triggered, this, &WinObject::slotPackContainer);
    connect(datei_Projekt_Container_expand_Action, &QAction::triggered, this, &WinObject::slotUnPackContainer);
    connect(actionCircle, &QAction::triggered, this, &WinObject::slotCircle);
    connect(action_GeorefPic, &QAction::triggered, this, &WinObject::slotImportGeoRef);
    connect(fileImportAction, &QAction::triggered, this, &WinObject::slotImport);
    connect(fileExportAction, &QAction::triggered, this, &WinObject::slotExport);
}

bool WinObject::openFile(const QString& fileName)
{
    (void)fileName;
    return false;
}

QString WinObject::safeFileName(const QString& name)
{
    // The leading :: selects the free function. Without it the name would find this member, which
    // would call itself without end.
    return ::safeFileName(name);
}

void WinObject::setListMultiSelection(bool multi)
{
    objectTree->setMultiSelection(multi);
}

void WinObject::showPage(int index)
{
    if (propertyPages)
        propertyPages->showPage(index);
}

void WinObject::stopFlight()
{
    if (windowHost)
        windowHost->stopFlight();
}

// Leaves the checked state of the kept action alone, because createPointMode reads it afterwards.
// Unchecking the others does not start their commands: setChecked emits toggled, while the slots
// hang on triggered. Everything that setPickMode switches on is undone here, so a caller that
// wants pick mode must call setPickMode after this.
void WinObject::resetCreateModes(QAction* keep)
{
    for (QAction* action :
        { createTextPointAction, createImagePointAction, createMarkerPointAction, createAnnotationAction })
        if (action != keep)
            action->setChecked(false);
    if (windowHost)
        windowHost->endRoutingPointAdding();
    pickMode = false;
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(false);
    editDeleteObjectAction->setEnabled(true);
    objectTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void WinObject::setPickMode(bool on)
{
    pickMode = on;
    // Must come before picking is activated below: releasePickButtons switches picking off in the
    // main window and would undo it.
    if (on)
        releasePickButtons();
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(on);
    // While a pick is awaited, objects can't be deleted through the action and the tree takes one
    // row at a time; resetCreateModes restores both.
    editDeleteObjectAction->setEnabled(!on);
    objectTree->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void WinObject::clearPropertyPages()
{
    // A line the emptied object list deleted is no page's any more: the property window lets go of
    // a line as it is deleted (sigDeletingPath), before the path edit logic announces its change.
    PathEditLogic::instance()->setCurrentObject(nullptr);
    if (!propertyPages)
        return;
    for (int page : { ObjectPropertyPages::Line, ObjectPropertyPages::Area, ObjectPropertyPages::RoutingLine,
             ObjectPropertyPages::TextPoint, ObjectPropertyPages::PicturePoint, ObjectPropertyPages::Marker,
             ObjectPropertyPages::Annotation })
        propertyPages->setPageObject(page, nullptr);
}

// Ends the picking started elsewhere: the add modes of the path edit logic, picking in the views
// and the buttons of the property pages. It leaves pickMode and the checked creation actions
// alone; those belong to resetCreateModes.
void WinObject::releasePickButtons()
{
    PathEditLogic::instance()->resetAddModes();
    if (MainWindowServices* services = mainWindowServices())
        services->slotActivatePicking(false);
    if (propertyPages)
        propertyPages->releasePickButtons();
}

KtGeoObject* WinObject::takeObjectNamed(const QString& name)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    // Names need not be unique; the first match in list order is taken. The method returns right
    // after the take, so the loop does not go on over a list that may have changed. Objects inside
    // containers are not searched.
    for (KtGeoObject* object : manager->topLevelObjects()) {
        if (object->name() != name)
            continue;
        manager->takeObject(object);
        objectTree->removeItemOf(object);
        return object;
    }
    return nullptr;
}

GeoObjectVector WinObject::selectedObjects() const
{
    return objectTree->selectedObjects();
}

// Tells the path edit logic first, then chooses the page by object type, hands the object to the
// page before showing it, and lastly asks both views to update. With null it ends the flight,
// empties the line pages and shows the page for no object.
void WinObject::showProperties(KtGeoObject* object)
{
    PathEditLogic::instance()->setCurrentObject(object);
    if (object) {
        // The flag is used up by one call, even without property pages, so an object selected
        // later does not start in its editing state.
        const auto startEditing = [this](int page) {
            if (editOnShow && propertyPages)
                propertyPages->startEditing(page);
            editOnShow = false;
        };
        // Flight and point tables belong to lines, so they end as soon as a container or point is
        // shown.
        if (object->type() != GEO_PATH) {
            emit sigPathActive(false);
            stopFlight();
            if (propertyPages)
                propertyPages->hidePointTables();
        }
        if (object->type() == GEO_CONTAINER) {
            showPage(ObjectPropertyPages::Container);
        } else if (object->type() == GEO_PATH) {
            auto* path = static_cast<Path*>(object);
            // Draw type 6 gives the area page and 7 the routing page; every other value, such as
            // 5, falls to the line page.
            const int page = path->drawType() == 6 ? ObjectPropertyPages::Area
                : path->drawType() == 7            ? ObjectPropertyPages::RoutingLine
                                                   : ObjectPropertyPages::Line;
            if (page == ObjectPropertyPages::Area) {
                stopFlight();
                emit sigPathActive(false);
            } else {
                // One point makes no track: a path with one point reports false, one with two
                // reports true.
                emit sigPathActive(path->pointCount() > 1);
            }
            if (propertyPages)
                propertyPages->setPageObject(page, path);
            showPage(page);
            // A new routing line: the routing panel takes it before the page starts its route points.
            if (editOnShow && page == ObjectPropertyPages::RoutingLine && windowHost)
                windowHost->editRoutingPath(path);
            startEditing(page);
        } else {
            // Whatever is neither container nor path is taken for a point. A further object type
            // would need its own branch before this one, or the cast would be wrong.
            auto* point = static_cast<POI*>(object);
            const int a = point->drawType2D();
            const int b = point->drawType3D();
            // The picture test comes first: a text point with a picture sign in 3D is a picture point.
            const int page = (a == 0 || b == 0) ? ObjectPropertyPages::PicturePoint
                : (a == 1 || b == 1)            ? ObjectPropertyPages::TextPoint
                : a == 2                        ? ObjectPropertyPages::Marker
                : a == 3                        ? ObjectPropertyPages::Annotation
                                                : -1;
            // No page fits, so the one shown before stays. The views are asked here because the
            // return skips the requests at the end of the method.
            if (page < 0) {
                emit sigUpdate2D();
                emit sigUpdate3D();
                return;
            }
            if (propertyPages)
                propertyPages->setPageObject(page, point);
            showPage(page);
            startEditing(page);
        }
    } else {
        stopFlight();
        if (propertyPages) {
            propertyPages->hidePointTables();
            propertyPages->setPageObject(ObjectPropertyPages::Line, nullptr);
            propertyPages->setPageObject(ObjectPropertyPages::RoutingLine, nullptr);
        }
        showPage(ObjectPropertyPages::NoObject);
        // If rows are still selected, this makes the tree emit itemSelectionChanged, and
        // slotSelectionChanged runs again inside this call unless selectionSync is off. With
        // nothing selected the tree stays silent, which ends the recursion.
        objectTree->clearSelection();
        emit sigPathActive(false);
    }
    // The map shows the highlight with its next paint, not inside the click: drawing a selected
    // track of a million points took two thirds of its selection.
    if (Viewer2D* view = Viewer2D::instance())
        view->update();
    else
        emit sigUpdate2D();
    emit sigUpdate3D();
}

// One object of another type is enough to rule out a list page: two points give the point list, a
// point and a line give the mixed page. Both flags start as false for an empty selection, which
// therefore gets the mixed page too.
void WinObject::showSelectionPage()
{
    const GeoObjectVector objects = selectedObjects();
    bool allPoints = !objects.empty();
    bool allPaths = !objects.empty();
    for (KtGeoObject* object : objects) {
        allPoints = allPoints && object->type() == GEO_POI;
        allPaths = allPaths && object->type() == GEO_PATH;
    }
    const QList<KtGeoObject*> list(objects.begin(), objects.end());
    if (allPoints) {
        if (propertyPages)
            propertyPages->setPageObjects(ObjectPropertyPages::PointList, list);
        showPage(ObjectPropertyPages::PointList);
    } else if (allPaths) {
        if (propertyPages)
            propertyPages->setPageObjects(ObjectPropertyPages::LineList, list);
        showPage(ObjectPropertyPages::LineList);
    } else {
        showPage(ObjectPropertyPages::MixedSelection);
    }
}

// The central step after any selection change. It writes the flags to the objects, sets the
// enabled state of the commands and then decides between no object, one object, several objects
// and a current row that is not selected. It does nothing while selectionSync is off or a drop is
// under way in the tree.
void WinObject::slotSelectionChanged()
{
    if (!selectionSync || objectTree->dropping)
        return;
    // The pages of a track of a million points take seconds to fill.
    WaitCursorScope wait;
    // Visits all rows, not just the selected ones, so that objects that lost their selection lose
    // the flag as well.
    for (QTreeWidgetItemIterator it(objectTree); *it; ++it)
        if (KtGeoObject* object = ObjectListView::objectOfItem(*it))
            object->setSelected((*it)->isSelected());
    const int selectedCount = objectTree->selectedItems().size();
    // Qt keeps a current row even when nothing is selected. Dropping it leads to the branch for no
    // object below; NoUpdate leaves the selection alone, so no further selection signal follows.
    if (selectedCount == 0)
        objectTree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    QTreeWidgetItem* current = objectTree->currentItem();
    // The current row can be unselected while others are selected, for example after a Ctrl click
    // that takes it out of the selection.
    const bool currentSelected = current && current->isSelected();
    if (windowHost)
        windowHost->setZoomOnSelectionEnabled(currentSelected);
    if (propertyPages)
        propertyPages->stopPicking();
    const bool hasItems = !objectTree->isEmpty();
    for (QAction* action : { lockAllAction, unlockAllAction, hideAllAction, showAllAction })
        action->setEnabled(hasItems);
    for (QAction* action :
        { editCopyObjectAction, fileConvertPOIAction, editFocus2DAction, editFocus3DAction, editDeleteObjectAction })
        action->setEnabled(currentSelected);
    if (!current) {
        currentObject = nullptr;
        showProperties(nullptr);
    } else if (currentSelected) {
        if (selectedCount >= 2) {
            showSelectionPage();
            emit sigPathActive(false);
        } else {
            currentObject = ObjectListView::objectOfItem(current);
            showProperties(currentObject);
        }
    } else {
        // Here other rows may still be selected. showProperties(nullptr) would clear their
        // selection, so the pages are emptied and the flight stopped without it.
        currentObject = nullptr;
        clearPropertyPages();
        stopFlight();
        emit sigUpdate2D();
        emit sigUpdate3D();
    }
}

void WinObject::slotSelectionChangedExternal()
{
    // With the guard off, the tree's own signals during the update would write a half updated
    // selection back to the objects. The full step then runs once, when the tree is complete.
    selectionSync = false;
    objectTree->updateSelectionFromObjects();
    selectionSync = true;
    slotSelectionChanged();
}

void WinObject::slotContentChanged()
{
    slotSelectionChanged();
}

// Order matters here: pages and path edit logic let go of their objects first, then the tree drops
// its selection and current row, and only then is it rebuilt or emptied. Selection signals are
// held back until the rows match the project again.
void WinObject::slotObjectTableChanged()
{
    // The object may already be deleted at this point, so the pointer is only compared with null
    // and not followed.
    if (currentObject) {
        emit sigPathActive(false);
        stopFlight();
    }
    clearPropertyPages();
    setEnabled(false);
    selectionSync = false;
    currentObject = nullptr;
    objectTree->selectionModel()->clear();
    setEnabled(true);
    // An empty project has no selection to follow, so the page for no object is set here directly.
    if (GeoObjectManager::instance()->topLevelCount() > 0) {
        objectTree->rebuild();
    } else {
        if (propertyPages)
            propertyPages->hidePointTables();
        showPage(ObjectPropertyPages::NoObject);
        objectTree->clear();
    }
    selectionSync = true;
    // The rebuilt tree shows the objects' own selection (an import selects what it brought): the current
    // object and the property page follow it, so that the commands act on the highlighted row.
    if (!objectTree->selectedItems().isEmpty())
        slotSelectionChanged();
    emit sigUpdate2D();
    emit sigUpdate3D();
}

void WinObject::slotUpdateListView()
{
    objectTree->updateAllItems();
}

// The tree reports every change of a row, including its own filling and changes of other columns,
// so name and check box are compared with the object and only a real difference is written.
void WinObject::slotItemChanged(QTreeWidgetItem* item, int column)
{
    if (objectTree->filling || column != 0)
        return;
    KtGeoObject* object = ObjectListView::objectOfItem(item);
    if (!object)
        return;
    if (item->text(0) != object->name()) {
        object->changeName(item->text(0));
        // Refreshes the page of the current object, which need not be the renamed one.
        showProperties(currentObject);
    }
    // The check box of a container is not carried over to an object's visibility.
    if (object->type() == GEO_CONTAINER)
        return;
    // A partly checked box counts as not visible.
    const bool checked = item->checkState(0) == Qt::Checked;
    if (checked != object->isVisible()) {
        object->setVisible(checked);
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->setRedraw2D(true);
        manager->setRedraw3D(true);
    }
}

void WinObject::slotUndoOccured(KtGUID id)
{
    // The list shows what the undo gave back: the object's row (name, icon, check box) and, for a
    // container, the rows below it.
    if (!id.isNull()) {
        selectionSync = false;
        objectTree->rebuild();
        selectionSync = true;
    }
    if (propertyPages)
        propertyPages->refreshPointTables();
    emit sigUpdate2D();
    emit sigUpdate3D();
}

void WinObject::slotErstellenShow()
{
    // Both commands start from a single point. Two selected points, or one selected line, disable
    // them.
    const bool onePoint = objectTree->selectedItems().size() == 1 && currentObject && currentObject->type() == GEO_POI;
    bearingAction->setEnabled(onePoint);
    actionCircle->setEnabled(onePoint);
}

void WinObject::slotDisableButtons()
{
    resetCreateModes(nullptr);
}

// A click has already toggled the action when triggered arrives: the first click finds it checked
// and turns pick mode on, a second one finds it unchecked and leaves pick mode off. The reset must
// come first, since it ends pick mode.
void WinObject::createPointMode(QAction* action)
{
    resetCreateModes(action);
    setPickMode(action->isChecked());
}

// The creation slots do not toggle their action. Called directly, they follow its present state,
// so an unchecked action only ends pick mode.
void WinObject::slotAddPicPOI()
{
    createPointMode(createImagePointAction);
}
void WinObject::slotAddTextPOI()
{
    createPointMode(createTextPointAction);
}
void WinObject::slotAddMarker()
{
    createPointMode(createMarkerPointAction);
}
void WinObject::slotAddAnnotation()
{
    createPointMode(createAnnotationAction);
}
// The four methods from here on are the ones the menu actions are connected to; they take the same
// path as the slots above.
void WinObject::actionAddPicPOI()
{
    createPointMode(createImagePointAction);
}
void WinObject::actionAddTextPOI()
{
    createPointMode(createTextPointAction);
}
void WinObject::actionAddMarker()
{
    createPointMode(createMarkerPointAction);
}
void WinObject::actionAddAnnotation()
{
    createPointMode(createAnnotationAction);
}

void WinObject::slotSelectAll()
{
    objectTree->selectAll(true);
}

void WinObject::slotFocusOnObject(KtGeoObject*)
{
}

// Builds the menu from three things: the number of selected rows (n), the number of rows in the
// tree (m) and currentObject. Entries for one object or several use the same slots and differ in
// wording.
void WinObject::fillContextMenu()
{
    // Also deletes the entries the menu owns from the last time, and their connections with them,
    // so nothing piles up.
    contextMenu->clear();
    const int n = objectTree->selectedItems().size();
    const int m = objectTree->itemCount();
    const bool unlocked = currentObject && !currentObject->isLocked();
    const auto zenova = [](const char* file) {
        return QIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromLatin1(file));
    };
    const auto orbel = [](const char* file) {
        return QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromLatin1(file));
    };
    // Returns the new entry so that the caller can disable it at once, as the routing and convert
    // entries do for a locked object. Only slots without parameters fit the pointer type.
    const auto entry = [this](const QIcon& icon, const char* text, void (WinObject::*slot)()) {
        QAction* action = contextMenu->addAction(icon, tr(text));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    if (isPathOfType(currentObject, 7))
        entry(zenova("routing_32.png"), "Routing bearbeiten", &WinObject::slotEditRouting)->setEnabled(unlocked);
    // Set only when one row is selected but there is no current object. The separator is then
    // already in place, and the profile entry and the second separator are skipped.
    bool separatorDone = false;
    if (n == 1) {
        entry(zenova("2D_32.png"), "Zeige Objekt in 2D", &WinObject::slotFocusObject2D);
        entry(zenova("3D_32.png"), "Zeige Objekt in 3D", &WinObject::slotFocusObject3D);
        entry(zenova("loeschen_32.png"), "Objekt löschen", &WinObject::slotDelSelected);
        if (!currentObject) {
            contextMenu->addSeparator();
            separatorDone = true;
        } else {
            entry(zenova("umwandeln_32.png"), "Objekt umwandeln", &WinObject::slotConvertPOI)->setEnabled(unlocked);
            entry(zenova("duplizieren_32.png"), "Objekt duplizieren", &WinObject::slotCopyObject);
        }
    } else if (n > 1) {
        entry(zenova("2D_32.png"), "Zeige Objekte in 2D", &WinObject::slotFocusObject2D);
        entry(zenova("loeschen_32.png"), "Objekte löschen", &WinObject::slotDelSelected);
    }
    if (!separatorDone) {
        if (currentObject && currentObject->type() == GEO_PATH)
            entry(zenova("hoenprofil_32.png"), "Höhenprofil", &WinObject::slotOpenProfile);
        if (n > 0)
            contextMenu->addSeparator();
    }
    entry(orbel("createFolder.png"), "Ordner erstellen", &WinObject::slotAddFolder);
    if (n >= 1) {
        contextMenu->addSeparator();
        // Chooses the wording only: with n = 1 the text is singular, with n = 3 plural, and the
        // slot handles both.
        const bool one = n == 1;
        entry(orbel("locked.png"), one ? "Selektiertes Objekt sperren" : "Selektierte Objekte sperren",
            &WinObject::slotLockSelected);
        entry(orbel("unlocked.png"), one ? "Selektiertes Objekt entsperren" : "Selektierte Objekte entsperren",
            &WinObject::slotUnlockSelected);
        entry(orbel("unsichtbar.png"), one ? "Selektiertes Objekt ausblenden" : "Selektierte Objekte ausblenden",
            &WinObject::slotHideSelected);
        entry(orbel("sichtbar.png"), one ? "Selektiertes Objekt einblenden" : "Selektierte Objekte einblenden",
            &WinObject::slotShowSelected);
    }
    // The commands on all objects do not need a selection, only a tree that is not empty.
    if (m > 0) {
        contextMenu->addSeparator();
        entry(orbel("locked.png"), "Alle Objekte sperren", &WinObject::slotLockAll);
        entry(orbel("unlocked.png"), "Alle Objekte entsperren", &WinObject::slotUnlockAll);
        entry(orbel("unsichtbar.png"), "Alle Objekte ausblenden", &WinObject::slotHideAll);
        entry(orbel("sichtbar.png"), "Alle Objekte einblenden", &WinObject::slotShowAll);
    }
}

void WinObject::slotContextMenu(QContextMenuEvent* event)
{
    // Filled before exec, which returns only when the menu has closed.
    fillContextMenu();
    contextMenu->exec(event->globalPos());
}

void WinObject::programInfo(QString& title, QString& text) const
{
    title = tr("Interne Programminfos");
    ObjectWindowHost none;
    // Without an installed host a plain ObjectWindowHost answers in its place, so the text keeps
    // all its lines and needs no null tests.
    ObjectWindowHost* host = windowHost ? windowHost : &none;
    text = QStringLiteral("Produkt: ") + host->productName() + QLatin1Char('\n');
    text += QStringLiteral("Ventora-Pfad: ") + host->dataFolder() + QLatin1Char('\n');
    text += QStringLiteral("User-Daten-Pfad: ") + host->userDataFolder() + QLatin1Char('\n');
    text += QStringLiteral("Registry-Key des Produktes: ") + host->registryKey() + QLatin1Char('\n');
    text += QStringLiteral("Anzahl Objekte im ObjektManager: ")
        + QString::number(GeoObjectManager::instance()->objectCount()) + QLatin1Char('\n');
    // Written with up to six significant digits, so 4.6 appears as "4.6".
    text += QStringLiteral("OpenGL-Version gemeldet: ") + QString::number(host->openGLVersion(), 'g', 6)
        + QLatin1Char('\n');
    text += host->usesFeatures() ? QStringLiteral("Verwendet Features.\n")
                                 : QStringLiteral("Verwendet keine Features.\n");
    text += QStringLiteral("Datensätze in 2D: ") + QString::number(host->dataSetCount2D())
        + QStringLiteral("   und in 3D : ") + QString::number(host->dataSetCount3D()) + QLatin1Char('\n');
}

void WinObject::showInformation(const QString& title, const QString& text)
{
    promptMessage(PromptIcon::Information, this, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WinObject::keyPressEvent(QKeyEvent* event)
{
    // Keys on the numeric keypad carry an extra modifier. Removing it lets the keypad's Delete act
    // like the other one in the comparisons below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        // Must run before resetCreateModes, which ends the adding of route points itself. In this
        // order the first Escape ends the adding and a second one the routing editing; the other
        // way round, one Escape would end both.
        if (windowHost && windowHost->isRoutingPanelShown()) {
            if (windowHost->isRoutingPointAdding())
                windowHost->endRoutingPointAdding();
            else
                windowHost->endRoutingEditing();
        }
        resetCreateModes(nullptr);
        releasePickButtons();
    } else if (key == Qt::Key_Delete && mods == Qt::ShiftModifier) {
        slotDeleteObjects();
    } else if (key == Qt::Key_Delete) {
        // With several objects selected the key does nothing, so it can't remove points from one
        // of them. Whole objects are deleted with Shift and Delete, handled in the branch above.
        if (GeoObjectManager::instance()->selectedObjects().size() >= 2)
            return;
        // Only an unlocked line of draw type 5 loses its selected points; areas (6) and routing
        // lines (7) do not match.
        if (isPathOfType(currentObject, 5) && !currentObject->isLocked() && propertyPages)
            propertyPages->deleteSelectedLinePoints();
        // A routing line ignores the key, but the route's selected flag still goes.
        if (windowHost)
            windowHost->removeSelectedRouteFlag();
    } else if (key == Qt::Key_Enter
        && (event->modifiers() & Qt::KeyboardModifierMask & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // Qt::Key_Enter is the key on the numeric keypad; the main Enter key is Key_Return and
        // does not get here. The same limits as for Delete apply: at most one selected object, and
        // an unlocked line of draw type 5.
        if (GeoObjectManager::instance()->selectedObjects().size() <= 1 && isPathOfType(currentObject, 5)
            && !currentObject->isLocked() && propertyPages)
            propertyPages->labelSelectedLinePoint();
    } else if (key == Qt::Key_A && mods == Qt::ControlModifier) {
        objectTree->selectAll(true);
    } else if (key == Qt::Key_ScrollLock && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        QString title;
        QString text;
        programInfo(title, text);
        showInformation(title, text);
    } else {
        // Lets Qt pass a key not handled here on to the parent widget.
        event->ignore();
    }
}
