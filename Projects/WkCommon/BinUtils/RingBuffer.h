#pragma once

#include <cstdint>

// Byte ring of a fixed size: a writer fills the free span at the write position and commits it,
// a reader peeks and skips at the read position. Empty means read = write and not full.
class RingBuffer {
public:
    explicit RingBuffer(uint32_t size);
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    uint32_t GetSize() const { return m_size; }
    bool IsEmpty() const { return m_read == m_write && !m_full; }
    // Both positions to the start; empty.
    void Reset();
    // Bytes held: the size when full, else the distance from read to write around the ring.
    uint32_t GetUsed() const;

    // The write position and the contiguous free length from it (0 when full).
    void GetWriteSpan(uint8_t*& pointer, uint32_t& length);
    // Advances the write position by min(n, size) bytes. Committing more than the free space drops
    // the oldest bytes: the read position moves to one past the new write position. Returns the
    // count committed.
    uint32_t Commit(uint32_t n);

    // Copies up to n held bytes from the read position (across the ring's end); returns the count.
    uint32_t Peek(void* destination, uint32_t n) const;
    // Drops up to n held bytes from the read position.
    void Skip(uint32_t n);
    // Peek, then Skip of what was copied.
    uint32_t Read(void* destination, uint32_t n);

private:
    uint8_t* m_base;
    uint32_t m_size;
    uint32_t m_write = 0;
    uint32_t m_read = 0;
    bool m_full = false;
};
