#include "resources/files/CImageFileResourceQTF.h"

#include <cstdint>
#include <cstdio>

CImageFileResourceQTF::~CImageFileResourceQTF()
{
    stopLoader();
}

const char* CImageFileResourceQTF::describe()
{
    thread_local char text[512];
    std::snprintf(text, sizeof text, "CImageFileResourceQTF %lx %u %s",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)), memorySize(),
                  fileName() ? fileName() : "");
    return text;
}
