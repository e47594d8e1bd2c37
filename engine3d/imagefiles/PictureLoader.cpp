#include "engine3d/imagefiles/PictureLoader.h"

#include "engine3d/imagefiles/ImageFileNames.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "engine3d/imagefiles/TiffFiles.h"
#include "platform/paths/FilePath.h"

#include <Magick++.h>

#include <cstdio>
#include <mutex>

namespace {

PicturePtr loadWithMagick(const char* fileName)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });
    if (!fileExists(fileName))
        return nullptr;
    Magick::Image image;
    try {
        image.read(platform::resolveFilePath(fileName));
    } catch (const Magick::Error&) {
        std::printf("File not found: %s\n", fileName);
        return nullptr;
    } catch (const Magick::Warning&) {
        // A warning leaves a usable image.
    }
    const int width = static_cast<int>(image.columns());
    const int height = static_cast<int>(image.rows());
    auto picture = std::make_unique<Picture>();
    if (!picture->allocate(3, width, height))
        return nullptr;
    try {
        image.write(0, 0, static_cast<size_t>(width), static_cast<size_t>(height), "RGB", Magick::CharPixel,
                    picture->pixels);
    } catch (const Magick::Exception&) {
        return nullptr;
    }
    return picture;
}

}  // namespace

PicturePtr loadPicture(const char* fileName)
{
    if (!fileName)
        return nullptr;
    if (isTiffName(fileName))
        return loadTiff(fileName, false);
    if (isPngName(fileName))
        return loadPng(fileName, false, false);
    if (isPneName(fileName))
        return loadPng(fileName, true, false);
    if (isBlobName(fileName) || isJpcName(fileName))
        return nullptr;
    if (isEpfName(fileName))
        return loadStoredJpeg(fileName);
    return loadWithMagick(fileName);
}

PicturePtr loadPictureTopDown(const char* fileName)
{
    if (!fileName || !fileExists(fileName))
        return nullptr;
    if (isTiffName(fileName))
        return loadTiff(fileName, true);
    if (isEpfName(fileName))
        return loadStoredJpeg(fileName);
    if (isJpcName(fileName))
        return nullptr;
    if (isJpgName(fileName))
        return loadJpeg(fileName, false);
    return loadWithMagick(fileName);
}
