/*
 * An in-memory output stream that gathers the written bytes in a public vector, with a limit that
 * makes single writes fall short.
 */
#pragma once

#include "Projects/WkCommon/BinUtils/OutputStream.h"

#include <cstdint>
#include <vector>

// Collects what is written; writes at most limit bytes per call.
class MemoryStream : public OutputStream {
public:
    explicit MemoryStream(uint32_t limit = UINT32_MAX)
        : m_limit(limit)
    {
    }
    int32_t Write(const void* buffer, uint32_t count, uint32_t* written) override
    {
        // With limit 4, a write of 10 bytes stores the first 4 and reports 4.
        const uint32_t n = count < m_limit ? count : m_limit;
        const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
        m_bytes.insert(m_bytes.end(), bytes, bytes + n);
        *written = n;
        return 0;
    }
    int32_t Flush() override { return 0; }

    std::vector<uint8_t> m_bytes;
    uint32_t m_limit;
};
