/*
 * Chooses a level of detail for each texture tile from the screen size of the geometry it covers,
 * and keeps the tile locks in the texture manager in step with that choice. extendCell first
 * gathers the geometry into the boxes made by setSize, then computeLevels projects them and stores
 * the levels that level and cellLevel answer. The lock flags persist between calls, so a tile is
 * locked or unlocked only when its state changes.
 */
#include "engine3d/core/CMeshGrid.h"

#include "engine3d/core/ProjectiveCamera.h"
#include "engine3d/core/TextureTiles.h"
#include "resources/gl/CTextureManager.h"

#include <cmath>
#include <cstdlib>

CMeshGrid::~CMeshGrid()
{
    releaseLocks();
}

void CMeshGrid::setSize(std::int32_t newRows, std::int32_t newColumns)
{
    // This must come before columns changes: releaseLocks turns flat indices back into rows and
    // columns with the old value.
    releaseLocks();
    rows = newRows;
    columns = newColumns;
    cellBoxes.clear();
    cellLevels.clear();
    if (rows <= 0 || columns <= 0)
        return;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    cellBoxes.resize(n);
    cellLevels.assign(n, -1);
}

std::int32_t CMeshGrid::level(std::int32_t row, std::int32_t column) const
{
    // A single level overrides the grid and is answered even for positions outside it.
    if (singleLevel != -1)
        return singleLevel;
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return -1;
    return cellLevels[static_cast<std::size_t>(row) * columns + column];
}

std::int32_t CMeshGrid::cellLevel(std::int32_t index) const
{
    if (singleLevel != -1)
        return singleLevel;
    if (index < 0 || static_cast<std::size_t>(index) >= cellLevels.size())
        return -1;
    return cellLevels[static_cast<std::size_t>(index)];
}

void CMeshGrid::extendCell(std::int32_t row, std::int32_t column, const P3D& point)
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return;
    cellBoxes[static_cast<std::size_t>(row) * columns + column].extend(point);
    overallBox.extend(point);
}

void CMeshGrid::releaseLocks()
{
    CTextureManager* textures = lockedTexture.isNull() ? nullptr : CTextureManager::instance();
    if (textures)
        for (std::size_t i = 0; i < tileLocked.size(); ++i)
            if (tileLocked[i] && columns > 0) {
                // Undoes row * columns + column: with 3 columns, index 5 is row 1, column 2, which
                // the manager counts as row 0.
                const auto row = static_cast<std::int32_t>(i / columns);
                const auto column = static_cast<std::int32_t>(i % columns);
                textures->unlockTextureTile(lockedTexture, row, columns - 1 - column);
            }
    tileLocked.clear();
    lockedTexture = CHandle<tagTexture>();
}

void CMeshGrid::computeLevels(const ProjectiveCamera& projector, std::int32_t textureWidth, std::int32_t textureHeight,
    CHandle<tagTexture> texture)
{
    CTextureManager* textures = CTextureManager::instance();
    const bool loaded = textures && TextureTiles::isLoaded(*textures, texture);
    const bool pyramid = loaded && textures->isMpfTexture(texture);
    const bool tileImage = loaded && textures->isEcwTexture(texture);
    const std::int32_t pyramidTop = pyramid ? TextureTiles::pyramidMaxLevel(*textures, texture) : 0;
    const bool locking = textures && !texture.isNull();
    // The flags describe one texture only, so the old texture's locks go back before the new one
    // is recorded.
    if (locking && texture != lockedTexture) {
        releaseLocks();
        lockedTexture = texture;
    }
    // New flags start at 0 and existing ones survive, which prevents a second lock on a tile
    // already held.
    if (locking)
        tileLocked.resize(cellLevels.size(), 0);

    for (std::int32_t i = 0; i < rows; ++i) {
        for (std::int32_t j = 0; j < columns; ++j) {
            const std::size_t cell = static_cast<std::size_t>(i) * columns + j;
            std::int32_t l = noLevel;
            std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (projector.projectBox(cellBoxes[cell], x0, y0, x1, y1)) {
                const auto w = static_cast<std::int64_t>(std::fabs(static_cast<double>(x1) - x0) * screenScale);
                const auto h = static_cast<std::int64_t>(std::fabs(static_cast<double>(y1) - y0) * screenScale);
                // The ratio is texels per pixel along each axis, and its base-2 logarithm is the
                // level. A 4096 x 2048 texture on a cell of 100 x 100 pixels gives 40 and 20:
                // coarseChoice takes 40 and level 5, otherwise 20 and level 4. An axis of zero
                // pixels is left out, and with both at zero the cell keeps noLevel.
                std::int64_t m = 0;
                if (w > 0) {
                    m = textureWidth / w;
                    if (h > 0) {
                        const std::int64_t mh = textureHeight / h;
                        m = coarseChoice ? (m > mh ? m : mh) : (m < mh ? m : mh);
                    }
                } else if (h > 0) {
                    m = textureHeight / h;
                }
                if (w > 0 || h > 0)
                    l = m <= 1 ? 0 : static_cast<std::int32_t>(std::floor(std::log2(static_cast<double>(m))));
            }
            // A pyramid cell without a level gets the top one, and higher levels are cut to it.
            if (pyramid)
                l = (l == noLevel || l == -1) ? pyramidTop : (l < pyramidTop ? l : pyramidTop);
            else if (tileImage && (l == noLevel || l == -1 || l > 5))
                l = 5;
            if (!refineOnly || l < cellLevels[cell])
                cellLevels[cell] = l;
            if (!locking)
                continue;
            const std::int32_t managerRow = columns - 1 - j;
            // A loaded texture keeps a lock for every cell, even one with no level; only an
            // unloaded one gives locks back here.
            if (l == noLevel && !loaded) {
                if (tileLocked[cell]) {
                    textures->unlockTextureTile(texture, i, managerRow);
                    tileLocked[cell] = 0;
                }
            } else if (!tileLocked[cell]) {
                textures->lockTextureTile(texture, i, managerRow);
                tileLocked[cell] = 1;
            }
        }
    }
}
