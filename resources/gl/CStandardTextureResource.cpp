/*
 * Reads levels of an image pyramid through the file manager and keeps them in memory. prepare
 * turns a request into regions or level file names and calls loadLevel, which sizes the pyramid on
 * first use, starts a read, takes its result from the future and, for a mipmapped texture, fills
 * the coarser levels. An asynchronous read spans several loadLevel calls, linked by future,
 * pending and pendingLevel. levels, widths and heights have one entry per level and are sized
 * together; freeing pixels leaves the sizes in place, whereas release drops them too.
 */
#include "resources/gl/CStandardTextureResource.h"

#include "resources/base/SizeHelpers.h"
#include "resources/files/CFileManager.h"
#include "resources/imaging/LevelDerivation.h"

#include <algorithm>
#include <climits>

namespace {

// Opens a file through the file manager with one loader thread and the default priority; the null
// handle when it does not open (the manager's message is then pending there).
CFileManager::Handle openTextureFile(const std::string& fileName, bool waitForHeader, bool exitWhenIdle)
{
    CFileManager* files = CFileManager::instance();
    if (!files)
        return CFileManager::Handle();
    FileOpenParams params;
    params.fileName = fileName;
    params.waitForHeader = waitForHeader;
    params.threadCount = 1;
    params.threadPriority = INT_MAX;
    params.exitWhenIdle = exitWhenIdle;
    return files->openFileWithParams(params);
}

const char* fileManagerError()
{
    CFileManager* files = CFileManager::instance();
    return files ? files->getError() : "no file manager";
}

std::int32_t nextLevelSize(std::int32_t size, bool border)
{
    // Without a border 8 goes to 4, 2, 1 and stays at 1. With one, only the inner part is halved:
    // 10 goes to 6, 4, 3 and stays at 3.
    if (!border)
        return std::max(size / 2, 1);
    return size - 2 > 1 ? (size - 2) / 2 + 2 : 3;
}

} // namespace

CStandardTextureResource::CStandardTextureResource()
{
    CStandardTextureResource::reset();
}

CStandardTextureResource::~CStandardTextureResource()
{
    CStandardTextureResource::release();
}

void CStandardTextureResource::reset()
{
    CTextureResource::reset();
    levels.clear();
    widths.clear();
    heights.clear();
    alpha = 255;
    std::fill(std::begin(sourceRegion), std::end(sourceRegion), 0);
    std::fill(std::begin(destinationRegion), std::end(destinationRegion), 0);
    subImage.clear();
    levelFiles.clear();
    pending = false;
    group = 0;
    valid = true;
}

void CStandardTextureResource::release()
{
    // The calls are qualified so that a derived class's overrides are not entered from here; such
    // a class does its own unloading before calling this.
    CStandardTextureResource::unloadData();
    levels.clear();
    widths.clear();
    heights.clear();
    CStandardTextureResource::reset();
}

bool CStandardTextureResource::load()
{
    if (source != 0)
        return false;
    return loadLevel(file.c_str(), startLevel, levelZeroWidth(), levelZeroHeight());
}

void CStandardTextureResource::unloadData()
{
    // Only a finished read is taken out and dropped, so this does not wait for a loader thread. A
    // running read stays pending, and a later loadLevel collects it instead of starting another.
    if (pending && future.ready()) {
        ImageFileData dropped;
        future.get(dropped);
        pending = false;
    }
    freeLevels();
}

void CStandardTextureResource::freeLevels()
{
    // Only the pixel pointers are cleared. The arrays keep their length, so the next loadLevel
    // reads without sizing the pyramid again.
    for (Pixels& level : levels)
        level.reset();
}

std::uint32_t CStandardTextureResource::memorySize()
{
    const std::int32_t finest = finestLevelHeld();
    if (finest < 0)
        return 0;
    // Only the finest level counts, not the ones derived from it: 64 x 32 at 4 bytes per pixel
    // gives 8192.
    return static_cast<std::uint32_t>(bitsPerPixel(pixelFormat) / 8) * static_cast<std::uint32_t>(widths[finest])
        * static_cast<std::uint32_t>(heights[finest]);
}

bool CStandardTextureResource::setup(const TextureDesc& request)
{
    copyRequest(request);
    if (source != 0)
        return false;
    return prepare(request);
}

bool CStandardTextureResource::prepare(const TextureDesc& request)
{
    switch (textureType) {
    case 1:
        // Words 0 to 3 are the source rectangle, 4 and 5 the wanted size, and 6 to 9 the
        // destination rectangle.
        for (int i = 0; i < 4; ++i) {
            sourceRegion[i] = request.words[i];
            destinationRegion[i] = request.words[6 + i];
        }
        subImage = request.texts[10] ? request.texts[10] : "";
        setFlag(regionTexture, true);
        setFlag(levelFileTexture, false);
        wantedWidth = request.words[4];
        wantedHeight = request.words[5];
        return loadLevel(request.fileName ? request.fileName : "", startLevel, wantedWidth, wantedHeight);
    case 2: {
        setFlag(regionTexture, false);
        setFlag(levelFileTexture, true);
        const std::string base = request.fileName ? request.fileName : "";
        // Names made by an earlier call are kept, so a repeated set-up goes on with the first list
        // until reset clears it.
        if (levelFiles.empty()) {
            const std::string extension = request.texts[1] ? request.texts[1] : "";
            // One letter per level: at most 26 level files.
            const std::int32_t last = std::min(request.words[0], 25);
            // words[0] is the last index, not a count: base "map", extension "tif" and 2 give
            // mapa.tif, mapb.tif and mapc.tif. A negative value leaves the list empty, and base
            // itself is then read.
            for (std::int32_t i = 0; i <= last; ++i)
                levelFiles.push_back(base + static_cast<char>('a' + i) + "." + extension);
        }
        wantedWidth = 0;
        wantedHeight = 0;
        return loadLevel(levelFiles.empty() ? base.c_str() : levelFiles.front().c_str(), startLevel, 0, 0);
    }
    default:
        setError("invalid texture type");
        return false;
    }
}

bool CStandardTextureResource::allocateLevels(const char* fileName, std::int32_t width, std::int32_t height)
{
    file = fileName ? fileName : "";
    if (name.empty())
        name = file;
    const CFileManager::Handle handle = openTextureFile(file, async, false);
    if (handle.isNull()) {
        setError("%s", fileManagerError());
        return false;
    }
    CFileManager* files = CFileManager::instance();
    // One missing dimension is enough to take both from the image, so a wanted width without a
    // height is not used.
    if (width == 0 || height == 0) {
        width = std::min(files->getImageWidth(handle), 1024);
        height = std::min(files->getImageHeight(handle), 1024);
    }
    if (width <= 0 || height <= 0) {
        setError("Image has size 0.");
        return false;
    }
    // An image of 300 x 200 becomes 512 x 256 with 10 levels, the last one 1 x 1.
    width = static_cast<std::int32_t>(nextPowerOfTwo(static_cast<std::uint32_t>(width)));
    height = static_cast<std::int32_t>(nextPowerOfTwo(static_cast<std::uint32_t>(height)));
    const bool border = hasFlag(borderTexture);
    const std::uint32_t longest = static_cast<std::uint32_t>(std::max(width, height));
    // Counted before the border is added. A 2 x 2 texture has two levels; counting from its
    // bordered size of 4 x 4 would give three.
    const std::int32_t count = static_cast<std::int32_t>(floorLog2(longest)) + 1;
    if (border) {
        width += 2;
        height += 2;
    }
    // The three arrays get the same length here. Other methods check an index against levelCount
    // and then use it on widths and heights as well.
    levels.assign(static_cast<std::size_t>(count), Pixels());
    widths.assign(static_cast<std::size_t>(count), 0);
    heights.assign(static_cast<std::size_t>(count), 0);
    widths[0] = width;
    heights[0] = height;
    for (std::int32_t i = 1; i < count; ++i) {
        widths[i] = nextLevelSize(widths[i - 1], border);
        heights[i] = nextLevelSize(heights[i - 1], border);
    }
    // The file decides only when the request left the format open. If neither test holds, the
    // format stays 4 and loadLevel refuses it when it comes to read.
    if (pixelFormat == 4) {
        if (files->isImageLuminance(handle))
            pixelFormat = 3;
        else if (files->isImageRGB(handle))
            pixelFormat = 1;
    }
    return true;
}

bool CStandardTextureResource::loadLevel(
    const char* fileName, std::int32_t level, std::int32_t width, std::int32_t height)
{
    // Checked before anything is opened, so asking again for a level that is held costs no file
    // access.
    if (level >= 0 && level < levelCount() && levels[static_cast<std::size_t>(level)])
        return true;
    const std::int32_t finest = finestLevelHeld();
    const std::int32_t first = finest < 0 ? INT_MAX : finest;
    if (levels.empty() && !allocateLevels(fileName, width, height))
        return false;
    // Tested only after the pyramid has been sized, so a call with level -1 still sets up the
    // arrays. With level 3 the finest held, a request for 5 ends here and one for 2 goes on to the
    // read.
    if (level < 0 || level >= first || level >= levelCount())
        return true;

    CFileManager* files = CFileManager::instance();
    // While a read is pending no second one is started; control falls through to collect the
    // first, even if this call asks for another level.
    if (!pending) {
        const bool fromList = !levelFiles.empty();
        // Levels beyond the list use its last file: with three files, level 5 reads index 2.
        const std::string& chosen = fromList
            ? levelFiles[std::min<std::size_t>(static_cast<std::size_t>(level), levelFiles.size() - 1)]
            : file;
        const CFileManager::Handle handle = openTextureFile(chosen, async, fromList);
        if (handle.isNull()) {
            setError("%s", fileManagerError());
            return false;
        }
        // The level is read at its own size, also from a level file beyond the list (the loader
        // scales), so that the buffer always matches the level it is stored as.
        ImageRequest request;
        const bool border = hasFlag(borderTexture);
        request.borderX = border ? 1 : 0;
        request.borderY = border ? 1 : 0;
        request.width = widths[static_cast<std::size_t>(level)];
        request.height = heights[static_cast<std::size_t>(level)];
        request.alpha = alpha;
        if (hasFlag(regionTexture)) {
            request.srcX0 = sourceRegion[0];
            request.srcY0 = sourceRegion[1];
            request.srcX1 = sourceRegion[2];
            request.srcY1 = sourceRegion[3];
            request.dstX0 = destinationRegion[0];
            request.dstY0 = destinationRegion[1];
            request.dstX1 = destinationRegion[2];
            request.dstY1 = destinationRegion[3];
            request.subImage = subImage;
        }
        request.tag = 0;
        // The caller of a synchronous read waits for it below, so that read is requested as
        // required.
        const std::uint32_t requestPriority = async ? 0u : imagePriorityRequired;
        switch (pixelFormat) {
        case 0:
            future = files->requestImageRGBA(handle, request, requestPriority);
            break;
        case 1:
            future = files->requestImageRGB(handle, request, requestPriority);
            break;
        case 2:
            future = files->requestImageLuminanceAlpha(handle, request, requestPriority);
            break;
        case 3:
            future = files->requestImageLuminance(handle, request, requestPriority);
            break;
        default:
            // Only 8-bit one- and three-channel images resolve "as in the file" to a format.
            setError("pixel format of %s cannot be read", chosen.c_str());
            return false;
        }
        // Remembered because the call that collects the result may name a different level; the
        // pixels belong to the level requested here.
        pendingLevel = level;
        if (async) {
            pending = true;
            return true;
        }
    }

    ImageFileData result;
    // An asynchronous texture gets here only on a later call, with its read pending. If async was
    // switched off in between, the other branch waits for that same read.
    if (async) {
        if (!future.ready()) {
            pending = true;
            return true;
        }
        future.get(result);
        pending = false;
    } else {
        future.get(result);
        pending = false;
    }
    // Nothing but reset sets valid again, so one bad read marks the texture even if later reads
    // succeed.
    if (!result.valid)
        valid = false;
    if (!result.ok || !result.pixels || pendingLevel < 0 || pendingLevel >= levelCount())
        return false;

    // Taken before the new pixels are stored: afterwards the new level itself could be the
    // coarsest and nothing would be derived. Of 10 levels with none held, reading level 3 derives
    // 4 to 9. If level 1 arrives while 3 to 9 are held, 2 to 8 are derived and 9 stays.
    const std::int32_t coarsest = coarsestLevelHeld();
    const std::int32_t lastHeld = coarsest < 0 ? levelCount() : coarsest;
    levels[static_cast<std::size_t>(pendingLevel)] = result.pixels;
    if (hasFlag(mipmappedTexture))
        deriveLevels(pendingLevel + 1, std::min(lastHeld, levelCount()));
    return true;
}

void CStandardTextureResource::deriveLevels(std::int32_t first, std::int32_t end)
{
    const int channels = channelsOfFormat(pixelFormat);
    if (channels == 0)
        return;
    const bool border = hasFlag(borderTexture);
    // Each level is made from the one before it, so the order must be ascending and level 0 can
    // never be derived.
    for (std::int32_t i = std::max(first, 1); i < end; ++i) {
        const auto previous = static_cast<std::size_t>(i - 1);
        const auto current = static_cast<std::size_t>(i);
        if (!levels[previous])
            return;
        const std::size_t bytes = static_cast<std::size_t>(channels) * widths[current] * heights[current];
        Pixels derived(new unsigned char[bytes]());
        // When the halving fails, the new buffer is dropped and this level and the coarser ones
        // stay as they were.
        if (!deriveLevel(channels, widths[previous], heights[previous], levels[previous].get(), widths[current],
                heights[current], derived.get(), border))
            return;
        levels[current] = std::move(derived);
    }
}

bool CStandardTextureResource::hasAllLevels()
{
    // Looks only at the coarsest level. A mipmapped texture read at level 3 holds 3 to the end and
    // answers true, although 0 to 2 are not held.
    const std::int32_t coarsest = coarsestLevelHeld();
    return coarsest >= 0 && levelCount() == coarsest + 1;
}

bool CStandardTextureResource::writeBorder(const unsigned char* pixels, int edge)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    if (pixelFormat == 0 && !levels.empty() && levels[0] && pixels)
        ::writeBorder(levels[0].get(), widths[0], heights[0], edge, pixels);
    return false;
}

std::int32_t CStandardTextureResource::widthWithoutBorder()
{
    if (widths.empty())
        return 0;
    return hasFlag(borderTexture) ? widths[0] - 2 : widths[0];
}

std::int32_t CStandardTextureResource::heightWithoutBorder()
{
    if (heights.empty())
        return 0;
    return hasFlag(borderTexture) ? heights[0] - 2 : heights[0];
}

std::int32_t CStandardTextureResource::levelWidth(std::int32_t level) const
{
    return level >= 0 && level < levelCount() ? widths[static_cast<std::size_t>(level)] : 0;
}

std::int32_t CStandardTextureResource::levelHeight(std::int32_t level) const
{
    return level >= 0 && level < levelCount() ? heights[static_cast<std::size_t>(level)] : 0;
}

const unsigned char* CStandardTextureResource::levelPixels(std::int32_t level) const
{
    // Null stands both for a level outside the pyramid and for one whose pixels are not held.
    return level >= 0 && level < levelCount() ? levels[static_cast<std::size_t>(level)].get() : nullptr;
}

std::int32_t CStandardTextureResource::finestLevelHeld() const
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i])
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CStandardTextureResource::coarsestLevelHeld() const
{
    // The index is tested before it is decremented, so the unsigned counter stops after 0 and an
    // empty array skips the loop.
    for (std::size_t i = levels.size(); i-- > 0;)
        if (levels[i])
            return static_cast<std::int32_t>(i);
    return -1;
}
