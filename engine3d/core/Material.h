#pragma once

#include "engine3d/core/CMeshGrid.h"
#include "geometry/meshes/RGBAColor.h"
#include "resources/base/CHandle.h"
#include "resources/textures/TextureDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GrVertexArray;
class ProjectiveCamera;

// One texture layer of a material: each adds a drawing pass of the meshes that use the material.
struct TextureLayer {
    std::int32_t id = 0;
    std::string textureName;
};

// A surface material of the 3D scene, kept by the MaterialManager: its shininess, a name, four
// colours, its texture file names and environment mode, and the request of its texture (none when
// the material has no texture). The request's file name points into requestName, which the
// material keeps for it. Once its texture exists, the material keeps its handle and, for a tiled
// texture, the mesh grid that chooses the level of each tile.
class Material {
public:
    Material() { reset(); }

    // Shininess 0, name empty, diffuse (1, 1, 1, 1), the other colours (0, 0, 0, 1), no texture,
    // decal mode, no layers, texture handle 0, a new mesh grid.
    void reset();

    // Fills the mesh grid from the vertices of a mesh drawn with this material: for a tiled texture
    // one cell per tile, found by each vertex's texture coordinate, and every cell also spans its
    // share of the overall box's width and height laid from the origin; for another texture one
    // cell of all vertices. The number of vertices taken; 0 without texture handle.
    int buildMeshGrid(const GrVertexArray& vertices);
    // Grows the cell that holds the point: by its position within the overall box for a tiled
    // texture, else cell 0. Nothing without texture handle.
    void addPointToMeshGrid(const float* point);
    // Chooses the grid's levels for the camera (CMeshGrid::computeLevels) with the texture's size as
    // the texture manager reports it. Nothing without texture handle.
    void updateGridLevels(const ProjectiveCamera& camera);

    float shininess = 0;
    std::string name;
    RGBAColor ambient;
    RGBAColor diffuse;
    RGBAColor specular;
    RGBAColor emissive;
    std::unique_ptr<TextureDesc> textureDesc;
    std::string textureName; // as the settings file gives it
    std::string secondTextureName;
    int textureEnvMode = 0; // 0 decal, 1 modulate, 2 blend
    bool hasTexture = false;
    std::string requestName; // the file name of textureDesc
    std::vector<TextureLayer> layers;
    CHandle<tagTexture> textureHandle; // 0 until the texture is made from textureDesc
    std::unique_ptr<CMeshGrid> meshGrid;
};
