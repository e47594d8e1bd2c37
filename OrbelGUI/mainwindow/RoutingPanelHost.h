#pragma once

class BBox2D;
class P2D;

// What the routing panel and its rows ask of the windows around them: the main window implements
// it; without one (the panels' tests) the panel edits the route alone.
class RoutingPanelHost {
public:
    virtual ~RoutingPanelHost() = default;
    // The path tools' edit modes off (PathEditLogic::resetModes).
    virtual void resetPathEditModes() = 0;
    // The object window's tool modes off, which also ends the main window's picking.
    virtual void resetToolModes() = 0;
    // A new routing path, made current and handed to the route planner (the object window).
    virtual void createRoutingPath() = 0;
    // Point picking of the 2D and 3D views on or off.
    virtual void activatePicking(bool on) = 0;
    // The routing commands of the 2D map window and the older search window, for the number of
    // route points; with on false only the end command goes off.
    virtual void setRoutingCommandsEnabled(bool on, int pointCount) = 0;
    // The route changed: the 2D view repaints, the profile window refreshes when visible.
    virtual void routeChanged() = 0;
    // The side panel shows the object page.
    virtual void showObjectPage() = 0;
    virtual void zoomToRectangle(const BBox2D& box) = 0;
    virtual void zoomAroundPosition(const P2D& position) = 0;
};
