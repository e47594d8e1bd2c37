/*
 * Turns a sign's stored picture name into a texture and an open file, for signs on the map and in
 * the landscape. Both loadPicture methods first give back the handles they hold, then try the
 * sign's own picture and after it the default one, and copy the first success into the drawable.
 * load leaves the file locked but not the texture, so loadPicture takes the texture lock itself.
 * release later undoes one lock on each.
 */
#include "geoobjects/poi/SignPictures.h"

#include "app/config/PictureTextureSize.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "geoobjects/poi/POIDrawable3D.h"
#include "platform/paths/FilePath.h"
#include "resources/files/CFileManager.h"
#include "resources/gl/CTextureManager.h"
#include "resources/textures/TextureDesc.h"

#include <climits>
#include <string>

namespace signpictures {

void release(CHandle<tagTexture>& texture, CHandle<tagFile>& file)
{
    if (!texture.isNull()) {
        // The unlock comes first and its result decides: at 0 the texture is released, otherwise
        // it stays for its other users. The handle is cleared in either case, so a second call
        // does nothing.
        if (CTextureManager* textures = CTextureManager::instance())
            if (textures->unlockTexture(texture) == 0)
                textures->releaseTexture(texture);
        texture = CHandle<tagTexture>();
    }
    if (!file.isNull()) {
        if (CFileManager* files = CFileManager::instance())
            if (files->unlockFile(file) == 0)
                files->closeFile(file);
        file = CHandle<tagFile>();
    }
}

bool load(const QString& name, const char* suffix, Picture& picture)
{
    // loadPicture passes the same Picture to both attempts, so what the first one left behind is
    // wiped here.
    picture = Picture();
    CFileManager* files = CFileManager::instance();
    CTextureManager* textures = CTextureManager::instance();
    if (!files || !textures || name.isEmpty())
        return false;
    const std::string path = platform::resolveFilePath(name.toStdString());
    // The size queries below wait for the loader thread to read the picture's header.
    picture.file = files->openFile(path.c_str(), true, 1, INT_MAX);
    if (picture.file.isNull())
        return false;
    // Locked before anything can fail further down, so that release always finds one lock to undo.
    files->lockFile(picture.file);
    picture.width = files->getImageWidth(picture.file);
    picture.height = files->getImageHeight(picture.file);
    if (picture.width > 0 && picture.height > 0) {
        const char* stored = files->getFileName(picture.file);
        const std::string fileName = stored ? stored : path;
        // The suffix keeps the textures of the two kinds of sign apart: "a.png" becomes "a.png_2D"
        // or "a.png_3D".
        const std::string textureName = name.toStdString() + suffix;
        TextureDesc request;
        TextureDesc::init(
            request, fileName.c_str(), files->isImageRGBA(picture.file) ? 0 : 1, 255, 0, true, false, false, 0);
        request.name = textureName.c_str();
        request.words[4] = pictureTextureSize;
        request.words[5] = pictureTextureSize;
        picture.texture = textures->createTexture(request);
    }
    // A picture without a size ends here too, as no texture was requested for it. release skips
    // the null texture and gives back the file.
    if (picture.texture.isNull()) {
        release(picture.texture, picture.file);
        return false;
    }
    return true;
}

} // namespace signpictures

void POIDrawable2D::loadPicture()
{
    if (!pictureReload)
        return;
    signpictures::release(textureHandle, fileHandle);
    signpictures::Picture picture;
    if (signpictures::load(pictureFile, "_2D", picture)
        || signpictures::load(QString::fromLatin1(defaultPicture), "_2D", picture)) {
        // Height over width: 200 by 100 pixels give 0.5. Without the cast the integer division
        // would give 0. load succeeds only with both sizes above 0, so the divisor is never zero.
        aspect = static_cast<double>(picture.height) / picture.width;
        textureHandle = picture.texture;
        fileHandle = picture.file;
        CTextureManager::instance()->lockTexture(textureHandle);
    }
    // Cleared even when both pictures failed, so a missing picture is not looked for again on each
    // call.
    pictureReload = false;
}

void POIDrawable3D::loadPicture()
{
    signpictures::release(textureHandle, fileHandle);
    signpictures::Picture picture;
    if (signpictures::load(pictureFile, "_3D", picture)
        || signpictures::load(QString::fromLatin1(POIDrawable2D::defaultPicture), "_3D", picture)) {
        // If both loads fail, the size and aspect keep their former values while the handles stay
        // null.
        pictureWidth = picture.width;
        pictureHeight = picture.height;
        pictureAspectValue = pictureHeight / pictureWidth;
        textureHandle = picture.texture;
        fileHandle = picture.file;
        CTextureManager::instance()->lockTexture(textureHandle);
    }
    pictureReload = false;
}
