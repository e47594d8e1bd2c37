#pragma once

#include "geometry/base/P3D.h"

// A homogeneous point in space; w is 1 for an ordinary point.
class P4D {
public:
    static constexpr double epsilon = 1e-6;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr P4D() = default;
    constexpr P4D(double x_, double y_, double z_, double w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }
    constexpr explicit P4D(const P3D& p)
        : x(p.x)
        , y(p.y)
        , z(p.z)
        , w(1.0)
    {
    }

    // (x / w, y / w, z / w); (0, 0, 0) with a report when |w| < epsilon.
    explicit operator P3D() const;
};
