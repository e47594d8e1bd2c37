#pragma once

#include <cstdint>

// A piece of the output file that a record refers to: its file offset and size, and a flag that its
// writer sets (1 for a written road-name cluster). A new section is empty (0, 0, 0).
class QVXSection {
public:
    QVXSection() = default;
    QVXSection(uint32_t offset, uint32_t size, uint8_t flag = 0)
        : m_offset(offset)
        , m_size(size)
        , m_flag(flag)
    {
    }
    virtual ~QVXSection() { }

    // Stores the reference (u32 offset, u16 size) at the record's start and reads it back; a
    // difference is reported (source "QVXSection": line 60 the offset, 61 the size). False when the
    // size does not fit 16 bits: the stored reference would name too few bytes.
    bool Write(uint8_t* record) const;
    // Compares the stored reference with this section; differences reported (82 offset, 83 size).
    bool Verify(const uint8_t* record) const;

    bool IsEmpty() const { return m_offset == 0 && m_size == 0; }

    uint32_t m_offset = 0;
    uint32_t m_size = 0;
    uint8_t m_flag = 0;
};
