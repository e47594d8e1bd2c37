#pragma once

#include <QFont>
#include <QTabWidget>

// The tab widget of the ribbon. The main window names its tab bar "RibbonTabBar", the name by which
// the ribbon's style sheet addresses it; the toolkit keeps the tab bar protected, so it is reached
// through ribbonTabBar().
class KtRibbon : public QTabWidget {
public:
    explicit KtRibbon(QWidget* parent);
    ~KtRibbon() override;

    QTabBar* ribbonTabBar() const { return tabBar(); }

    // The font of the ribbon's labels and group titles and of the side panel: DejaVu Sans Condensed
    // (Debian's fonts-dejavu-extra), 11 pixels. The ribbon's buttons are 68 pixels high and the side
    // panel 350 pixels wide whatever the screen; in the desktop's default font (DejaVu Sans, 9 points)
    // the labels of the widest tabs need more than the main window's 1060 pixels, and the search
    // panel's rows more than the side panel's width. Sized in pixels, as the geometry around it is.
    static QFont compactFont();
};
