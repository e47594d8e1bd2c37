/*
 * Cuts an image into a grid and gives each tile its own viewport and slice of the image's
 * perspective, so that the tiles join at their edges. Sizes, buffer and frustum are set first;
 * then beginTile, the caller's drawing and endTile alternate until endTile answers 0. The position
 * in the pass is kept in currentTile, which the size setters reset through setupGrid. They
 * therefore belong before a pass: called in the middle, they make the next beginTile start over
 * and save a tile's viewport as the one to restore.
 */
#include "OrbelGUI/printing/capture/TileRenderer.h"

#include <cmath>
#include <new>

namespace TileRenderer {

struct Context {
    int imageWidth = 0;
    int imageHeight = 0;
    int tileWidth = 256;
    int tileHeight = 256;
    // The tile without its border on either side: the step from one tile to the next in the image.
    int tileWidthNB = 256;
    int tileHeightNB = 256;
    int border = 0;
    GLenum tileFormat = 0;
    GLenum tileType = 0;
    void* tileBuffer = nullptr;
    double left = 0, right = 0, bottom = 0, top = 0, zNear = 0, zFar = 0;
    int rowOrder = BottomToTop;
    int rows = 0;
    int columns = 0;
    // -1 before the first set-up and after a finished pass; 0 once the grid is set up. beginTile
    // takes both as the start of a pass.
    int currentTile = -1;
    int currentTileWidth = 0;
    int currentTileHeight = 0;
    int currentRow = 0;
    int currentColumn = 0;
    GLint savedViewport[4] = { 0, 0, 0, 0 };
};

namespace {

// Rounded up: a part tile still needs a tile.
void setupGrid(Context* c)
{
    // An image 2500 wide with steps of 1024 gives (2500 + 1023) / 1024 = 3 columns. A border that
    // uses up the tile gives 0, and beginTile then sets nothing.
    c->columns = c->tileWidthNB > 0 ? (c->imageWidth + c->tileWidthNB - 1) / c->tileWidthNB : 0;
    c->rows = c->tileHeightNB > 0 ? (c->imageHeight + c->tileHeightNB - 1) / c->tileHeightNB : 0;
    c->currentTile = 0;
}

} // namespace

Context* create()
{
    return new (std::nothrow) Context;
}

void destroy(Context* context)
{
    delete context;
}

void setTileSize(Context* c, int width, int height, int border)
{
    if (!c)
        return;
    c->tileWidth = width;
    c->tileHeight = height;
    c->border = border;
    c->tileWidthNB = width - 2 * border;
    c->tileHeightNB = height - 2 * border;
    setupGrid(c);
}

void setTileBuffer(Context* c, GLenum format, GLenum type, void* buffer)
{
    if (!c)
        return;
    c->tileFormat = format;
    c->tileType = type;
    c->tileBuffer = buffer;
}

void setImageSize(Context* c, int width, int height)
{
    if (!c)
        return;
    c->imageWidth = width;
    c->imageHeight = height;
    setupGrid(c);
}

void setRowOrder(Context* c, int order)
{
    if (c && (order == TopToBottom || order == BottomToTop))
        c->rowOrder = order;
}

int get(Context* c, int code)
{
    if (!c)
        return 0;
    switch (code) {
    case TileWidth:
        return c->tileWidth;
    case TileHeight:
        return c->tileHeight;
    case TileBorder:
        return c->border;
    case ImageWidth:
        return c->imageWidth;
    case ImageHeight:
        return c->imageHeight;
    case Rows:
        return c->rows;
    case Columns:
        return c->columns;
    case CurrentRow:
        return c->currentTile < 0 ? -1 : c->currentRow;
    case CurrentColumn:
        return c->currentTile < 0 ? -1 : c->currentColumn;
    case CurrentTileWidth:
        return c->currentTileWidth;
    case CurrentTileHeight:
        return c->currentTileHeight;
    case RowOrder:
        return c->rowOrder;
    default:
        return 0;
    }
}

void setFrustum(Context* c, double left, double right, double bottom, double top, double zNear, double zFar)
{
    if (!c)
        return;
    c->left = left;
    c->right = right;
    c->bottom = bottom;
    c->top = top;
    c->zNear = zNear;
    c->zFar = zFar;
}

void setPerspective(Context* c, double fovy, double aspect, double zNear, double zFar)
{
    // Dividing by 360 halves the angle and turns it into radians: for 90 degrees the tangent is
    // that of 45, so ymax equals zNear.
    const double ymax = zNear * std::tan(fovy * 3.14159265 / 360.0);
    const double ymin = -ymax;
    setFrustum(c, ymin * aspect, ymax * aspect, ymin, ymax, zNear, zFar);
}

void beginTile(Context* c)
{
    if (!c)
        return;
    // The viewport must be saved before the first tile replaces it, since endTile restores it
    // after the last.
    if (c->currentTile <= 0) {
        setupGrid(c);
        glGetIntegerv(GL_VIEWPORT, c->savedViewport);
    }
    if (c->columns <= 0 || c->rows <= 0)
        return;
    const int t = c->currentTile;
    // Rows count from the bottom, so top-to-bottom order flips them: with 3 rows and 2 columns,
    // tile 0 lies in row 2 and tile 5 in row 0.
    const int row = c->rowOrder == BottomToTop ? t / c->columns : c->rows - t / c->columns - 1;
    const int column = t % c->columns;
    c->currentRow = row;
    c->currentColumn = column;
    const int border = c->border;
    // The last row and column take what is left of the image: 2500 pixels in steps of 1024 leave
    // 2500 - 2 * 1024 = 452, plus the border on both sides.
    const int tileHeight
        = row < c->rows - 1 ? c->tileHeight : c->imageHeight - (c->rows - 1) * c->tileHeightNB + 2 * border;
    const int tileWidth
        = column < c->columns - 1 ? c->tileWidth : c->imageWidth - (c->columns - 1) * c->tileWidthNB + 2 * border;
    c->currentTileWidth = tileWidth;
    c->currentTileHeight = tileHeight;

    glViewport(0, 0, tileWidth, tileHeight);
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double w = c->imageWidth;
    const double h = c->imageHeight;
    // Pixel edges map linearly onto the near plane. For a frustum from -1 to 1 and an image of
    // 2048, column 1 of 1024-pixel tiles runs from 0 to 1, starting where column 0 ends. A border
    // widens the slice into the neighbouring tiles.
    const double left = c->left + (c->right - c->left) * (column * c->tileWidthNB - border) / w;
    const double right = left + (c->right - c->left) * tileWidth / w;
    const double bottom = c->bottom + (c->top - c->bottom) * (row * c->tileHeightNB - border) / h;
    const double top = bottom + (c->top - c->bottom) * tileHeight / h;
    glFrustum(left, right, bottom, top, c->zNear, c->zFar);
    glMatrixMode(static_cast<GLenum>(matrixMode));
}

int endTile(Context* c)
{
    if (!c)
        return 0;
    glFlush();
    GLint rowLength = 0, skipRows = 0, skipPixels = 0;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &rowLength);
    glGetIntegerv(GL_PACK_SKIP_ROWS, &skipRows);
    glGetIntegerv(GL_PACK_SKIP_PIXELS, &skipPixels);
    if (c->tileBuffer) {
        // Tightly packed rows of the tile width: the buffer's stride.
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        // The full tile is read even for a part tile, which keeps the row stride constant; readers
        // must use the current tile size to leave out the rest.
        glReadPixels(c->border, c->border, c->tileWidthNB, c->tileHeightNB, c->tileFormat, c->tileType, c->tileBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_PACK_SKIP_ROWS, skipRows);
    glPixelStorei(GL_PACK_SKIP_PIXELS, skipPixels);
    ++c->currentTile;
    if (c->currentTile < c->rows * c->columns)
        return 1;
    glViewport(c->savedViewport[0], c->savedViewport[1], c->savedViewport[2], c->savedViewport[3]);
    // From here the current row and column read as -1, so a caller that needs them must ask before
    // endTile. The tile's width and height stay readable.
    c->currentTile = -1;
    return 0;
}

} // namespace TileRenderer
