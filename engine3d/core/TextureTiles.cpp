/*
 * Answers questions about a texture by asking the texture manager, and the file manager for the
 * pyramid level.
 */
#include "engine3d/core/TextureTiles.h"

#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"

namespace TextureTiles {

bool isLoaded(CTextureManager& textures, Handle texture)
{
    // The first store that knows the handle decides: an empty resource here answers false without
    // a look at the next store.
    if (CTextureResource* grid = textures.mpfTextures().getResource(texture))
        return !grid->isEmpty();
    if (CTextureResource* image = textures.ecwTextures().getResource(texture))
        return !image->isEmpty();
    if (CTextureResource* plain = textures.standardTextures().getResource(texture))
        return !plain->isEmpty();
    return false;
}

std::int32_t rowsOf(CTextureManager& textures, Handle texture)
{
    // The names cross because r runs along u: a texture of 4 tiles along u and 2 along v has 4
    // rows here.
    return textures.getTextureGridColumns(texture);
}

std::int32_t columnsOf(CTextureManager& textures, Handle texture)
{
    return textures.getTextureGridRows(texture);
}

std::int32_t pyramidMaxLevel(CTextureManager& textures, Handle texture)
{
    CFileManager* files = CFileManager::instance();
    const CFileManager::Handle descriptor = textures.getMpfDescriptorHandle(texture);
    return files && !descriptor.isNull() ? files->getMpfMaxLevel(descriptor) : 0;
}

} // namespace TextureTiles
