#pragma once

#include "resources/base/C2DList.h"
#include "resources/base/CHandle.h"
#include "resources/gl/CTextureResource.h"

#include <cstdint>

// An ECW or JPEG 2000 image as a grid of region textures of 1024 x 1024 pixels each. Only whole tiles
// are covered: the remainder at the right and bottom edges is not. Each tile is made and locked once
// through the texture manager and stays locked while the image lives.
class CEcwTextureResource : public CTextureResource {
public:
    using TextureHandle = CHandle<tagTexture>;
    using FileHandle = CHandle<tagFile>;

    CEcwTextureResource();

    // The texture reset, tile size 1024 x 1024, no file handle; the grid stays.
    void reset() override;
    // Builds the grid from the file.
    bool load() override { return loadGrid(file.c_str()); }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    int type() const override { return 11; }

    // Copies the request; a file texture then sets up its grid.
    bool setup(const TextureDesc& request) override;
    // Opens the image through the file manager (its message is copied when it does not open) and
    // makes one region texture per whole tile through CTextureManager::createTexture.
    bool loadGrid(const char* fileName) override;
    // Sets the region flag, clears the level-file flag, loadGrid.
    bool setupGrid(const char* fileName) override;
    std::int32_t widthWithoutBorder() override { return tileWidth; }
    std::int32_t heightWithoutBorder() override { return tileHeight; }

    TextureHandle tileHandle(std::int32_t column, std::int32_t row) const { return grid.get(column, row); }
    void setTilePriority(std::int32_t column, std::int32_t row, std::int32_t priority);

    FileHandle image;
    std::int32_t tileWidth = 1024;
    std::int32_t tileHeight = 1024;
    std::int32_t tileColumns = 0;
    std::int32_t tileRows = 0;
    C2DList<TextureHandle> grid;
};
