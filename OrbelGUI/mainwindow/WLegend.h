#pragma once

#include <QWidget>

// The map legend window, made by the main window on first use. Its picture comes with the legend.
class WLegend : public QWidget {
    Q_OBJECT
public:
    explicit WLegend(QWidget* parent);
};
