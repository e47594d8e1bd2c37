#pragma once

#include <QTreeWidgetItem>

// One row of the older search window's result list: a place (kind 1), a POI (2) or a street
// address (3) with its geographic position, its id in the map database and its house number (-1
// for places and POIs). Rows sort by the text of the sort column. The information row of an empty
// or cancelled search has kind 0.
class TreeWidgetItemSearchResult : public QTreeWidgetItem {
public:
    explicit TreeWidgetItemSearchResult(QTreeWidget* parent)
        : QTreeWidgetItem(parent)
    {
    }
    ~TreeWidgetItemSearchResult() override = default;

    int kind = 0;
    double x = 0;
    double y = 0;
    int itemId = 0;
    int houseNumber = -1;
};
