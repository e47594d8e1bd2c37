#pragma once

#include "engine3d/core/Material.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The process-wide table of the scene's materials. Drawables refer to a material by a table handle
// (TableHandles.h); a handle stays safe after its material was removed: it then resolves to nothing,
// also when its slot was given to another material. Names that differ only in ASCII letter case
// are one material. Used from the GUI thread only.
class MaterialManager {
public:
    // Created empty on first use; it lives until the process ends.
    static MaterialManager* instance();

    MaterialManager() = default;
    MaterialManager(const MaterialManager&) = delete;
    MaterialManager& operator=(const MaterialManager&) = delete;

    // The handle of the name; a new material (reset, named) in a free slot (the last freed first) or
    // a new one when the name is new. 0 when the table holds 65536 slots already.
    std::uint32_t findOrCreate(const std::string& name);
    // Null for 0, an index outside the table or a generation that is not the slot's.
    Material* material(std::uint32_t handle);
    // Forgets the name and frees the slot; the material object stays for the slot's next use.
    void remove(std::uint32_t handle);
    // The material's texture description (owned by the material); null when the handle does not
    // resolve or the material has no texture.
    TextureDesc* textureDesc(std::uint32_t handle);
    // Each copies the colour and answers true, or answers false (out untouched) for a handle that
    // does not resolve.
    bool ambientColor(std::uint32_t handle, RGBAColor& out);
    bool diffuseColor(std::uint32_t handle, RGBAColor& out);
    bool specularColor(std::uint32_t handle, RGBAColor& out);
    bool emissiveColor(std::uint32_t handle, RGBAColor& out);
    // The material's shininess; -1 for a handle that does not resolve.
    float shininess(std::uint32_t handle);
    // 0 decal, 1 modulate, 2 blend; 0 for a handle that does not resolve.
    int textureEnvMode(std::uint32_t handle);
    // False for a handle that does not resolve.
    bool hasTexture(std::uint32_t handle);
    // The number of texture layers (0 without); -1 for a handle that does not resolve.
    int layerCount(std::uint32_t handle);
    // The handle of the material's texture once made; the null handle for a handle that does not
    // resolve.
    CHandle<tagTexture> textureHandle(std::uint32_t handle);
    // The material's mesh grid; null for a handle that does not resolve.
    CMeshGrid* meshGrid(std::uint32_t handle);
    // Material::buildMeshGrid; -1 for a handle that does not resolve.
    int assignGridVertices(std::uint32_t handle, const GrVertexArray& vertices);
    // Material::updateGridLevels; nothing for a handle that does not resolve.
    void updateGridLevels(std::uint32_t handle, const ProjectiveCamera& camera);

    // The setters do nothing for a handle that does not resolve. A null name clears it.
    void setAmbient(std::uint32_t handle, const RGBAColor& colour);
    void setDiffuse(std::uint32_t handle, const RGBAColor& colour);
    void setSpecular(std::uint32_t handle, const RGBAColor& colour);
    void setEmissive(std::uint32_t handle, const RGBAColor& colour);
    void setShininess(std::uint32_t handle, float value);
    void setTextureName(std::uint32_t handle, const char* name);
    void setSecondTextureName(std::uint32_t handle, const char* name);
    void setTextureEnvMode(std::uint32_t handle, int mode);
    void setHasTexture(std::uint32_t handle, bool on);
    void setTextureHandle(std::uint32_t handle, CHandle<tagTexture> texture);

    std::size_t slotCount() const { return materials.size(); }

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::uint16_t> generations; // 0 marks a free slot
    std::vector<std::uint32_t> freeSlots; // a stack: the last freed is reused first
    std::map<std::string, std::uint32_t, CaseInsensitiveLess> names;
};
