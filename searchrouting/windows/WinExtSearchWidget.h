#pragma once

#include "searchrouting/windows/SearchPanelToggles.h"

#include <QWidget>

class QTreeWidget;
class QToolButton;
class SearchFilter;

// The search window's pop-up panel that narrows the place and POI search to POI categories: a
// checkable tree of the product's category groups and their categories (rows of the layer
// selector's kind). Group rows follow their categories; only category rows (kind 1) carry ids.
class WinExtSearchWidget : public QWidget, public SearchPanelToggles {
    Q_OBJECT
public:
    explicit WinExtSearchWidget(QWidget* searchWindow);

    // Rebuilds the tree from the feature manager's category tree; empty without one.
    void fillCategories();
    // Checks the category rows whose id is one of the comma-separated parts, unchecks the others.
    void setCheckedCategories(const QString& text);
    // Appends the ids of the checked category rows, in tree order.
    void addCheckedCategories(SearchFilter& filter) const;

    QTreeWidget* twPOI = nullptr;
    QToolButton* tbClose = nullptr;

public slots:
    void slotFocusChanged(QWidget* old, QWidget* now);
    void slotCloseClicked();
};
