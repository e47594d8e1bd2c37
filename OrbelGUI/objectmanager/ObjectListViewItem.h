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

    KtGeoObject* object() const { return boundObject; }
    // Shows the object's name, visibility, selected flag and icon and binds the row to it; nothing
    // for null. The object is stored last, so that the item notifications raised meanwhile still
    // see the former object (null for a new row). Without withSelection the row's selected state is
    // left to the caller, which sets that of many rows at once.
    void setObject(KtGeoObject* object, bool withSelection = true);

    // A folder's check box passes its state on to every row below it; those rows are laid out once
    // afterwards.
    void setData(int column, int role, const QVariant& value) override;

private:
    void enlargeFont();

    KtGeoObject* boundObject = nullptr;
};
