#pragma once

#include "resources/files/CImageFileResource.h"

#include "geometry/base/BBox2D.h"

// An image tile set (extension qtf): a quadtree of map tiles in blob containers, described by an XML
// configuration. Only what the file manager reads of it is here so far: the boxes, tile size and
// depth, which stay empty and 0; reading the configuration and the tiles comes with the tile-set
// readers. Until then the file opens with width and height 0 and every request fails.
class CImageFileResourceQTF : public CImageFileResource {
public:
    ~CImageFileResourceQTF() override;

    bool load() override { return true; }
    void unloadData() override {}
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }
    const char* describe() override;
    int type() const override { return 19; }

    BBox2D modelBox;
    BBox2D quadtreeBox;
    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t maxQuadtreeDepth = 0;
};
