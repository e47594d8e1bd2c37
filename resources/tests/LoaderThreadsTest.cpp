/*
 * Tests how CImageFileResource queues, orders, drops and answers image requests on its loader
 * threads, using a reader that needs no file. Each request carries a tag, which the reader records
 * and writes into the pixels, so a result can be matched to its request. A gate holds the loader
 * inside one copy while a test fills the queue; the test must first wait until that copy has
 * begun. Results come back through futures, and a dropped request is answered as valid but not ok,
 * unlike a failed one.
 */
#include "resources/files/CImageFileResource.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/Time_Value.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace loader_threads_test {

namespace {

using Future = CImageFileResource::Future;

// An image resource whose copies record the order of the requests (by tag) and fill the buffer with
// the tag. The copy of the gated tag waits until the gate opens, so that a test can queue further
// requests while the loader is busy.
class GatedReader : public CImageFileResource {
public:
    // Tests that want no waiting pass -100, a tag none of their requests has.
    explicit GatedReader(std::int64_t gatedTag = 0)
        : gatedTag(gatedTag)
    {
    }
    // The loader has to stop here and not in the base class: its threads call copyPixels and use
    // the mutex and the condition, which are gone once this destructor has finished.
    ~GatedReader() override { stopLoader(); }

    bool load() override { return true; }
    void unloadData() override { }
    std::uint32_t memorySize() override { return 0; }
    bool isEmpty() override { return false; }

    // Reports a fixed 4 x 4 image with three 8-bit samples, so names such as gated.img need no
    // file behind them.
    bool readHeader() override
    {
        bitsPerSample = 8;
        samplesPerPixel = 3;
        width = 4;
        height = 4;
        state()->header.finish(true);
        return true;
    }

    bool copyPixels(int, unsigned char* buffer, const ImageRequest& request) override
    {
        // Held while the buffer is filled, so copies on several loaders take turns. Waiting at the
        // gate releases it, which lets openGate and readOrder in.
        std::unique_lock<std::mutex> guard(lock);
        order.push_back(request.tag);
        // Tests waiting for a copy to begin and copies waiting for the gate share one condition,
        // so everyone is woken and checks its own predicate.
        changed.notify_all();
        if (request.tag == gatedTag)
            changed.wait(guard, [this] { return gateOpen; });
        const size_t bytes = static_cast<size_t>(request.channels) * request.width * request.height;
        for (size_t i = 0; i < bytes; ++i)
            buffer[i] = static_cast<unsigned char>(request.tag);
        // A negative tag is how a test asks for a failed copy.
        return request.tag >= 0;
    }

    // Returns at once when the tag was already recorded, so it does not matter whether the copy
    // began before or after this call.
    void waitUntilReading(std::int64_t tag)
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] {
            for (std::int64_t t : order)
                if (t == tag)
                    return true;
            return false;
        });
    }
    void openGate()
    {
        std::lock_guard<std::mutex> guard(lock);
        // The gate stays open for good; later copies of the gated tag pass straight through.
        gateOpen = true;
        changed.notify_all();
    }
    std::vector<std::int64_t> readOrder()
    {
        std::lock_guard<std::mutex> guard(lock);
        return order;
    }

private:
    std::int64_t gatedTag;
    std::mutex lock;
    std::condition_variable changed;
    bool gateOpen = false;
    std::vector<std::int64_t> order;
};

ImageRequest requestTagged(std::int64_t tag)
{
    ImageRequest r;
    r.channels = 3;
    r.width = 2;
    r.height = 2;
    r.tag = tag;
    return r;
}

// The future's value within ten seconds; fails the test instead of hanging.
bool await(Future& future, ImageFileData& out)
{
    // The future expects a point in time, not a duration, hence the current time plus ten seconds.
    ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(10);
    return future.get(out, &deadline) == 0;
}

bool isDropped(const ImageFileData& d)
{
    // Being valid sets a dropped request apart from a failed one, and the missing pixels set it
    // apart from a finished one.
    return d.valid && !d.ok && !d.pixels && d.format == 1;
}

TEST(LoaderThreads, HigherPrioritiesFirstAndOrdinaryRequestsDroppedWhileMoreThanThreeWait)
{
    GatedReader reader;
    ASSERT_TRUE(reader.openByName("gated.img"));
    Future futures[7];
    reader.requestImage(futures[0], requestTagged(0), imagePriorityRequired);
    // Without this wait the loader might not yet have taken request 0, and the order and the
    // number waiting would be left to chance.
    reader.waitUntilReading(0);
    for (int tag = 1; tag <= 5; ++tag)
        reader.requestImage(futures[tag], requestTagged(tag), 0);
    reader.requestImage(futures[6], requestTagged(6), imagePriorityRequired);
    // Request 0 has left the queue, so five ordinary requests and one required one remain.
    EXPECT_EQ(reader.waitingRequests(), 6u);
    reader.openGate();

    ImageFileData results[7];
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(await(futures[i], results[i])) << i;
    // The required request comes first; of the five ordinary ones the two oldest were taken while
    // five and four waited, and are dropped.
    EXPECT_EQ(reader.readOrder(), (std::vector<std::int64_t> { 0, 6, 3, 4, 5 }));
    EXPECT_TRUE(isDropped(results[1]));
    EXPECT_TRUE(isDropped(results[2]));
    for (int tag : { 0, 3, 4, 5, 6 }) {
        EXPECT_TRUE(results[tag].ok) << tag;
        EXPECT_TRUE(results[tag].valid) << tag;
        ASSERT_TRUE(results[tag].pixels) << tag;
        EXPECT_EQ(results[tag].pixels[0], tag);
        EXPECT_EQ(results[tag].format, 1);
        EXPECT_EQ(results[tag].request.tag, tag);
    }
}

TEST(LoaderThreads, ReleaseFinishesTheReadAndAnswersWaitingRequestsAsDropped)
{
    GatedReader reader;
    ASSERT_TRUE(reader.openByName("gated.img"));
    Future reading;
    Future waiting[2];
    reader.requestImage(reading, requestTagged(0), imagePriorityRequired);
    reader.waitUntilReading(0);
    reader.requestImage(waiting[0], requestTagged(1), imagePriorityRequired);
    reader.requestImage(waiting[1], requestTagged(2), 0);

    // release blocks until the current read ends, so it needs its own thread. The gate opens only
    // after the stop request is visible; otherwise the loader could go on to request 1 and read
    // it.
    std::thread releasing([&] { reader.release(); });
    while (!reader.isStopRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    reader.openGate();
    releasing.join();

    ImageFileData result;
    ASSERT_TRUE(await(reading, result));
    EXPECT_TRUE(result.ok);
    for (Future& f : waiting) {
        ASSERT_TRUE(await(f, result));
        EXPECT_TRUE(isDropped(result));
    }
    EXPECT_EQ(reader.readOrder(), (std::vector<std::int64_t> { 0 }));
    EXPECT_EQ(reader.thr_count(), 0u);
    EXPECT_EQ(reader.fileName(), nullptr);

    // A released resource answers at once.
    Future late;
    reader.requestImage(late, requestTagged(3), imagePriorityRequired);
    ASSERT_TRUE(await(late, result));
    EXPECT_TRUE(isDropped(result));
}

TEST(LoaderThreads, DestroyingAResourceAnswersWhatWaits)
{
    // Declared before the reader and read after its destruction, so the answers must not depend on
    // it.
    Future waiting[3];
    auto reader = std::make_unique<GatedReader>();
    ASSERT_TRUE(reader->openByName("gated.img"));
    reader->requestImage(waiting[0], requestTagged(0), imagePriorityRequired);
    reader->waitUntilReading(0);
    reader->requestImage(waiting[1], requestTagged(1), imagePriorityRequired);
    reader->requestImage(waiting[2], requestTagged(2), imagePriorityRequired);
    // reset clears the unique_ptr before it destroys the object, so the opener needs the plain
    // pointer. The object remains usable for it because the destructor waits for the gated copy.
    GatedReader* raw = reader.get();
    std::thread opener([raw] {
        while (!raw->isStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        raw->openGate();
    });
    // Destroyed while the loader reads and two requests wait; the destructor waits for the read.
    reader.reset();
    opener.join();

    ImageFileData result;
    ASSERT_TRUE(await(waiting[0], result));
    EXPECT_TRUE(result.ok);
    ASSERT_TRUE(await(waiting[1], result));
    EXPECT_TRUE(isDropped(result));
    ASSERT_TRUE(await(waiting[2], result));
    EXPECT_TRUE(isDropped(result));
}

TEST(LoaderThreads, IdleLoadersEndAndTheNextRequestStartsOneAgain)
{
    GatedReader reader(-100);
    FileOpenParams params;
    params.fileName = "idle.img";
    params.exitWhenIdle = true;
    ASSERT_TRUE(reader.open(params));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a loader that never ends into a failed check below instead of a hanging
    // test.
    while (reader.thr_count() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(reader.thr_count(), 0u);

    // Each round waits for its answer, which empties the queue and lets the loader end again.
    // Repeating this gives requests the chance to arrive while a loader is just ending.
    for (int round = 1; round <= 20; ++round) {
        Future future;
        reader.requestImage(future, requestTagged(round), 0);
        ImageFileData result;
        ASSERT_TRUE(await(future, result)) << round;
        EXPECT_TRUE(result.ok) << round;
    }
}

TEST(LoaderThreads, RequestsFromManyThreadsOnSeveralLoadersAreAllAnswered)
{
    GatedReader reader(-100);
    FileOpenParams params;
    params.fileName = "busy.img";
    params.threadCount = 3;
    ASSERT_TRUE(reader.open(params));
    EXPECT_EQ(reader.thr_count(), 3u);

    constexpr int threads = 4;
    constexpr int perThread = 50;
    // Sized before the threads start, so each thread writes to elements of its own and the vector
    // never moves.
    std::vector<Future> futures(threads * perThread);
    std::vector<std::thread> requesters;
    for (int t = 0; t < threads; ++t)
        requesters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Unique across threads and equal to the future's index: thread 2 with i = 7 uses
                // 107.
                const int tag = t * perThread + i;
                // Required priority, since ordinary requests would be dropped whenever more than
                // three wait.
                reader.requestImage(futures[static_cast<size_t>(tag)], requestTagged(tag), imagePriorityRequired);
            }
        });
    for (std::thread& t : requesters)
        t.join();
    for (size_t i = 0; i < futures.size(); ++i) {
        ImageFileData result;
        ASSERT_TRUE(await(futures[i], result)) << i;
        EXPECT_TRUE(result.ok) << i;
        EXPECT_EQ(result.request.tag, static_cast<std::int64_t>(i));
    }
    // As many copies as requests, so none was read twice. Their order is not checked, as three
    // loaders compete for them.
    EXPECT_EQ(reader.readOrder().size(), futures.size());
}

TEST(LoaderThreads, ReadImageAnswersFailuresAsInvalid)
{
    GatedReader reader(-100);
    ASSERT_TRUE(reader.openByName("direct.img"));
    struct Case {
        int channels;
        int width;
        std::int64_t tag;
        bool valid;
    };
    // Channels 0 and 5 lie on either side of the range 1 to 4, a width of 0 leaves nothing to
    // read, and tag -1 makes the copy itself fail.
    const Case cases[]
        = { { 3, 2, 7, true }, { 0, 2, 7, false }, { 5, 2, 7, false }, { 3, 0, 7, false }, { 3, 2, -1, false } };
    for (const Case& c : cases) {
        ImageRequest r = requestTagged(c.tag);
        r.channels = c.channels;
        r.width = c.width;
        const ImageFileData d = reader.readImage(r);
        EXPECT_EQ(d.valid, c.valid) << c.channels << " " << c.width << " " << c.tag;
        EXPECT_EQ(d.ok, c.valid);
        // A failed read hands out no buffer, not even one that was partly filled.
        EXPECT_EQ(static_cast<bool>(d.pixels), c.valid);
    }
}

} // namespace

} // namespace loader_threads_test
