#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Where a stored node lies: base position, offset, size in bytes and two 8-bit fields.
struct BlockAddress {
    uint32_t m_base = 0;
    uint32_t m_offset = 0;
    uint32_t m_size = 0;
    uint8_t m_field1 = 0;
    uint8_t m_field2 = 0;

    void Clear() { *this = BlockAddress(); }
};

// Reads stored nodes back (for instance B-tree nodes from a written block). ReadBlock hands out a
// buffer of the address's size that lives until the reader is destroyed.
class BlockReader {
public:
    BlockReader() = default;
    virtual ~BlockReader() { }
    BlockReader(const BlockReader&) = delete;
    BlockReader& operator=(const BlockReader&) = delete;

    // 0 with the filled buffer; the reader's own non-zero result when Read fails (buffer null).
    int32_t ReadBlock(const BlockAddress& address, const uint8_t*& buffer);
    // Frees every buffer handed out so far (releasing one block alone does nothing).
    void ReleaseAll() { m_buffers.clear(); }

protected:
    // Fills buffer with the address's size in bytes; 0 on success.
    virtual int32_t Read(const BlockAddress& address, uint8_t* buffer) = 0;

private:
    std::vector<std::unique_ptr<uint8_t[]>> m_buffers;
};
