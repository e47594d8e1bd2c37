/*
 * Turns an icon path into a locked texture, once per view, and binds it. bindIcon calls
 * loadIconTexture, which returns at once when the view has its texture or has given up; otherwise
 * it opens the image file, creates the texture and falls back to the default icon on failure. Both
 * views share the path and the file handle, so a fallback made for one view also changes the path
 * that the other view loads later.
 */
#include "mapdata/designs/FeaturePOIDesign.h"

#include "platform/paths/FilePath.h"
#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"
#include "resources/textures/TextureDesc.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

void FeaturePOIDesign::setIconFile(const char* path)
{
    // Textures already loaded and the gave-up flags are left alone, so a new path affects only a
    // view that still has to load.
    iconFile.set(path);
    iconTexture3DName.set(path ? (std::string(path) + "3d").c_str() : nullptr);
}

bool FeaturePOIDesign::loadIconTexture(bool in3D)
{
    CHandle<tagTexture>& texture = in3D ? texture3D : texture2D;
    bool& gaveUp = in3D ? gaveUp3D : gaveUp2D;
    if (!texture.isNull())
        return true;
    if (gaveUp)
        return false;
    CFileManager* files = CFileManager::instance();
    CTextureManager* textures = CTextureManager::instance();
    // Missing managers do not set gaveUp, so a later call tries again.
    if (!files || !textures)
        return false;
    // The icon, then at most once the default icon: a default that fails too ends the attempts.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A handle left from the other view or from the first attempt is released before a file is
        // opened again.
        if (!iconFileHandle.isNull()) {
            if (files->unlockFile(iconFileHandle) == 0)
                files->closeFile(iconFileHandle);
            iconFileHandle = CHandle<tagFile>();
        }
        const char* icon = iconFile.get();
        if (icon && *icon) {
            // By its full path: the file manager knows files by name, and the name is relative to
            // the working folder of the time.
            std::error_code error;
            const std::filesystem::path full = std::filesystem::absolute(platform::resolveFilePath(icon), error);
            const std::string path = error ? platform::resolveFilePath(icon) : full.lexically_normal().string();
            iconFileHandle = files->openFile(path.c_str(), false, 1, INT_MAX);
        }
        if (!iconFileHandle.isNull()) {
            files->lockFile(iconFileHandle);
            const char* stored = files->getFileName(iconFileHandle);
            const std::string fileName = stored ? stored : "";
            const char* variantName = in3D ? iconTexture3DName.get() : iconFile.get();
            const std::string name = variantName ? variantName : "";
            TextureDesc request;
            TextureDesc::init(
                request, fileName.c_str(), files->isImageRGBA(iconFileHandle) ? 0 : 1, 255, 0, true, false, false, 0);
            request.words[4] = 64;
            request.words[5] = 64;
            request.name = name.c_str();
            texture = textures->createTexture(request);
        }
        if (!texture.isNull()) {
            textures->lockTexture(texture);
            return true;
        }
        // A design whose icon already is the default gets no second attempt, which would only open
        // the same path again.
        if (attempt == 0 && !(icon && std::strcmp(icon, defaultIcon) == 0))
            setIconFile(defaultIcon);
        else
            break;
    }
    gaveUp = true;
    return false;
}

bool FeaturePOIDesign::bindIcon(bool in3D)
{
    if (!loadIconTexture(in3D))
        return false;
    CTextureManager* textures = CTextureManager::instance();
    return textures && textures->loadTextureLevel(in3D ? texture3D : texture2D, 0);
}
