#pragma once

#include "resources/files/CImageFileResource.h"

#include <ace/Method_Request.h>

// One queued pixel request: its priority, the resource, the request values and the future to fill.
class store_MO : public ACE_Method_Request {
public:
    store_MO(CImageFileResource* resource, const ImageRequest& request, const CImageFileResource::Future& future,
        std::uint32_t priority)
        : ACE_Method_Request(priority)
        , resource(resource)
        , request(request)
        , future(future)
    {
    }

    // With priority 1000 the future gets a dropped result, otherwise the result of readImage.
    int call() override;
    // Answers the request as dropped without reading.
    void answerDropped() { future.set(ImageFileData::dropped()); }

private:
    CImageFileResource* resource;
    ImageRequest request;
    CImageFileResource::Future future;
};
