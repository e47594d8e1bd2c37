// MeshDraw: the triangles of each tile of a tiled texture, a texture of one tile, and the drawing by
// vertex position.
#include "engine3d/core/CMeshGrid.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/gl/MeshDrawShared.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"
#include "resources/gl/CTextureManager.h"

#include <algorithm>
#include <cmath>

namespace {

// One bit per side of the unit square; points on the border count as inside. (1.2, 0.5) gives 2
// and (1.5, -0.1) gives 6. A bit common to all three corners means the triangle lies wholly beyond
// that side.
int outcode(const P2D& p)
{
    return (p.x < 0 ? 1 : 0) | (p.x > 1 ? 2 : 0) | (p.y < 0 ? 4 : 0) | (p.y > 1 ? 8 : 0);
}

// floor(t n), held below n (not above 0: the callers decide about negative cells).
int cellIndex(double t, int n)
{
    const double f = std::floor(t * n);
    // Puts t = 1 in the last cell: with n = 4 the floor is 4 and the result 3.
    if (f >= n)
        return n - 1;
    // Far negative values are held at -1000000000, since converting a double outside the int range
    // is undefined.
    return f < -1e9 ? -1000000000 : static_cast<int>(f);
}

// Maps v to 1 - v, so 0.25 becomes 0.75: GL applies the scale first, then the shift. The texture
// matrix is overwritten, not pushed, and modelview is the current matrix mode afterwards.
void loadFlipMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslated(0, 1, 0);
    glScaled(1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void resetTextureMatrix()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

// Finds for each column the lowest and highest row that corners and edge crossings reach, then
// adds the element to every tile between them. The lists must already hold rows x columns entries;
// they are not sized here.
void MeshDraw::scanTriangle(const P2D& p0, const P2D& p1, const P2D& p2, int rows, int columns, int element,
    std::vector<std::vector<int>>& lists)
{
    if (rows <= 0 || columns <= 0 || (outcode(p0) & outcode(p1) & outcode(p2)))
        return;
    const P2D* corners[3] = { &p0, &p1, &p2 };
    const double vMin = std::min({ p0.y, p1.y, p2.y });
    const double vMax = std::max({ p0.y, p1.y, p2.y });
    const double uMin = std::min({ p0.x, p1.x, p2.x });
    const double uMax = std::max({ p0.x, p1.x, p2.x });
    const int first = std::max(cellIndex(vMin, columns), 0);
    const int last = std::max(cellIndex(vMax, columns), 0);
    // Per column of the range, the lowest and the highest row touched; they start crossed.
    const std::size_t span = static_cast<std::size_t>(last - first + 1);
    std::vector<int> low(span, cellIndex(uMax, rows));
    std::vector<int> high(span, cellIndex(uMin, rows));
    auto widen = [&](int column, int row) {
        if (column < first || column > last)
            return;
        const std::size_t at = static_cast<std::size_t>(column - first);
        low[at] = std::min(low[at], row);
        high[at] = std::max(high[at], row);
    };
    for (const P2D* p : corners) {
        const int column = cellIndex(p->y, columns);
        if (column >= 0)
            widen(column, cellIndex(p->x, rows));
    }
    // Where an edge crosses a column boundary, its row there belongs to the columns on both sides.
    for (int e = 0; e < 3; ++e) {
        const P2D& a = *corners[e];
        const P2D& b = *corners[(e + 1) % 3];
        const double dv = b.y - a.y;
        // An edge almost parallel to u gets slope 0, which avoids dividing by zero and makes its
        // crossings take the u of a.
        const double slope = std::fabs(dv) <= 1e-6 ? 0.0 : (b.x - a.x) / dv;
        const int ca = cellIndex(a.y, columns);
        const int cb = cellIndex(b.y, columns);
        // With a corner below v = 0 the range may start at k = -1, the boundary v = 0, whose
        // crossing counts for column 0 only. The limit also keeps far negative cells from making
        // the loop very long.
        const int from = std::max(std::min(ca, cb), first - (vMin < 0 ? 1 : 0));
        const int to = std::min(std::max(ca, cb), last + 1);
        // Boundary k lies between columns k and k + 1. In a 4 x 4 grid an edge from (0, 0.1) to
        // (1, 0.6) crosses v = 0.25 at u = 0.3, so row 1 counts for columns 0 and 1, and v = 0.5
        // at u = 0.8, so row 3 counts for columns 1 and 2.
        for (int k = from; k < to; ++k) {
            const double v = static_cast<double>(k + 1) / columns;
            const double u = v - a.y == 0.0 ? a.x : a.x + (v - a.y) * slope;
            const int row = cellIndex(u, rows);
            if (k >= 0)
                widen(k, row);
            if (k < last)
                widen(k + 1, row);
        }
    }
    for (int column = first; column <= last; ++column) {
        const std::size_t at = static_cast<std::size_t>(column - first);
        // Rows outside the texture are cut off here, not in widen. Each tile is visited once, so
        // one call never lists the element twice in a tile.
        const int top = std::min(high[at], rows - 1);
        for (int row = std::max(low[at], 0); row <= top; ++row)
            lists[static_cast<std::size_t>(row + column * rows)].push_back(element);
    }
}

// Sends triangles only when the grid is a single tile; for any other grid the session is opened
// and closed again with nothing drawn.
void MeshDraw::drawSingleTile(TextureHandle texture)
{
    DispManager* display = displayManager();
    CTextureManager* textures = CTextureManager::instance();
    if (!display || !mesh || !textures || !fetchVertexArray())
        return;
    Session session;
    beginSession(session);
    if (vertexArray->getDimension() != 3) {
        endSession(session);
        return;
    }
    copyOffsets();
    glShadeModel(session.state.smoothShading ? GL_SMOOTH : GL_FLAT);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_FILL);
    if (twoSidedLighting)
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    // Rows here run along u, so the manager's grid columns become tileRows and its grid rows
    // tileColumns.
    tileRows = textures->getTextureGridColumns(texture);
    tileColumns = textures->getTextureGridRows(texture);
    if (tileRows * tileColumns == 1) {
        const CMeshGrid* grid = MaterialManager::instance()->meshGrid(material());
        const std::int32_t level = display->lowDetailTextures ? -1 : (grid ? grid->level(0, 0) : -1);
        textures->loadTextureTileLevel(texture, 0, 0, level);
        loadFlipMatrix();
        // Texturing and the texture coordinates as the clipped drawing has them; without, one texel
        // would colour the whole mesh.
        const bool textured = session.state.textured && (vertexArray->getMode() & GRV_TEXTURE);
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            display->texturingOn = true;
        }
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < mesh->getNumElements(); ++i) {
            int v[3];
            const MeshEl* element = triangle(i, v);
            // Only deleted elements are left out; faceTagFilter has no effect in this routine.
            if (!element || element->deleted)
                continue;
            for (int k = 0; k < 3; ++k) {
                if (textured)
                    sendTexCoord(v[k]);
                glArrayElement(v[k]);
            }
        }
        glEnd();
        resetTextureMatrix();
    }
    endSession(session);
    textures->evict(1);
}

// Gives each triangle whole, uncut, to one tile and derives texture coordinates from vertex
// positions. The results stay in the mesh: region holds the tile, the vertex array the
// coordinates. A later draw goes by region without testing positions again, and region is also the
// tag that faceTagFilter selects by.
void MeshDraw::drawTilesByPosition(TextureHandle texture)
{
    DispManager* display = displayManager();
    CTextureManager* textures = CTextureManager::instance();
    if (!display || !mesh || !textures || !fetchVertexArray())
        return;
    Session session;
    beginSession(session);
    copyOffsets();
    setUpPass(session, false, true);
    tileRows = textures->getTextureGridColumns(texture);
    tileColumns = textures->getTextureGridRows(texture);
    // The counter is shared by all mesh drawables, so this one changes direction between two draws
    // only if an even number of other tile draws came between.
    const std::uint32_t counter = ++MeshDrawShared::get().tileDraws;
    const CMeshGrid* grid = MaterialManager::instance()->meshGrid(material());
    const int gridColumns = grid ? grid->columns : 0;
    const double width = textureExtent.getWidth();
    const double height = textureExtent.getHeight();
    const bool hasTexCoords = (vertexArray->getMode() & GRV_TEXTURE) != 0;

    // A vertex not placed in a tile carries (-1, -1).
    auto mapInto = [&](int vertex, double x0, double y0, double x1, double y1) {
        // With x0 = 25 and x1 = 50, a vertex at x = 30 gets the coordinate 0.2.
        const P3D p = vertexArray->getPoint(vertex);
        vertexArray->setTexCoord(vertex, P2D((p.x - x0) / (x1 - x0), (p.y - y0) / (y1 - y0)));
    };
    for (int i = 0; i < tileRows; ++i) {
        for (int j = 0; j < tileColumns; ++j) {
            // Odd rounds forwards, even rounds backwards.
            const int r = counter % 2 ? i : tileRows - 1 - i;
            const int c = counter % 2 ? j : tileColumns - 1 - j;
            if (display->lowDetailTextures) {
                textures->loadTextureTileLevel(texture, 0, 0, -1);
            } else {
                // The manager counts its rows from the other end of v: with 4 tiles along v, c = 0
                // is its row 3. The grid's cells use the same mirrored index.
                const std::int32_t level = grid ? grid->cellLevel(r * gridColumns + (tileColumns - 1 - c)) : -1;
                textures->loadTextureTileLevel(texture, r, tileColumns - 1 - c, level);
            }
            loadFlipMatrix();
            const double x0 = r * width / tileRows;
            const double x1 = (r + 1) * width / tileRows;
            const double y0 = c * height / tileColumns;
            const double y1 = (c + 1) * height / tileColumns;
            // The margin leaves a vertex on a shared border outside both tiles, so neither gives
            // it a lasting coordinate.
            const BBox2D inner(P2D(x0 + 1e-6, y0 + 1e-6), P2D(x1 - 1e-6, y1 - 1e-6));
            auto inside = [&](const P3D& p) {
                return p.x >= inner.min.x && p.x <= inner.max.x && p.y >= inner.min.y && p.y <= inner.max.y;
            };
            // Adding 1 keeps 0 free for elements not yet assigned: with tileRows = 4, r = 1 and c
            // = 2 give 10.
            const int tag = c * tileRows + r + 1;
            for (int e = 0; e < mesh->getNumElements(); ++e) {
                int v[3];
                MeshEl* element = triangle(e, v);
                if (!element || element->deleted)
                    continue;
                if (element->region == 0) {
                    bool in[3];
                    P3D centroid(0, 0, 0);
                    for (int k = 0; k < 3; ++k) {
                        const P3D p = vertexArray->getPoint(v[k]);
                        in[k] = inside(p);
                        centroid = centroid + (1.0 / 3.0) * V3D(p);
                    }
                    // The first tile visited that holds a corner or the centroid takes the
                    // triangle. The centroid catches triangles whose corners all lie outside the
                    // tile.
                    if (!in[0] && !in[1] && !in[2] && !inside(centroid))
                        continue; // left for another tile
                    element->region = static_cast<short>(tag);
                    for (int k = 0; k < 3; ++k) {
                        if (in[k])
                            mapInto(v[k], x0, y0, x1, y1);
                        else
                            vertexArray->setTexCoord(v[k], P2D(-1, -1));
                    }
                } else if (element->region != tag) {
                    continue;
                }
                bool mappedNow[3] = { false, false, false };
                // A marked vertex may belong to triangles of several tiles, so it gets this tile's
                // coordinates for this triangle only and its mark back after drawing. The limit
                // -0.9 leaves room for rounding of the stored -1.
                for (int k = 0; k < 3; ++k)
                    if (hasTexCoords && vertexArray->getTexCoord(v[k]).x < -0.9) {
                        mapInto(v[k], x0, y0, x1, y1);
                        mappedNow[k] = true;
                    }
                glBegin(display->meshFlag ? GL_TRIANGLES : GL_LINE_STRIP);
                const int sent = display->meshFlag ? 3 : 4; // a line strip closes on the first vertex
                for (int n = 0; n < sent; ++n) {
                    const int vertex = v[n % 3];
                    if (session.state.textured) {
                        // Must follow the mapping above, as clamping would turn a mark of -1 into
                        // an ordinary coordinate. The inset may not exceed 0.5, because std::clamp
                        // is undefined when low is above top.
                        if (texCoordInset > 0) {
                            const P2D t = vertexArray->getTexCoord(vertex);
                            const double low = texCoordInset;
                            const double top = 1.0 - texCoordInset;
                            vertexArray->setTexCoord(vertex, P2D(std::clamp(t.x, low, top), std::clamp(t.y, low, top)));
                        }
                        sendTexCoord(vertex);
                    }
                    glArrayElement(vertex);
                }
                glEnd();
                for (int k = 0; k < 3; ++k)
                    if (mappedNow[k])
                        vertexArray->setTexCoord(v[k], P2D(-1, -1));
            }
        }
    }
    // The matrix is put back here, so the flag is cleared before endSession looks at it.
    resetTextureMatrix();
    session.textureMatrixSet = false;
    textures->evict(1);
    endSession(session);
}
