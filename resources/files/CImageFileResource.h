#pragma once

#include "resources/files/CQueuedFileResource.h"
#include "resources/files/ImageLoadState.h"
#include "resources/files/ImageRequest.h"

#include <ace/Future.h>

#include <atomic>
#include <cstdint>
#include <memory>

// An image file whose header is read when it is opened and whose pixels are delivered, on request,
// by loader threads of its own. Requests carry a priority and are answered through futures; the
// queue serves the oldest request of the highest priority first, and ordinary requests (priority
// 1000 or less) are answered empty ("dropped") while more than three wait, so that a camera that
// moves fast leaves no tail of stale reads. The readers of each format derive from it and supply
// readHeader, copyPixels and the memory operations.
//
// Threads: as for every queued file (CQueuedFileResource). Releasing stops the loaders, waits for
// them, and answers every request still waiting as dropped.
class CImageFileResource : public CQueuedFileResource {
public:
    using Future = ACE_Future<ImageFileData>;

    CImageFileResource();
    // Stops the loaders. Every concrete reader stops them in its own destructor, before its part is
    // gone.
    ~CImageFileResource() override;

    void reset() override;
    // stopLoader.
    void release() override;
    int type() const override { return 5; }

    // Takes the parameters, stores the name, creates the load state, reads the header in the calling
    // thread and starts the loaders. A header that cannot be read still opens (width and height 0,
    // the header event done). False when the name cannot be stored or no loader starts.
    bool open(const FileOpenParams& params) override;
    // open with waitForHeader off, one thread, the default priority, exitWhenIdle off.
    bool openByName(const char* fileName) override;

    // The answer to one request, read in the calling thread: a buffer of channels x width x height
    // bytes filled by copyPixels. A failed copy answers valid false and no pixels.
    virtual ImageFileData readImage(const ImageRequest& request);
    // Queues a request and answers its future at once (blocking only while 2048 requests wait). A
    // request that the resource no longer accepts (released, or its loaders cannot start) is
    // answered dropped at once.
    virtual Future requestImage(Future& future, const ImageRequest& request, std::uint32_t priority);
    Future requestRGBA(Future& future, ImageRequest request, std::uint32_t priority);
    Future requestRGB(Future& future, ImageRequest request, std::uint32_t priority);
    Future requestLuminanceAlpha(Future& future, ImageRequest request, std::uint32_t priority);
    Future requestLuminance(Future& future, ImageRequest request, std::uint32_t priority);

    // The header's values; each waits for the header event when the resource was opened with
    // waitForHeader.
    std::int32_t imageWidth();
    std::int32_t imageHeight();
    bool isRGB();
    bool isRGBA();
    bool isLuminance();

    // Fills the caller's buffer (channels of the format x width x height bytes) with the image in
    // the format asked for, holding the copy event's mutex throughout, and answers the result, which
    // is also left in the copy event's ok flag. Pixel formats: 0 RGBA, 1 RGB, 2 luminance-alpha,
    // 3 luminance. The base answers false.
    virtual bool copyPixels(int format, unsigned char* buffer, const ImageRequest& request);
    // Reads the header: bits and samples per pixel, width and height; marks the header event done
    // (ok on success) in every case and signals it. The base reads nothing and answers false.
    virtual bool readHeader();

protected:
    // Stops and joins the loaders, then answers what still waits as dropped; frees the name and the
    // load state and resets. Safe to call more than once.
    void stopLoader();
    // A dropped answer.
    void answerUnread(ACE_Method_Request& method) override;
    // An ordinary request is dropped while more than dropThreshold wait.
    void prepareRequest(ACE_Method_Request& method, std::size_t waiting) const override;
    bool leavesWhenIdle() const override { return exitWhenIdle; }
    // Waits for the header event when waitForHeader is set (and the resource is open).
    void waitForHeaderIfAsked();
    // For readHeader: stores the header values under the header event's mutex (when there is a load
    // state), respectively marks the header event done with ok and answers ok.
    void storeHeader(std::int32_t bits, std::int32_t samples, std::int32_t imageWidth, std::int32_t imageHeight);
    bool finishHeader(bool ok);
    // For describe: "<className> <address in hex> <memory size> <file name>" written into text, which
    // it answers.
    const char* describeInto(char* text, std::size_t size, const char* className);
    ImageLoadState* state() const { return loadState.get(); }

    // Header values, written by readHeader (under the header event's mutex) and read by any thread.
    std::atomic<std::int32_t> bitsPerSample { 0 };
    std::atomic<std::int32_t> samplesPerPixel { 0 };
    std::atomic<std::int32_t> width { 0 };
    std::atomic<std::int32_t> height { 0 };
    bool waitForHeader = false;
    std::int32_t threadPriority = 0;
    bool exitWhenIdle = false;

private:
    friend class store_MO;

    std::unique_ptr<ImageLoadState> loadState;
};

// Converts an image between channel counts and sizes: with equal sizes row by row (false when the
// pair of channel counts has no converter), otherwise by area averaging.
bool convertImage(int srcChannels, int srcWidth, int srcHeight, const unsigned char* src, int dstChannels, int dstWidth,
    int dstHeight, unsigned char* dst);
