#pragma once

#include "engine3d/core/DrawableObject.h"
#include "engine3d/core/RenderState.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "resources/base/CHandle.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class CActTexArea;
class GrVertexArray;
class MeshEl;
class PolygonalMesh;

// The drawable of one polygonal mesh of the geometry library in the 3D view: lit and coloured by its
// render state and its material, textured with a plain texture or with a tiled one (a texture
// pyramid or an image of whole tiles) whose tiles each show at the level the material's mesh grid
// chose for the camera, and pickable triangle by triangle. The camera symbol (CameraDraw) hands it
// one piece after the other.
//
// The draw type of a render state is its preset: 15 draws nothing, 100 draws every triangle in a
// colour made from its index (colour-coded picking). An element's tag is MeshEl::region.
//
// Tiled textures: the tiles (r, c) count r along u and c along v; the texture manager binds the same
// tile as its column r, row columns - 1 - c (CMeshGrid.h). Each tile's triangles are listed once
// (tileFaceLists); with clipped drawing every triangle that crosses a tile border is cut at the tile's
// outline by GLU tessellation, and each tile's geometry is compiled once into a display list of this
// drawable.
//
// Errors: a mesh without vertex array prints "Error in MeshDraw::openVA() : GrVertexArray doesn't
// exist!" on the standard output and draws nothing; a GLU tessellation error prints "Tessellation
// Error: <text>" on the error stream and the element is left out; a triangle that is degenerate in
// texture space and must be cut is reported through the geometry library's reporter and left out;
// a failed tile of an image of tiles prints "ERROR". Nothing throws and drawing goes on.
//
// Threads: the GUI thread with the 3D view's context current. The tessellator, the projective camera
// that chooses the tile levels and the pool of vertices the tessellation makes are shared by all
// mesh drawables.
class MeshDraw : public DrawableObject {
public:
    using TextureHandle = CHandle<tagTexture>;

    // Pickable, visible, no mesh.
    MeshDraw();
    MeshDraw(const MeshDraw& other);
    // Every field; the mesh is shared (one more reference), the tile lists copied, the display lists
    // stay this drawable's.
    MeshDraw& operator=(const MeshDraw& other);
    // Releases the mesh and the tile display lists.
    ~MeshDraw() override;

    // The tile lists and tile display lists go.
    void invalidate() override;
    // A change of the flag drops the tile lists and tile display lists.
    void setDrawMode(bool mode) override;
    // The point projected onto the plane of the triangle the last pick found.
    void setReferencePoint(const P3D& point) override;
    void draw() override;

    // Takes a reference on the mesh (none for null) and releases the previous one; the vertex array
    // is fetched from the new mesh at the next draw.
    void setMesh(PolygonalMesh* newMesh);
    PolygonalMesh* getMesh() const { return mesh; }
    GrVertexArray* getVertexArray() const { return vertexArray; }

    // The vertex array as GL client arrays: positions, normals when smooth, texture coordinates with
    // texCoordArray.
    void openVA();
    void closeVA();
    // Drops the tile lists and the tile display lists (nothing while directTileMode is set).
    void freeTileCache();
    // The display list names of the tiles: base and count (0 while none are compiled).
    GLuint tileListBase() const { return listBase; }
    GLsizei tileListCount() const { return listCount; }

    // The drawing routines the draw entry chooses from.
    void drawTriangles(bool picking);
    void drawProjTexMesh();
    void drawSingleTile(TextureHandle texture);
    void drawTilesByPosition(TextureHandle texture);
    void drawTilesClipped(TextureHandle texture);
    void drawTilesProjective(TextureHandle texture);

    // Appends the element to the list of every tile of the rows x columns grid (index r + c x rows)
    // that the triangle p0 p1 p2 (normalised texture coordinates) touches; nothing for a triangle
    // outside the texture. Any grid size: the spans are sized from it.
    static void scanTriangle(const P2D& p0, const P2D& p1, const P2D& p2, int rows, int columns, int element,
        std::vector<std::vector<int>>& lists);
    // Tile draws so far (both by-position and clipped drawing count).
    static std::uint32_t tileDrawCount();
    // Vertices the tessellation made and keeps; dropped above 100000.
    static std::size_t tessellationPoolSize();

    GLuint displayList = 0; // when set, draw only calls it
    bool useVertexArrays = true;
    bool texCoordArray = false;
    bool fogEnabled = true;
    GLenum frontFace = GL_CCW;
    double outlineFactor = 0.001; // outline displacement as a fraction of the box diagonal
    BBox2D textureExtent; // the area a tiled texture covers for position-based tiling
    bool directFloatAccess = false;
    bool twoSidedLighting = false;
    int texCoordOffset = 0;
    int normalOffset = 0;
    int colourOffset = 0;
    double texCoordInset = -1.0; // above 0: texture coordinates of tiled drawing held in [inset, 1 - inset]
    int currentFace[3] = { 0, 0, 0 };
    int faceTagFilter = -1; // below 1: elements not deleted; else elements of that tag
    bool faceDrawn = false;
    int pass = 0;
    std::vector<std::vector<int>> tileFaceLists; // per tile index r + c x tileRows; empty: not built
    int tileRows = 0; // tiles along u
    int tileColumns = 0; // tiles along v
    bool directTileMode = false; // tiles by vertex position within textureExtent
    int pickedFace = -1;

    // What the drawing routines and their tessellation callbacks keep (MeshDrawShared.h).
    struct Session;
    struct TessContext;

private:
    // The element as a triangle: its three vertex indices when it exists, has three vertices that
    // all lie in the vertex array; null otherwise.
    MeshEl* triangle(int element, int indices[3]) const;
    // The face filter: not deleted, or of the tag faceTagFilter.
    bool passesFilter(const MeshEl& element) const;
    bool fetchVertexArray();
    // Render-state copy, fog and lighting (set-up step 1 of the triangle drawing) and front face.
    void beginSession(Session& session);
    // Steps 1 to 5 of a pass: shade model, polygon mode, texturing, colour material, transparency.
    void setUpPass(Session& session, bool picking, bool textureMatrix);
    // Colour material off, fog, lighting and depth writes back, blending and two-sided lighting off,
    // front face back to counter-clockwise; the texture matrix when the session set it.
    void endSession(Session& session);
    void copyOffsets();
    // The start of the clipped and projective tile drawing: the session, the tiles' levels, the
    // offsets and the pass set up. False, with nothing left set up, for a mesh that cannot be drawn
    // by tiles (no display or texture manager, no vertex array of dimension 3 with texture
    // coordinates).
    bool beginTiledSession(Session& session);
    // The shared projective camera follows the display manager's camera and chooses the levels of
    // the material's mesh grid.
    void chooseTileLevels();
    // Sending one vertex's parts, from the float storage or through the typed accessors.
    void sendNormal(int vertex) const;
    void sendTexCoord(int vertex) const;
    void sendColour(int vertex) const;
    void sendPosition(int vertex, double displacement) const;
    void sendFaceNormal(const int indices[3]) const;
    // The tiles' level, binding and texture matrix of one tile of clipped drawing.
    bool bindClippedTile(TextureHandle texture, int r, int c, double q, double s, bool imageTiles);
    void buildTileLists(TextureHandle texture, const CActTexArea& area, bool simple, bool projective);
    // Cuts one element at the outline of tile (r, c) and sends the pieces (or the whole triangle).
    void cutElement(
        int element, int r, int c, const CActTexArea& area, bool simple, bool projective, TessContext& context);
    void prepareTessellator(bool projective);
    void releaseMesh();

    PolygonalMesh* mesh = nullptr; // one counted reference
    GrVertexArray* vertexArray = nullptr; // the mesh's, which deletes it with itself
    GLuint listBase = 0;
    GLsizei listCount = 0;
};
