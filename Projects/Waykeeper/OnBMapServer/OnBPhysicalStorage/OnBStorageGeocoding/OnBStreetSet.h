#pragma once

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// A street set record: S simple and X complex street entries over c cluster references (24-bit
// cluster numbers). A street reference is cluster number x 256 + street index.
class OnBStreetSet {
public:
    struct Street {
        std::vector<uint32_t> m_references;
        bool m_flag = false;
        uint8_t m_class = 0; // 2 bits
        uint8_t m_value2 = 0; // complex entries: bits 0-1 of byte 0
        uint8_t m_value4 = 0; // complex entries: bits 2-5 of byte 0
    };

    // Entry index (simple entries first, then complex ones): its street references (a complex
    // entry's own street, then its second street or its chain) with its flag, class and values.
    // False, reported (source "OnBStreetSet"), for an index beyond the set; a cluster reference
    // index beyond the table is reported and gives reference 0 for that street.
    static bool GetStreet(const uint8_t* record, OnBFormatConfigSet& set, uint32_t index, Street& out);
};
