#pragma once

#include "geometry/base/P2D.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// A route point of the route planner: where it lies (map coordinates), its name (8-bit text of the
// street tables, or typed by the user), its kind by position and the length in metres of the
// segment that begins at it. A segment counts as calculated only while the point's legOutValid and
// the next point's legInValid are both set; every change around a point clears them.
struct RoutePoint {
    enum Kind { None = 0, Start = 1, Destination = 2, Via = 3 };

    P2D position;
    QByteArray name;
    std::int32_t kind = None;
    double length = 0;
    bool nameByUser = false;
    bool legInValid = false;
    bool legOutValid = false;
    // The segment to the next point as last calculated.
    std::vector<P2D> segment;
};

// One value of a routing parameter: the number the planner takes, its label and description.
struct RoutingParameterValue {
    std::int32_t value = 0;
    QByteArray label;
    QByteArray description;
};

// A routing parameter as the street database's parameter table describes it.
struct RoutingParameterDescriptor {
    QByteArray key;
    QByteArray dataType;  // "enum", "enum2", "slider", "bit" or another
    QByteArray displayName;
    QByteArray description;
    std::vector<RoutingParameterValue> values;
};
