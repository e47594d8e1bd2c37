#pragma once

#include <QTreeWidgetItem>

class KtGeoObject;

// One row of the object tree, bound to (not owning) one geo object. Items own their child rows.
class ObjectListViewItem : public QTreeWidgetItem {
public:
    // A top-level row of the tree, or the last child row of the parent row.
    explicit ObjectListViewItem(QTreeWidget* tree);
    explicit ObjectListViewItem(QTreeWidgetItem* parent);
    // Inserted at the index of the tree's top level or of the parent row.
    ObjectListViewItem(QTreeWidget* tree, int index);
    ObjectListViewItem(QTreeWidgetItem* parent, int index);
    // A row in no tree yet: filled before it joins one, it raises no notification of the tree's.
    ObjectListViewItem();

    KtGeoObject* object() const { return boundObject; }
    // Shows the object's name, visibility, selected flag and icon and binds the row to it; nothing
    // for null. The object is stored last, so that the item notifications raised meanwhile still
    // see the former object (null for a new row).
    void setObject(KtGeoObject* object);
    // setObject without the selected flag, for a caller that sets the selection of all rows at once.
    void bindObject(KtGeoObject* object);

    // A folder's check box passes its state on to every row below it; those rows are laid out once
    // afterwards.
    void setData(int column, int role, const QVariant& value) override;

private:
    void enlargeFont();
    void fill(KtGeoObject* object, bool withSelection);
    void setFlagsIfChanged(Qt::ItemFlags wanted);

    KtGeoObject* boundObject = nullptr;
};
