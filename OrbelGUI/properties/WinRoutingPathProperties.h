#pragma once

#include "OrbelGUI/pathtools/WinPathProperties.h"

#include <functional>

class QLabel;

// The property page of routing lines (draw type 7): the line page with the type "Routing", the
// number of route points stored with the line in place of the selection's length, its own defaults
// (ROUTINGPATH...), and route point adding through the routing panel.
class WinRoutingPathProperties : public WinPathProperties {
    Q_OBJECT
public:
    explicit WinRoutingPathProperties(QWidget* parent = nullptr);

    QLabel* routingPointsCount = nullptr;
    // The routing panel's point adding (on: clicks append route points), which the main window
    // installs; without it activatePathCreation does nothing.
    std::function<void(bool)> routePointAdding;

public slots:
    // The routing panel adds route points by clicks on the map (appended at the end), or stops.
    void activatePathCreation(bool on) override;
    void slotDefine() override;

protected:
    void fillLengths() override;
};
