#pragma once

#include "geometry/base/BBox3D.h"
#include "resources/files/CFileResource.h"

#include <cstdint>

// A file of tiles read on loader threads of its own (heightfield tile sets, CHeightfieldTileFileResource).
// So far the file part and the values the file manager reads: opening stores the name and reads the
// configuration (readConfig); the tile requests and their loader come with the terrain tiles.
class CTileFileResource : public CFileResource {
public:
    // Base reset; thread count 1, thread priority -15 (the idle priority of the design).
    void reset() override;
    int type() const override { return 6; }
    // Takes the thread count and priority, stores the name, reads the configuration (its result
    // does not decide). False when the name cannot be stored.
    bool open(const FileOpenParams& params) override;
    bool openByName(const char*) override { return false; }
    // Reads the configuration; false in the base.
    virtual bool readConfig() { return false; }

    std::int32_t threadCount = 1;
    std::int32_t threadPriority = -15;
    std::int32_t dropThreshold = 3;
};

// A heightfield tile set (extension qthf): its model and quadtree boxes, no-height value and depths
// as the file manager reads them; they stay empty and 0 until the configuration reader is built.
class CHeightfieldTileFileResource : public CTileFileResource {
public:
    bool load() override { return false; }
    void unloadData() override {}
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return true; }
    int type() const override { return 23; }

    BBox3D modelBox;
    BBox3D quadtreeBox;
    double noHeightValue = 0.0;
    std::int32_t maxQuadtreeDepth = 0;
    std::int32_t realQuadtreeDepth = 0;
};

// A new heightfield tile set for the parameters' name, or null unless its extension is "qthf".
CTileFileResource* createHeightfieldTileFileResource(const FileOpenParams& params);
