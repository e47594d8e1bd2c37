#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <QString>

// A via point of a routing path, as the route planner keeps it in the path: its name, the index of
// the path point it belongs to, where it lies and where the user put it (both geographic, longitude
// in x), and the pick state of the 2D view. A plain record, copied member by member.
class RoutingPathPoint {
public:
    // Empty name, path index 0, both positions (0, 0), not named by the user, not hit, empty box.
    RoutingPathPoint() = default;
    virtual ~RoutingPathPoint() = default;
    RoutingPathPoint(const RoutingPathPoint&) = default;
    RoutingPathPoint& operator=(const RoutingPathPoint&) = default;

    QString name() const { return pointName; }
    void setName(const QString& name) { pointName = name; }
    int pathIndex() const { return index; }
    void setPathIndex(int value) { index = value; }

    P2D position() const { return geoPosition; }
    void setPosition(const P2D& geo) { geoPosition = geo; }
    P2D userPosition() const { return userGeoPosition; }
    void setUserPosition(const P2D& geo) { userGeoPosition = geo; }
    // Store the geographic position of a position in map coordinates (CoordManager).
    void setMapPosition(const P2D& map);
    void setUserMapPosition(const P2D& map);

    bool isNameByUser() const { return nameByUser; }
    void setNameByUser(bool value) { nameByUser = value; }

    // Set by the 2D path drawable when a pick hits the pick box, cleared by the path when it hands
    // the name out.
    bool isHit() const { return hit; }
    void setHit(bool value) { hit = value; }
    // The square drawn for the point in the last 2D frame.
    BBox2D pickBox() const { return box; }
    void setPickBox(const BBox2D& value) { box = value; }

private:
    QString pointName;
    int index = 0;
    P2D geoPosition;
    P2D userGeoPosition;
    bool nameByUser = false;
    bool hit = false;
    BBox2D box;
};
