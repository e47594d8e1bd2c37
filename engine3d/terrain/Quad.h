#pragma once

#include "engine3d/terrain/Tree.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"

#include <cstdint>
#include <string>

class MRModelManager;
struct TextureDesc;

// What a node's texture request is made of: the texture description of the terrain's material, the
// texel densities of its source image, the area that texture and terrain data cover, the size of
// one texture tile and of the source image, and the view's texture kind.
struct QuadTextureSource {
    const TextureDesc* templateDesc = nullptr;
    double texelsPerUnitX = 0;
    double texelsPerUnitY = 0;
    BBox2D dataArea;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileHeight = 0;
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    std::int32_t textureKind = 0;
};

// The data of one node of the terrain and texture quadtree: the node's area, its texture (a region
// of the texture source image resampled to one texture tile, from CTextureManager) and, in the 3D
// view, its terrain tile (a handle of its MRModelManager), with the per-frame results of the
// level-of-detail tests.
//
// The identifier is the node's place in the tree: the root has 3 and child i of a node has the
// node's identifier x 4 + i. It is 64 bits wide so that nodes below level 15 keep distinct keys.
//
// Ownership: the node holds one lock on its texture while it exists and gives texture and tile back
// when it is destroyed. A copy takes every value except texture, tile and key: it starts without
// them, so that no two nodes give back the same texture or tile.
class Quad {
public:
    Quad() = default;
    Quad(const Quad& other);
    Quad& operator=(const Quad&) = delete;
    // Unlocks and releases the texture (a lock count that remains is reported on the standard
    // output as "LOCK ERROR: " and the texture is kept) and releases the tile through tileManager.
    virtual ~Quad();

    // The identifier's base-4 digits, least significant first: "3" for the root, "13" for its
    // child 1. The name of the node's terrain tile and texture; computed once.
    const std::string& quadKey() const;

    // Works out the texture coordinates, textureBox and textureState of the node and, unless the
    // node lies wholly outside the data area (textureState 0), requests its region texture from the
    // texture manager into textureHandle. Answers whether a texture was requested (the handle may
    // still be null when the texture cannot be made).
    bool requestTexture(const QuadTextureSource& source);
    // Makes the texture current for drawing at level 0 with the node's asynchronous and mipmap
    // flags; false when that fails.
    bool activateTexture();

    BBox2D box;
    BBox2D textureBox;
    P2D centre;
    std::int32_t childIndex = -1;
    std::uint64_t id = 3;
    std::uint32_t textureHandle = 0;
    std::uint32_t tileHandle = 0;
    MRModelManager* tileManager = nullptr; // not owned; owns tileHandle
    std::int32_t textureState = 2; // 0 outside the data area, 1 partly inside, 2 wholly inside
    double s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    bool asyncTexture = false;
    bool mipmapTexture = true;
    bool mipmapChanged = false;
    bool needsFinerTexture = false;
    bool textureFineEnough = false;
    bool inView = true;
    bool errorTooLarge = false;
    bool errorSmallEnough = false;
    bool neighbourSplit = false;

    // The last request's rectangles (left, top, right, bottom), as handed to the texture manager.
    std::int32_t sourceRect[4] = { 0, 0, 0, 0 };
    std::int32_t destinationRect[4] = { 0, 0, 0, 0 };

private:
    mutable std::string key;
};

using QuadTree = Tree<Quad>;
