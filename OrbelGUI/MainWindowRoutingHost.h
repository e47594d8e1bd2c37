#pragma once

#include "OrbelGUI/mainwindow/RoutingPanelHost.h"

#include <QObject>

class WinPyrel;

// The main window's side of the routing panel: the object window, the path tools, the 2D window's
// and the older search window's routing commands, the views and the side panel. A child of the
// main window.
class MainWindowRoutingHost : public QObject, public RoutingPanelHost {
public:
    explicit MainWindowRoutingHost(WinPyrel* window);

    void resetPathEditModes() override;
    void resetToolModes() override;
    void createRoutingPath() override;
    void activatePicking(bool on) override;
    void setRoutingCommandsEnabled(bool on, int pointCount) override;
    void routeChanged() override;
    void showObjectPage() override;
    void zoomToRectangle(const BBox2D& box) override;
    void zoomAroundPosition(const P2D& position) override;

private:
    WinPyrel* window;
};
