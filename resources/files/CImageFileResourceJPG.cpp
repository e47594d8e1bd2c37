/*
 * Decodes the JPEG file anew for each copy and brings the result to the requested size and
 * channels. The header read stores the image size, from which a copy chooses a reduced decoding
 * scale; while that size is still 0, no reduction is chosen. The copy lock is held for the whole
 * copy.
 */
#include "resources/files/CImageFileResourceJPG.h"

#include "engine3d/imagefiles/JpegFiles.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <cstring>

CImageFileResourceJPG::~CImageFileResourceJPG()
{
    stopLoader();
}

const char* CImageFileResourceJPG::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceJPG");
}

bool CImageFileResourceJPG::readHeader()
{
    bool ok = false;
    if (!isFileReadable()) {
        setError("file '%s' doesn't exist.", fileName() ? fileName() : "");
    } else {
        int w = 0;
        int h = 0;
        int components = 0;
        if (readJpegHeader(fileName(), w, h, components) && imageFitsLimit(w, h, 3)) {
            storeHeader(8, 3, w, h);
            ok = true;
        }
    }
    return finishHeader(ok);
}

bool CImageFileResourceJPG::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    if (!s || !buffer)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    const int channels = channelsOfPixelFormat(format);
    const int w = request.width;
    const int h = request.height;
    if (channels == 0 || w <= 0 || h <= 0)
        return false;

    JpegDecodeOptions options;
    options.colourSpace = format <= 1 ? JpegDecodeOptions::rgb : JpegDecodeOptions::greyscale;
    const int imageWidth = width;
    const int imageHeight = height;
    if (imageWidth > w && imageHeight > h) {
        const int byWidth = imageWidth / w;
        const int byHeight = imageHeight / h;
        // The smaller ratio wins, so the side with less to spare sets the scale: 4000 x 3000 for a
        // 500 x 500 request gives 8 and 6, and 6 is passed on.
        options.scaleDenominator = byWidth < byHeight ? byWidth : byHeight;
        options.fastIntegerTransform = true;
    }
    const PicturePtr picture = decodeJpegFile(fileName(), options);
    if (!picture)
        return false;
    bool ok;
    // Bytes can be copied as they are only when size and channel count both match; otherwise one
    // call scales and converts.
    if (picture->width == w && picture->height == h && picture->channels == channels) {
        std::memcpy(buffer, picture->pixels, picture->byteCount());
        ok = true;
    } else {
        ok = scaleNearest(picture->channels, picture->width, picture->height, picture->pixels, channels, w, h, buffer);
    }
    s->copy.ok = ok;
    return ok;
}
