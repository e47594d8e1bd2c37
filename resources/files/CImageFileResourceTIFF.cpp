/*
 * Decodes a whole TIFF image into RGBA, four bytes per pixel, and copies it, scaled and converted,
 * into a bordered tile. A copy decodes the file if no image is held, takes its own shared
 * reference, writes the result and then drops the stored image. Decoding waits for the header,
 * whose size it relies on, and refuses a file that no longer matches it. The image lock guards
 * only the pointer, not the pixels.
 */
#include "resources/files/CImageFileResourceTIFF.h"

#include "engine3d/imagefiles/TiffInput.h"
#include "resources/files/ImageReaderSupport.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <tiffio.h>

#include <cstdint>
#include <new>

CImageFileResourceTIFF::~CImageFileResourceTIFF()
{
    // Stopped here because the decoded image and its lock are destroyed right after this body.
    stopLoader();
}

void CImageFileResourceTIFF::reset()
{
    CImageFileResource::reset();
    std::lock_guard<std::mutex> guard(imageLock);
    decoded.reset();
}

void CImageFileResourceTIFF::unloadData()
{
    std::lock_guard<std::mutex> guard(imageLock);
    decoded.reset();
}

std::shared_ptr<const CImageFileResourceTIFF::Image> CImageFileResourceTIFF::decodedImage()
{
    std::lock_guard<std::mutex> guard(imageLock);
    // The caller gets a share in the ownership, so the pixels outlive an unloadData that runs
    // while they are being read.
    return decoded;
}

std::uint32_t CImageFileResourceTIFF::memorySize()
{
    waitForHeaderIfAsked();
    const auto image = decodedImage();
    // The same reference serves the test and the size, so the image cannot vanish in between. 1000
    // x 500 pixels report 2000000 bytes.
    return image ? static_cast<std::uint32_t>(image->size()) : 0;
}

bool CImageFileResourceTIFF::isEmpty()
{
    waitForHeaderIfAsked();
    // A stored width is enough to count as not empty, even while no pixels are held.
    return width == 0 && !decodedImage();
}

const char* CImageFileResourceTIFF::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceTIFF");
}

bool CImageFileResourceTIFF::readHeader()
{
    bool ok = false;
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", fileName() ? fileName() : "");
    } else {
        // A file that is no TIFF, or whose image cannot be decoded within the limit, is refused here.
        TiffInput input(fileName());
        if (input.isOpen() && input.holdsImage(4)) {
            // libtiff writes through these pointers as untyped variadic arguments, so they must
            // point to 16-bit values. A file without the tag yields the default, 1 for either.
            std::uint16_t bits = 1;
            std::uint16_t samples = 1;
            TIFFGetFieldDefaulted(input.handle(), TIFFTAG_BITSPERSAMPLE, &bits);
            TIFFGetFieldDefaulted(input.handle(), TIFFTAG_SAMPLESPERPIXEL, &samples);
            storeHeader(
                bits, samples, static_cast<std::int32_t>(input.width()), static_cast<std::int32_t>(input.height()));
            ok = true;
        } else {
            setError("Invalid image");
        }
    }
    return finishHeader(ok);
}

bool CImageFileResourceTIFF::decode()
{
    ImageLoadState* s = state();
    if (!s)
        return false;
    // Width and height are set by the header read; without the wait they could still be 0 here.
    s->header.waitDone();
    const std::int32_t w = width;
    const std::int32_t h = height;
    if (w <= 0 || h <= 0) {
        setError("Image has size 0.");
        return false;
    }
    {
        // From here on, each way out calls finish on the pixel state, so it is not left
        // unfinished.
        std::lock_guard<std::mutex> guard(s->pixels.mutex);
        s->pixels.ok = false;
    }
    bool ok = false;
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", fileName() ? fileName() : "");
        s->pixels.finish(false);
        return false;
    }
    TiffInput input(fileName());
    // The file may have changed since its header was read: its image must still be the one stored.
    if (!input.isOpen() || !input.holdsImage(4) || input.width() != static_cast<std::uint32_t>(w)
        || input.height() != static_cast<std::uint32_t>(h)) {
        setError("Invalid image");
        s->pixels.finish(false);
        return false;
    }
    auto image = std::make_shared<Image>();
    try {
        // The factors are widened first: 40000 x 40000 x 4 is 6.4 billion, too much for 32 bits.
        // Resizing also zeroes the bytes, which is what rows that cannot be read keep.
        image->resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    } catch (const std::bad_alloc&) {
        setError("Out Of Memory");
        s->pixels.finish(false);
        return false;
    }
    // Reads on after errors: a damaged strip leaves its pixels empty, not the whole image.
    input.readRgbaRows([&](std::uint32_t firstRow, std::uint32_t rows, const std::uint32_t* pixels) {
        // Each block of rows is placed by its first row, not by the order of arrival: with w =
        // 100, row 16 starts at byte 6400.
        unsigned char* out = image->data() + static_cast<size_t>(firstRow) * static_cast<size_t>(w) * 4;
        for (size_t i = 0; i < static_cast<size_t>(rows) * static_cast<size_t>(w); ++i) {
            // libtiff packs a pixel into one 32-bit word. Taking it apart with the macros gives
            // the byte order R, G, B, A whatever the machine's own order.
            const std::uint32_t v = pixels[i];
            *out++ = static_cast<unsigned char>(TIFFGetR(v));
            *out++ = static_cast<unsigned char>(TIFFGetG(v));
            *out++ = static_cast<unsigned char>(TIFFGetB(v));
            *out++ = static_cast<unsigned char>(TIFFGetA(v));
        }
    });
    {
        // The image is published only when complete; until then other threads get the earlier
        // pointer. The pixel lock is taken before the image lock.
        std::lock_guard<std::mutex> pixelGuard(s->pixels.mutex);
        std::lock_guard<std::mutex> guard(imageLock);
        decoded = std::move(image);
    }
    ok = true;
    s->pixels.finish(ok);
    return ok;
}

bool CImageFileResourceTIFF::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    if (!s || !buffer)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    // The result of decode is not looked at, because the reference taken next decides: it is null
    // if decoding failed or the image was unloaded meanwhile.
    if (!decodedImage())
        decode();
    const std::shared_ptr<const Image> image = decodedImage();
    if (!image)
        return false;

    const int imageWidth = width;
    const int imageHeight = height;
    // A 256 x 256 request with a border of 1 on each side leaves 254 x 254 for the image.
    const int innerWidth = request.width - 2 * request.borderX;
    const int innerHeight = request.height - 2 * request.borderY;
    const int channels = channelsOfPixelFormat(format);
    // The scaler reads as many bytes as width and height call for, so the buffer must still match
    // them; a reset may have changed the fields since decoding.
    bool ok = channels > 0 && innerWidth > 0 && innerHeight > 0 && request.borderX >= 0 && request.borderY >= 0
        && image->size() == static_cast<size_t>(imageWidth) * imageHeight * 4;
    if (ok) {
        if (innerWidth == imageWidth && innerHeight == imageHeight) {
            ok = writeBorderedImage(
                image->data(), 4, innerWidth, innerHeight, channels, request.borderX, request.borderY, buffer);
        } else {
            std::vector<unsigned char> scaled;
            try {
                scaled.resize(static_cast<size_t>(innerWidth) * innerHeight * 4);
                // Scaling keeps all four channels; the change to the requested channels comes
                // afterwards, together with the border.
                ok = scaleBilinear(4, imageWidth, imageHeight, image->data(), innerWidth, innerHeight, scaled.data())
                    && writeBorderedImage(
                        scaled.data(), 4, innerWidth, innerHeight, channels, request.borderX, request.borderY, buffer);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
        }
    }
    if (!ok)
        setError("could not copy raw data");
    s->copy.ok = ok;
    // The next copy decodes the file again.
    unloadData();
    return ok;
}
