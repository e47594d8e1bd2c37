// MeshDraw: tiled textures drawn tile by tile, every triangle cut at the tile's outline by GLU
// tessellation where it crosses it; the tiles' geometry compiled into display lists once, or, for a
// projective texture area, cut again every frame.
#include "engine3d/core/CMeshGrid.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/DispOpenGL.h"
#include "engine3d/gl/MeshDraw.h"
#include "engine3d/gl/MeshDrawShared.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/Tr2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"
#include "resources/gl/COGLTextureObjectManager.h"
#include "resources/gl/CTextureManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

using TessContext = MeshDraw::TessContext;

// The GL primitive the tessellator opened and has not closed yet.
bool primitiveOpen = false;

// Opens a GL primitive for the tessellator and notes it in primitiveOpen, so that tessEnd knows
// whether there is anything to close. Once the element has failed nothing is opened, and the
// vertex callbacks drop their vertices under the same flag.
void GLAPIENTRY tessBegin(GLenum type, void* data)
{
    if (static_cast<TessContext*>(data)->failed)
        return;
    glBegin(type);
    primitiveOpen = true;
}

// Closes the open primitive, if there is one; a second call does nothing. It looks at
// primitiveOpen and not at the failed flag, since an error can come after glBegin, and GL would
// reject most later calls until the matching glEnd. The argument is unused, which lets cutElement
// call it with a null pointer.
void GLAPIENTRY tessEnd(void*)
{
    if (!primitiveOpen)
        return;
    glEnd();
    primitiveOpen = false;
}

// A tessellation error leaves the element out; drawing goes on.
void GLAPIENTRY tessError(GLenum code, void* data)
{
    std::fprintf(stderr, "Tessellation Error: %s\n", reinterpret_cast<const char*>(gluErrorString(code)));
    // The flag holds for the current element only: cutElement clears it before the next one.
    static_cast<TessContext*>(data)->failed = true;
}

// A new vertex where edges cross: the weighted sum of up to four vertices (values of magnitude 1e-6
// or less add nothing), its normal normalised; it lives in the shared pool until the pool is dropped.
void GLAPIENTRY tessCombine(GLdouble[3], void* data[4], GLfloat weights[4], void** out, void* polygon)
{
    const auto* context = static_cast<TessContext*>(polygon);
    const GrVertexArray& array = *context->vertices;
    auto vertex = std::make_unique<GrVertex>(array.getMode(), array.getDimension());
    float* values = vertex->getValues();
    const int count = vertex->getFloatCount();
    for (int i = 0; i < count; ++i) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            // GLU passes null for the places it does not use when fewer than four vertices meet.
            if (!data[k])
                continue;
            const float value = static_cast<const float*>(data[k])[i];
            if (std::fabs(value) > 1e-6f)
                sum += weights[k] * value;
        }
        values[i] = static_cast<float>(sum);
    }
    if (context->hasNormals) {
        float* n = values + context->normalOffset;
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A sum of opposite normals can come out as zero; it is then left as it is, because
        // dividing by its length would give infinities or NaN.
        if (length > 1e-12)
            for (int k = 0; k < 3; ++k)
                n[k] = static_cast<float>(n[k] / length);
    }
    *out = values;
    // The pool owns the vertex while GLU keeps the bare pointer to its values until the polygon
    // ends, so the pool must not be cleared between gluTessBeginPolygon and gluTessEndPolygon.
    // Moving the unique_ptr, or growing the pool, leaves the vertex itself where it is.
    MeshDrawShared::get().pool.push_back(std::move(vertex));
}

// One vertex of a piece: normal, texture coordinate (held to the inset, mapped through a texture
// area that is not the simple one) and position. The pieces follow the render state like the whole
// triangles do, whatever its lighting model.
void sendPieceVertex(float* values, const TessContext& context, bool projectiveOnly)
{
    const RenderState& state = context.state;
    // With flat shading the normal comes from the three corners of the element being cut, held in
    // the context, so all pieces of one triangle share one normal however many vertices the cut
    // adds.
    if (!state.smoothShading) {
        double n[3];
        meshdraw::faceNormal(*context.vertices, context.element, context.hasNormals, n);
        glNormal3dv(n);
    }
    float* t = values + context.texCoordOffset;
    // The clamp writes into the vertex itself. For a corner of the triangle that is the mesh's own
    // vertex array, and cutElement puts the original coordinate back afterwards. With an inset of
    // 0.01, a coordinate of 0.995 becomes 0.99. The inset must not exceed 0.5, or the lower bound
    // would pass the upper one, which std::clamp does not allow.
    if (context.texCoordInset > 0) {
        t[0] = std::clamp(t[0], context.texCoordInset, 1.0f - context.texCoordInset);
        t[1] = std::clamp(t[1], context.texCoordInset, 1.0f - context.texCoordInset);
    }
    if (!context.area) {
        glTexCoord2fv(t);
    } else if (context.area->parallelogram && !projectiveOnly) {
        const P2D p = context.area->areaPoint(t[0], t[1]);
        glTexCoord2d(p.x, p.y);
    } else {
        // Homogeneous coordinates leave the division by the fourth component to GL, which does it
        // for each fragment. Dividing here, for each vertex, would bend the picture inside the
        // pieces. The third component is not used and goes out as 0.
        double h[4];
        context.area->projectHomogeneous(t[0], t[1], h);
        glTexCoord4d(h[0], h[1], 0.0, h[3]);
    }
    if (state.smoothShading && context.hasNormals)
        glNormal3fv(values + context.normalOffset);
    glVertex3fv(values);
}

// The vertex callback of drawTilesClipped. With a material it also hands the vertex to the
// material's mesh grid, before the inset is applied. This happens only while elements are being
// cut: replaying a compiled display list does not come through here.
void GLAPIENTRY tessVertex(void* data, void* polygon)
{
    const auto* context = static_cast<TessContext*>(polygon);
    if (context->failed)
        return;
    auto* values = static_cast<float*>(data);
    if (context->material)
        if (Material* m = MaterialManager::instance()->material(context->material))
            m->addPointToMeshGrid(values);
    sendPieceVertex(values, *context, false);
}

// The vertex callback of drawTilesProjective: it adds no points to the mesh grid and sends
// homogeneous coordinates even for a parallelogram area.
void GLAPIENTRY tessVertexProjective(void* data, void* polygon)
{
    const auto* context = static_cast<TessContext*>(polygon);
    if (!context->failed)
        sendPieceVertex(static_cast<float*>(data), *context, true);
}

// GLU takes one untyped function pointer for all its callbacks. The cast hides the parameter list
// from the compiler, so each function must be matched by hand to the callback kind it is
// registered for.
template<class F> _GLUfuncptr callback(F* function)
{
    return reinterpret_cast<_GLUfuncptr>(function);
}

// The polygon clipped to the unit square, side by side: x >= 0, x <= 1, y >= 0, y <= 1.
std::vector<P2D> clipToUnitSquare(std::vector<P2D> polygon)
{
    // One pass cuts the polygon at one side: inside points are kept, and a crossing is added
    // wherever an edge changes sides, so the order of the points is preserved. An empty polygon
    // skips the loop, and with it the modulo by zero. A convex four-cornered outline gains at most
    // one point per side, so it ends with eight at most.
    auto clip = [&polygon](auto inside, auto crossing) {
        std::vector<P2D> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const P2D& a = polygon[i];
            const P2D& b = polygon[(i + 1) % polygon.size()];
            if (inside(a))
                kept.push_back(a);
            if (inside(a) != inside(b))
                kept.push_back(crossing(a, b));
        }
        polygon = kept;
    };
    // The edge from (-0.5, 0) to (0.5, 1) meets x = 0 at y = 0 + 1 * 0.5 / 1 = 0.5. The divisor
    // cannot be zero, because a crossing is computed only when the two ends lie on different sides
    // of the line.
    auto atX = [](double x) {
        return [x](const P2D& a, const P2D& b) { return P2D(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    auto atY = [](double y) {
        return [y](const P2D& a, const P2D& b) { return P2D(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    clip([](const P2D& p) { return p.x >= 0; }, atX(0));
    clip([](const P2D& p) { return p.x <= 1; }, atX(1));
    clip([](const P2D& p) { return p.y >= 0; }, atY(0));
    clip([](const P2D& p) { return p.y <= 1; }, atY(1));
    return polygon;
}

// Sets the texture matrix to v' = 1 - v, so 0.25 is looked up at 0.75; the scale acts on the
// coordinate first, then the shift. Modelview is made current again, as the code that follows
// expects.
void loadFlip()
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslated(0, 1, 0);
    glScaled(1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

void MeshDraw::prepareTessellator(bool projective)
{
    MeshDrawShared& shared = MeshDrawShared::get();
    // One tessellator is created on first use and kept in the shared state for later calls.
    if (!shared.tessellator)
        shared.tessellator = gluNewTess();
    GLUtesselator* tess = shared.tessellator;
    // The callbacks are registered on each call because the two drawing routines need different
    // vertex functions on the same tessellator. The _DATA kinds also receive the TessContext that
    // cutElement gives to gluTessBeginPolygon.
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, projective ? callback(&tessVertexProjective) : callback(&tessVertex));
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, callback(&tessBegin));
    gluTessCallback(tess, GLU_TESS_END_DATA, callback(&tessEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, callback(&tessError));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, callback(&tessCombine));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ABS_GEQ_TWO);
}

// Sorts the mesh's elements into one list per texture tile, so that each tile is bound once and
// only its own elements are cut against it. Earlier lists are thrown away.
void MeshDraw::buildTileLists(TextureHandle texture, const CActTexArea& area, bool simple, bool projective)
{
    CTextureManager* textures = CTextureManager::instance();
    // Here r counts along the texture's x and c along its y: "rows" is taken from the grid's
    // columns and the other way round. The lists, the outlines and the display list names all
    // follow this order.
    const int rows = textures->getTextureGridColumns(texture);
    const int columns = textures->getTextureGridRows(texture);
    // The members describe the grid that the kept lists and display lists were made for. The
    // projective routine builds its lists for one frame and uses its own counts, so it must not
    // overwrite them.
    if (!projective) {
        tileRows = rows;
        tileColumns = columns;
    }
    // Negative counts are raised to 0 before the conversion to an unsigned size, which would
    // otherwise turn them into a huge number.
    tileFaceLists.assign(static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(columns, 0)),
        std::vector<int>());
    if (tileFaceLists.empty())
        return;
    // With a single tile and the simple mapping there is nothing to sort. The filter is not asked
    // here; cutElement asks it for each element anyway.
    if (rows * columns == 1 && simple) {
        for (int i = 0; i < mesh->getNumElements(); ++i)
            if (mesh->getElement(i))
                tileFaceLists[0].push_back(i);
        return;
    }
    auto areaCoordinates = [&](const P2D& t) {
        const P2D p = projective ? area.project(t.x, t.y) : area.areaPoint(t.x, t.y);
        return P2D((p.x - area.frameOffset[0]) * area.frameScale[0], (p.y - area.frameOffset[1]) * area.frameScale[1]);
    };
    for (int i = 0; i < mesh->getNumElements(); ++i) {
        int v[3];
        const MeshEl* element = triangle(i, v);
        if (!element || !passesFilter(*element))
            continue;
        P2D p[3];
        for (int k = 0; k < 3; ++k) {
            const P2D t = vertexArray->getTexCoord(v[k]);
            p[k] = simple ? t : areaCoordinates(t);
        }
        scanTriangle(p[0], p[1], p[2], rows, columns, i, tileFaceLists);
    }
}

// Loads the tile's picture and sets the texture matrix that goes with it. The clipped routine
// calls it before a display list is opened or replayed, so neither the texture nor the matrix is
// recorded in the list, and the detail level can change while the geometry stays compiled.
bool MeshDraw::bindClippedTile(TextureHandle texture, int r, int c, double q, double s, bool imageTiles)
{
    DispManager* display = displayManager();
    CTextureManager* textures = CTextureManager::instance();
    glEnable(GL_TEXTURE_2D);
    if (display->lowDetailTextures) {
        textures->loadTextureTileLevel(
            texture, static_cast<int>(r * q), static_cast<int>((tileColumns - 1 - c) * s), 0);
        // Places an old tile inside the larger current one. With 8 tiles when the lists were built
        // and 4 now, q is 0.5 and two old tiles share one picture: r = 5 loads tile 2, and the
        // offset fmod(5, 2) = 1 maps 0..1 to 0.5..1, its second half. For q above 1 the step count
        // is 0, and the test avoids fmod by zero.
        const double stepsQ = std::floor(1.0 / q);
        const double stepsS = std::floor(1.0 / s);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScaled(q, s, 1);
        glTranslated(stepsQ >= 1 ? std::fmod(r, stepsQ) : 0.0, stepsS >= 1 ? std::fmod(c, stepsS) : 0.0, 0);
        glMatrixMode(GL_MODELVIEW);
        return true;
    }
    const CMeshGrid* grid = MaterialManager::instance()->meshGrid(material());
    const std::int32_t level = grid ? grid->cellLevel(c + r * grid->columns) : -1;
    if (imageTiles) {
        // A cell marked noLevel is not loaded at all. A failed load is reported, and drawing goes
        // on.
        if (level != CMeshGrid::noLevel && !textures->loadTextureTileLevel(texture, r, tileColumns - 1 - c, level)) {
            std::printf("ERROR\n");
            std::fflush(stdout);
        }
        loadFlip();
        // Texture parameters apply to the texture bound at the moment, hence after the load. A
        // display that is not a DispOpenGL gets plain linear filtering.
        auto* gl = dynamic_cast<DispOpenGL*>(display);
        glTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl && gl->mipmapping ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return true;
    }
    textures->loadTextureTileLevel(texture, r, tileColumns - 1 - c, level);
    loadFlip();
    return true;
}

// Draws the part of one element that lies on tile (r, c). The corners' texture coordinates are
// converted in the vertex array, the tile's outline is brought into the same coordinates, and GLU
// fills the overlap through the callbacks above. It may run while a display list is being
// compiled; prepareTessellator must have been called before.
void MeshDraw::cutElement(
    int element, int r, int c, const CActTexArea& area, bool simple, bool projective, TessContext& context)
{
    int v[3];
    const MeshEl* el = triangle(element, v);
    if (!el || !passesFilter(*el))
        return;
    const int rows = context.rows;
    const int columns = context.columns;
    std::copy(v, v + 3, context.element);
    context.failed = false;

    // The texture coordinates become area coordinates (tile-local ones with the simple mapping) for
    // the time of the cut.
    P2D saved[3];
    P2D local[3];
    GLdouble position[3][3];
    for (int k = 0; k < 3; ++k) {
        saved[k] = vertexArray->getTexCoord(v[k]);
        P2D a((saved[k].x - area.frameOffset[0]) * area.frameScale[0],
            (saved[k].y - area.frameOffset[1]) * area.frameScale[1]);
        // Scales to tile units and moves the tile to the origin: for 4 rows, x = 0.6 on tile r = 2
        // gives 2.4 - 2 = 0.4. Values outside 0..1 lie on other tiles.
        if (simple)
            a = P2D(a.x * rows - r, a.y * columns - c);
        local[k] = a;
        vertexArray->setTexCoord(v[k], a);
        const P3D p = vertexArray->getPoint(v[k]);
        position[k][0] = p.x;
        position[k][1] = p.y;
        position[k][2] = p.z;
    }
    // Puts the coordinates back on each way out of the function, the early returns included.
    // Neighbouring triangles can share these vertices, and the same element may be cut again for
    // the next tile.
    struct Restore {
        GrVertexArray* array;
        const int* v;
        const P2D* saved;
        ~Restore()
        {
            for (int k = 0; k < 3; ++k)
                array->setTexCoord(v[k], saved[k]);
        }
    } restore { vertexArray, v, saved };

    auto inUnitSquare = [](const P2D& p) { return p.x >= -1e-6 && p.x <= 1 + 1e-6 && p.y >= -1e-6 && p.y <= 1 + 1e-6; };
    if (simple && inUnitSquare(local[0]) && inUnitSquare(local[1]) && inUnitSquare(local[2])) {
        // Wholly on this tile: sent as it is.
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 3; ++k) {
            // Written to the array because sendTexCoord reads from there.
            if (texCoordInset > 0) {
                const P2D t = vertexArray->getTexCoord(v[k]);
                vertexArray->setTexCoord(v[k],
                    P2D(std::clamp(t.x, texCoordInset, 1.0 - texCoordInset),
                        std::clamp(t.y, texCoordInset, 1.0 - texCoordInset)));
            }
            sendTexCoord(v[k]);
            glArrayElement(v[k]);
        }
        glEnd();
        return;
    }

    // Degenerate: a height below 1e-6 of the longest edge (float data never gives an exact 0).
    const Tr2D triangleOfTile(local[0], local[1], local[2]);
    // This is the squared length. Twice the area is edge times height, so comparing it with 1e-6
    // times the square tests the height against 1e-6 of the edge: for an edge of 2 the limit is
    // 4e-6, a height of 2e-6. Three equal points give 0 <= 0 and are caught too. The barycentric
    // weights further down need an area that is not zero.
    double longest = 0;
    for (int k = 0; k < 3; ++k) {
        const V2D e = local[(k + 1) % 3] - local[k];
        longest = std::max(longest, e.x * e.x + e.y * e.y);
    }
    if (std::fabs(2.0 * triangleOfTile.area()) <= 1e-6 * longest) {
        reportError(4, "MeshDraw::drawTilesClipped()", "Triangle %d degenerated in texture space; not drawn", element);
        return;
    }
    const bool counterClockwise = triangleOfTile.getOrientation() == TR2D_CCW;
    std::vector<P2D> outline;
    if (simple) {
        outline = { P2D(0, 0), P2D(1, 0), P2D(1, 1), P2D(0, 1) };
    } else {
        const P2D corners[4] = { P2D(r, c), P2D(r + 1, c), P2D(r + 1, c + 1), P2D(r, c + 1) };
        for (const P2D& corner : corners) {
            // The tile's corners as fractions of the whole grid, taken back to texture
            // coordinates: with 4 rows, r = 1 covers x from 0.25 to 0.5.
            const P2D p(corner.x / rows, corner.y / columns);
            outline.push_back(projective ? area.unproject(p.x, p.y) : area.areaToTexture(p));
        }
        outline = clipToUnitSquare(outline);
    }
    // The simple outline runs counter-clockwise, so it is turned round for a clockwise triangle;
    // the overlap then has winding number 2 or -2. If the two ran against each other the numbers
    // would cancel to 0 and the overlap would stay empty. Reversing from the second point on keeps
    // (0, 0) first.
    if (!counterClockwise)
        std::reverse(outline.begin() + (simple ? 1 : 0), outline.end());
    // Fewer than three points enclose nothing, and the corner array has room for 16.
    if (outline.size() < 3 || outline.size() > 16)
        return;

    MeshDrawShared& shared = MeshDrawShared::get();
    GLdouble corner[16][3];
    bool insideTriangle = true;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The weights rebuild an outline point from the triangle's corners; a negative one means
        // that the point lies outside the triangle.
        const P3D weights = triangleOfTile.Bary(outline[i]);
        if (weights.x < 0 || weights.y < 0 || weights.z < 0)
            insideTriangle = false;
        GrVertex& made = shared.outline[i];
        made = GrVertex(vertexArray->getMode(), vertexArray->getDimension());
        // Blends the corners' values with these weights while the array still holds the converted
        // coordinates, so the new vertex gets a texture coordinate in the same system as the
        // triangle's corners.
        vertexArray->affinComb(v[0], v[1], v[2], weights, made);
        const P3D p = made.getPoint();
        corner[i][0] = p.x;
        corner[i][1] = p.y;
        corner[i][2] = p.z;
    }

    // Outline inside the triangle: the outline alone. Otherwise the overlap of the triangle and the
    // outline, where both contours wind the same way.
    GLUtesselator* tess = shared.tessellator;
    // A lone contour reaches winding number 1 at most, so the overlap rule would leave it empty;
    // the odd rule fills it.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, insideTriangle ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_ABS_GEQ_TWO);
    gluTessBeginPolygon(tess, &context);
    // GLU keeps the pointers to positions and values until gluTessEndPolygon. The local arrays,
    // the shared outline vertices and the vertex array must therefore stay in place until then.
    float* values = vertexArray->getValues();
    const int stride = vertexArray->getStride();
    if (!insideTriangle) {
        gluTessBeginContour(tess);
        for (int k = 0; k < 3; ++k)
            gluTessVertex(tess, position[k], values + static_cast<long long>(v[k]) * stride);
        gluTessEndContour(tess);
    }
    gluTessBeginContour(tess);
    for (std::size_t i = 0; i < outline.size(); ++i)
        gluTessVertex(tess, corner[i], shared.outline[i].getValues());
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    // Closes a primitive that the tessellator may have left open after an error; otherwise it does
    // nothing.
    tessEnd(nullptr);
}

// The common start of both tiled routines. On false there is nothing left for the caller to undo:
// the first test fails before any GL state is changed, and the second one ends the session itself.
bool MeshDraw::beginTiledSession(Session& session)
{
    if (!displayManager() || !mesh || !CTextureManager::instance() || !fetchVertexArray())
        return false;
    beginSession(session);
    if (vertexArray->getDimension() != 3 || !(vertexArray->getMode() & GRV_TEXTURE)) {
        endSession(session);
        return false;
    }
    if (material())
        chooseTileLevels();
    copyOffsets();
    session.hasNormals = (vertexArray->getMode() & GRV_NORMAL) != 0;
    // No texture matrix is asked for, because the tiled routines see to it themselves.
    setUpPass(session, false, false);
    return true;
}

void MeshDraw::drawTilesClipped(TextureHandle texture)
{
    CTextureManager* textures = CTextureManager::instance();
    Session session;
    if (!beginTiledSession(session))
        return;

    const CActTexArea& area = textures->getTextureArea(texture);
    const bool simple = area.identity && area.projective;
    // The lists are kept from frame to frame. Building them also sets tileRows and tileColumns,
    // which the rest of this routine relies on.
    if (tileFaceLists.empty())
        buildTileLists(texture, area, simple, false);

    // The texture's tiles may have been cut anew since the lists were built.
    const int currentRows = textures->getTextureGridColumns(texture);
    const int currentColumns = textures->getTextureGridRows(texture);
    double q = 1.0;
    double s = 1.0;
    if (currentRows == tileRows && currentColumns == tileColumns) {
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    } else if (tileRows > 0 && tileColumns > 0) {
        // Current tiles per old tile: 4 now against 8 before gives 0.5. The lists and their
        // geometry stay in the old grid; only the lookup of the pictures is scaled.
        q = static_cast<double>(currentRows) / tileRows;
        s = static_cast<double>(currentColumns) / tileColumns;
    }

    TessContext context;
    context.state = session.state;
    context.directFloatAccess = directFloatAccess;
    context.vertices = vertexArray;
    context.hasNormals = session.hasNormals;
    context.normalOffset = normalOffset;
    context.texCoordOffset = texCoordOffset;
    context.colourOffset = colourOffset;
    context.texCoordInset = static_cast<float>(texCoordInset);
    context.mesh = mesh;
    // A null area tells sendPieceVertex to send the tile-local coordinates as they are.
    context.area = simple ? nullptr : &area;
    context.material = material();
    context.rows = tileRows;
    context.columns = tileColumns;
    prepareTessellator(false);

    const int tiles = tileRows * tileColumns;
    bool compiling = false;
    if (listCount == 0 && tiles > 0) {
        // glGenLists reserves a consecutive range, one name per tile, and returns 0 on failure.
        // listCount then stays 0 and the elements are cut directly in this and later frames.
        listBase = glGenLists(tiles);
        listCount = listBase ? tiles : 0;
        compiling = listCount > 0;
    }
    const bool imageTiles = textures->isEcwTexture(texture);
    const CMeshGrid* grid = MaterialManager::instance()->meshGrid(material());
    if (imageTiles && grid) {
        // All tiles asked for first, so that they load together.
        for (int r = 0; r < tileRows; ++r)
            for (int c = 0; c < tileColumns; ++c) {
                const std::int32_t level
                    = grid->cellLevel(static_cast<int>(c * s) + static_cast<int>(r * q) * grid->columns);
                if (level != CMeshGrid::noLevel)
                    textures->loadTextureTileLevel(
                        texture, static_cast<int>(r * q), static_cast<int>((tileColumns - 1 - c) * s), level);
            }
    }
    ++MeshDrawShared::get().tileDraws;
    for (int r = 0; r < tileRows; ++r) {
        for (int c = 0; c < tileColumns; ++c) {
            // The same order as the face lists: with 4 rows, r = 1 and c = 2 give 9. It is also
            // the offset of the tile's display list from listBase.
            const int index = r + c * tileRows;
            const std::vector<int>& list = tileFaceLists[static_cast<std::size_t>(index)];
            if (list.empty())
                continue;
            bindClippedTile(texture, r, c, q, s, imageTiles);
            const GLuint name = listBase + static_cast<GLuint>(index);
            if (compiling) {
                // Compiled and drawn at once, so that the first frame shows the mesh too.
                glNewList(name, GL_COMPILE_AND_EXECUTE);
                for (int element : list)
                    cutElement(element, r, c, area, simple, false, context);
                glEndList();
            } else if (listCount > 0 && index < listCount && glIsList(name)) {
                // Replays the geometry as it was when compiled. A changed filter, inset or face
                // normal does not show until the lists are made again.
                glCallList(name);
            } else if (listCount == 0) {
                for (int element : list)
                    cutElement(element, r, c, area, simple, false, context);
            }
        }
    }
    MeshDrawShared& shared = MeshDrawShared::get();
    // Vertices made at crossings gather here over many elements. By now no polygon is open and GL
    // has taken its copies, so nothing refers to them any more. The face lists go too and are
    // rebuilt on the next call.
    if (shared.pool.size() > 100000) {
        shared.pool.clear();
        tileFaceLists.clear();
        tileFaceLists.shrink_to_fit();
    }
    textures->evict(1);
    if (COGLTextureObjectManager* names = COGLTextureObjectManager::instance())
        names->ageTextureNames(200);
    endSession(session);
    // endSession does not reset the texture matrix here, since the pass was set up without one, so
    // the matrix of the last tile is removed by hand.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void MeshDraw::drawTilesProjective(TextureHandle texture)
{
    DispManager* display = displayManager();
    CTextureManager* textures = CTextureManager::instance();
    Session session;
    if (!beginTiledSession(session))
        return;

    const CActTexArea& area = textures->getTextureArea(texture);
    const int rows = textures->getTextureGridColumns(texture);
    const int columns = textures->getTextureGridRows(texture);
    // Lists are built and elements cut anew in each call, and no display lists are used.
    buildTileLists(texture, area, false, true);

    TessContext context;
    context.state = session.state;
    context.directFloatAccess = directFloatAccess;
    context.vertices = vertexArray;
    context.hasNormals = session.hasNormals;
    context.normalOffset = normalOffset;
    context.texCoordOffset = texCoordOffset;
    context.colourOffset = colourOffset;
    context.texCoordInset = static_cast<float>(texCoordInset);
    context.mesh = mesh;
    context.area = &area;
    context.material = material();
    context.rows = rows;
    context.columns = columns;
    prepareTessellator(true);

    const CMeshGrid* grid = MaterialManager::instance()->meshGrid(material());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::vector<int>& list = tileFaceLists[static_cast<std::size_t>(r + c * rows)];
            if (list.empty())
                continue;
            glEnable(GL_TEXTURE_2D);
            const std::int32_t level = display->lowDetailTextures
                ? -1
                : (grid ? grid->cellLevel(r * grid->columns + (columns - 1 - c)) : -1);
            textures->loadTextureTileLevel(texture, r, columns - 1 - c, level);
            for (int element : list)
                cutElement(element, r, c, area, false, true, context);
        }
    }
    // Emptied so that drawTilesClipped does not take these lists for its own: it builds new ones
    // only when it finds none.
    tileFaceLists.clear();
    tileFaceLists.shrink_to_fit();
    MeshDrawShared& shared = MeshDrawShared::get();
    if (shared.pool.size() > 100000)
        shared.pool.clear();
    // Makes endSession leave the texture matrix alone.
    session.textureMatrixSet = false;
    endSession(session);
}
