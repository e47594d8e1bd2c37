/*
 * Resets a material and keeps its mesh grid in step with the texture it draws. buildMeshGrid sizes
 * and fills the grid from a whole mesh, addPointToMeshGrid then grows single cells of that grid,
 * and updateGridLevels passes the camera on to it. These three do nothing until textureHandle is
 * set, so the texture has to be made first.
 */
#include "engine3d/core/Material.h"

#include "engine3d/core/TextureTiles.h"
#include "geometry/meshes/GrVertexArray.h"
#include "resources/gl/CTextureManager.h"

#include <algorithm>
#include <cmath>

void Material::reset()
{
    shininess = 0;
    name.clear();
    ambient = RGBAColor(0, 0, 0, 1);
    diffuse = RGBAColor(1, 1, 1, 1);
    specular = RGBAColor(0, 0, 0, 1);
    emissive = RGBAColor(0, 0, 0, 1);
    // Goes before requestName is cleared, because the description's file name points into that
    // string.
    textureDesc.reset();
    textureName.clear();
    secondTextureName.clear();
    textureEnvMode = 0;
    hasTexture = false;
    requestName.clear();
    layers.clear();
    textureHandle = CHandle<tagTexture>();
    // The old grid is destroyed here, so a pointer to it taken before the reset must not be used
    // afterwards.
    meshGrid = std::make_unique<CMeshGrid>();
}

namespace {

// The index of a coordinate of 0..1 among n cells: floor(n t), the last cell from 1 on.
std::int32_t cellOf(double t, std::int32_t n)
{
    // Without this case t = 1 would give cell n, one past the end: with n = 4, 0.5 gives cell 2
    // and 1.0 gives cell 3.
    if (t >= 1.0)
        return n - 1;
    return static_cast<std::int32_t>(std::floor(n * t));
}

} // namespace

int Material::buildMeshGrid(const GrVertexArray& vertices)
{
    CTextureManager* textures = CTextureManager::instance();
    if (textureHandle.isNull() || !textures)
        return 0;
    const int count = vertices.getCount();
    // An untiled texture needs no texture coordinates: one cell takes every vertex.
    if (!textures->isMpfTexture(textureHandle) && !textures->isEcwTexture(textureHandle)) {
        meshGrid->setSize(1, 1);
        for (int i = 0; i < count; ++i)
            meshGrid->extendCell(0, 0, vertices.getPoint(i));
        return count;
    }
    const std::int32_t rows = TextureTiles::rowsOf(*textures, textureHandle);
    const std::int32_t columns = TextureTiles::columnsOf(*textures, textureHandle);
    meshGrid->setSize(rows, columns);
    for (int i = 0; i < count; ++i) {
        // Rows divide the x direction and columns the y direction, here and in addPointToMeshGrid.
        const P2D t = vertices.getTexCoord(i);
        meshGrid->extendCell(cellOf(t.x, rows), cellOf(t.y, columns), vertices.getPoint(i));
    }
    if (rows <= 0 || columns <= 0)
        return count;
    const BBox3D& all = meshGrid->overallBox;
    // Cell width and height are taken once, before the loops extend cells again. A box 100 wide
    // with 2 rows gives t = 50, so cell k = 1 gets corners at x = 50 and x = 100.
    const double t = (all.max.x - all.min.x) / rows;
    const double s = (all.max.y - all.min.y) / columns;
    for (std::int32_t j = 0; j < columns; ++j)
        for (std::int32_t k = 0; k < rows; ++k) {
            meshGrid->extendCell(k, j, P3D(k * t, j * s, 0));
            meshGrid->extendCell(k, j, P3D(k * t + t, j * s, 0));
            meshGrid->extendCell(k, j, P3D(k * t, j * s + s, 0));
            meshGrid->extendCell(k, j, P3D(k * t + t, j * s + s, 0));
        }
    return count;
}

void Material::addPointToMeshGrid(const float* point)
{
    CTextureManager* textures = CTextureManager::instance();
    if (textureHandle.isNull() || !textures)
        return;
    const P3D p(point[0], point[1], point[2]);
    if (!textures->isMpfTexture(textureHandle) && !textures->isEcwTexture(textureHandle)) {
        meshGrid->extendCell(0, 0, p);
        return;
    }
    const BBox3D& all = meshGrid->overallBox;
    const std::int32_t rows = meshGrid->rows;
    const std::int32_t columns = meshGrid->columns;
    // Position to cell index, held at the border cells for points outside the box. With a box of
    // 0..100 and n = 4, position 60 gives f = 2.4 and cell 2, while 250 gives f = 10, cut to 4 and
    // then to cell 3. Cutting f before the cast keeps the conversion within the integer range.
    auto clamped = [](double position, double low, double high, std::int32_t n) {
        const double f = (position - low) / (high - low) * n;
        if (!(f >= 0.0)) // also NaN for an overall box without extent
            return 0;
        return std::min(static_cast<std::int32_t>(std::floor(std::min(f, static_cast<double>(n)))), n - 1);
    };
    meshGrid->extendCell(clamped(p.x, all.min.x, all.max.x, rows), clamped(p.y, all.min.y, all.max.y, columns), p);
}

void Material::updateGridLevels(const ProjectiveCamera& camera)
{
    CTextureManager* textures = CTextureManager::instance();
    if (textureHandle.isNull() || !textures)
        return;
    meshGrid->computeLevels(
        camera, textures->getTextureWidth(textureHandle), textures->getTextureHeight(textureHandle), textureHandle);
}
