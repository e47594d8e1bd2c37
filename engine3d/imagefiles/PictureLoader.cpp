#include "engine3d/imagefiles/PictureLoader.h"

#include "engine3d/imagefiles/BmpFiles.h"
#include "engine3d/imagefiles/ImageFileNames.h"
#include "engine3d/imagefiles/JpegFiles.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "engine3d/imagefiles/TiffFiles.h"
#include "platform/paths/FilePath.h"

#include <Magick++.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// The ImageMagick format named by the file's extension ("BMP" for "a.bmp"), or empty when the name
// has no extension of letters and digits.
std::string formatOfName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size() || name.find_first_of("/\\", dot) != std::string::npos)
        return std::string();
    std::string format;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c))
            return std::string();
        format += static_cast<char>(std::toupper(c));
    }
    return format;
}

// The reader of the format the extension names: BMP loadBmp, PNG loadPngRgb (ImageMagick's PNG coder
// let libpng set aside whatever length a chunk declared), any other ImageMagick's.
PicturePtr loadNamedFormat(const char* fileName)
{
    if (!fileExists(fileName))
        return nullptr;
    // The format is named, so that the file's content never chooses another reader: a ".gif" whose
    // bytes are a TIFF would otherwise reach ImageMagick's TIFF coder, which leaves libtiff's
    // process-wide handlers behind pointing at freed state.
    // The file is there: a failure says what it is not, never that it is missing.
    const std::string format = formatOfName(fileName);
    if (format.empty()) {
        std::printf("File has no image type in its name: %s\n", fileName);
        return nullptr;
    }
    if (format == "BMP" || format == "PNG") {
        PicturePtr picture = format == "BMP" ? loadBmp(fileName) : loadPngRgb(fileName);
        if (!picture)
            std::printf("File cannot be read as %s: %s\n", format.c_str(), fileName);
        return picture;
    }
    static std::once_flag initialised;
    std::call_once(initialised, [] { Magick::InitializeMagick(nullptr); });
    Magick::Image image;
    try {
        image.read(format + ":" + platform::resolveFilePath(fileName));
    } catch (const Magick::Error&) {
        std::printf("File cannot be read as %s: %s\n", format.c_str(), fileName);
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
        image.write(
            0, 0, static_cast<size_t>(width), static_cast<size_t>(height), "RGB", Magick::CharPixel, picture->pixels);
    } catch (const Magick::Exception&) {
        return nullptr;
    }
    return picture;
}

} // namespace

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
    return loadNamedFormat(fileName);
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
    return loadNamedFormat(fileName);
}
