#pragma once

#include <QTabWidget>

// The tab widget of the ribbon. The main window names its tab bar "RibbonTabBar", the name by which
// the ribbon's style sheet addresses it; the toolkit keeps the tab bar protected, so it is reached
// through ribbonTabBar().
class KtRibbon : public QTabWidget {
public:
    explicit KtRibbon(QWidget* parent);
    ~KtRibbon() override;

    QTabBar* ribbonTabBar() const { return tabBar(); }
};
