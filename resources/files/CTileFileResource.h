#pragma once

#include "resources/files/CFileResource.h"
#include "resources/files/TileFileData.h"
#include "resources/files/TileFileRequest.h"

#include <ace/Activation_Queue.h>
#include <ace/Future.h>
#include <ace/Task.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// A file of tiles read on loader threads of its own: the base of the heightfield tile sets
// (CHeightfieldTileFileResource). Opening reads the configuration and starts the loaders; tile
// requests are queued by priority (the oldest of the highest priority first) and answered through
// futures. A request of priority 0 is optional: it is answered empty (a TileFileData with loaded
// false) while more than three requests wait, so that a camera that moves fast leaves no tail of
// stale reads.
//
// Threads: requests may come from any thread. Releasing stops the loaders, waits for them and then
// answers every request still waiting with loaded false, so that no caller waits on a future
// forever and no loader outlives the state it reads.
class CTileFileResource : public CFileResource, public ACE_Task<ACE_MT_SYNCH> {
public:
    // The answer to one request; the receiver owns the record.
    using Future = ACE_Future<std::shared_ptr<TileFileData>>;

    CTileFileResource();
    // Stops the loaders. Every subclass stops them in its own destructor, before its part is gone.
    ~CTileFileResource() override;

    // Base reset; thread count 1, thread priority -15 (the idle priority of the design).
    void reset() override;
    // stopLoader.
    void release() override;
    int type() const override { return 6; }
    // Takes the thread count and priority, stores the name, reads the configuration (its result
    // does not decide) and starts the loaders. False when the name cannot be stored or no loader
    // starts.
    bool open(const FileOpenParams& params) override;
    bool openByName(const char*) override { return false; }
    // Reads the configuration; false in the base.
    virtual bool readConfig() { return false; }

    // Queues the request (the resource owns it from here and deletes it once answered) and answers
    // its future at once, blocking only while 2048 requests wait. A request that the resource does
    // not accept (not open, or released) is answered at once with loaded false.
    virtual Future requestTile(Future& future, std::unique_ptr<TileFileRequest> request);
    // readTileData, or a TileFileData with loaded false when that gives nothing.
    virtual std::shared_ptr<TileFileData> readTile(const TileFileRequest* request);
    // The tile a request asks for, read in the calling thread; nothing in the base.
    virtual std::shared_ptr<TileFileData> readTileData(const TileFileRequest*) { return nullptr; }

    // The loader loop of one thread.
    int svc() override;
    // Requests waiting in the queue.
    std::size_t waitingRequests() const { return activationQueue.method_count(); }

    std::int32_t threadCount = 1;
    std::int32_t threadPriority = -15;
    std::size_t dropThreshold = 3;

protected:
    // Stops and joins the loaders, then answers what still waits with loaded false; frees the name
    // and resets. Safe to call more than once.
    void stopLoader();

private:
    // Starts threadCount loaders; the caller holds requestLock. False when none starts.
    bool startLoaders();

    ACE_Activation_Queue activationQueue;
    std::atomic<bool> stopRequested{false};

    std::mutex requestLock;  // guards accepting, activeLoaders and enqueuing
    std::condition_variable enqueued;
    bool accepting = false;
    int activeLoaders = 0;  // loaders that have not yet decided to leave their loop
    int enqueuing = 0;      // requesters between their check of accepting and the end of their enqueue
};
