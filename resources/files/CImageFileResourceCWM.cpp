/*
 * Answers for a format without a reader: the header read and the pixel copy set an error and fail,
 * yet the header state is finished.
 */
#include "resources/files/CImageFileResourceCWM.h"

#include <cstdint>
#include <cstdio>

CImageFileResourceCWM::~CImageFileResourceCWM()
{
    stopLoader();
}

const char* CImageFileResourceCWM::describe()
{
    // Each thread has its own buffer, which its next call here overwrites.
    thread_local char text[512];
    std::snprintf(text, sizeof text, "CImageFileResourceCWM %lx %u %s",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), memorySize(),
                  fileName() ? fileName() : "");
    return text;
}

bool CImageFileResourceCWM::readHeader()
{
    setError("CWM is not supported");
    if (ImageLoadState* s = state())
        s->header.finish(false);
    return false;
}

bool CImageFileResourceCWM::copyPixels(int, unsigned char*, const ImageRequest&)
{
    setError("ECW is not supported");
    return false;
}
