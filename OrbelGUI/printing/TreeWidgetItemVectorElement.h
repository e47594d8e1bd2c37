#pragma once

#include <QTreeWidgetItem>

// One row of the layer selector: what it switches (kind) and the id it switches by.
class TreeWidgetItemVectorElement : public QTreeWidgetItem {
public:
    enum Kind { POICategoryKind = 1, StreetNamesKind = 2, LayerKind = 4, GroupKind = 6, CityNamesKind = 7 };

    // Checkable: selectable, user-checkable and enabled, not ticked.
    TreeWidgetItemVectorElement(QTreeWidgetItem* parent, bool checkable) : QTreeWidgetItem(parent)
    {
        init(checkable);
    }
    TreeWidgetItemVectorElement(QTreeWidget* parent, bool checkable) : QTreeWidgetItem(parent) { init(checkable); }

    int kind = GroupKind;
    int poiCategoryId = 0;
    int layerNumber = 0;

private:
    void init(bool checkable)
    {
        if (!checkable)
            return;
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        setCheckState(0, Qt::Unchecked);
    }
};
