#pragma once

// A rectangle of columns and rows of a triangulation search structure (both bounds inclusive),
// with its extent in the plane.
struct SearchRegion {
    int colFrom = 0;
    int colTo = 0;
    int rowFrom = 0;
    int rowTo = 0;
    double xFrom = 0.0;
    double xTo = 0.0;
    double yFrom = 0.0;
    double yTo = 0.0;
};
