/*
 * Serves pixel requests from a queue: requestImage wraps each one in a store_MO, a loader thread
 * runs its call, and readImage allocates the buffer that a reader's copyPixels fills. Opening has
 * a fixed order: load state, header, then loaders. The header values and the events in loadState
 * are what loaders and callers share. stopLoader ends the threads before it frees any of this.
 * convertImage stands apart as a helper for readers whose decoded picture differs from the request
 * in size or channels.
 */
#include "resources/files/CImageFileResource.h"

#include "resources/files/store_MO.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>

// The pair valid true and ok false tells a dropped request from a failed read, which answers false
// for both.
ImageFileData ImageFileData::dropped()
{
    ImageFileData result;
    result.format = 1;
    result.valid = true;
    result.ok = false;
    result.request.alpha = 0;
    return result;
}

int store_MO::call()
{
    // prepareRequest marks a request by giving it exactly this priority, so an equality test is
    // enough and no pixels are read for it.
    if (priority() == imagePriorityDropped)
        answerDropped();
    else
        future.set(resource->readImage(request));
    return 0;
}

CImageFileResource::CImageFileResource() = default;

CImageFileResource::~CImageFileResource()
{
    stopLoader();
}

void CImageFileResource::reset()
{
    CQueuedFileResource::reset();
    bitsPerSample = 0;
    samplesPerPixel = 0;
    width = 0;
    height = 0;
    waitForHeader = false;
    threadPriority = 0;
    exitWhenIdle = false;
}

void CImageFileResource::release()
{
    stopLoader();
}

bool CImageFileResource::open(const FileOpenParams& params)
{
    waitForHeader = params.waitForHeader;
    threadCount = params.threadCount > 0 ? params.threadCount : 1;
    exitWhenIdle = params.exitWhenIdle;
    // INT_MAX means that no priority was asked for, and the current value stays.
    if (params.threadPriority != INT_MAX)
        threadPriority = params.threadPriority;
    if (!setFileName(params.fileName.c_str()))
        return false;
    // Must come before readHeader: without a load state, storeHeader stores nothing and
    // finishHeader marks no event.
    loadState = std::make_unique<ImageLoadState>();
    readHeader();
    return startQueue(params.fileName.c_str());
}

bool CImageFileResource::openByName(const char* fileName)
{
    FileOpenParams params;
    params.fileName = fileName ? fileName : "";
    return open(params);
}

CImageFileResource::Future CImageFileResource::requestImage(
    Future& future, const ImageRequest& request, std::uint32_t priority)
{
    // An ACE_Future takes one value only, so a handle that already holds an answer would keep it.
    // The new one parts the caller from earlier requests, and the returned copy shares its state.
    future = Future();
    queueRequest(new store_MO(this, request, future, priority));
    return future;
}

CImageFileResource::Future CImageFileResource::requestRGBA(Future& future, ImageRequest request, std::uint32_t priority)
{
    request.channels = 4;
    return requestImage(future, request, priority);
}

CImageFileResource::Future CImageFileResource::requestRGB(Future& future, ImageRequest request, std::uint32_t priority)
{
    request.channels = 3;
    request.alpha = 255;
    return requestImage(future, request, priority);
}

CImageFileResource::Future CImageFileResource::requestLuminanceAlpha(
    Future& future, ImageRequest request, std::uint32_t priority)
{
    request.channels = 2;
    return requestImage(future, request, priority);
}

CImageFileResource::Future CImageFileResource::requestLuminance(
    Future& future, ImageRequest request, std::uint32_t priority)
{
    request.channels = 1;
    request.alpha = 255;
    return requestImage(future, request, priority);
}

void CImageFileResource::answerUnread(ACE_Method_Request& method)
{
    static_cast<store_MO&>(method).answerDropped();
}

void CImageFileResource::prepareRequest(ACE_Method_Request& method, std::size_t waiting) const
{
    // With the limits named in the header, a request of priority 500 is dropped when four are
    // waiting, while one of priority 2000 is still read.
    if (method.priority() <= imagePriorityDropped && waiting > dropThreshold)
        method.priority(imagePriorityDropped);
}

void CImageFileResource::stopLoader()
{
    // The loaders must be gone before the name and the load state are freed, because readImage
    // uses both.
    stopQueue();
    // Qualified on purpose: the virtual release would lead back into stopLoader without end.
    CFileResource::release();
    loadState.reset();
    // A virtual call, so a derived reset is reached only while the derived part still exists. This
    // is one reason for readers to call stopLoader in their own destructor.
    reset();
}

ImageFileData CImageFileResource::readImage(const ImageRequest& request)
{
    ImageFileData result;
    result.format = pixelFormatOfChannels(request.channels);
    result.request = request;
    result.valid = true;
    result.ok = false;
    const int channels = request.channels;
    if (channels < 1 || channels > 4 || request.width <= 0 || request.height <= 0 || !loadState) {
        result.valid = false;
        return result;
    }
    std::shared_ptr<unsigned char[]> buffer;
    try {
        // A 256 x 128 request with 3 channels takes 98304 bytes. Each factor is widened first so
        // that the product is not formed in int. When memory runs out, the requester gets an
        // answer with valid false instead of an exception ending the loader.
        buffer.reset(new unsigned char[static_cast<size_t>(channels) * static_cast<size_t>(request.width)
            * static_cast<size_t>(request.height)]);
    } catch (const std::bad_alloc&) {
        result.valid = false;
        return result;
    }
    if (copyPixels(result.format, buffer.get(), request)) {
        // The buffer is handed over only after a successful copy, so a failed answer never carries
        // half-filled pixels.
        result.pixels = std::move(buffer);
        result.ok = true;
        result.valid = true;
    } else {
        result.valid = false;
    }
    return result;
}

bool CImageFileResource::copyPixels(int, unsigned char*, const ImageRequest&)
{
    if (loadState)
        loadState->copy.finish(false);
    return false;
}

bool CImageFileResource::readHeader()
{
    return finishHeader(false);
}

void CImageFileResource::storeHeader(
    std::int32_t bits, std::int32_t samples, std::int32_t imageWidth, std::int32_t imageHeight)
{
    if (!loadState)
        return;
    // Keeps the four values together for code that holds this mutex. The getters read the atomics
    // without it and may see a new width beside an old height.
    std::lock_guard<std::mutex> guard(loadState->header.mutex);
    bitsPerSample = bits;
    samplesPerPixel = samples;
    width = imageWidth;
    height = imageHeight;
}

bool CImageFileResource::finishHeader(bool ok)
{
    if (loadState)
        loadState->header.finish(ok);
    return ok;
}

const char* CImageFileResource::describeInto(char* text, std::size_t size, const char* className)
{
    std::snprintf(text, size, "%s %lx %u %s", className,
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), memorySize(), fileName() ? fileName() : "");
    return text;
}

void CImageFileResource::waitForHeaderIfAsked()
{
    // When the flag is off, the getters return at once and answer 0 until a header has been
    // stored.
    if (waitForHeader && loadState)
        loadState->header.waitDone();
}

std::int32_t CImageFileResource::imageWidth()
{
    waitForHeaderIfAsked();
    return width;
}

std::int32_t CImageFileResource::imageHeight()
{
    waitForHeaderIfAsked();
    return height;
}

bool CImageFileResource::isRGB()
{
    waitForHeaderIfAsked();
    return bitsPerSample == 8 && samplesPerPixel == 3;
}

bool CImageFileResource::isRGBA()
{
    waitForHeaderIfAsked();
    return bitsPerSample == 8 && samplesPerPixel == 4;
}

bool CImageFileResource::isLuminance()
{
    waitForHeaderIfAsked();
    return bitsPerSample == 8 && samplesPerPixel == 1;
}

bool convertImage(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0)
        return false;
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        const ByteRowConverter convert = channelConverterFromBytes(srcChannels, dstChannels);
        if (!convert)
            return false;
        // Rows are packed without padding: at 100 pixels and 3 channels the stride is 300 bytes,
        // so row 2 starts at byte 600.
        const size_t srcStride = static_cast<size_t>(srcWidth) * srcChannels;
        const size_t dstStride = static_cast<size_t>(dstWidth) * dstChannels;
        for (int y = 0; y < srcHeight; ++y)
            convert(srcChannels, dstChannels, srcWidth, src + y * srcStride, dst + y * dstStride);
        return true;
    }
    return scaleArea(srcChannels, srcWidth, srcHeight, src, dstChannels, dstWidth, dstHeight, dst);
}
