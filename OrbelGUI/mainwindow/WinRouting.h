#pragma once

#include <QWidget>

// The routing panel on the side panel's routing page. Its route point list, options and the route
// engine's events come with the routing panel; so far it takes the main window's notifications.
class WinRouting : public QWidget {
    Q_OBJECT
public:
    explicit WinRouting(QWidget* page);

    // Switches the panel's own picking of route points on or off.
    void resetPointPicking(bool on) { pointPicking = on; }
    bool isPointPicking() const { return pointPicking; }
    int endRoutingCount() const { return endings; }

public slots:
    void slotPoiPositionChanged() {}
    // The product is about to switch: the route ends.
    void slotClickedEndRouting() { slotEndRouting(); }
    // The side panel left the routing: the edited routing path is let go.
    void slotEndRouting();
    void slotPreSwitchProduct() {}
    void slotSwitchProduct() {}

private:
    bool pointPicking = false;
    int endings = 0;
};
