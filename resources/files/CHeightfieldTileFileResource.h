#pragma once

#include "geometry/base/BBox3D.h"
#include "resources/files/CTileFileResource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class blobContainerList;

// A heightfield tile set (extension qthf): an XML configuration (document "QTHF-File") naming a
// blob container list whose entries are the tiles of a terrain quadtree. Opening reads the
// configuration; each tile request (a HeightfieldFileRequest naming the tile by its quad key N) is
// answered with a HeightfieldData read from three entries:
// - prefix + N + "_ascii" + configuration postfix: text with columns, rows, error, the box's two
//   corners (x, y, z each) and a leaf marker (1: leaf), separated by white space;
// - prefix + N + heightfield postfix: columns x rows heights row by row, each an unsigned 16-bit
//   little-endian integer, or a 32-bit little-endian float when the height format is "float";
// - prefix + N + normal map postfix: columns x rows triples (x, y, z), 16-bit (stored as the
//   component + 32768) or float by the normal format; each is normalised when read.
// An entry of the wrong size, a short read or a configuration that is no tile (not two positive
// sizes and nine numbers) answers loaded false; a tile without configuration entry answers moreData
// false. Setting the file flag makes the next read take the container list afresh.
//
// Errors: "file '<name>' doesn't exist." when the configuration is missing; the tile set still
// opens, and every tile answers moreData false.
// Threads: the container list is read by one loader at a time (its own lock).
class CHeightfieldTileFileResource : public CTileFileResource {
public:
    CHeightfieldTileFileResource();
    // Stops the loaders before the list goes.
    ~CHeightfieldTileFileResource() override;

    // Base reset; every configuration value back to its default and the list forgotten.
    void reset() override;
    bool load() override { return false; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return true; }
    int type() const override { return 23; }

    // Reads the configuration and the container list. False when the file is missing or the list
    // cannot be read; true, with nothing read, when the file is no XML document.
    bool readConfig() override;
    // The tile of a HeightfieldFileRequest; for any other request a record with loaded false.
    std::shared_ptr<TileFileData> readTileData(const TileFileRequest* request) override;

    // The configuration's folder, including its last separator.
    std::string directory;
    std::string blobName;
    std::string tileConfigPostfix;
    std::string tileHeightfieldPostfix;
    std::string tileNormalmapPostfix;
    std::string tileFilePrefix;
    BBox3D modelBox;
    BBox3D quadtreeBox;
    double noHeightValue = 0.0;
    std::int32_t maxQuadtreeDepth = 0;
    std::int32_t realQuadtreeDepth = 0;
    // coordSystemFromName of the "CoordSystem" text, and the zone, as read.
    std::int32_t coordSystem = -1;
    std::int32_t zone = 0;
    // Sample kinds: 0 unsigned 16-bit, 1 32-bit float; the sample sizes follow (2 or 4 bytes).
    std::int32_t heightKind = 0;
    std::int32_t heightSampleSize = 2;
    std::int32_t normalKind = 0;
    std::int32_t normalSampleSize = 2;

private:
    // Makes a new list and reads it from directory + blob name; false when that fails.
    bool readTileList();

    std::mutex tileListLock; // guards tileList while a loader reads
    std::unique_ptr<blobContainerList> tileList;
};

// A new heightfield tile set for the parameters' name, or null unless its extension is "qthf".
CTileFileResource* createHeightfieldTileFileResource(const FileOpenParams& params);
