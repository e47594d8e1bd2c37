#pragma once

// The shared steps of the GL tile writers: the render target, the capture of one tile and its
// corridor mask.

#include "engine3d/gl/RedrawCounter.h"
#include "engine3d/gl/RenderTexture.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/TileTextureCache.h"

#include <vector>

class ExportLine;
class QProgressDialog;
class MobileDeviceExport;

// Raises the redraw counters and owns the render target while a GL writer runs; the release
// deletes the section's texture cache before the target's context goes.
class TileRenderTarget {
public:
    TileRenderTarget(MapSection& owner, int width, int height)
        : section(owner)
        , target(width, height)
    {
        RedrawCounter::instance().raise();
    }
    ~TileRenderTarget() { release(); }

    bool initialize() { return target.Initialize(false, true, true, 8, 8, 8, 8) && target.BeginCapture(); }
    // The target's context current again: the writers let events run between tiles, and a map view
    // that paints meanwhile leaves its own context current.
    bool makeCurrent() { return target.initialized && target.ResumeCapture(); }
    void release()
    {
        if (released)
            return;
        released = true;
        // The cache's textures are the target context's: deleted there, never in a view's context;
        // where it cannot be made current, they go with the context.
        if (!makeCurrent() && section.textureCache)
            for (TileTexture& entry : section.textureCache->entries)
                entry.texture = 0;
        section.textureCache.reset();
        if (target.initialized) {
            target.EndCapture();
            target.release();
        }
        RedrawCounter::instance().lower();
    }
    bool doubleBuffered() const { return target.isDoubleBuffered(); }

private:
    MapSection& section;
    RenderTexture target;
    bool released = false;
};

// Renders the box (local Mercator) at the texture level into the GL target, its context made
// current first, and reads it back into the 3-channel tile, rows north first. readBuffer holds
// width x height x 4 bytes. False when the target's context cannot be made current or a texture
// tile on the map had no pixels (TileTextureCache::renderTile).
bool captureMapTile(TileRenderTarget& target, TileTextureCache& cache, const BBox2D& box, int level,
    std::vector<unsigned char>& readBuffer, Picture& tile);
// The corridor of a tile writer: the line's points (converted to local Mercator when asked) mirrored
// in the grid box, so that mask row 0 is the grid's south edge, with its borders at the distance (in
// the writer's coordinates). Not masked without a line point or without a driver.
struct TileCorridor {
    TileCorridor(const ExportLine* line, const MobileDeviceExport* driver, const BBox2D& gridBox, double distance,
        bool toMercator);
    bool masked = false;
    double distance = 0;
    std::vector<P2D> points, left, right;
};
// Turns the pixels of tile (i, j) of an nx x ny grid outside the corridor white; true when any
// pixel lies inside.
bool whitenOutsideCorridor(
    Picture& tile, const TileCorridor& corridor, const BBox2D& gridBox, int nx, int ny, int i, int j);
// The local Mercator box around the four corners of a section in map coordinates.
BBox2D mercatorSectionBox(const BBox2D& section);
// Blends the 4-byte stamp into the tile's lower left corner, its last row 5 rows above the tile's:
// each stamp pixel whose first byte is not 0 gives 0.2 tile + 0.8 stamp per byte.
void blendStamp(Picture& tile, const Picture& stamp);
// The writer's progress: maximum, then 0, events processed after each (a null dialog is skipped).
void startTileProgress(QProgressDialog* progress, int maximum);
