#include "resources/files/CTileFileResource.h"

#include "resources/files/TFRstore_MO.h"

#include <ace/OS_NS_sys_time.h>
#include <ace/Time_Value.h>

#include <climits>

int TFRstore_MO::call()
{
    if (priority() == 0)
        answerEmpty();
    else
        future.set(resource->readTile(request.get()));
    return 0;
}

CTileFileResource::CTileFileResource() = default;

CTileFileResource::~CTileFileResource()
{
    stopLoader();
}

void CTileFileResource::reset()
{
    CFileResource::reset();
    threadCount = 1;
    threadPriority = -15;
    dropThreshold = 3;
    stopRequested = false;
}

void CTileFileResource::release()
{
    stopLoader();
}

bool CTileFileResource::open(const FileOpenParams& params)
{
    threadCount = params.threadCount > 0 ? params.threadCount : 1;
    if (params.threadPriority != INT_MAX)
        threadPriority = params.threadPriority;
    if (!setFileName(params.fileName.c_str()))
        return false;
    readConfig();

    std::lock_guard<std::mutex> guard(requestLock);
    accepting = true;
    if (!startLoaders()) {
        setError("could not start the loader threads of '%s'", params.fileName.c_str());
        return false;
    }
    return true;
}

bool CTileFileResource::startLoaders()
{
    // Loaders that already left their loop are joined first; they hold no lock while they leave.
    wait();
    activeLoaders = threadCount;
    // The Windows idle priority of the design has no meaning here: the loaders run at the normal
    // priority.
    if (activate(THR_NEW_LWP | THR_JOINABLE | THR_INHERIT_SCHED, threadCount, 1) == -1) {
        activeLoaders = 0;
        return false;
    }
    return true;
}

CTileFileResource::Future CTileFileResource::requestTile(Future& future, std::unique_ptr<TileFileRequest> request)
{
    future = Future();
    {
        std::lock_guard<std::mutex> guard(requestLock);
        if (!accepting) {
            future.set(std::make_shared<TileFileData>());
            return future;
        }
        ++enqueuing;
    }
    auto* method = new TFRstore_MO(this, std::move(request), future);
    // Blocks while the queue is full; a release wakes it with a failure.
    const bool queued = activationQueue.enqueue(method) != -1;
    {
        std::lock_guard<std::mutex> guard(requestLock);
        --enqueuing;
        if (!queued) {
            method->answerEmpty();
            delete method;
        } else if (accepting && activeLoaders == 0 && !startLoaders()) {
            // The request stays queued; the next request tries again, a release answers it.
            setError("could not start the loader threads of '%s'", fileName() ? fileName() : "");
        }
    }
    enqueued.notify_all();
    return future;
}

std::shared_ptr<TileFileData> CTileFileResource::readTile(const TileFileRequest* request)
{
    std::shared_ptr<TileFileData> data = readTileData(request);
    return data ? data : std::make_shared<TileFileData>();
}

int CTileFileResource::svc()
{
    for (;;) {
        std::size_t waiting;
        {
            std::lock_guard<std::mutex> guard(requestLock);
            waiting = activationQueue.method_count();
            if (stopRequested) {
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
        // An optional request is read only while few wait; otherwise it stays at 0 and is answered
        // empty.
        if (method->priority() == 0 && waiting <= dropThreshold)
            method->priority(1);
        method->call();
    }
    return 0;
}

void CTileFileResource::stopLoader()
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
        static_cast<TFRstore_MO*>(method.get())->answerEmpty();
    }
    CFileResource::release();
    reset();
}
