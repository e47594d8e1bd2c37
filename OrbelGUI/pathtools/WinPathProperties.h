#pragma once

#include <QWidget>

// The path properties panel of the object manager. The commands behind its slots come with the
// object manager; the map windows and the ribbon already call them.
class WinPathProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinPathProperties(QWidget* parent = nullptr);

signals:
    // The line's number of points changed.
    void sigNumWaypointsChanged();

public slots:
    // The quick link of a text point to the single selected point of the selected line.
    void slotTextAtPoint();
    void slotSimplify();
    void slotFilter();
    void slotDelHeight();
    void slotRaster();
    void slotGeotagging();
    void slotEditPoints(bool on);
};
