// The index of a path's 3D segments, level by level along the tile tree, and the tiles the terrain
// draws. Segments are cut along the levels of the tile tree, which only a terrain gives the path.
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathQuadtree.h"

bool Path::buildSegments()
{
    if (segmentStateValue == 1)
        return false;
    clearSegments();
    segmentStateValue = 1;
    return false;
}

void Path::queueTerrainTile(std::uint32_t tileKey, std::int32_t tileIndex)
{
    // The index build makes no tiles yet, so no terrain tile finds one of this path.
}
