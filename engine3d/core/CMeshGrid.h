#pragma once

#include "geometry/base/BBox3D.h"
#include "resources/base/CHandle.h"

#include <cstdint>
#include <vector>

class ProjectiveCamera;

// The tiles of a material's tiled texture (a texture pyramid or an image of whole tiles) mirrored on
// the mesh drawn with it: per tile the box of the mesh geometry the tile covers and the pyramid level
// the tile is shown at, chosen each frame so that one texel covers about one pixel. Rows run along
// the texture's u, columns along v; cell (row, column) is at row * columns + column.
//
// The texture manager counts the same tiles by column (across, along u) and row (downwards, while v
// runs upwards): cell (row, column) is the manager's tile in column `row`, row columns - 1 - column.
class CMeshGrid {
public:
    // No level chosen: the largest int.
    static constexpr std::int32_t noLevel = 2147483647;

    CMeshGrid() = default;
    virtual ~CMeshGrid();
    CMeshGrid(const CMeshGrid&) = delete;
    CMeshGrid& operator=(const CMeshGrid&) = delete;

    // Stores the size and makes rows * columns empty boxes and levels of -1; none when either is 0
    // or less. Tile locks the grid held are given back first.
    void setSize(std::int32_t newRows, std::int32_t newColumns);

    // Per cell: the level at which the texture's texels (textureWidth x textureHeight, the size the
    // texture manager reports) are about as large as the cell's pixels on the screen, held to what a
    // loaded texture can give (a pyramid's highest stored level; 5 for an image of tiles); stored
    // unless refineOnly keeps a smaller one. A cell that gets a level keeps its tile locked in the
    // texture manager; one that gets none while the texture is not loaded gives its lock back. A
    // null texture only chooses the levels.
    void computeLevels(const ProjectiveCamera& projector, std::int32_t textureWidth, std::int32_t textureHeight,
        CHandle<tagTexture> texture);

    // The single level when one is set (not -1), else the cell's level; -1 outside the grid.
    std::int32_t level(std::int32_t row, std::int32_t column) const;
    std::int32_t cellLevel(std::int32_t index) const;

    // Grows the cell's box and the overall box; nothing outside the grid.
    void extendCell(std::int32_t row, std::int32_t column, const P3D& point);

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<BBox3D> cellBoxes;
    std::vector<std::int32_t> cellLevels;
    BBox3D overallBox;
    double screenScale = 1.0;
    bool coarseChoice = true; // the larger texel ratio (the coarser level) decides
    bool refineOnly = false; // a cell level is only replaced by a smaller one
    std::int32_t singleLevel = -1;

private:
    void releaseLocks();

    // The texture whose tiles the cells hold locked, and which cells do: a lock is taken once and
    // given back once (the manager counts them).
    CHandle<tagTexture> lockedTexture;
    std::vector<char> tileLocked;
};
