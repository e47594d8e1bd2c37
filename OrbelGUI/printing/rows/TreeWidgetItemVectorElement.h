#pragma once

#include <QTreeWidgetItem>

// One row of the layer selector and of the search window's category panel: what it switches (its
// kind) and the id it switches by. A new row is a group row (kind 6).
class TreeWidgetItemVectorElement : public QTreeWidgetItem {
public:
    enum Kind { POICategoryKind = 1, StreetNamesKind = 2, LayerKind = 4, GroupKind = 6, CityNamesKind = 7 };

    // Checkable: selectable, user-checkable and enabled, not ticked.
    TreeWidgetItemVectorElement(QTreeWidgetItem* parent, bool checkable);
    TreeWidgetItemVectorElement(QTreeWidget* parent, bool checkable);

    int getKind() const { return kind; }
    void setKind(int value) { kind = value; }
    // The POI category id of a category row.
    int getId() const { return poiCategoryId; }
    void setId(int value) { poiCategoryId = value; }

    int kind = GroupKind;
    int poiCategoryId = 0;
    int layerNumber = 0;

private:
    void init(bool checkable);
};
