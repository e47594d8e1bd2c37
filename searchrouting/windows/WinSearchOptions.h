#pragma once

#include "searchrouting/windows/SearchPanelToggles.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;
class SearchFilter;

// The search window's pop-up panel of display and region options: whether showing a hit centres
// the 2D map and looks at it in 3D, and where to search (everywhere, in the 2D map's visible part,
// or within a radius of 1 to 50 km around the 3D camera).
class WinSearchOptions : public QWidget, public SearchPanelToggles {
    Q_OBJECT
public:
    explicit WinSearchOptions(QWidget* searchWindow);

    // Region mode, radius text and geographic region of the filter.
    void fillFilter(SearchFilter& filter) const;

    QCheckBox* cbCenterOn2D = nullptr;
    QCheckBox* cbShowIn3D = nullptr;
    QRadioButton* rbOverall = nullptr;
    QRadioButton* rbIn2D = nullptr;
    QRadioButton* rbArround3D = nullptr;
    QSlider* slRadius = nullptr;
    QLineEdit* leRadius = nullptr;
    QToolButton* tbClose = nullptr;

public slots:
    void slotRadiusChanged(int value);
    void slotRadiusChanged(const QString& text);
    void slotFocusChanged(QWidget* old, QWidget* now);
    void slotCloseClicked();
};
