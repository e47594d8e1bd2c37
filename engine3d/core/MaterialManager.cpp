/*
 * Hands out materials by name and resolves their handles through a slot table. findOrCreate pairs
 * a slot index with a fresh generation, and material() accepts a handle only while that generation
 * is still the slot's. The accessors by handle go through material(), so a stale handle ends in a
 * fallback value or no action. Three vectors and the name map describe the same slots and have to
 * change together.
 */
#include "engine3d/core/MaterialManager.h"

#include "engine3d/core/TableHandles.h"

#include <strings.h>

// Names that differ only in letter case compare as neither less nor greater, which the map takes
// as the same key. The comparison ends at the first NUL character of a name.
bool MaterialManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

MaterialManager* MaterialManager::instance()
{
    // Never deleted, so destructors of static objects that run at exit can still use the table.
    static MaterialManager* manager = new MaterialManager();
    return manager;
}

std::uint32_t MaterialManager::findOrCreate(const std::string& name)
{
    const auto known = names.find(name);
    // A known name returns its material as it stands, without a reset and with the spelling it was
    // first given.
    if (known != names.end())
        return known->second;

    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        // Indices stay within 16 bits: with 65535 slots, index 65535 is still given out, and with
        // 65536 the call fails before anything has changed.
        if (materials.size() > 0xffffu)
            return 0;
        index = static_cast<std::uint32_t>(materials.size());
        // Materials are held by pointer, so growing the vector does not move them and a Material*
        // stays valid.
        materials.push_back(std::make_unique<Material>());
        generations.push_back(0);
    }
    const std::uint16_t generation = nextTableGeneration();
    generations[index] = generation;
    Material& slot = *materials[index];
    // A reused slot still holds the removed material's values until this reset.
    slot.reset();
    slot.name = name;
    const std::uint32_t handle = makeTableHandle(index, generation);
    names[name] = handle;
    return handle;
}

Material* MaterialManager::material(std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    const std::uint32_t index = tableHandleIndex(handle);
    // The index is checked first, as it guards the access to generations.
    if (index >= materials.size() || generations[index] != tableHandleGeneration(handle))
        return nullptr;
    return materials[index].get();
}

void MaterialManager::remove(std::uint32_t handle)
{
    Material* found = material(handle);
    if (!found)
        return;
    // The map entry is found through the material's own name, so that member must stay equal to
    // its key while the material is in the table.
    names.erase(found->name);
    const std::uint32_t index = tableHandleIndex(handle);
    // From here the old handle no longer matches, so removing it twice does not put the slot on
    // the free stack twice.
    generations[index] = 0;
    freeSlots.push_back(index);
}

TextureDesc* MaterialManager::textureDesc(std::uint32_t handle)
{
    Material* found = material(handle);
    // The pointer is good until the material is reset, which also happens when its slot is reused.
    return found ? found->textureDesc.get() : nullptr;
}

bool MaterialManager::ambientColor(std::uint32_t handle, RGBAColor& out)
{
    Material* m = material(handle);
    if (m)
        out = m->ambient;
    return m != nullptr;
}

bool MaterialManager::diffuseColor(std::uint32_t handle, RGBAColor& out)
{
    Material* m = material(handle);
    if (m)
        out = m->diffuse;
    return m != nullptr;
}

bool MaterialManager::specularColor(std::uint32_t handle, RGBAColor& out)
{
    Material* m = material(handle);
    if (m)
        out = m->specular;
    return m != nullptr;
}

bool MaterialManager::emissiveColor(std::uint32_t handle, RGBAColor& out)
{
    Material* m = material(handle);
    if (m)
        out = m->emissive;
    return m != nullptr;
}

float MaterialManager::shininess(std::uint32_t handle)
{
    const Material* m = material(handle);
    return m ? m->shininess : -1.0f;
}

int MaterialManager::textureEnvMode(std::uint32_t handle)
{
    const Material* m = material(handle);
    // The fallback equals decal mode, so the answer alone does not tell a stale handle from a
    // decal material.
    return m ? m->textureEnvMode : 0;
}

bool MaterialManager::hasTexture(std::uint32_t handle)
{
    const Material* m = material(handle);
    return m && m->hasTexture;
}

void MaterialManager::setAmbient(std::uint32_t handle, const RGBAColor& colour)
{
    if (Material* m = material(handle))
        m->ambient = colour;
}

void MaterialManager::setDiffuse(std::uint32_t handle, const RGBAColor& colour)
{
    if (Material* m = material(handle))
        m->diffuse = colour;
}

void MaterialManager::setSpecular(std::uint32_t handle, const RGBAColor& colour)
{
    if (Material* m = material(handle))
        m->specular = colour;
}

void MaterialManager::setEmissive(std::uint32_t handle, const RGBAColor& colour)
{
    if (Material* m = material(handle))
        m->emissive = colour;
}

void MaterialManager::setShininess(std::uint32_t handle, float value)
{
    if (Material* m = material(handle))
        m->shininess = value;
}

void MaterialManager::setTextureName(std::uint32_t handle, const char* name)
{
    // Only the stored name changes; textureDesc and requestName keep their values.
    if (Material* m = material(handle))
        m->textureName = name ? name : "";
}

void MaterialManager::setSecondTextureName(std::uint32_t handle, const char* name)
{
    if (Material* m = material(handle))
        m->secondTextureName = name ? name : "";
}

void MaterialManager::setTextureEnvMode(std::uint32_t handle, int mode)
{
    if (Material* m = material(handle))
        m->textureEnvMode = mode;
}

void MaterialManager::setHasTexture(std::uint32_t handle, bool on)
{
    // The flag is independent of textureDesc and textureHandle, neither of which is touched here.
    if (Material* m = material(handle))
        m->hasTexture = on;
}

int MaterialManager::layerCount(std::uint32_t handle)
{
    Material* m = material(handle);
    return m ? static_cast<int>(m->layers.size()) : -1;
}

CHandle<tagTexture> MaterialManager::textureHandle(std::uint32_t handle)
{
    Material* m = material(handle);
    return m ? m->textureHandle : CHandle<tagTexture>();
}

CMeshGrid* MaterialManager::meshGrid(std::uint32_t handle)
{
    Material* m = material(handle);
    return m ? m->meshGrid.get() : nullptr;
}

int MaterialManager::assignGridVertices(std::uint32_t handle, const GrVertexArray& vertices)
{
    Material* m = material(handle);
    // -1 means a stale handle, whereas 0 also comes from a material whose texture handle is still
    // null.
    return m ? m->buildMeshGrid(vertices) : -1;
}

void MaterialManager::updateGridLevels(std::uint32_t handle, const ProjectiveCamera& camera)
{
    if (Material* m = material(handle))
        m->updateGridLevels(camera);
}

void MaterialManager::setTextureHandle(std::uint32_t handle, CHandle<tagTexture> texture)
{
    // The mesh grid is not rebuilt here; assignGridVertices has to follow to fit it to the new
    // texture's tiles.
    if (Material* m = material(handle))
        m->textureHandle = texture;
}
