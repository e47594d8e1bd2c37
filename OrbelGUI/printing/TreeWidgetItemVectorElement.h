#pragma once

#include <QTreeWidgetItem>

// A row of the trees of vector elements (POI categories, road and POI layers): kind 1 is an element
// that can be chosen, any other kind a group; the identifier is the element's, set by the user of
// the row.
class TreeWidgetItemVectorElement : public QTreeWidgetItem {
public:
    TreeWidgetItemVectorElement(QTreeWidget* view, int type) : QTreeWidgetItem(view, type) {}
    TreeWidgetItemVectorElement(QTreeWidgetItem* parent, int type) : QTreeWidgetItem(parent, type) {}

    int kind = 0;
    int id = 0;
};
