#include "engine3d/core/ElevationModel.h"

#include <algorithm>
#include <cmath>

ElevationModel* ElevationModel::instance()
{
    static ElevationModel* model = new ElevationModel();
    return model;
}

bool ElevationModel::setSamples(const BBox2D& area, int columnCount, int rowCount, const std::vector<double>& heights)
{
    clear();
    if (columnCount < 1 || rowCount < 1)
        return false;
    if (heights.size() != static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount))
        return false;
    if (!(area.getWidth() >= 0) || !(area.getHeight() >= 0))
        return false;
    if ((columnCount > 1 && !(area.getWidth() > 0)) || (rowCount > 1 && !(area.getHeight() > 0)))
        return false;
    box = area;
    columns = columnCount;
    rows = rowCount;
    samples = heights;
    return true;
}

void ElevationModel::clear()
{
    box = BBox2D();
    columns = 0;
    rows = 0;
    samples.clear();
}

double ElevationModel::heightAt(double x, double y) const
{
    if (samples.empty() || !box.contains(P2D(x, y)))
        return 0.0;
    // Grid coordinates, clamped into the grid (contains() allows a band of 1e-6 outside).
    const double gx = columns > 1 ? std::clamp((x - box.min.x) / box.getWidth() * (columns - 1), 0.0, columns - 1.0) : 0.0;
    const double gy = rows > 1 ? std::clamp((y - box.min.y) / box.getHeight() * (rows - 1), 0.0, rows - 1.0) : 0.0;
    const int c0 = std::min(static_cast<int>(gx), columns - 1);
    const int r0 = std::min(static_cast<int>(gy), rows - 1);
    const int c1 = std::min(c0 + 1, columns - 1);
    const int r1 = std::min(r0 + 1, rows - 1);
    const double fx = gx - c0;
    const double fy = gy - r0;
    const double bottom = sample(c0, r0) * (1 - fx) + sample(c1, r0) * fx;
    const double top = sample(c0, r1) * (1 - fx) + sample(c1, r1) * fx;
    return bottom * (1 - fy) + top * fy;
}
