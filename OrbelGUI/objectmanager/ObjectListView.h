#pragma once

#include "geoobjects/KtGUID.h"

#include <QIcon>
#include <QSet>
#include <QTreeWidget>

#include <functional>
#include <vector>

class KtGeoObject;
class ObjectListViewItem;

// The object tree of the object manager: one row per geo object of the project, containers with
// their children nested, in the order of the object list (the draw order). Rows are bound to the
// objects, never own them. The tree keeps row selection and the objects' selected flags in step and
// turns a drag of rows into a move in the object model, recorded as one undo step. No messages: a
// null object or a missing row makes an operation do nothing. GUI thread only.
class ObjectListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ObjectListView(QWidget* parent = nullptr);

    // Set while createItem or rebuild runs: the window ignores itemChanged meanwhile.
    bool filling = false;
    // Set while a drop takes the dragged rows out of the tree: the window ignores selection changes.
    bool dropping = false;
    // While set, selectItem, addObjectItem and selectAll also set the objects' selected flags.
    bool syncSelection = true;

    // Makes the whole tree match the object list (rows reused in order), then the selection.
    void rebuild();
    // A new row bound to the object under the parent row (top level for null), appended for a
    // negative index; null (and no row) for a null object.
    ObjectListViewItem* createItem(QTreeWidgetItem* parent, int index, KtGeoObject* object);
    // createItem, then the row becomes current and selected.
    void addObjectItem(KtGeoObject* object, int index, QTreeWidgetItem* parent);
    void updateAllItems();
    void updateItemOf(KtGeoObject* object);
    // Deletes the object's row (found by identifier) with its subtree and reports sigContentChanged.
    void removeItemOf(KtGeoObject* object);
    // Removes the rows of the objects (none of them inside another), with one walk of the rows.
    void removeItemsOf(const QList<KtGeoObject*>& objects);
    ObjectListViewItem* findItem(const KtGeoObject* object) const;
    ObjectListViewItem* findItemById(const KtGUID& id) const;
    static KtGeoObject* objectOfItem(QTreeWidgetItem* item);
    // Rows, nested ones included.
    int itemCount() const;
    bool isEmpty() const { return itemCount() == 0; }
    QTreeWidgetItem* firstSelectedItem() const;
    // The objects of the selected rows in tree order.
    std::vector<KtGeoObject*> selectedObjects() const;
    // Selecting makes the row current, which in the extended and single modes deselects the others.
    void selectItem(QTreeWidgetItem* item, bool selected);
    // Every row takes the selected flag of its object; a selected object's row becomes current.
    void updateSelectionFromObjects();
    // The tree view's own select-all (Ctrl+A in the extended and multi modes): every row, also those
    // inside collapsed folders, in one change of the selection.
    void selectAll() override;
    void setMultiSelection(bool on);
    // Before a loop that changes the data of many rows: the rows are laid out once afterwards, not
    // looked for on the screen at each change (quadratic over 10^4 rows).
    void layOutRowsOnceAfter();

    // Where dropped rows go, by the drop indicator: into the target container, above or below the
    // target row, or to the end of the top level (also without a target).
    enum DropPlace { IntoRow, AboveRow, BelowRow, AtEnd };
    // Moves the selected rows and their objects (one undo step "Objekt verschoben"); the moved rows
    // stay selected, the current row current. False, nothing moved, when the target is one of the
    // moved rows or inside one, or a row into which nothing drops.
    bool moveSelectedRows(QTreeWidgetItem* target, DropPlace place);

    // The row icons, made once for the run.
    static void createIcons();
    // The icon file (below ":/Orbel_Icons/Orbel_Icons/") of an object's row by kind and lock flag;
    // empty for a kind that leaves the icon as it is.
    static QString iconFileOf(const KtGeoObject* object);
    static QIcon iconOf(const QString& file);

signals:
    void sigUpdate2D();
    void sigUpdate3D();
    void sigContentChanged();
    void enablePrioSorting(bool on);
    void sigContextMenu(QContextMenuEvent* event);

public slots:
    // The row of the object with this identifier shows the object's current state again.
    void slotObjectChanged(KtGUID id);
    void selectAll(bool select);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drag of the selected rows: a drop moves the selected rows themselves (moveSelectedRows),
    // so the drag carries none of their data, and its picture shows the selected rows on the
    // screen only.
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The rows below the row made to match the object's children, rows reused in order.
    void syncChildren(KtGeoObject* object, QTreeWidgetItem* row);
    // A new row bound to the object, appended to the parent row (the invisible root: the top level).
    ObjectListViewItem* appendRow(QTreeWidgetItem* parent, KtGeoObject* object);
    // Appends rows that are in no tree, each one's place known to the tree at once.
    void appendPlaced(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows);
    // The parent row's children become the rows, in this order, each one's place known to the tree
    // (a row added or taken in the middle of a list leaves the tree's guesses of the places behind
    // it wrong, and each later change of such a row searches its whole list). The rows that were
    // under the parent keep their expansion and selection; those from elsewhere must be in no tree.
    void setChildRows(QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows);
    void setChildRows(
        QTreeWidgetItem* parent, const QList<QTreeWidgetItem*>& rows, const QSet<QTreeWidgetItem*>& selected);
    QSet<QTreeWidgetItem*> selectedRowSet() const;
    // Deletes the parent row's children from the index on (the top level for the invisible root).
    void removeRowsFrom(QTreeWidgetItem* parent, int first);
    // The rows below parent (the whole tree for an invalid index) for which wanted answers true, as
    // one selection: each run of them under one parent row one range. Walked by model index, which
    // finds a row in O(1) also after rows left the lists before it. last: the last of them in tree
    // order (invalid for none).
    QItemSelection rowsWhere(const std::function<bool(QTreeWidgetItem*)>& wanted,
        const QModelIndex& parent = QModelIndex(), QModelIndex* last = nullptr) const;
    // The one way several rows change their selected state: the rows join the selection (add) or
    // the selection becomes exactly them, in one change of the selection model and so with one
    // itemSelectionChanged. Row by row, each row was merged into the selection of the rows before it
    // and each change ran the window's selection handling over every row: Ctrl+A over 10^4 rows
    // took 36 s.
    void selectRows(const QItemSelection& rows, bool add = false);

    // Takes the rows (none inside another) out of the tree, not deleted: one pass over each parent
    // row's list for all, so that k of n rows cost O(n). The rows that stay keep their order,
    // expansion and selection.
    void takeRows(const QList<QTreeWidgetItem*>& rows);
    // The selected rows that show in the viewport, painted as selected rows, and where they are.
    QPixmap pictureOfVisibleSelection(QRect& area) const;
};
