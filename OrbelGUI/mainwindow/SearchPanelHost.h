#pragma once

class BBox2D;
class P2D;
class P3D;

// What the search panel asks of the windows around it: the main window implements it over the views
// (MainWindowSearchHost); the panel's tests record the calls. Without a host the panel only fills
// its list, its marks and its history.
class SearchPanelHost {
public:
    virtual ~SearchPanelHost() = default;
    // Which map page the main window shows.
    virtual bool is2DPageCurrent() const = 0;
    virtual bool is3DPageCurrent() const = 0;
    // The main window's search marker shown or hidden where it stands.
    virtual void setSearchMarkerVisible(bool visible) = 0;
    // The map rectangle the 2D view shows; an empty box without a view.
    virtual BBox2D visibleMapArea() const = 0;
    // The 2D view repaints (the search marks changed).
    virtual void refresh2D() = 0;
    // The 2D view shows the rectangle of whole map units.
    virtual void zoom2DToRectangle(int x1, int y1, int x2, int y2) = 0;
    // The 2D view stops loading tiles and shows plus and minus 2000 map units around the position.
    virtual void zoom2DAroundPosition(const P2D& mapPosition) = 0;
    // The 3D camera looks at the scene position.
    virtual void look3DAtPosition(const P3D& target) = 0;
    // A new routing line handed to the route planner, for a route point set from a hit while the
    // planner edits none; the side panel stays on the search page and no map picking starts.
    virtual void createRoutingPath() = 0;
};
