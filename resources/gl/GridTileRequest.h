#pragma once

#include "resources/base/C2DList.h"
#include "resources/base/CHandle.h"

#include <cstdint>

class CTextureResource;

// The level request of one tile of a grid texture: false while the grid is not built; otherwise
// CTextureManager::loadTextureLevel for the handle in the cell (read unclamped; the null handle
// outside the grid, which the manager answers false), and the grid's time of the last level request
// rises to the tile's when that is newer.
bool requestGridTileLevel(CTextureResource& gridTexture, const C2DList<CHandle<tagTexture>>& grid, std::int32_t column,
    std::int32_t row, std::int32_t level);
