#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/BlockReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Serves blocks out of bytes held in memory that start at file offset base (a written part of a
// file, before or instead of reading it back from disk). An address outside the bytes gives 7.
class MemoryBlockReader : public BlockReader {
public:
    // bytes: not owned, outlive the reader.
    MemoryBlockReader(const std::vector<uint8_t>& bytes, uint32_t base)
        : m_bytes(bytes)
        , m_base(base)
    {
    }

protected:
    int32_t Read(const BlockAddress& address, uint8_t* buffer) override
    {
        if (address.m_offset < m_base
            || static_cast<uint64_t>(address.m_offset - m_base) + address.m_size > m_bytes.size())
            return 7;
        std::memcpy(buffer, m_bytes.data() + (address.m_offset - m_base), address.m_size);
        return 0;
    }

private:
    const std::vector<uint8_t>& m_bytes;
    uint32_t m_base;
};
