/*
 * Stands for a format without a reader: reading the header and copying pixels both fail with a
 * message, and the header state is still finished as failed.
 */
#include "resources/files/CImageFileResourceCMR.h"

#include <cstdint>
#include <cstdio>

CImageFileResourceCMR::~CImageFileResourceCMR()
{
    stopLoader();
}

const char* CImageFileResourceCMR::describe()
{
    // One buffer per thread: the text holds until the same thread asks again.
    thread_local char text[512];
    std::snprintf(text, sizeof text, "CImageFileResourceCMR %lx %u %s",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), memorySize(),
                  fileName() ? fileName() : "");
    return text;
}

bool CImageFileResourceCMR::readHeader()
{
    setError("CMR is not supported");
    if (ImageLoadState* s = state())
        s->header.finish(false);
    return false;
}

bool CImageFileResourceCMR::copyPixels(int, unsigned char*, const ImageRequest&)
{
    setError("ECW is not supported");
    return false;
}
