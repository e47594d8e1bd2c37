#pragma once

#include "geometry/base/BBox2D.h"

#include <vector>

// The terrain's heights in metres as a regular grid of samples over an area of the map. The terrain
// fills it when it loads its height data; the geo objects read heights at map positions from it (the
// bridge sections of paths). GUI thread only.
class ElevationModel {
public:
    // Empty on first use; it lives until the process ends.
    static ElevationModel* instance();

    ElevationModel() = default;
    ElevationModel(const ElevationModel&) = delete;
    ElevationModel& operator=(const ElevationModel&) = delete;

    // Replaces the samples: columns x rows heights in rows from the area's minimum y upward, each row
    // from the minimum x; the first and last sample of a row lie on the area's sides. Refused (the
    // model is emptied) when the count does not match or the area has no extent where the grid has
    // more than one sample.
    bool setSamples(const BBox2D& area, int columns, int rows, const std::vector<double>& heights);
    void clear();
    bool isEmpty() const { return samples.empty(); }
    BBox2D area() const { return box; }

    // The height at a map position, bilinear between the four neighbouring samples; 0 outside the
    // area and while the model is empty.
    double heightAt(double x, double y) const;

private:
    double sample(int column, int row) const { return samples[static_cast<std::size_t>(row) * columns + column]; }

    BBox2D box;
    int columns = 0;
    int rows = 0;
    std::vector<double> samples;
};
