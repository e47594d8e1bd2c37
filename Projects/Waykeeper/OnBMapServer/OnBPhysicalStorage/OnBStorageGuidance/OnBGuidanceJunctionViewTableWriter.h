#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OnBFormatConfigGuidance;

// The junction view name table that follows the guidance clusters: u32 N, then from
// junctionViewTableHeaderSize N u16 offsets (junctionViewTableEntrySize each) of the names from the
// table's start, then the names in index order, each UTF-8 with a zero byte.
class OnBGuidanceJunctionViewTableWriter {
public:
    // The table of the names (name i has index i). False, with the table emptied, when a name's
    // offset does not fit 16 bits (reported to the assertion handler): readers could not reach it.
    static bool Build(
        const std::vector<std::string>& names, const OnBFormatConfigGuidance& guidance, std::vector<uint8_t>& table);
    static uint32_t GetCount(const uint8_t* table);
    static std::string GetName(const uint8_t* table, const OnBFormatConfigGuidance& guidance, uint32_t i);
};
