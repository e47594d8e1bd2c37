/*
 * Decodes the whole bitmap once, on the first copy, and serves later requests from the kept
 * picture. readHeader looks only at the leading bytes, so the size is known before any decoding.
 * The decoded picture is shared through a pointer guarded by imageLock. Locks are taken in the
 * order copy mutex, pixels mutex, imageLock, and new code must keep to it.
 */
#include "resources/files/CImageFileResourceBMP.h"

#include "engine3d/imagefiles/PictureLoader.h"
#include "platform/paths/FilePath.h"
#include "resources/files/ImageReaderSupport.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <cstdint>
#include <cstdio>

namespace {

// Assembles a little-endian value on any host: the bytes 0, 1, 0, 0 give 256, and four bytes of
// 255 give -1. Widening to unsigned first keeps the shift of the top byte out of the sign bit.
std::int32_t readInt32(const unsigned char* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
        | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

CImageFileResourceBMP::~CImageFileResourceBMP()
{
    // Has to happen here, while decoded and imageLock still exist for running loaders and for this
    // class's reset.
    stopLoader();
}

void CImageFileResourceBMP::reset()
{
    CImageFileResource::reset();
    std::lock_guard<std::mutex> guard(imageLock);
    decoded.reset();
}

// Copies in progress hold their own reference, so the pixels are freed when the last one ends. The
// next copy decodes the file again.
void CImageFileResourceBMP::unloadData()
{
    std::lock_guard<std::mutex> guard(imageLock);
    decoded.reset();
}

std::shared_ptr<const Picture> CImageFileResourceBMP::decodedImage()
{
    std::lock_guard<std::mutex> guard(imageLock);
    return decoded;
}

// Answers 0 as long as nothing is decoded, even when the header is known.
std::uint32_t CImageFileResourceBMP::memorySize()
{
    waitForHeaderIfAsked();
    const auto image = decodedImage();
    return image ? static_cast<std::uint32_t>(image->byteCount()) : 0;
}

bool CImageFileResourceBMP::isEmpty()
{
    waitForHeaderIfAsked();
    return !decodedImage();
}

const char* CImageFileResourceBMP::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceBMP");
}

bool CImageFileResourceBMP::readHeader()
{
    bool ok = false;
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", fileName() ? fileName() : "");
    } else {
        unsigned char headers[54];
        if (FILE* f = std::fopen(platform::resolveFilePath(fileName()).c_str(), "rb")) {
            const size_t n = std::fread(headers, 1, sizeof headers, f);
            std::fclose(f);
            const int bitCount = headers[28] | headers[29] << 8;
            const std::int32_t w = readInt32(headers + 18);
            // May be negative, and is widened to 64 bits before its sign is turned, since the
            // smallest 32-bit value has no positive counterpart in 32 bits.
            const std::int32_t h = readInt32(headers + 22);
            // Rows stored top-down have a negative height; the decoded image has 3 bytes per pixel.
            if (n == sizeof headers && imageFitsLimit(w, h < 0 ? -std::int64_t(h) : h, 3)) {
                storeHeader(bitCount, bitCount / 8, w, h);
                ok = true;
            }
        }
        if (!ok)
            setError("invalid image");
    }
    return finishHeader(ok);
}

bool CImageFileResourceBMP::decode()
{
    ImageLoadState* s = state();
    if (!s)
        return false;
    // Waits whether or not waitForHeader is set, because the width test below needs the stored
    // header.
    s->header.waitDone();
    if (width == 0) {
        setError("Image has size 0.");
        return false;
    }
    {
        // The lock ends with this block, so the slow file decoding runs without it.
        std::lock_guard<std::mutex> guard(s->pixels.mutex);
        s->pixels.ok = false;
    }
    bool ok = false;
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist", fileName() ? fileName() : "");
    } else if (PicturePtr picture = loadPictureTopDown(fileName())) {
        std::lock_guard<std::mutex> pixelGuard(s->pixels.mutex);
        std::lock_guard<std::mutex> guard(imageLock);
        decoded = std::shared_ptr<const Picture>(std::move(picture));
        // Replaces the value from the header: an 8-bit file was stored as 1 sample, but its
        // decoded picture has 3.
        samplesPerPixel = 3;
        ok = true;
    } else {
        setError("invalid image");
    }
    s->pixels.finish(ok);
    return ok;
}

bool CImageFileResourceBMP::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    if (!s || !buffer)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    // The copy mutex is already held, so two loaders cannot both decode here. The result shows in
    // the pointer fetched next, which also keeps the picture alive during the copy.
    if (!decodedImage())
        decode();
    const std::shared_ptr<const Picture> image = decodedImage();
    const int channels = channelsOfPixelFormat(format);
    if (!image || channels == 0 || request.width <= 0 || request.height <= 0 || request.borderX < 0
        || request.borderY < 0)
        return false;
    // A 260 x 260 request with borders of 2 leaves 256 x 256. If the picture has that size, it is
    // copied unscaled inside the border; otherwise it is scaled to the full 260 x 260.
    const int innerWidth = request.width - 2 * request.borderX;
    const int innerHeight = request.height - 2 * request.borderY;
    bool ok;
    if (innerWidth == image->width && innerHeight == image->height) {
        ok = writeBorderedImage(image->pixels, image->channels, innerWidth, innerHeight, channels, request.borderX,
            request.borderY, buffer);
    } else {
        ok = scaleNearest(image->channels, image->width, image->height, image->pixels, channels, request.width,
            request.height, buffer);
    }
    s->copy.ok = ok;
    return ok;
}
