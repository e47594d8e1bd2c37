#pragma once

#include "Projects/WkCommon/BinUtils/FileAccess.h"

#include <cstdint>

// A source of bytes. Operations return a stream status (FileAccess.h): 0 success, 7 end of input,
// 4 error and so on.
class InputStream {
public:
    virtual ~InputStream() { }
    // Reads up to count bytes into buffer and stores the number read.
    virtual int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) = 0;
    virtual int32_t Flush() = 0;
    virtual void SetTimeout(uint32_t milliseconds) = 0;
    virtual uint32_t GetTimeout() const = 0;
};
