#include "resources/files/CImageFileResource.h"

#include "resources/files/store_MO.h"
#include "resources/imaging/ChannelConversion.h"
#include "resources/imaging/ImageScaling.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/Time_Value.h>

#include <climits>
#include <cstdint>
#include <new>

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
    CFileResource::reset();
    bitsPerSample = 0;
    samplesPerPixel = 0;
    width = 0;
    height = 0;
    waitForHeader = false;
    threadCount = 1;
    threadPriority = 0;
    dropThreshold = 3;
    exitWhenIdle = false;
    running = false;
    stopRequested = false;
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
    if (params.threadPriority != INT_MAX)
        threadPriority = params.threadPriority;
    if (!setFileName(params.fileName.c_str()))
        return false;
    loadState = std::make_unique<ImageLoadState>();
    readHeader();

    std::lock_guard<std::mutex> guard(requestLock);
    accepting = true;
    if (!startLoaders()) {
        setError("could not start the loader threads of '%s'", params.fileName.c_str());
        return false;
    }
    return true;
}

bool CImageFileResource::openByName(const char* fileName)
{
    FileOpenParams params;
    params.fileName = fileName ? fileName : "";
    return open(params);
}

bool CImageFileResource::startLoaders()
{
    // Loaders that already left their loop are joined first; they hold no lock while they leave.
    wait();
    activeLoaders = threadCount;
    // The Windows thread priority of the design has no meaning here: every loader runs at the
    // normal priority.
    if (activate(THR_NEW_LWP | THR_JOINABLE | THR_INHERIT_SCHED, threadCount, 1) == -1) {
        activeLoaders = 0;
        return false;
    }
    return true;
}

CImageFileResource::Future CImageFileResource::requestImage(Future& future, const ImageRequest& request,
                                                            std::uint32_t priority)
{
    future = Future();
    {
        std::lock_guard<std::mutex> guard(requestLock);
        if (!accepting) {
            future.set(ImageFileData::dropped());
            return future;
        }
        ++enqueuing;
    }
    auto* method = new store_MO(this, request, future, priority);
    // Blocks while the queue is full; a release wakes it with a failure.
    const bool queued = activationQueue.enqueue(method) != -1;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        --enqueuing;
        if (!queued) {
            method->answerDropped();
            delete method;
        } else if (accepting && activeLoaders == 0 && !startLoaders()) {
            // The request stays queued; the next request tries again, a release answers it.
            setError("could not start the loader threads of '%s'", fileName() ? fileName() : "");
        }
    }
    enqueued.notify_all();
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

CImageFileResource::Future CImageFileResource::requestLuminanceAlpha(Future& future, ImageRequest request,
                                                                     std::uint32_t priority)
{
    request.channels = 2;
    return requestImage(future, request, priority);
}

CImageFileResource::Future CImageFileResource::requestLuminance(Future& future, ImageRequest request,
                                                                std::uint32_t priority)
{
    request.channels = 1;
    request.alpha = 255;
    return requestImage(future, request, priority);
}

int CImageFileResource::svc()
{
    running = true;
    for (;;) {
        std::size_t waiting;
        {
            std::lock_guard<std::mutex> guard(requestLock);
            waiting = activationQueue.method_count();
            if ((exitWhenIdle && waiting == 0) || stopRequested) {
                --activeLoaders;
                break;
            }
        }
        // Null when a release deactivated the queue.
        std::unique_ptr<ACE_Method_Request> method(activationQueue.dequeue());
        if (!method) {
            std::lock_guard<std::mutex> guard(requestLock);
            --activeLoaders;
            break;
        }
        if (method->priority() <= imagePriorityDropped && waiting > dropThreshold)
            method->priority(imagePriorityDropped);
        method->call();
    }
    running = false;
    return 0;
}

void CImageFileResource::stopLoader()
{
    {
        std::lock_guard<std::mutex> guard(requestLock);
        accepting = false;
    }
    stopRequested = true;
    // Wakes the loaders waiting for a request and the requesters waiting for room; from here on
    // both fail at once. A loader in the middle of a request finishes it first.
    activationQueue.queue()->deactivate();
    wait();
    {
        std::unique_lock<std::mutex> guard(requestLock);
        enqueued.wait(guard, [this] { return enqueuing == 0; });
        activeLoaders = 0;
    }
    // Nobody else touches the queue now: answer what is left.
    activationQueue.queue()->activate();
    for (;;) {
        ACE_Time_Value now = ACE_OS::gettimeofday();
        std::unique_ptr<ACE_Method_Request> method(activationQueue.dequeue(&now));
        if (!method)
            break;
        static_cast<store_MO*>(method.get())->answerDropped();
    }
    CFileResource::release();
    loadState.reset();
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
        buffer.reset(new unsigned char[static_cast<size_t>(channels) * static_cast<size_t>(request.width) *
                                       static_cast<size_t>(request.height)]);
    } catch (const std::bad_alloc&) {
        result.valid = false;
        return result;
    }
    if (copyPixels(result.format, buffer.get(), request)) {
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
    if (loadState)
        loadState->header.finish(false);
    return false;
}

void CImageFileResource::waitForHeaderIfAsked()
{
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

bool convertImage(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels,
                  int dstWidth, int dstHeight, unsigned char* dst)
{
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0)
        return false;
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        const ByteRowConverter convert = channelConverterFromBytes(srcChannels, dstChannels);
        if (!convert)
            return false;
        const size_t srcStride = static_cast<size_t>(srcWidth) * srcChannels;
        const size_t dstStride = static_cast<size_t>(dstWidth) * dstChannels;
        for (int y = 0; y < srcHeight; ++y)
            convert(srcChannels, dstChannels, srcWidth, src + y * srcStride, dst + y * dstStride);
        return true;
    }
    return scaleArea(srcChannels, srcWidth, srcHeight, src, dstChannels, dstWidth, dstHeight, dst);
}
