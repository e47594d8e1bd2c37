#include "resources/files/CQueuedFileResource.h"

#include <ace/Method_Request.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/Time_Value.h>

#include <memory>

void CQueuedFileResource::reset()
{
    CFileResource::reset();
    threadCount = 1;
    dropThreshold = 3;
    stopRequested = false;
}

bool CQueuedFileResource::startQueue(const char* name)
{
    std::lock_guard<std::mutex> guard(requestLock);
    accepting = true;
    if (!startLoaders()) {
        setError("could not start the loader threads of '%s'", name);
        return false;
    }
    return true;
}

bool CQueuedFileResource::startLoaders()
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

void CQueuedFileResource::queueRequest(ACE_Method_Request* method)
{
    {
        std::lock_guard<std::mutex> guard(requestLock);
        if (!accepting) {
            answerUnread(*method);
            delete method;
            return;
        }
        ++enqueuing;
    }
    // Blocks while the queue is full; a stop wakes it with a failure.
    const bool queued = activationQueue.enqueue(method) != -1;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        --enqueuing;
        if (!queued) {
            answerUnread(*method);
            delete method;
        } else if (accepting && activeLoaders == 0 && !startLoaders()) {
            // The request stays queued; the next request tries again, a stop answers it.
            setError("could not start the loader threads of '%s'", fileName() ? fileName() : "");
        }
    }
    enqueued.notify_all();
}

int CQueuedFileResource::svc()
{
    for (;;) {
        std::size_t waiting;
        {
            std::lock_guard<std::mutex> guard(requestLock);
            waiting = activationQueue.method_count();
            if ((waiting == 0 && leavesWhenIdle()) || stopRequested) {
                --activeLoaders;
                break;
            }
        }
        // Null when a stop deactivated the queue.
        std::unique_ptr<ACE_Method_Request> method(activationQueue.dequeue());
        if (!method) {
            std::lock_guard<std::mutex> guard(requestLock);
            --activeLoaders;
            break;
        }
        prepareRequest(*method, waiting);
        method->call();
    }
    return 0;
}

void CQueuedFileResource::stopQueue()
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
        answerUnread(*method);
    }
}
