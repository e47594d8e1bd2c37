#pragma once

#include "Projects/WkCommon/BinUtils/FileAccess.h"

#include <cstdint>

// A sink of bytes. A class that is both an input and an output stream has one Flush for both.
class OutputStream {
public:
    virtual ~OutputStream() { }
    // Writes count bytes from buffer and stores the number written; a status.
    virtual int32_t Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) = 0;
    virtual int32_t Flush() = 0;
};
