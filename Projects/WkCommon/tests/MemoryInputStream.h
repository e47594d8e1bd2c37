#pragma once

#include "Projects/WkCommon/BinUtils/FileAccess.h"
#include "Projects/WkCommon/BinUtils/InputStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

// A stream over bytes in memory, handing them out in pieces of at most chunk bytes (of the tests and
// of the fuzz target that reads CSV text).
class MemoryInputStream : public InputStream {
public:
    explicit MemoryInputStream(std::string bytes, uint32_t chunk = 3)
        : m_bytes(std::move(bytes))
        , m_chunk(std::max<uint32_t>(chunk, 1))
    {
    }
    int32_t Read(void* buffer, uint32_t count, uint32_t* bytesRead) override
    {
        const size_t n = std::min<size_t>({ count, m_chunk, m_bytes.size() - m_position });
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        *bytesRead = static_cast<uint32_t>(n);
        return n == 0 ? WK_STREAM_END_OF_INPUT : WK_STREAM_OK;
    }
    int32_t Flush() override { return 0; }
    void SetTimeout(uint32_t) override { }
    uint32_t GetTimeout() const override { return 0; }

private:
    std::string m_bytes;
    uint32_t m_chunk;
    size_t m_position = 0;
};
