#include "OrbelGUI/objectmanager/ObjectListView.h"

#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "app/ShellUtilities.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectContainer.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "views/MainWindowServices.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

QHash<QString, QIcon>& iconCache()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

const char* const iconFiles[]
    = { "bild_auf3d_48.png", "PicPOI+Lock.png", "text_in_3d_ansicht_48.png", "TextPOI+Lock.png", "marker_48.png",
          "Marker+Lock.png", "text_auf_2d_48.png", "Annotation+Lock.png", "draw_line_48.png", "Line+Lock.png",
          "draw_poly_48.png", "Poly+Lock.png", "routing_unlocked.png", "routing_locked.png", "ordner_zu_48.png" };

// Whether the row is the ancestor row or lies inside it.
bool isInside(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor)
{
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// Calls visit for the row and every row below it.
template<class Visit> void visitRows(QTreeWidgetItem* row, const Visit& visit)
{
    visit(row);
    for (int i = 0; i < row->childCount(); ++i)
        visitRows(row->child(i), visit);
}

// Whether the row's object is selected.
bool showsSelectedObject(QTreeWidgetItem* row)
{
    const KtGeoObject* object = ObjectListView::objectOfItem(row);
    return object && object->isSelected();
}

} // namespace

ObjectListView::ObjectListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setAcceptDrops(true);
    setSelectionMode(ExtendedSelection);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::WheelFocus);
    setColumnCount(1);
    // The map is asked for one paint: a step of the window (an import, a delete, an undo) asks
    // several times, and each paint of a large project takes long.
    connect(this, &ObjectListView::sigUpdate2D, this, [] {
        if (MainWindowServices* services = mainWindowServices())
            services->requestUpdate2D();
    });
    connect(this, &ObjectListView::sigUpdate3D, this, [] {
        if (MainWindowServices* services = mainWindowServices())
            services->slotUpdate3D();
    });
}

void ObjectListView::createIcons()
{
    QHash<QString, QIcon>& icons = iconCache();
    if (!icons.isEmpty())
        return;
    for (const char* file : iconFiles)
        icons.insert(QString::fromLatin1(file), QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + file));
}

QIcon ObjectListView::iconOf(const QString& file)
{
    createIcons();
    return iconCache().value(file);
}

QString ObjectListView::iconFileOf(const KtGeoObject* object)
{
    if (!object)
        return {};
    const bool locked = object->isLocked();
    const auto pick
        = [locked](const char* open, const char* closed) { return QString::fromLatin1(locked ? closed : open); };
    switch (object->type()) {
    case GEO_POI:
        switch (static_cast<const POI*>(object)->drawType2D()) {
        case 0:
            return pick("bild_auf3d_48.png", "PicPOI+Lock.png");
        case 1:
            return pick("text_in_3d_ansicht_48.png", "TextPOI+Lock.png");
        case 2:
            return pick("marker_48.png", "Marker+Lock.png");
        case 3:
            return pick("text_auf_2d_48.png", "Annotation+Lock.png");
        default:
            return {};
        }
    case GEO_PATH:
        switch (static_cast<const Path*>(object)->drawType()) {
        case 5:
            return pick("draw_line_48.png", "Line+Lock.png");
        case 6:
            return pick("draw_poly_48.png", "Poly+Lock.png");
        case 7:
            return pick("routing_unlocked.png", "routing_locked.png");
        default:
            return {};
        }
    case GEO_CONTAINER:
        return QStringLiteral("ordner_zu_48.png");
    default:
        return {};
    }
}

void ObjectListView::rebuild()
{
    filling = true;
    layOutRowsOnceAfter();
    GeoObjectManager* manager = GeoObjectManager::instance();
    // Existing top-level rows are reused in order instead of clearing the tree.
    const QList<KtGeoObject*> objects = manager->topLevelObjects();
    for (int i = 0; i < objects.size(); ++i) {
        ObjectListViewItem* item;
        if (i < topLevelItemCount()) {
            item = static_cast<ObjectListViewItem*>(topLevelItem(i));
            item->bindObject(objects.at(i));
        } else {
            item = appendRow(invisibleRootItem(), objects.at(i));
        }
        syncChildren(objects.at(i), item);
    }
    removeRowsFrom(invisibleRootItem(), objects.size());
    // The selection of all rows at once: row by row, each would be merged into those before it.
    updateSelectionFromObjects();
    filling = false;
}

void ObjectListView::syncChildren(KtGeoObject* object, QTreeWidgetItem* row)
{
    int kept = 0;
    if (object->type() == GEO_CONTAINER) {
        auto* container = static_cast<ObjectContainer*>(object);
        for (int i = 0; i < container->childCount(); ++i) {
            ObjectListViewItem* child;
            if (kept < row->childCount()) {
                child = static_cast<ObjectListViewItem*>(row->child(kept));
                child->bindObject(container->childAt(i));
            } else {
                child = appendRow(row, container->childAt(i));
            }
            syncChildren(container->childAt(i), child);
            ++kept;
        }
    }
    removeRowsFrom(row, kept);
}

ObjectListViewItem* ObjectListView::appendRow(QTreeWidgetItem* parent, KtGeoObject* object)
{
    // Filled before it joins the tree, so that the view hears of it once.
    auto* row = new ObjectListViewItem;
    row->bindObject(object);
    appendPlaced(parent, { row });
    return row;
}

void ObjectListView::appendPlaced(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows)
{
    // The tree keeps a guess of each row's place and searches the row's whole list from its end
    // when the guess is wrong, as it is for every row behind one added or taken in the middle. Asked
    // for right after the row came, the place is found within the rows added last. In batches of a
    // few dozen: one change of the list a batch, and a short search a row.
    constexpr int batch = 32;
    for (int first = 0; first < rows.size(); first += batch) {
        const QList<QTreeWidgetItem*> part = rows.mid(first, batch);
        parent->addChildren(part);
        for (QTreeWidgetItem* row : part)
            indexFromItem(row);
    }
}

QSet<QTreeWidgetItem*> ObjectListView::selectedRowSet() const
{
    // From the selection's ranges: the test of each row goes through every range.
    const QList<QTreeWidgetItem*> items = selectedItems();
    return QSet<QTreeWidgetItem*>(items.begin(), items.end());
}

void ObjectListView::setChildRows(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows)
{
    setChildRows(parent, rows, selectedRowSet());
}

void ObjectListView::setChildRows(
    QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows, const QSet<QTreeWidgetItem*>& selected)
{
    // The expansion, the selection and the current row among the rows that were under the parent:
    // the view forgets them for rows taken out of it.
    QList<QTreeWidgetItem*> expanded;
    QSet<QTreeWidgetItem*> chosen;
    QTreeWidgetItem* const current = currentItem();
    bool currentStays = false;
    for (QTreeWidgetItem* row : rows) {
        const bool under
            = row->parent() ? row->parent() == parent : parent == invisibleRootItem() && row->treeWidget() == this;
        if (!under)
            continue;
        visitRows(row, [&](QTreeWidgetItem* r) {
            if (r->childCount() > 0 && r->isExpanded())
                expanded.append(r);
            if (selected.contains(r))
                chosen.insert(r);
            currentStays = currentStays || r == current;
        });
    }
    // The selected rows that leave with this change.
    int selectedBefore = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        visitRows(parent->child(i), [&](QTreeWidgetItem* r) { selectedBefore += selected.contains(r) ? 1 : 0; });
    {
        // The rows that stay are out of the selection only for the moment: the window hears of
        // the change once, when rows that were selected left, as a removal of them tells it.
        const QSignalBlocker quiet(this);
        parent->takeChildren();
        appendPlaced(parent, rows);
        if (currentStays && currentItem() != current)
            selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
        for (QTreeWidgetItem* row : expanded)
            row->setExpanded(true);
        if (!chosen.isEmpty()) {
            const QModelIndex parentIndex = parent == invisibleRootItem() ? QModelIndex() : indexFromItem(parent);
            selectRows(rowsWhere([&](QTreeWidgetItem* row) { return chosen.contains(row); }, parentIndex), true);
        }
    }
    if (selectedBefore != chosen.size())
        emit itemSelectionChanged();
}

void ObjectListView::removeRowsFrom(QTreeWidgetItem* parent, int first)
{
    const int surplus = parent->childCount() - first;
    if (surplus <= 0)
        return;
    // In one change of the model: row by row, each removal is announced to the view on its own.
    const QModelIndex parentIndex = parent == invisibleRootItem() ? QModelIndex() : indexFromItem(parent);
    model()->removeRows(first, surplus, parentIndex);
}

ObjectListViewItem* ObjectListView::createItem(QTreeWidgetItem* parent, int index, KtGeoObject* object)
{
    if (!object)
        return nullptr;
    filling = true;
    QTreeWidgetItem* parentRow = parent ? parent : invisibleRootItem();
    auto* item = new ObjectListViewItem;
    if (index < 0 || index >= parentRow->childCount()) {
        appendPlaced(parentRow, { item });
    } else {
        QList<QTreeWidgetItem*> rows;
        rows.reserve(parentRow->childCount() + 1);
        for (int i = 0; i < parentRow->childCount(); ++i)
            rows.append(parentRow->child(i));
        rows.insert(index, item);
        setChildRows(parentRow, rows);
    }
    item->setObject(object);
    filling = false;
    return item;
}

void ObjectListView::addObjectItem(KtGeoObject* object, int index, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = createItem(parent, index, object);
    if (!item)
        return;
    selectItem(item, true);
}

void ObjectListView::updateAllItems()
{
    layOutRowsOnceAfter();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        auto* item = static_cast<ObjectListViewItem*>(*it);
        item->bindObject(item->object());
    }
    selectRows(rowsWhere(showsSelectedObject));
}

void ObjectListView::updateItemOf(KtGeoObject* object)
{
    if (ObjectListViewItem* item = findItem(object))
        item->setObject(object);
}

void ObjectListView::removeItemOf(KtGeoObject* object)
{
    if (!object)
        return;
    ObjectListViewItem* item = findItemById(object->id);
    if (!item)
        return;
    takeRows({ item });
    delete item;
    emit sigContentChanged();
}

void ObjectListView::removeItemsOf(const QList<KtGeoObject*>& objects)
{
    if (objects.isEmpty())
        return;
    // One walk of the rows for all of them.
    QSet<quint64> ids;
    for (KtGeoObject* object : objects)
        if (object)
            ids.insert(object->id.toUInt64());
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        auto* item = static_cast<ObjectListViewItem*>(*it);
        // The first row of each, as removeItemOf finds it.
        if (item->object() && ids.remove(item->object()->id.toUInt64()))
            rows.append(item);
    }
    if (rows.isEmpty())
        return;
    takeRows(rows);
    qDeleteAll(rows);
    emit sigContentChanged();
}

void ObjectListView::takeRows(const QList<QTreeWidgetItem*>& rows)
{
    // Per parent row (the invisible root for the top level) the rows that leave it.
    QHash<QTreeWidgetItem*, QSet<QTreeWidgetItem*>> leaving;
    QList<QTreeWidgetItem*> parents;
    for (QTreeWidgetItem* row : rows) {
        QTreeWidgetItem* parent = row->parent() ? row->parent() : invisibleRootItem();
        QSet<QTreeWidgetItem*>& set = leaving[parent];
        if (set.isEmpty())
            parents.append(parent);
        set.insert(row);
    }
    // All children out and those that stay back in: a search and a removal per row would cost
    // O(n) each.
    const QSet<QTreeWidgetItem*> selected = selectedRowSet();
    for (QTreeWidgetItem* parent : parents) {
        const QSet<QTreeWidgetItem*>& gone = leaving[parent];
        QList<QTreeWidgetItem*> kept;
        kept.reserve(parent->childCount());
        for (int i = 0; i < parent->childCount(); ++i)
            if (!gone.contains(parent->child(i)))
                kept.append(parent->child(i));
        setChildRows(parent, kept, selected);
    }
}

ObjectListViewItem* ObjectListView::findItem(const KtGeoObject* object) const
{
    for (QTreeWidgetItemIterator it(const_cast<ObjectListView*>(this)); *it; ++it)
        if (static_cast<ObjectListViewItem*>(*it)->object() == object)
            return static_cast<ObjectListViewItem*>(*it);
    return nullptr;
}

ObjectListViewItem* ObjectListView::findItemById(const KtGUID& id) const
{
    for (QTreeWidgetItemIterator it(const_cast<ObjectListView*>(this)); *it; ++it) {
        auto* item = static_cast<ObjectListViewItem*>(*it);
        if (item->object() && item->object()->id == id)
            return item;
    }
    return nullptr;
}

KtGeoObject* ObjectListView::objectOfItem(QTreeWidgetItem* item)
{
    return item ? static_cast<ObjectListViewItem*>(item)->object() : nullptr;
}

int ObjectListView::itemCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<ObjectListView*>(this)); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem* ObjectListView::firstSelectedItem() const
{
    for (QTreeWidgetItemIterator it(const_cast<ObjectListView*>(this), QTreeWidgetItemIterator::Selected); *it; ++it)
        return *it;
    return nullptr;
}

std::vector<KtGeoObject*> ObjectListView::selectedObjects() const
{
    std::vector<KtGeoObject*> result;
    for (QTreeWidgetItemIterator it(const_cast<ObjectListView*>(this), QTreeWidgetItemIterator::Selected); *it; ++it)
        if (KtGeoObject* object = objectOfItem(*it))
            result.push_back(object);
    return result;
}

void ObjectListView::selectItem(QTreeWidgetItem* item, bool selected)
{
    if (!item)
        return;
    if (syncSelection)
        if (KtGeoObject* object = objectOfItem(item))
            object->setSelected(selected);
    // As the view selects a row made current: alone in the extended and single modes, beside the
    // others in the multi mode of the map's rubber band.
    if (selected)
        setCurrentItem(item);
    item->setSelected(selected);
}

void ObjectListView::updateSelectionFromObjects()
{
    syncSelection = false;
    QModelIndex current;
    const QItemSelection selection = rowsWhere(showsSelectedObject, QModelIndex(), &current);
    if (current.isValid())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectRows(selection);
    syncSelection = true;
}

QItemSelection ObjectListView::rowsWhere(
    const std::function<bool(QTreeWidgetItem*)>& wanted, const QModelIndex& parent, QModelIndex* last) const
{
    QItemSelection selection;
    // Whole rows, all columns: the selection model need not widen the ranges to rows itself (which
    // merges each into those before it).
    const int lastColumn = std::max(0, columnCount() - 1);
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& under) {
        const int rows = model()->rowCount(under);
        int runStart = -1;
        const auto endRun = [&](int row) {
            selection.append(
                QItemSelectionRange(model()->index(runStart, 0, under), model()->index(row - 1, lastColumn, under)));
            runStart = -1;
        };
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model()->index(row, 0, under);
            if (wanted(itemFromIndex(index))) {
                if (runStart < 0)
                    runStart = row;
                if (last)
                    *last = index;
            } else if (runStart >= 0) {
                endRun(row);
            }
            walk(index);
        }
        if (runStart >= 0)
            endRun(rows);
    };
    walk(parent);
    return selection;
}

void ObjectListView::selectRows(const QItemSelection& rows, bool add)
{
    if (add && rows.isEmpty())
        return;
    // The view repaints what a change of the selection touches by finding each run of rows on the
    // screen, adding up the heights of the rows above it: over runs scattered through 10^5 rows
    // that is quadratic. The visible rows are painted anew instead.
    const bool manyRuns = rows.size() > 8 || selectionModel()->selection().size() > 8;
    if (manyRuns)
        setUpdatesEnabled(false);
    selectionModel()->select(rows, add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    if (manyRuns)
        setUpdatesEnabled(true);
}

void ObjectListView::layOutRowsOnceAfter()
{
    // While a layout of the rows is due, the view takes a row's change without looking for its
    // place on the screen (which adds up the heights of all rows above it); it lays the rows out
    // once, when it next needs them.
    scheduleDelayedItemsLayout();
}

void ObjectListView::setMultiSelection(bool on)
{
    setSelectionMode(on ? MultiSelection : ExtendedSelection);
}

void ObjectListView::slotObjectChanged(KtGUID id)
{
    if (ObjectListViewItem* item = findItemById(id))
        item->setObject(item->object());
}

void ObjectListView::selectAll(bool select)
{
    if (syncSelection)
        GeoObjectManager::instance()->setAllSelected(select);
    // Every row, also those inside collapsed folders; none for false.
    selectRows(select ? rowsWhere([](QTreeWidgetItem*) { return true; }) : QItemSelection());
}

void ObjectListView::selectAll()
{
    // As the view's own: nothing where the user may select one row only.
    if (selectionMode() == SingleSelection || selectionMode() == NoSelection)
        return;
    selectRows(rowsWhere([](QTreeWidgetItem*) { return true; }));
}

void ObjectListView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // These also reach the object manager window and its shortcuts.
    const bool passOn
        = key == Qt::Key_Escape || key == Qt::Key_Delete || (key == Qt::Key_A && mods == Qt::ControlModifier);
    // Shift+Delete deletes the objects: it must not change the selection first.
    const bool shiftDelete = key == Qt::Key_Delete && mods == Qt::ShiftModifier;
    const SelectionMode mode = selectionMode();
    if (shiftDelete)
        setSelectionMode(NoSelection);
    QTreeWidget::keyPressEvent(event);
    if (shiftDelete)
        setSelectionMode(mode);
    if (passOn)
        event->ignore();
}

void ObjectListView::contextMenuEvent(QContextMenuEvent* event)
{
    emit sigContextMenu(event);
}

void ObjectListView::startDrag(Qt::DropActions supportedActions)
{
    // The view's own drag wrote every selected row with its icon into the drag's data (each icon
    // as a PNG) and looked for each row on the screen, adding up the heights of the rows above
    // it: a drag of 10^5 rows froze the window for half a minute before the drag began.
    if (!selectionModel()->hasSelection())
        return;
    auto* data = new QMimeData;
    // The tree's own format, which the drop checks for; the rows are the selection.
    data->setData(mimeTypes().value(0), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QRect area;
    const QPixmap picture = pictureOfVisibleSelection(area);
    if (!picture.isNull()) {
        drag->setPixmap(picture);
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - area.topLeft());
    }
    const Qt::DropAction preferred = supportedActions & defaultDropAction() ? defaultDropAction() : Qt::IgnoreAction;
    // The drop has moved the rows (or refused): nothing is removed here, whatever the drop answers.
    drag->exec(supportedActions, preferred);
}

QPixmap ObjectListView::pictureOfVisibleSelection(QRect& area) const
{
    area = QRect();
    std::vector<std::pair<QModelIndex, QRect>> shown;
    const QRect screen = viewport()->rect();
    // Row after row from the top of the viewport down: each row's place is found among the rows
    // shown, not by adding up the heights of all rows above it.
    for (QModelIndex index = indexAt(QPoint(columnViewportPosition(0) + 1, screen.top() + 1)); index.isValid();
         index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        if (rect.top() > screen.bottom())
            break;
        if (!selectionModel()->isSelected(index))
            continue;
        shown.emplace_back(index, rect);
        area |= rect;
    }
    if (shown.empty())
        return QPixmap();
    const qreal scale = devicePixelRatioF();
    QPixmap picture(area.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionViewItem option = viewOptions();
    option.state |= QStyle::State_Selected;
    for (const auto& [index, rect] : shown) {
        option.rect = rect.translated(-area.topLeft());
        itemDelegate(index)->paint(&painter, option, index);
    }
    return picture;
}

void ObjectListView::dropEvent(QDropEvent* event)
{
    // The view's drag-over handling has refused drops onto the dragged rows themselves.
    QTreeWidgetItem* target = itemAt(event->pos());
    DropPlace place = AtEnd;
    switch (dropIndicatorPosition()) {
    case OnItem:
        place = IntoRow;
        break;
    case AboveItem:
        place = AboveRow;
        break;
    case BelowItem:
        place = BelowRow;
        break;
    case OnViewport:
        place = AtEnd;
        break;
    }
    if (moveSelectedRows(target, place))
        event->acceptProposedAction();
    else
        event->ignore();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

bool ObjectListView::moveSelectedRows(QTreeWidgetItem* target, DropPlace place)
{
    // In the order of the tree.
    const QList<QTreeWidgetItem*> selected = [this] {
        const QSet<QTreeWidgetItem*> picked = selectedRowSet();
        QList<QTreeWidgetItem*> rows;
        for (QTreeWidgetItemIterator it(this); *it && rows.size() < picked.size(); ++it)
            if (picked.contains(*it))
                rows.append(*it);
        return rows;
    }();
    if (selected.isEmpty())
        return false;
    // A target among the moved rows would leave the tree with them.
    if (target)
        for (QTreeWidgetItem* row : selected)
            if (isInside(target, row))
                return false;
    if (target && place == IntoRow && objectOfItem(target) && objectOfItem(target)->type() != GEO_CONTAINER)
        return false;

    // A drop of many rows (10^5 points into a folder) takes a moment.
    WaitCursorScope wait;
    GeoObjectManager* manager = GeoObjectManager::instance();
    pushObjectListStep(QCoreApplication::translate("Objektfenster", "Objekt verschoben"));

    // A row inside a selected container leaves with its container.
    const QSet<QTreeWidgetItem*> chosen(selected.begin(), selected.end());
    QList<QTreeWidgetItem*> moved;
    QList<KtGeoObject*> leaving;
    for (QTreeWidgetItem* row : selected) {
        bool carried = false;
        for (QTreeWidgetItem* p = row->parent(); p && !carried; p = p->parent())
            carried = chosen.contains(p);
        if (carried)
            continue;
        if (KtGeoObject* object = objectOfItem(row))
            leaving.append(object);
        moved.append(row);
    }
    // Where they go, counted in the list without them; the rows follow the objects.
    ObjectContainer* container = nullptr;
    QTreeWidgetItem* parentRow = invisibleRootItem();
    int base = -1;
    if (target && place == IntoRow) {
        container = static_cast<ObjectContainer*>(objectOfItem(target));
        parentRow = target;
    } else if (target && (place == AboveRow || place == BelowRow)) {
        KtGeoObject* targetObject = objectOfItem(target);
        container = targetObject ? targetObject->parent() : nullptr;
        if (target->parent())
            parentRow = target->parent();
        const QSet<KtGeoObject*> going(leaving.begin(), leaving.end());
        int n = 0;
        for (KtGeoObject* object : container ? container->children() : manager->topLevelObjects()) {
            if (object == targetObject)
                break;
            if (!going.contains(object))
                ++n;
        }
        base = place == AboveRow ? n : n + 1;
    }

    // All at once: one pass over each list and one renumbering for k objects and their rows. The
    // window hears of the selection once, when the moved rows are selected again.
    QTreeWidgetItem* const current = currentItem();
    dropping = true;
    takeRows(moved);
    manager->moveObjects(leaving, base < 0 ? std::numeric_limits<int>::max() : base, container);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(parentRow->childCount() + moved.size());
    for (int i = 0; i < parentRow->childCount(); ++i)
        rows.append(parentRow->child(i));
    if (base < 0 || base >= rows.size())
        rows.append(moved);
    else
        rows = rows.mid(0, base) + moved + rows.mid(base);
    setChildRows(parentRow, rows);
    // The rows taken out of the tree lost their selection; what was selected is again, as the
    // objects still are.
    selectRows(rowsWhere([&chosen](QTreeWidgetItem* row) { return chosen.contains(row); }), true);
    if (current && chosen.contains(current))
        selectionModel()->setCurrentIndex(indexFromItem(current), QItemSelectionModel::NoUpdate);
    dropping = false;
    emit sigContentChanged();
    return true;
}
