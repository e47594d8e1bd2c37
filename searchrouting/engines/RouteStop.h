#pragma once

#include "geometry/base/P2D.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// A route point of the route planner: where the user put it (map coordinates), the course of the
// leg that begins at it and that leg's length in map units, its name (UTF-8: the street tables'
// name of the place, or typed by the user) and its role by position. A leg counts as calculated only while the
// point's legOutValid and the next point's legInValid are both set; every change around a point
// clears them.
struct RouteStop {
    enum Role { None = 0, Start = 1, Destination = 2, Via = 3 };

    P2D position;
    bool legInValid = false;
    bool legOutValid = false;
    // The leg to the next point as last calculated.
    std::vector<P2D> leg;
    QByteArray name;
    std::int32_t role = None;
    double legLength = 0;
    bool nameByUser = false;
};

// One value of a routing parameter: the number the planner takes, its name and description.
struct RoutingParameterChoice {
    std::int32_t value = 0;
    QByteArray name;
    QByteArray description;
};

// A routing parameter as the street database's parameter table describes it.
struct RoutingParameterInfo {
    QByteArray column; // the parameter's first column, empty when it has none
    QByteArray dataType; // "enum", "enum2", "slider", "bit" or another
    QByteArray displayName;
    QByteArray description;
    std::vector<RoutingParameterChoice> choices;
};
