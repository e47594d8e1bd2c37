#pragma once

#include "resources/base/C2DList.h"
#include "resources/base/CHandle.h"
#include "resources/gl/CTextureResource.h"
#include "resources/textures/CActTexArea.h"

#include <cstdint>
#include <string>

// An MPF texture set: a grid of standard textures, one per part of the set's descriptor (the MPF
// file), each a level-file texture of the part's image files. The tiles are made and held by the
// texture manager; the set keeps their handles, the descriptor's values and its texture area.
//
// The tile file names are the descriptor's base name, ".", two base-26 letters of the column plus the
// column offset and two of the row plus the row offset (column 0 row 0 gives "aaaa", column 27 row 1
// "bbab"), then the level letter and the extension of the descriptor's file format.
class CMpfTextureResource : public CTextureResource {
public:
    using TextureHandle = CHandle<tagTexture>;
    using FileHandle = CHandle<tagFile>;

    CMpfTextureResource();
    ~CMpfTextureResource() override;

    // The texture reset, base folder and descriptor handle cleared; the grid stays.
    void reset() override;
    // reset; the grid and its tile handles stay.
    void release() override;
    // A file texture builds the grid from its descriptor.
    bool load() override;
    void unloadData() override { }
    // columnBits x rowBits once the grid is built, else 0.
    std::uint32_t memorySize() override;
    bool isEmpty() override { return !grid.built; }
    int type() const override { return 10; }

    // Copies the request and its base folder (word 1); a file texture then sets up its grid.
    bool setup(const TextureDesc& request) override;
    // Opens the descriptor through the file manager (its message is copied when it does not open),
    // reads its values and area and makes one tile per part through CTextureManager::createTexture.
    bool loadGrid(const char* fileName) override;
    // Clears the region flag, sets the level-file flag, loadGrid.
    bool setupGrid(const char* fileName) override;
    // The size of the tile in the first cell; 0 before the grid is built.
    std::int32_t widthWithoutBorder() override;
    std::int32_t heightWithoutBorder() override;

    // The tile handle of a cell, not clamped; the null handle outside the grid.
    TextureHandle tileHandle(std::int32_t column, std::int32_t row) const { return grid.get(column, row); }
    // Sets the tile's priority through the texture manager.
    void setTilePriority(std::int32_t column, std::int32_t row, std::int32_t priority);
    // Keeps a copy of the folder (none for null), replacing the one before.
    void setBaseFolder(const char* folder);

    // The descriptor's tile file name of a part: base + "." + the four letters of (column, row).
    static std::string tileFileBase(const std::string& base, std::int32_t column, std::int32_t row);
    // The extension of a file format: 0 "tiff", 1 "jpc", 2 "png", 3 "pne", 4 "epf", others "tiff".
    static const char* tileExtension(std::int32_t fileFormat);

    FileHandle descriptor;
    std::int32_t resolution[2] = { 0, 0 };
    std::int32_t size[2] = { 0, 0 };
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t columnOffset = 0;
    std::int32_t rowOffset = 0;
    std::string baseFolder;
    bool hasBaseFolder = false;
    CActTexArea area;
    C2DList<TextureHandle> grid;
};
