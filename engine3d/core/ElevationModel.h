#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The ground height at map positions for everything outside the 3D view: the height read-out under
// the mouse, height profiles, heights of imported track points and of exported maps. A regular grid
// of width x height samples over an area of the map, cut into tilesX x tilesY equal tiles, one file
// per tile, described by a small text header; tiles are read on demand and the 12 most recently used
// are kept. A grid handed over in memory (setSamples) serves the same way, without files.
//
// Header: lines of at most 254 characters; empty lines and lines starting with '#' or '[' are
// accepted, any other line is reported on the standard output ("WARNING: Cannot parse >>line<< !!")
// and ignored. A key stands alone on its line and its values follow as whitespace-separated tokens:
// "[BASENAME]" word (tile names: base path + word), "[RESOLUTION]" width height, "[PARTS]" tilesX
// tilesY, "[GK_KOORDINATEN]" three (x,y) pairs (the first two span the area), "[FILEFORMAT]" n
// (1: JPEG 2000 tiles), "[VERSION]" n (tile kind), "[COORDSYSTEM]" word and "[ZONE]" n (kept).
//
// Tiles: baseName + "." + tileLevelSuffix(column, row, 0) + extension; tile rows count from the top
// of the area, samples inside a tile from its bottom row. The kinds:
// - version 1 (".tiff", or ".jpc" with file format 1): an RGB picture, 12-bit heights in the upper
//   four bits of each channel: h = (R >> 4) << 8 | (G >> 4) << 4 | (B >> 4). Each channel is
//   written as nibble x 16 + 8, so that a lossy codec may move it by up to 7 without changing the
//   height.
// - version 2 (".tiff" or ".jpc"): an RGB picture, unsigned 16-bit heights h = R x 256 + G; blue is
//   not used. Lossless storage only.
// - version 3 (".dat"): tileWidth x tileHeight 32-bit IEEE floats, little-endian, bottom row first,
//   nothing else in the file; samples below -5000 (no data) read as 0.
// Pictures are read bottom row first; a tile whose picture is not tileWidth x tileHeight with three
// or more channels, or whose float file has another size, does not load.
//
// Errors: load answers false with its message on the standard error stream. A tile that cannot be
// loaded gives height 0; it is reported once on the standard error stream ("Couldn't load elevation
// tile <name>") and asked for again at the next lookup.
//
// Threads: the height read-out worker calls heightAt on its own thread while the GUI thread uses the
// model for profiles and imports. One lock guards the header values, the cache and the last tile;
// load, setSamples and clear take it too.
class ElevationModel {
public:
    // Empty on first use; it lives until the process ends.
    static ElevationModel* instance();

    ElevationModel() = default;
    ElevationModel(const ElevationModel&) = delete;
    ElevationModel& operator=(const ElevationModel&) = delete;

    // The folder prefix put in front of the header name and the tile base name (at most 249
    // characters are kept); null or empty clears it.
    void setBasePath(const char* path);
    // Reads the header file (below the base path when one is set). False when it cannot be opened
    // ("Couldn't open mpf file: <name>") or lacks parts, resolution or area ("Error: Couldn't read
    // # of Parts.", "Error: Couldn't read Resolution.", "Error: Couldn't read GK_KOORDINATEN.", checked
    // in this order; an area that is not finite, or has no extent where the grid has more than one
    // sample, counts as missing); the values read so far stay, but the model answers no heights until a load
    // succeeds (a header that cannot be opened leaves the model as it was). A grid that cannot be cut
    // into its tiles (no tiles, or more tiles than samples on a side) fails with "Error: Couldn't read
    // # of Parts.". The cache is emptied and a grid in memory is dropped.
    bool load(const char* headerName);
    // Destroys every cached tile and forgets the last tile; the failures reported so far may be
    // reported again.
    void clearCache();

    // Replaces everything with a grid in memory: columns x rows heights in rows from the area's
    // minimum y upward, each row from the minimum x; the first and last sample of a row lie on the
    // area's sides. Refused (the model is emptied) when the count does not match or the area has no
    // extent where the grid has more than one sample.
    bool setSamples(const BBox2D& area, int columns, int rows, const std::vector<double>& heights);
    // Forgets header, grid and tiles.
    void clear();
    // Neither a header nor a grid is loaded.
    bool isEmpty() const;
    BBox2D area() const;

    // The height at a map position, bilinear between the four neighbouring samples; 0 outside the
    // area and while the model is empty.
    // Lookups load tiles into the cache: they change no value of the model.
    double heightAt(const P2D& p) const;
    double heightAt(double x, double y) const { return heightAt(P2D(x, y)); }
    // One sample of the whole grid, column and row held inside it (row 0 at the area's minimum y).
    double sampleAt(int column, int row) const;
    // The samples at (c, r), (c, r + 1), (c + 1, r + 1) and (c + 1, r).
    void fourSamples(int column, int row, double out[4]) const;

    // Header values, for tests and diagnostics.
    int gridWidth() const { return width; }
    int gridHeight() const { return height; }
    int tileCountX() const { return tilesX; }
    int tileCountY() const { return tilesY; }
    int tileVersion() const { return version; }
    std::string tileBaseName() const;
    // The file name of a tile, or empty for a version without tiles.
    std::string tileFileName(int column, int row) const;
    // Tiles held in the cache (most recent first) as (column, row).
    std::vector<std::pair<int, int>> cachedTiles() const;

    static constexpr int cacheCapacity = 12;

private:
    struct Tile {
        int width = 0;
        int height = 0;
        int kind = 0; // the version at load time; 0 for a grid in memory
        std::vector<float> floats; // version 3
        std::vector<unsigned char> rgb; // versions 1 and 2, three bytes per sample, bottom row first
        std::vector<double> values; // a grid in memory
        double sample(std::size_t index) const;
    };
    struct CachedTile {
        int column;
        int row;
        std::shared_ptr<const Tile> tile;
    };

    // Everything below runs with `lock` held.
    void clearCacheLocked() const;
    std::shared_ptr<const Tile> tileAt(int column, int row) const;
    std::shared_ptr<const Tile> loadTile(int column, int row) const;
    const Tile* lastTileFor(int tileColumn, int tileRow) const;
    double sampleLocked(int column, int row) const;
    void fourSamplesLocked(int column, int row, double out[4]) const;
    int tileWidth() const { return width / tilesX; }
    int tileHeight() const { return height / tilesY; }

    // Guards every field below.
    mutable std::mutex lock;
    std::string basePath;
    bool hasBasePath = false;
    std::string baseName;
    int width = -1;
    int height = -1;
    int tilesX = -1;
    int tilesY = -1;
    BBox2D box;
    int fileFormat = 0;
    int version = 1;
    int coordSystem = -1;
    int zone = 0;
    bool loaded = false; // a header was read, or a grid handed over
    std::shared_ptr<const Tile> memoryGrid;
    // The tiles read so far; lookups fill them.
    mutable std::list<CachedTile> cache;
    mutable std::shared_ptr<const Tile> lastTile; // shared, so that eviction never frees it under a reader
    mutable int lastColumn = -1;
    mutable int lastRow = -1;
    mutable std::set<std::pair<int, int>> reportedFailures;
};
