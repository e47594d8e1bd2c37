/*
 * Keeps four homogeneous coordinates, with w taken as given or set to 0 when built from a
 * displacement.
 */
#pragma once

#include "geometry/base/V3D.h"

// A homogeneous vector in space; w is 0.
class V4D {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr V4D() = default;
    constexpr V4D(double x_, double y_, double z_, double w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }
    // Explicit, so a V3D is not converted silently.
    constexpr explicit V4D(const V3D& v)
        : x(v.x)
        , y(v.y)
        , z(v.z)
        , w(0.0)
    {
    }
};
