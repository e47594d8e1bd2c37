#pragma once

// A small heightfield tile set for the tests: the product's tile set writer over a smooth analytic
// surface (resources/files/HeightfieldTileSetWriter.h says how tiles are laid out and stored). The
// including test executable links ventora_resources and ventora_mapdata_storage.

#include "resources/files/HeightfieldTileSetWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace heightfieldfixtures {

// A smooth terrain between about 600 and 1500 height units over the default box (plus the offset).
// The writer takes any surface with these two members.
struct Surface {
    double offset = 0.0;

    double height(double x, double y) const
    {
        return offset + 1000.0 + 300.0 * std::sin(x / 900.0) * std::cos(y / 700.0) + 0.02 * x + 0.01 * y;
    }
    // The unit normal (-dh/dx, -dh/dy, 1) normalised.
    void normal(double x, double y, double n[3]) const
    {
        const double dx = 300.0 / 900.0 * std::cos(x / 900.0) * std::cos(y / 700.0) + 0.02;
        const double dy = -300.0 / 700.0 * std::sin(x / 900.0) * std::sin(y / 700.0) + 0.01;
        const double length = std::sqrt(dx * dx + dy * dy + 1.0);
        n[0] = -dx / length;
        n[1] = -dy / length;
        n[2] = 1.0 / length;
    }
};

using TileSetOptions = HeightfieldTileSetOptions;
using NodeBox = HeightfieldNodeBox;
using Tile = HeightfieldTile;
using TileSet = HeightfieldTileSet;

inline NodeBox nodeBox(const TileSetOptions& o, const std::vector<int>& path)
{
    return heightfieldNodeBox(o, path);
}

template<class S = Surface>
inline TileSet writeHeightfieldTileSet(
    const std::string& folder, const TileSetOptions& o = TileSetOptions(), const S& surface = S())
{
    return ::writeHeightfieldTileSet(folder, o, surface);
}

} // namespace heightfieldfixtures
