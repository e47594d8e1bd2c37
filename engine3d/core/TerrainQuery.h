#pragma once

#include <cstdint>

class BBox2D;
class BBox3D;
class P2D;
class P3D;
class PathSegment;

// What the layers below the terrain ask of it: heights, the model's extent and the draping of path
// segments. The terrain's quadtree mediator implements it and the 3D view hands it to the geo object
// manager, so the geo objects never link the terrain library. PathSegment is only declared here.
class TerrainQuery {
public:
    virtual ~TerrainQuery() = default;

    // The terrain's area in map units and the deepest level of its quadtree.
    virtual BBox2D area() const = 0;
    virtual int32_t deepestLevel() const = 0;
    // The box of the loaded terrain model, else the box the terrain was set up with.
    virtual BBox3D modelBoundingBox() const = 0;
    // The height at a scene position from the deepest loaded tile that contains it (0 while no tile
    // has loaded); false, with the height untouched, without a model or outside the terrain.
    virtual bool heightAt(const P2D& scenePosition, double& height) const = 0;
    // The vertical scale of the model's heights; 1.0 without a model.
    virtual double heightScale() const = 0;
    // The point of the terrain under a map position: its x and y, and z the height there (0 where no
    // height is known).
    virtual P3D terrainPointAt(const P2D& mapPosition) const = 0;
    // The terrain tile of that index drapes the segment's reduced points over its mesh (bridge
    // stretches stay straight); nothing happens without a model or when the tile does not exist.
    virtual void projectSegment(int32_t tileIndex, PathSegment& segment) = 0;
};

// Told by the terrain of every tile it draws in a frame, so objects that drape over the terrain draw
// their part of that tile at the tile's level of detail. The geo object manager implements it.
class TileDrawnListener {
public:
    virtual ~TileDrawnListener() = default;
    virtual void tileDrawn(int32_t quadId, uint32_t tileHandle) = 0;
};
