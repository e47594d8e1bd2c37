/*
 * Finds the PNG tile for a request by building an entry name from its source region, then decodes
 * it and converts it to the requested size and channels. readHeader fills the list of sources and
 * the prefix, and copyPixels walks that list in file order. The copy mutex covers the whole copy,
 * because the blob objects and the last position and entry of each source are shared by all
 * loaders.
 */
#include "resources/files/CImageFileResourceBLOBPNE.h"

#include "engine3d/imagefiles/PngFiles.h"
#include "mapdata/blob/blobObject.h"
#include "mapdata/blob/directoryInterface.h"
#include "mapdata/blob/xmlDirectory.h"
#include "platform/paths/FilePath.h"
#include "resources/imaging/ChannelConversion.h"

#include <cstdint>
#include <fstream>
#include <locale>

// Defined here because the header only declares the types held by the unique pointers, and
// destroying them needs the full types.
CImageFileResourceBLOBPNE::Source::Source() = default;
CImageFileResourceBLOBPNE::Source::~Source() = default;
CImageFileResourceBLOBPNE::Source::Source(Source&&) noexcept = default;

CImageFileResourceBLOBPNE::CImageFileResourceBLOBPNE() = default;

CImageFileResourceBLOBPNE::~CImageFileResourceBLOBPNE()
{
    stopLoader();
}

const char* CImageFileResourceBLOBPNE::describe()
{
    // One buffer per thread: the text stays valid until the same thread calls describe again.
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceBLOBPNE");
}

bool CImageFileResourceBLOBPNE::readHeader()
{
    const char* name = fileName() ? fileName() : "";
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", name);
        return finishHeader(false);
    }
    std::ifstream in(platform::resolveFilePath(name));
    if (!in)
        return finishHeader(false);
    // The classic locale keeps number parsing independent of the program's global locale.
    in.imbue(std::locale::classic());
    std::int32_t w = 0;
    std::int32_t h = 0;
    long count = 0;
    in >> w >> h >> count;
    storeHeader(8, 3, w, h);
    // The list is changed without the copy mutex. That works because open calls this before the
    // loaders start, so it must not run beside copyPixels.
    sources.clear();
    // A count beyond the paths the file holds ends with the last path.
    for (long i = 0; i < count; ++i) {
        Source source;
        // Reading stops at white space, so a path must not contain blanks.
        if (!(in >> source.dataPath))
            break;
        const std::string path = platform::resolveFilePath(source.dataPath);
        if (fileIsReadable(path.c_str()))
            source.blobs = std::make_unique<blobObject>(path.c_str(), true, true);
        source.xml = std::make_unique<xmlDirectory>((path + ".xml").c_str());
        source.directory = source.xml->buildDirectory();
        sources.push_back(std::move(source));
    }
    in >> prefix;
    return finishHeader(true);
}

bool CImageFileResourceBLOBPNE::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    const int channels = channelsOfPixelFormat(format);
    if (!s || !buffer || channels == 0 || request.width <= 0 || request.height <= 0)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    // With prefix "a" and the region 0, 0, 256, 256 the name is "a_0_0_256_256.png". The match is
    // exact: a region that differs by one pixel finds nothing.
    const std::string entry = prefix + "_" + std::to_string(request.srcX0) + "_" + std::to_string(request.srcY0) + "_"
        + std::to_string(request.srcX1) + "_" + std::to_string(request.srcY1) + ".png";
    Source* found = nullptr;
    for (Source& source : sources) {
        if (!source.directory)
            continue;
        const int block = source.directory->lookup(entry.c_str());
        // Entry 0 is a valid hit. A source whose data file is missing is passed over, so a later
        // one can still supply the tile.
        if (block >= 0 && fileIsReadable(platform::resolveFilePath(source.dataPath).c_str())) {
            source.position = 0;
            source.entry = block;
            found = &source;
            break;
        }
    }
    if (!found)
        return false;
    if (!found->blobs)
        found->blobs = std::make_unique<blobObject>(platform::resolveFilePath(found->dataPath).c_str(), true, true);
    blobPosition where;
    std::unique_ptr<std::uint8_t[]> bytes(found->blobs->blobread(found->entry, where, 0, 0, nullptr));
    if (!bytes) {
        // Dropping the object makes the next request for this source open the data file anew.
        found->blobs.reset();
        return false;
    }
    found->position = where.length;
    const PicturePtr picture = loadPngFromMemory(where.length, bytes.get());
    if (!picture || !picture->pixels)
        return false;
    if (!convertImage(picture->channels, picture->width, picture->height, picture->pixels, channels, request.width,
            request.height, buffer))
        return false;
    s->copy.ok = true;
    return true;
}
