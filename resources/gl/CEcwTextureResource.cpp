/*
 * Covers one large image with a grid of region textures. setup copies the request and goes through
 * setupGrid, which sets the texture's kind flags, to loadGrid; load enters loadGrid directly with
 * the remembered file name. There the file manager supplies the image size, the texture manager
 * makes the tiles, and the grid keeps their handles by column and row. The tile size must be set
 * before loadGrid divides by it, which the constructor ensures through reset.
 */
#include "resources/gl/CEcwTextureResource.h"

#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"

#include <cmath>

CEcwTextureResource::CEcwTextureResource()
{
    CEcwTextureResource::reset();
}

void CEcwTextureResource::reset()
{
    CTextureResource::reset();
    tileWidth = 1024;
    tileHeight = 1024;
    image = FileHandle();
}

bool CEcwTextureResource::setup(const TextureDesc& request)
{
    copyRequest(request);
    // Any other source ends here with false, after the request was already copied.
    if (source != 0)
        return false;
    return setupGrid(request.fileName);
}

bool CEcwTextureResource::setupGrid(const char* fileName)
{
    setFlag(regionTexture, true);
    setFlag(levelFileTexture, false);
    return loadGrid(fileName);
}

bool CEcwTextureResource::loadGrid(const char* fileName)
{
    file = fileName ? fileName : "";
    CFileManager* files = CFileManager::instance();
    CTextureManager* textures = CTextureManager::instance();
    if (!files || !textures) {
        setError("no file or texture manager");
        return false;
    }
    image = files->openFile(file.c_str(), false);
    if (image.isNull()) {
        setError("%s", files->getError());
        return false;
    }
    // Only whole tiles: the quotient is taken in single precision and cut.
    tileColumns = static_cast<std::int32_t>(
        std::floor(static_cast<float>(files->getImageWidth(image)) / static_cast<float>(tileWidth)));
    // An image of 2500 x 1100 pixels gives 2 columns and 1 row. One smaller than a tile in either
    // direction gives no tiles, yet loadGrid still returns true.
    tileRows = static_cast<std::int32_t>(
        std::floor(static_cast<float>(files->getImageHeight(image)) / static_cast<float>(tileHeight)));
    grid.dimension(
        static_cast<std::uint32_t>(std::max(tileColumns, 0)), static_cast<std::uint32_t>(std::max(tileRows, 0)));
    for (std::int32_t row = 0; row < tileRows; ++row) {
        for (std::int32_t column = 0; column < tileColumns; ++column) {
            TextureDesc tile;
            tile.source = 0;
            tile.textureType = 1;
            tile.startLevel = async ? 5 : startLevel;
            tile.flags = (hasFlag(mipmappedTexture) ? TextureDesc::mipmapped : 0u)
                | (hasFlag(borderTexture) ? TextureDesc::border : 0u)
                | (hasFlag(levelsSupplied) ? TextureDesc::levelsSupplied : 0u);
            tile.pixelFormat = pixelFormat;
            tile.alpha = 255;
            tile.name = nullptr;
            tile.async = false;
            tile.fileName = file.c_str();
            // The region's first and last pixels, both included: column 1, row 0 gives 1024, 0,
            // 2047, 1023.
            tile.words[0] = column * tileWidth;
            tile.words[1] = row * tileHeight;
            tile.words[2] = (column + 1) * tileWidth - 1;
            tile.words[3] = (row + 1) * tileHeight - 1;
            tile.words[4] = 0;
            tile.words[5] = 0;
            const TextureHandle handle = textures->createTexture(tile);
            // A tile that cannot be made is skipped; its cell gets no handle and the result stays
            // true.
            if (handle.isNull())
                continue;
            // While the image's format is 4, it takes over the format of a tile just made, and the
            // following tiles are then requested with that format.
            if (pixelFormat == 4)
                pixelFormat = textures->getTexturePixelFormat(handle);
            textures->lockTexture(handle);
            grid.set(column, row, handle);
            // The tile was described as not async, so it is switched over only now that its handle
            // exists.
            if (async)
                textures->setTextureAsync(handle, true);
        }
    }
    return true;
}

// Does nothing when there is no texture manager.
void CEcwTextureResource::setTilePriority(std::int32_t column, std::int32_t row, std::int32_t value)
{
    if (CTextureManager* textures = CTextureManager::instance())
        textures->setTexturePriority(tileHandle(column, row), value);
}
