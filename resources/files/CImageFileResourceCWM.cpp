#include "resources/files/CImageFileResourceCWM.h"

CImageFileResourceCWM::~CImageFileResourceCWM()
{
    stopLoader();
}

const char* CImageFileResourceCWM::describe()
{
    thread_local char text[512];
    return describeInto(text, sizeof text, "CImageFileResourceCWM");
}

bool CImageFileResourceCWM::readHeader()
{
    setError("CWM is not supported");
    return finishHeader(false);
}

bool CImageFileResourceCWM::copyPixels(int, unsigned char*, const ImageRequest&)
{
    setError("ECW is not supported");
    return false;
}
