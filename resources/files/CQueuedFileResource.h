#pragma once

#include "resources/files/CFileResource.h"

#include <ace/Activation_Queue.h>
#include <ace/Task.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// A file resource whose requests are read by loader threads of its own: the request queue, the
// loaders and the protocol that starts and stops them, shared by the image files and the tile files.
// Requests are method requests served by priority (the oldest of the highest priority first); the
// kind of file says how a request that is not read is answered and which requests a loader drops
// while many wait.
//
// Threads: requests may come from any thread; the queue has its own lock and condition. The request
// lock guards the accepting flag, the loader count and the enqueuing count, and is never held while
// a request is read. stopQueue stops the loaders, waits for them and answers every request still
// waiting, so no caller waits on an answer forever and no loader outlives the state it reads. The
// kind of file stops the queue in its own destructor, while its answers are still there.
class CQueuedFileResource : public CFileResource, public ACE_Task<ACE_MT_SYNCH> {
public:
    // Base reset; thread count 1, drop threshold 3, no stop requested.
    void reset() override;

    // The loader loop of one thread.
    int svc() override;

    // True from the start of a stop until the resource is reset.
    bool isStopRequested() const { return stopRequested; }
    // Requests waiting in the queue.
    std::size_t waitingRequests() const { return activationQueue.method_count(); }

protected:
    // Accepts requests from now on and starts threadCount loaders. False, with the error "could not
    // start the loader threads of '<name>'", when none starts.
    bool startQueue(const char* name);
    // Queues the request, taking it; blocks only while the queue is full. A request the resource does
    // not accept (not started, or stopped) or that cannot be queued is answered by answerUnread at
    // once. Loaders that had all left (idle or failed to start) are started again.
    void queueRequest(ACE_Method_Request* method);
    // Stops and joins the loaders, then answers what still waits by answerUnread. Safe to call more
    // than once; the caller then frees and resets what the requests read.
    void stopQueue();

    // Answers a request without reading it.
    virtual void answerUnread(ACE_Method_Request& method) = 0;
    // Called by a loader for each request it takes, with the number that waited before; may change
    // the request's priority, which its call reads to drop it.
    virtual void prepareRequest(ACE_Method_Request& method, std::size_t waiting) const = 0;
    // Whether a loader leaves its loop when no request waits.
    virtual bool leavesWhenIdle() const { return false; }

    std::int32_t threadCount = 1;
    std::size_t dropThreshold = 3;

private:
    // Starts threadCount loaders; the caller holds requestLock. False when none starts.
    bool startLoaders();

    ACE_Activation_Queue activationQueue;
    std::atomic<bool> stopRequested { false };

    std::mutex requestLock; // guards accepting, activeLoaders and enqueuing
    std::condition_variable enqueued;
    bool accepting = false;
    int activeLoaders = 0; // loaders that have not yet decided to leave their loop
    int enqueuing = 0; // requesters between their check of accepting and the end of their enqueue
};
