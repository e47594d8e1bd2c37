#pragma once

#include "mapdata/shapes/StreetShape.h"

#include <QTreeWidgetItem>

// One row of the search panel's result list. kind: 1 place, 2 POI, 3 street, 0 a message row (its
// text in column 0, only enabled, so it can't be selected). The position is geographic (degrees);
// houseNumber is the house number a street search asked for, -1 for none and for the other kinds;
// shape is a street row's line in map coordinates.
class TreeWidgetItemSearchResultV5 : public QTreeWidgetItem {
public:
    explicit TreeWidgetItemSearchResultV5(QTreeWidget* view)
        : QTreeWidgetItem(view, 0)
    {
    }

    int kind = 0;
    double longitude = 0;
    double latitude = 0;
    int id = 0;
    int houseNumber = -1;
    int category = 0;
    StreetShape shape;
};
