#include "resources/files/CTileFileResource.h"

#include "resources/files/TFRstore_MO.h"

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
    CQueuedFileResource::reset();
    threadPriority = -15;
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
    return startQueue(params.fileName.c_str());
}

CTileFileResource::Future CTileFileResource::requestTile(Future& future, std::unique_ptr<TileFileRequest> request)
{
    future = Future();
    queueRequest(new TFRstore_MO(this, std::move(request), future));
    return future;
}

std::shared_ptr<TileFileData> CTileFileResource::readTile(const TileFileRequest* request)
{
    std::shared_ptr<TileFileData> data = readTileData(request);
    return data ? data : std::make_shared<TileFileData>();
}

void CTileFileResource::answerUnread(ACE_Method_Request& method)
{
    static_cast<TFRstore_MO&>(method).answerEmpty();
}

void CTileFileResource::prepareRequest(ACE_Method_Request& method, std::size_t waiting) const
{
    if (method.priority() == 0 && waiting <= dropThreshold)
        method.priority(1);
}

void CTileFileResource::stopLoader()
{
    stopQueue();
    CFileResource::release();
    reset();
}
