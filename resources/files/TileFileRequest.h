#pragma once

#include <cstdint>
#include <string>

// A request for one tile of a tile file resource (CTileFileResource::requestTile). The request is
// handed over with the call and deleted by the resource after it was answered. type() tells the
// kinds apart: 1 a plain tile request, 0 a heightfield tile request.
class TileFileRequest {
public:
    virtual ~TileFileRequest() = default;
    virtual int type() const { return 1; }

    // The loader's priority: above 0 the request is always read; 0 marks an optional request that
    // the loader answers empty while more than three requests wait (the terrain tiles ask with 0).
    std::int32_t priority = 0;
};

// A request for the heights and normals of one heightfield tile, named by its quad key.
class HeightfieldFileRequest : public TileFileRequest {
public:
    int type() const override { return 0; }

    // A copy of the name; null clears it.
    void setTileName(const char* name);
    // The name, or null when none is set.
    const char* tileName() const { return hasTileName ? name.c_str() : nullptr; }

    bool wantHeights = true;
    bool wantNormals = true;

private:
    std::string name;
    bool hasTileName = false;
};
