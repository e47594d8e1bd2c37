#pragma once

#include "resources/gl/CEcwTextureResource.h"

// The ECW or JPEG 2000 image of the texture manager (handle kind 2): no texture object of its own;
// its tiles are standard OpenGL textures, and a level request goes to the tile through the manager.
class COGLEcwTextureResource : public CEcwTextureResource {
public:
    COGLEcwTextureResource() = default;
    ~COGLEcwTextureResource() override;

    // reset; the grid and its tile handles stay.
    void release() override { reset(); }
    int type() const override { return 4; }
    // The tile in cell (0, 0) at that level.
    bool requestLevel(std::int32_t level) override { return requestTileLevel(0, 0, level); }
    // As for the MPF texture set (COGLCTextureResource).
    bool requestTileLevel(std::int32_t column, std::int32_t row, std::int32_t level) override;
};
