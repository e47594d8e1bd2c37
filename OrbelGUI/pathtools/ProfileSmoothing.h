#pragma once

#include "geometry/meshes/Polygon2D.h"

#include <memory>
#include <vector>

// Smooths and thins out a height profile of (distance, height) points for the training software.
//
// A window of 0 < window < point count first replaces the profile by its moving average (each point
// keeps its distance and takes the mean height of `window` consecutive points around it). The curve
// through the profile is then simplified by chord distance: mode 2 with the given tolerance; mode 1
// searches a tolerance that keeps at most targetCount points, as near to it as 250 tries get, and
// ignores the tolerance given. maxSlope receives the steepest climb between consecutive returned
// points in percent (0 when none climbs). Null for a profile of fewer than 2 points or another mode.
std::unique_ptr<Polygon2D> smoothProfile(
    Polygon2D& profile, float& maxSlope, int mode, int targetCount, float tolerance, int window);

// The smoothed profile read every 100 metres from 0 to its end, at most 250 readings (more widely
// spaced for long profiles; a reading past the end is taken at the end): (distance, height
// interpolated linearly). Empty for fewer than 2 points.
std::vector<P2D> resampleSmoothedProfile(const Polygon2D& smoothed);
