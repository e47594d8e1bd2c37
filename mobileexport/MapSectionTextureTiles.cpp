// The texture tiles under a box: which tiles of the pyramid the GL renderer draws for one output
// tile, and the part of the pyramid that the map covers.
#include "mobileexport/MapSection.h"

#include "engine3d/terrain/QuadTreeMediator.h"

#include <algorithm>
#include <cmath>

namespace {

// The deepest level whose tile indexes still fit in an int.
constexpr int kTextureTilesDeepestLevel = 30;

BBox2D textureTilesFlat(const BBox3D& box)
{
    return BBox2D(P2D(box.min.x, box.min.y), P2D(box.max.x, box.max.y));
}

// The first and the last index of the tiles of size `size` from `origin` that overlap [low, high]
// with more than an edge, within 0 .. count - 1; first > last when none does.
void textureTileRange(
    double origin, double size, double low, double high, long long count, long long& first, long long& last)
{
    first = std::max(0LL, (long long)std::floor((low - origin) / size));
    last = std::min(count - 1, (long long)std::ceil((high - origin) / size) - 1);
}

} // namespace

BBox2D MapSection::mapArea() const
{
    return textureTree ? textureTree->textureArea() : textureTilesFlat(modelBox);
}

std::vector<MapSection::TextureTile> MapSection::textureTilesUnder(
    const BBox2D& box, int level, std::size_t maxTiles) const
{
    std::vector<TextureTile> tiles;
    if (!textureTree && levelCount < 0)
        return tiles;
    const BBox2D pyramid = textureTilesFlat(textureTree ? textureTree->modelBoundingBox() : modelBox);
    if (!(pyramid.min.x < pyramid.max.x) || !(pyramid.min.y < pyramid.max.y) || !(box.min.x < box.max.x)
        || !(box.min.y < box.max.y))
        return tiles;
    // Without a tree the archive holds levels 0 to levelCount.
    level = std::clamp(
        level, 0, textureTree ? kTextureTilesDeepestLevel : std::min(levelCount, kTextureTilesDeepestLevel));
    long long c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    for (;; --level) {
        const long long count = 1LL << level;
        textureTileRange(pyramid.min.x, pyramid.getWidth() / double(count), box.min.x, box.max.x, count, c0, c1);
        textureTileRange(pyramid.min.y, pyramid.getHeight() / double(count), box.min.y, box.max.y, count, r0, r1);
        if (c1 < c0 || r1 < r0)
            return tiles;
        // A level far finer than the output would load tiles without end: a coarser one shows the
        // same map with at most maxTiles textures, which the texture cache keeps for the neighbours.
        if (level == 0 || maxTiles == 0 || std::size_t((c1 - c0 + 1) * (r1 - r0 + 1)) <= maxTiles)
            break;
    }
    for (long long row = r0; row <= r1; ++row)
        for (long long column = c0; column <= c1; ++column) {
            TextureTile tile;
            tile.box = pyramid;
            // From the root down: each digit names the quarter (0 north-west, 1 north-east, 2
            // south-west, 3 south-east); the name lists them from the deepest up to the root's 3.
            tile.name = "3";
            for (int depth = level - 1; depth >= 0; --depth) {
                const bool east = (column >> depth) & 1, north = (row >> depth) & 1;
                const P2D c((tile.box.min.x + tile.box.max.x) / 2, (tile.box.min.y + tile.box.max.y) / 2);
                tile.box = BBox2D(P2D(east ? c.x : tile.box.min.x, north ? c.y : tile.box.min.y),
                    P2D(east ? tile.box.max.x : c.x, north ? tile.box.max.y : c.y));
                tile.name.insert(tile.name.begin(), char('0' + (north ? 0 : 2) + (east ? 1 : 0)));
            }
            tiles.push_back(std::move(tile));
        }
    return tiles;
}
