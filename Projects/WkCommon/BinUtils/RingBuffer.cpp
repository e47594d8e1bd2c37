/*
 * Holds the bytes in one heap block with two wrapping positions. A writer copies into the span
 * GetWriteSpan gives, and those bytes count as held only after Commit. Since equal positions can
 * mean empty or full, m_full tells the two apart, and Commit, Skip and Reset keep it in step with
 * the positions.
 */
#include "Projects/WkCommon/BinUtils/RingBuffer.h"

#include <cstring>

RingBuffer::RingBuffer(uint32_t size)
    : m_base(size ? new uint8_t[size] : nullptr)
    , m_size(size)
{
}

RingBuffer::~RingBuffer()
{
    delete[] m_base;
}

void RingBuffer::Reset()
{
    m_write = m_read = 0;
    m_full = false;
}

uint32_t RingBuffer::GetUsed() const
{
    if (m_full)
        return m_size;
    return m_write >= m_read ? m_write - m_read : m_size - m_read + m_write;
}

void RingBuffer::GetWriteSpan(uint8_t*& pointer, uint32_t& length)
{
    pointer = m_base ? m_base + m_write : nullptr;
    if (m_base == nullptr || m_full)
        length = 0;
    else if (m_read > m_write)
        length = m_read - m_write;
    else
        length = m_size - m_write;
}

uint32_t RingBuffer::Commit(uint32_t n)
{
    if (n == 0 || m_size == 0)
        return 0;
    // With size 8, read 2 and write 5, Commit(6) exceeds the 5 free bytes: write becomes 3, read
    // 4, and 7 bytes stay held.
    uint32_t count = n < m_size ? n : m_size;
    uint32_t freeSpace = m_size - GetUsed();
    m_write = static_cast<uint32_t>((static_cast<uint64_t>(m_write) + count) % m_size);
    if (count > freeSpace)
        m_read = (m_write + 1) % m_size;
    m_full = m_write == m_read;
    return count;
}

uint32_t RingBuffer::Peek(void* destination, uint32_t n) const
{
    if (m_base == nullptr || destination == nullptr || n == 0)
        return 0;
    uint32_t used = GetUsed();
    uint32_t count = n < used ? n : used;
    // Bytes up to the block's end come first: with size 8, read 6 and 5 bytes wanted, 2 are copied
    // from offset 6 and 3 from offset 0.
    uint32_t first = m_size - m_read < count ? m_size - m_read : count;
    std::memcpy(destination, m_base + m_read, first);
    if (count > first)
        std::memcpy(static_cast<uint8_t*>(destination) + first, m_base, count - first);
    return count;
}

void RingBuffer::Skip(uint32_t n)
{
    uint32_t used = GetUsed();
    uint32_t count = n < used ? n : used;
    if (count == 0)
        return; // nothing dropped: a full ring stays full
    m_read = static_cast<uint32_t>((static_cast<uint64_t>(m_read) + count) % m_size);
    m_full = false;
}

uint32_t RingBuffer::Read(void* destination, uint32_t n)
{
    uint32_t count = Peek(destination, n);
    Skip(count);
    return count;
}
