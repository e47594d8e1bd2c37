#pragma once

#include <GL/gl.h>

// Renders one large image in tiles through the current GL context: the image is cut into a grid of
// tiles of at most the tile size, and for each tile the viewport and a sub-frustum of the whole
// image's perspective are set (beginTile) and the finished tile is read back into the tile buffer
// (endTile). Free functions over an opaque context; every function accepts a null context and then
// does nothing (queries answer 0).
namespace TileRenderer {

struct Context;

// get() codes.
enum : int {
    TileWidth = 100,
    TileHeight = 101,
    TileBorder = 102,
    ImageWidth = 103,
    ImageHeight = 104,
    Rows = 105,
    Columns = 106,
    CurrentRow = 107, // -1 while no pass runs
    CurrentColumn = 108, // -1 while no pass runs
    CurrentTileWidth = 109,
    CurrentTileHeight = 110,
    RowOrder = 111,
};
// Row orders: 112 renders the top row first, 113 the bottom row first. Rows count from the bottom.
enum : int { TopToBottom = 112, BottomToTop = 113 };

// A context with 256 x 256 tiles, no border, bottom-to-top order and no pass running; null when
// the allocation fails.
Context* create();
// Frees the context (not the tile buffer).
void destroy(Context* context);
// Stores the tile size (the border counts on both sides) and recomputes the grid.
void setTileSize(Context* context, int width, int height, int border);
// Where endTile reads each tile to (not owned): width x height pixels of the format and type.
void setTileBuffer(Context* context, GLenum format, GLenum type, void* buffer);
void setImageSize(Context* context, int width, int height);
// Only TopToBottom and BottomToTop are taken.
void setRowOrder(Context* context, int order);
int get(Context* context, int code);
void setFrustum(Context* context, double left, double right, double bottom, double top, double zNear, double zFar);
// fovy in degrees (the full vertical opening).
void setPerspective(Context* context, double fovy, double aspect, double zNear, double zFar);
// Sets viewport and projection for the next tile; the first tile of a pass recomputes the grid and
// saves the viewport.
void beginTile(Context* context);
// Reads the tile back and advances: 1 while tiles remain, 0 after the last, which restores the
// viewport found at the first tile.
int endTile(Context* context);

} // namespace TileRenderer
