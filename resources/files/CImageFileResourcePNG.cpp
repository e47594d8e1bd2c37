/*
 * Reads PNG headers and pixels under one lock shared by all instances; the PNE kind runs the same
 * code with its flag set. A copy takes the instance's copy lock first and the shared lock second,
 * then decodes the whole file and scales it to three channels.
 */
#include "resources/files/CImageFileResourcePNG.h"

#include "engine3d/imagefiles/ImageFileNames.h"
#include "engine3d/imagefiles/PngFiles.h"
#include "resources/imaging/ImageScaling.h"

#include <mutex>

namespace {

std::mutex& pngLock()
{
    // Built on first use, which the language makes thread-safe, so no start-up order matters.
    static std::mutex lock;
    return lock;
}

} // namespace

CImageFileResourcePNG::~CImageFileResourcePNG()
{
    stopLoader();
}

CImageFileResourcePNE::~CImageFileResourcePNE()
{
    // Called while the object is still of this class; after this body, virtual calls reach the
    // base class's versions.
    stopLoader();
}

void CImageFileResourcePNG::unloadData()
{
    bitsPerSample = 0;
    samplesPerPixel = 0;
    width = 0;
    height = 0;
}

void CImageFileResourcePNG::release()
{
    stopLoader();
    unloadData();
    reset();
}

const char* CImageFileResourcePNG::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourcePNG");
}

bool CImageFileResourcePNG::readHeader()
{
    bool ok = false;
    {
        std::lock_guard<std::mutex> guard(pngLock());
        int w = 0;
        int h = 0;
        if (!isFileReadable()) {
            setError("file '%s' doesn't exist.", fileName() ? fileName() : "");
        } else if (readPngHeader(fileName(), w, h) && imageFitsLimit(w, h, 3)) {
            storeHeader(8, 3, w, h);
            ok = true;
        }
    }
    return finishHeader(ok);
}

bool CImageFileResourcePNG::copyPixels(int format, unsigned char* buffer, const ImageRequest& request)
{
    ImageLoadState* s = state();
    if (!s || !buffer)
        return false;
    std::lock_guard<std::mutex> copyGuard(s->copy.mutex);
    s->copy.ok = false;
    if (format != 1 || !fileExists(fileName()))
        return false;
    bool ok = false;
    {
        std::lock_guard<std::mutex> guard(pngLock());
        // The picture's scope ends inside the block, so decoding, scaling and releasing it all
        // happen under the shared lock.
        if (const PicturePtr picture = loadPng(fileName(), pne, true))
            ok = scaleNearest(picture->channels, picture->width, picture->height, picture->pixels, 3, request.width,
                request.height, buffer);
    }
    s->copy.ok = ok;
    return ok;
}
