#pragma once

#include "Projects/WkCommon/BinUtils/InputStream.h"
#include "Projects/WkCommon/BinUtils/RingBuffer.h"

#include <cstdint>

// Reads another stream (not owned) through a ring buffer of a given size.
class BufferedInputStream : public InputStream {
public:
    BufferedInputStream(InputStream* source, uint32_t ringBufferSize);

    // Delivers buffered bytes; when none are buffered, fills the ring from the source first. The
    // source's end of input or error is passed on when it delivered nothing. 4 for a null buffer or
    // count pointer.
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
    // Empties the ring and flushes the source (0 without source).
    int32_t Flush() override;
    // Stores the timeout for filling the ring; the source is given 50 ms per read.
    void SetTimeout(uint32_t milliseconds) override;
    uint32_t GetTimeout() const override { return m_timeout; }

private:
    uint32_t m_timeout = 1000;
    InputStream* m_source;
    RingBuffer m_ring;
};
