#pragma once

#include "geometry/base/BBox2D.h"
#include "mobileexport/Local2DMercatorTransform.h"

#include <string>

class MapSection;

// One texture tile of the map held as a GL texture for the tile renderer. age: -1 free, 0 used by
// the tile being drawn, else the tiles drawn since it was last used.
struct TileTexture {
    TileTexture() = default;
    // Deletes the GL texture (the section's render context is current while the cache lives).
    ~TileTexture();
    TileTexture(const TileTexture&) = delete;
    TileTexture& operator=(const TileTexture&) = delete;

    // Uploads the tile's pixels when needed (missing pixels: drawn white, and `missing` set) and
    // draws its quad.
    void draw();

    BBox2D box; // map coordinates
    P2D corners[4]; // local Mercator: (min x, min y), (max x, min y), (min x, max y), (max x, max y)
    int age = -1;
    std::string name; // the tile's archive name
    unsigned texture = 0;
    bool needsUpload = true;
    bool missing = false; // the last upload found no pixels
    MapSection* owner = nullptr;
};

// The GL tile renderer of a map section: the 32 texture tiles used last, so that neighbouring output
// tiles load and upload each texture tile once. Lives only while a GL writer of the section runs,
// with its render target's context current.
class TileTextureCache {
public:
    static constexpr int entryCount = 32;

    explicit TileTextureCache(MapSection* owner);

    // The entry of the named texture tile: the one holding it, else the first free one, else the
    // oldest (first of equal ages) made over for it.
    int acquire(const std::string& name, const BBox2D& box);
    // Draws the map of the tile box (local Mercator coordinates) into the current GL context from
    // every texture tile of the level under it (a coarser level where that would take more tiles
    // than the cache holds), white where none is. False when a texture tile on the map had no
    // pixels: the tile then shows white where the map is.
    bool renderTile(const BBox2D& tileBox, int level);

    TileTexture entries[entryCount];
    MapSection* owner;
    Local2DMercatorTransform transform;
};
