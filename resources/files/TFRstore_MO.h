#pragma once

#include "resources/files/CTileFileResource.h"

#include <ace/Method_Request.h>

#include <memory>

// One queued tile request: its priority (the request's, negative ones counted as 0), the resource,
// the request (owned, deleted with this object) and the future to fill.
class TFRstore_MO : public ACE_Method_Request {
public:
    TFRstore_MO(
        CTileFileResource* resource, std::unique_ptr<TileFileRequest> request, const CTileFileResource::Future& future)
        : ACE_Method_Request(request && request->priority > 0 ? static_cast<unsigned long>(request->priority) : 0)
        , resource(resource)
        , request(std::move(request))
        , future(future)
    {
    }

    // With priority 0 the future gets an empty answer (loaded false), otherwise readTile of the
    // request. Answers 0.
    int call() override;
    // Answers the request with loaded false without reading.
    void answerEmpty() { future.set(std::make_shared<TileFileData>()); }

private:
    CTileFileResource* resource;
    std::unique_ptr<TileFileRequest> request;
    CTileFileResource::Future future;
};
