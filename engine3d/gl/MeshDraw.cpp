/*
 * Draws a triangle mesh with its material, texture and extra layers, and keeps the mesh, vertex
 * array and tile caches that drawing needs. draw tries the short ways first (display list,
 * projected-texture mesh, pick), then runs one pass for the base and one for each layer; the base
 * pass may hand over to a tile drawing method. The mesh is held by reference count and the vertex
 * array is borrowed from it, so the two are always dropped together. Drawing and freeing lists
 * need the GL context to be current.
 */
#include "engine3d/gl/MeshDraw.h"

#include "engine3d/core/CMeshGrid.h"
#include "engine3d/core/DispManager.h"
#include "engine3d/core/MaterialManager.h"
#include "engine3d/gl/GLCameraCalls.h"
#include "engine3d/gl/MeshDrawShared.h"
#include "geometry/base/Plane3D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/meshes/PolygonalMesh.h"
#include "resources/gl/CTextureManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Built on the first call and shared by all mesh drawables, so the camera, counter and pool in it
// belong to no single mesh.
MeshDrawShared& MeshDrawShared::get()
{
    static MeshDrawShared shared;
    return shared;
}

std::uint32_t MeshDraw::tileDrawCount()
{
    return MeshDrawShared::get().tileDraws;
}

std::size_t MeshDraw::tessellationPoolSize()
{
    return MeshDrawShared::get().pool.size();
}

MeshDraw::MeshDraw()
{
    setPickable(true);
    clearReferencePoint();
    DrawableObject::setDrawMode(false);
    setVisible(true);
}

MeshDraw::MeshDraw(const MeshDraw& other)
    : DrawableObject(other)
{
    *this = other;
}

MeshDraw& MeshDraw::operator=(const MeshDraw& other)
{
    if (this == &other)
        return *this;
    DrawableObject::operator=(other);
    // Has to come before the vertex array is copied, because changing the mesh clears that
    // pointer. listBase and listCount are left out on purpose of ownership: the destructor deletes
    // that range, and two owners would delete it twice.
    setMesh(other.mesh);
    vertexArray = other.vertexArray;
    displayList = other.displayList;
    useVertexArrays = other.useVertexArrays;
    texCoordArray = other.texCoordArray;
    fogEnabled = other.fogEnabled;
    frontFace = other.frontFace;
    outlineFactor = other.outlineFactor;
    textureExtent = other.textureExtent;
    directFloatAccess = other.directFloatAccess;
    twoSidedLighting = other.twoSidedLighting;
    texCoordOffset = other.texCoordOffset;
    normalOffset = other.normalOffset;
    colourOffset = other.colourOffset;
    texCoordInset = other.texCoordInset;
    std::memcpy(currentFace, other.currentFace, sizeof currentFace);
    faceTagFilter = other.faceTagFilter;
    faceDrawn = other.faceDrawn;
    pass = other.pass;
    tileFaceLists = other.tileFaceLists;
    tileRows = other.tileRows;
    tileColumns = other.tileColumns;
    directTileMode = other.directTileMode;
    pickedFace = other.pickedFace;
    return *this;
}

MeshDraw::~MeshDraw()
{
    releaseMesh();
    if (listCount > 0)
        glDeleteLists(listBase, listCount);
}

void MeshDraw::releaseMesh()
{
    // The array came from the mesh, so the pointer must not outlive the reference given back here.
    vertexArray = nullptr;
    if (mesh)
        mesh->unrefAndDelete();
    mesh = nullptr;
}

void MeshDraw::setMesh(PolygonalMesh* newMesh)
{
    if (newMesh == mesh)
        return;
    // The new mesh is referenced before the old one is released, so it survives even if the old
    // mesh held the last other reference to it. Null just drops the current mesh.
    if (newMesh)
        newMesh->ref();
    releaseMesh();
    mesh = newMesh;
}

bool MeshDraw::fetchVertexArray()
{
    // Asked for on first use and then cached; while the mesh has none, each call asks again.
    if (!vertexArray && mesh)
        vertexArray = mesh->getVertexArray();
    return vertexArray != nullptr;
}

void MeshDraw::openVA()
{
    if (!mesh)
        return;
    if (!fetchVertexArray()) {
        std::printf("Error in MeshDraw::openVA() : GrVertexArray doesn't exist!\n");
        std::fflush(stdout);
        return;
    }
    // Normals only from an array that has them: an enabled normal array without data would be read
    // from address 0.
    const bool normals = renderState().smoothShading && (vertexArray->getMode() & GRV_NORMAL) != 0;
    // The values are interleaved. OpenGL wants the stride in bytes, while the offsets count
    // floats: 8 floats per vertex make a stride of 32, and a normal offset of 3 starts at values +
    // 3.
    const GLsizei stride = static_cast<GLsizei>(vertexArray->getStride() * sizeof(float));
    const float* values = vertexArray->getValues();
    if (!values)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    if (normals)
        glEnableClientState(GL_NORMAL_ARRAY);
    if (texCoordArray)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, values);
    if (normals)
        glNormalPointer(GL_FLOAT, stride, values + vertexArray->getNormalOffset());
    if (texCoordArray)
        glTexCoordPointer(2, GL_FLOAT, stride, values + vertexArray->getTexCoordOffset());
}

void MeshDraw::closeVA()
{
    // Disabling an array that was never enabled has no effect, so this suits every way out of
    // openVA.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void MeshDraw::invalidate()
{
    freeTileCache();
}

void MeshDraw::setDrawMode(bool mode)
{
    // The comparison must precede the base call, which stores the new mode. Setting the same mode
    // again keeps the cache.
    if (mode != drawMode())
        freeTileCache();
    DrawableObject::setDrawMode(mode);
}

void MeshDraw::freeTileCache()
{
    // In direct tile mode the cache is left untouched, even for invalidate.
    if (directTileMode)
        return;
    tileFaceLists.clear();
    tileFaceLists.shrink_to_fit();
    if (listCount > 0)
        glDeleteLists(listBase, listCount);
    // Zeroing the range keeps the destructor from deleting the same lists again.
    listBase = 0;
    listCount = 0;
}

void MeshDraw::setReferencePoint(const P3D& point)
{
    DispManager* display = displayManager();
    if (!display || !mesh || !fetchVertexArray()) {
        DrawableObject::setReferencePoint(point);
        return;
    }
    // The second picked name serves as the element index. It is stored even if it names no usable
    // triangle, in which case the point is taken as given.
    pickedFace = display->pickedNames[1];
    int indices[3];
    if (!triangle(pickedFace, indices)) {
        DrawableObject::setReferencePoint(point);
        return;
    }
    // A degenerate plane is all zero: its foot is the point itself.
    const Plane3D plane(
        vertexArray->getPoint(indices[0]), vertexArray->getPoint(indices[1]), vertexArray->getPoint(indices[2]));
    P3D foot = point;
    // Dropping the point perpendicularly onto the picked triangle's plane puts the reference point
    // on the face's plane rather than merely near it.
    plane.project(point, foot);
    DrawableObject::setReferencePoint(foot);
}

MeshEl* MeshDraw::triangle(int element, int indices[3]) const
{
    // Since this method is const it cannot fetch the vertex array; the caller must have done so.
    // On a null answer, indices may be partly filled.
    if (!mesh || !vertexArray || element < 0 || element >= mesh->getNumElements())
        return nullptr;
    MeshEl* el = mesh->getElement(element);
    if (!el || el->getNumVertices() != 3)
        return nullptr;
    const int count = vertexArray->getCount();
    for (int k = 0; k < 3; ++k) {
        indices[k] = el->getVertex(k);
        if (indices[k] < 0 || indices[k] >= count)
            return nullptr;
    }
    return el;
}

bool MeshDraw::passesFilter(const MeshEl& element) const
{
    // A filter of 0 passes every element not marked deleted; a filter of 3 passes just those of
    // region 3, and the deleted mark is not looked at.
    if (faceTagFilter < 1)
        return !element.deleted;
    return element.region == faceTagFilter;
}

void MeshDraw::copyOffsets()
{
    // The vertex array must have been fetched before.
    texCoordOffset = vertexArray->getTexCoordOffset();
    normalOffset = vertexArray->getNormalOffset();
    colourOffset = vertexArray->getColorOffset();
}

void MeshDraw::chooseTileLevels()
{
    DispManager* display = displayManager();
    if (!display || !material())
        return;
    MeshDrawShared& shared = MeshDrawShared::get();
    shared.levelCamera.copyFrom(ProjectiveCamera(display->camera(), 1));
    // Reads the matrices loaded in OpenGL, so this has to run during the pass, with the scene's
    // camera applied, and before the grid levels are computed from it.
    prepareScreenProjection(shared.levelCamera);
    MaterialManager::instance()->updateGridLevels(material(), shared.levelCamera);
}

void MeshDraw::draw()
{
    if (useVertexArrays)
        openVA();
    // Every way out below gives the client arrays back.
    struct CloseArrays {
        MeshDraw* self;
        ~CloseArrays()
        {
            if (self->useVertexArrays)
                self->closeVA();
        }
    } closeArrays { this };

    if (displayList != 0) {
        glCallList(displayList);
        return;
    }
    DispManager* display = displayManager();
    if (!material() || !display || renderState().preset == 15 || !mesh)
        return;
    if (mesh->getTypeId().getName() == "ProjTexMesh" && renderState().preset != 100) {
        drawProjTexMesh();
        return;
    }
    if (display->pickRequested) {
        drawTriangles(true);
        return;
    }
    glFrontFace(frontFace);
    if (!fetchVertexArray() || vertexArray->getDimension() != 3)
        return;

    MaterialManager* materials = MaterialManager::instance();
    CTextureManager* textures = CTextureManager::instance();
    const std::uint32_t handle = material();
    // Two layers make three passes, with pass 0 as the base; a layer count of -1 leaves none.
    const int passes = materials->layerCount(handle) + 1;
    if (passes <= 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    for (int p = 0; p < passes; ++p) {
        pass = p;
        // With several passes, face lists held from an earlier pass are dropped; a single-pass
        // mesh keeps them from one draw to the next.
        if (passes > 1) {
            tileFaceLists.clear();
            tileFaceLists.shrink_to_fit();
        }
        RGBAColor colour(1, 1, 1, 1);
        // A colour the material does not supply is not sent, so OpenGL keeps the previous one. The
        // call reads four consecutive floats starting at r.
        if (materials->ambientColor(handle, colour))
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &colour.r);
        if (materials->diffuseColor(handle, colour))
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &colour.r);
        if (materials->specularColor(handle, colour))
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &colour.r);
        if (materials->emissiveColor(handle, colour))
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &colour.r);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, materials->shininess(handle));
        // The offset pushes the base pass slightly back in depth, so that layers drawn later on
        // the same triangles without it do not fight with it.
        if (p == 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1, 1);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }

        if (p == 0 && materials->hasTexture(handle) && textures) {
            TextureHandle texture = materials->textureHandle(handle);
            // The texture is created on the first draw that needs it, and its handle is kept in
            // the material. If creation fails the handle stays null, the mesh is drawn untextured,
            // and the next draw tries again.
            if (texture.isNull()) {
                if (TextureDesc* request = materials->textureDesc(handle)) {
                    materials->setTextureHandle(handle, textures->createTexture(*request));
                    materials->assignGridVertices(handle, *vertexArray);
                }
                texture = materials->textureHandle(handle);
            }
            if (!texture.isNull()) {
                // Must precede the tile drawing and the grid level read below, which depend on the
                // levels chosen here.
                chooseTileLevels();
                static const GLint envModes[3] = { GL_DECAL, GL_MODULATE, GL_BLEND };
                const int mode = materials->textureEnvMode(handle);
                if (mode >= 0 && mode <= 2)
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModes[mode]);
                if (textures->isMpfTexture(texture)) {
                    const CActTexArea& area = textures->getTextureArea(texture);
                    // The area's mapping decides: without identity the tiles are drawn
                    // projectively, a projective 1 x 1 grid is a single tile, and otherwise
                    // directTileMode picks between placing by position and clipping. The return
                    // also skips the layer passes.
                    if (!area.identity)
                        drawTilesProjective(texture);
                    else if (area.projective && textures->getTextureGridColumns(texture) == 1
                        && textures->getTextureGridRows(texture) == 1)
                        drawSingleTile(texture);
                    else if (directTileMode)
                        drawTilesByPosition(texture);
                    else
                        drawTilesClipped(texture);
                    return;
                }
                if (textures->isEcwTexture(texture)) {
                    drawTilesClipped(texture);
                    return;
                }
                const CMeshGrid* grid = materials->meshGrid(handle);
                const std::int32_t level = display->lowDetailTextures ? 0 : (grid ? grid->level(0, 0) : -1);
                textures->loadTextureLevel(texture, level);
                if (!(vertexArray->getMode() & GRV_TEXTURE))
                    return;
                if (mode >= 0 && mode <= 2)
                    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envModes[mode]);
            }
        }
        drawTriangles(false);
        // Unbinding here keeps the base texture out of the layer passes.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

namespace meshdraw {

void faceNormal(const GrVertexArray& vertices, const int indices[3], bool hasNormals, double out[3])
{
    V3D sum(0, 0, 0);
    if (hasNormals)
        sum = vertices.getNormal(indices[0]) + vertices.getNormal(indices[1]) + vertices.getNormal(indices[2]);
    // Missing normals, or ones that cancel out, give way to the cross product of two edges. For
    // (0,0,0), (2,0,0), (0,2,0) that is (0,0,4), scaled to (0,0,1); swapping two corners flips it.
    if (sum.length() <= 1e-6) {
        const P3D a = vertices.getPoint(indices[0]);
        sum = cross(vertices.getPoint(indices[1]) - a, vertices.getPoint(indices[2]) - a);
    }
    const double length = sum.length();
    // A triangle without area yields a zero normal instead of a division by zero.
    const double scale = length > 1e-12 ? 1.0 / length : 0.0;
    out[0] = sum.x * scale;
    out[1] = sum.y * scale;
    out[2] = sum.z * scale;
}

} // namespace meshdraw
