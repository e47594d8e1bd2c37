#pragma once

#include "geometry/base/P3D.h"

// The circumsphere record of a space triangle.
struct Sphere3D {
    P3D centre;
    double radius = 0.0;
};
