#pragma once

#include <cstdint>

// Stores a section reference into a record: the section's file offset (u32 at 0) and its size
// (u16 at 4), little-endian.
class OnBQVXSectionWriter {
public:
    static const uint32_t kSize = 6;

    static void SetOffset(uint8_t* record, uint32_t offset);
    // Stores the size through the 16-bit writer and reads it back. False, with a report to the
    // assertion handler, when the size does not fit 16 bits (its low 16 bits are stored): a
    // reference that names fewer bytes than the section holds must fail the export.
    static bool SetSize(uint8_t* record, uint32_t size);
};
