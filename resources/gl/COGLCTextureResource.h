#pragma once

#include "resources/gl/CMpfTextureResource.h"

// The MPF texture set of the texture manager (handle kind 1). It has no texture object of its own:
// its tiles are standard OpenGL textures, and a level request goes to the tile through the manager.
class COGLCTextureResource : public CMpfTextureResource {
public:
    COGLCTextureResource() = default;

    // "COGLCTextureResource <address> <memory>".
    const char* describe() override;
    int type() const override { return 3; }
    // The tile in cell (0, 0) at that level.
    bool requestLevel(std::int32_t level) override { return requestTileLevel(0, 0, level); }
    // False while the grid is not built; otherwise CTextureManager::loadTextureLevel for the tile of
    // the cell (read unclamped: the null handle outside the grid), and the set's time of the last
    // level request rises to the tile's when that is newer.
    bool requestTileLevel(std::int32_t column, std::int32_t row, std::int32_t level) override;
};
