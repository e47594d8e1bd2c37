#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCName.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One TMC area as its record holds it. The short parent form names the parent by its element
// number in the same block (0xFF: no parent); the long form by its area code.
struct OnBAreaElementData {
    // Class * 100 + subtype (class 0..15, subtype 0..31).
    uint32_t m_type = 0;
    bool m_shortParent = true;
    uint8_t m_parentElement = 0xFF;
    uint16_t m_parentCode = 0;
    OnBTMCName m_name;
};

// Area element value: byte 0 (bit 0 name follows, always 1; bit 1 short parent; bits 2..5 class),
// byte 1 (bits 0..4 subtype), the parent (1 byte short, 2 bytes long), the name block.
class OnBAreaElementValueWriter {
public:
    // Appends the record and reads it back; a class or subtype out of range is reported and cut.
    static void Append(std::vector<uint8_t>& out, const OnBAreaElementData& data, uint32_t phonemeCoding);
    // Reads the record; gives its size, 0 when it does not fit. The parent field of the other form
    // reads 0 (long) or 0xFF (short).
    static uint32_t Read(const uint8_t* record, size_t available, uint32_t phonemeCoding, bool hasExtraText,
        uint32_t extraCoding, OnBAreaElementData& out);
};
