/*
 * Passes a tile's level request on to the texture manager and carries the tile's request time up
 * to its grid.
 */
#include "resources/gl/GridTileRequest.h"

#include "resources/gl/CTextureManager.h"
#include "resources/gl/CTextureResource.h"

bool requestGridTileLevel(CTextureResource& gridTexture, const C2DList<CHandle<tagTexture>>& grid, std::int32_t column,
    std::int32_t row, std::int32_t level)
{
    CTextureManager* textures = CTextureManager::instance();
    if (!grid.built || !textures)
        return false;
    const CHandle<tagTexture> tile = grid.get(column, row);
    const bool answer = textures->loadTextureLevel(tile, level);
    // Read after the level request, so that a time set by that request counts. The grid's time
    // only rises, even when the request failed: with the grid at 120, a tile at 100 leaves 120.
    const std::int64_t tileTime = textures->getTextureRequestTime(tile);
    if (tileTime > gridTexture.lastRequestTime)
        gridTexture.lastRequestTime = tileTime;
    return answer;
}
