#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The data node of a smallest unit's local street index: one first node, then one next node per
// further entry. First node: byte 0 bits 0-1 type 0, bit 2 a next node follows, bit 3 wide, bits
// 4-7 the street number (up to 15) unless wide, then byte 1 the number when wide. Next node: byte 0
// bit 0 another follows, bit 1 wide, bits 2-7 the number (up to 3) unless wide, then byte 1 when
// wide. Then in both a 24-bit value: the id in bits 0-22, bit 23 a minor id (u16) follows. The extra
// bytes of keys 120 and 121 are 0.
class OnBLocalStreetIndexDataNode {
public:
    struct Entry {
        uint32_t m_streetNumber = 0; // up to 255
        uint32_t m_id = 0; // up to 0x7FFFFF
        uint32_t m_minorId = 0; // up to 65535, 0 for none
        bool operator==(const Entry& other) const
        {
            return m_streetNumber == other.m_streetNumber && m_id == other.m_id && m_minorId == other.m_minorId;
        }
    };

    // Appends the chain of the entries; values that do not fit are reported and cut.
    static void Write(const std::vector<Entry>& entries, std::vector<uint8_t>& out);
    // Reads the chain at node, at most available bytes; false (reported) when it passes them or its
    // type bits are not 0. length receives the chain's bytes.
    static bool Read(const uint8_t* node, uint32_t available, std::vector<Entry>& entries, uint32_t& length);
    // The chain's length (GetDataNodeLength), 0 when it passes available bytes.
    static uint32_t GetLength(const uint8_t* node, uint32_t available);
};
