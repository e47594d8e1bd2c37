#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One location table of a country as the country's TMC table lists it.
struct OnBTMCTableEntry {
    uint8_t m_locationTableNumber = 0;
    uint8_t m_countryCodeTMC = 0;
    // 0 CA_NONE, 1 CA_LIGHT, 2 CA_ENCRYPTED.
    uint8_t m_accessType = 0;
    // Levels of the location index; 1 when the root is a leaf.
    uint8_t m_indexLevels = 0;
    uint32_t m_indexRootOffset = 0;
    uint32_t m_offsetArrayOffset = 0;
    uint16_t m_offsetArraySize = 0;
    // Latin-1 bytes, at most 255.
    std::string m_version;
};

// The TMC table of a country's record in the world cluster block: a count byte and the entries
// back to back, each 15 bytes and its version text.
class OnBTMCTableEntryWriter {
public:
    static constexpr uint32_t kFixedSize = 15;
    // Appends the entry and reads it back; a version text longer than 255 bytes is reported and
    // cut to 255.
    static void Append(std::vector<uint8_t>& out, const OnBTMCTableEntry& entry);
    // Reads the entry at record; gives its size, 0 (and a report) when it does not fit.
    static uint32_t Read(const uint8_t* record, size_t available, OnBTMCTableEntry& out);
};

class OnBTMCTable {
public:
    static constexpr uint32_t kHeaderSize = 1;
    // The table bytes; more than 255 entries are reported and the rest left out.
    static std::vector<uint8_t> Build(const std::vector<OnBTMCTableEntry>& entries);
    // False (and a report) when the table is cut short.
    static bool Parse(const uint8_t* table, size_t size, std::vector<OnBTMCTableEntry>& out);
};
