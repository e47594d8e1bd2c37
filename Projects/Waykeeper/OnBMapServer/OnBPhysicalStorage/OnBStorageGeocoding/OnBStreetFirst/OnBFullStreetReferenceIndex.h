#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The data node of a street administrative's full street reference index: a first node, then one
// next node per further entry, each pointing at the street (smallest unit number within the
// administrative cluster, cluster id, street number in the unit's street data) and naming the area
// name that gave the key. The format bits (geocoding key 158) say which name fields are stored: bit 0
// the language flag, bit 1 the language code (only when the flag is 1), bit 2 the name id.
//
// First node: byte 0 bits 0-1 type 0, bit 2 a next node follows, bits 3-4 the length code L, bit 5
// the language flag, bits 6 and up of the (L+1)-byte word the smallest unit number. Next node: bit 0
// another follows, bits 1-2 L, bit 3 the flag, bits 4 and up the number. Then in both: u16 cluster
// id, u8 street number, with the flag a byte holding the language code in bits 1-7, and the name id
// in bits 1-23 of a 24-bit word.
class OnBFullStreetReferenceIndex {
public:
    static constexpr uint8_t kAllFields = 7;

    struct Entry {
        uint32_t m_smallestUnitNumber = 0; // at most 0xFFFE
        uint32_t m_clusterId = 0; // at most 0xFFFE
        uint32_t m_streetNumber = 0; // at most 254
        bool m_languageFlag = false; // the name's language differs from the country's
        uint8_t m_languageCode = 0; // 7 bits, stored only with the flag
        uint32_t m_nameId = 0; // 23 bits
        bool operator==(const Entry& other) const
        {
            return m_smallestUnitNumber == other.m_smallestUnitNumber && m_clusterId == other.m_clusterId
                && m_streetNumber == other.m_streetNumber && m_languageFlag == other.m_languageFlag
                && m_languageCode == other.m_languageCode && m_nameId == other.m_nameId;
        }
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };

    // Appends the chain of the entries; values that do not fit are reported and cut.
    static void Write(const std::vector<Entry>& entries, uint8_t formatBits, std::vector<uint8_t>& out);
    // Reads the chain at node, at most available bytes; false (reported) when it passes them or its
    // type bits are not 0. Fields the format bits leave out read as 0. length receives the chain's bytes.
    static bool Read(
        const uint8_t* node, uint32_t available, uint8_t formatBits, std::vector<Entry>& entries, uint32_t& length);
    // The chain's length, 0 when it passes available bytes.
    static uint32_t GetDataNodeLength(const uint8_t* node, uint32_t available, uint8_t formatBits);
};
