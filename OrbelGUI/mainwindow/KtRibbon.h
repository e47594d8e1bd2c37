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

    // The font of the ribbon's labels and group titles and of the side panel (app/CompactFont.h): the
    // ribbon's buttons are 68 pixels high and the side panel 350 pixels wide whatever the screen; in
    // the desktop's default font the labels of the widest tabs need more than the main window's 1060
    // pixels, and the search panel's rows more than the side panel's width.
    static QFont compactFont();
};
