#pragma once

// The points of the Delaunay insertion benchmarks: n uniformly random points in the unit square,
// the same for every program that includes this (seeded generator).
#include "geometry/meshes/GrVertexArray.h"

#include <random>

inline GrVertexArray makeRandomPlanePoints(int n)
{
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GrVertexArray points(0, 0, 2);
    points.setGrowthStep(n);
    for (int i = 0; i < n; ++i) {
        const double x = unit(random);
        points.AddVert(P2D(x, unit(random)));
    }
    return points;
}
