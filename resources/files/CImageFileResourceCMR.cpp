#include "resources/files/CImageFileResourceCMR.h"

CImageFileResourceCMR::~CImageFileResourceCMR()
{
    stopLoader();
}

const char* CImageFileResourceCMR::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceCMR");
}

bool CImageFileResourceCMR::readHeader()
{
    setError("CMR is not supported");
    return finishHeader(false);
}

bool CImageFileResourceCMR::copyPixels(int, unsigned char*, const ImageRequest&)
{
    setError("ECW is not supported");
    return false;
}
