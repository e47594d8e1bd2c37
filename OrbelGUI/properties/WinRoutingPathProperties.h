#pragma once

#include <QWidget>

// The property page of a routing line. Its fields come with the property pages; it tells when the
// line's number of points changed.
class WinRoutingPathProperties : public QWidget {
    Q_OBJECT
public:
    explicit WinRoutingPathProperties(QWidget* parent);

signals:
    void sigNumWaypointsChanged();
};
