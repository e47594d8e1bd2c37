#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// An entry of a city name index data node (geocoding keys 118, the base size B, and 157, the option
// bits O: 0 extra flag, 1 extra code, 2 extra value), little-endian:
//
//   byte 0 bits 0-2   0 (a data node)          byte 0 bit 3   another entry follows
//   u16 at 0 bits 4-15 the area's position in its administrative cluster (12 bits)
//   bytes 2-3         the administrative cluster id      byte 4   the rank
//   byte B bit 0      the extra flag (O bit 0)  byte B bits 1-7 the extra code (O bit 1)
//   u24 at B + 1 (at B without the code) bits 1-23: the extra value (O bit 2)
//
// The entries of a node follow one another, each GetEntrySize bytes. The writer works on one entry
// of a zeroed buffer; each setter reads its field back, and a value that does not fit, a field the
// options do not have, and a difference are reported to the assertion handler (source: this class).
class OnBCityNameIndexDataNodeWriter {
public:
    OnBCityNameIndexDataNodeWriter(uint8_t* entry, OnBFormatConfigSet& set)
        : m_entry(entry)
        , m_set(set)
    {
    }

    // E = B, + 1 with the code, + 3 with the value; without either, B + 1 with the flag.
    static uint32_t GetEntrySize(OnBFormatConfigSet& set);
    static uint32_t GetOptions(OnBFormatConfigSet& set);

    void SetMore(bool more);
    void SetClusterPosition(uint32_t position);
    void SetClusterId(uint32_t clusterId);
    void SetRank(uint32_t rank);
    void SetExtraFlag(bool flag);
    void SetExtraCode(uint32_t code);
    void SetExtraValue(uint32_t value);

    static bool HasMore(const uint8_t* entry);
    static uint32_t GetClusterPosition(const uint8_t* entry);
    static uint32_t GetClusterId(const uint8_t* entry);
    static uint32_t GetRank(const uint8_t* entry);
    static bool GetExtraFlag(const uint8_t* entry, OnBFormatConfigSet& set);
    static uint32_t GetExtraCode(const uint8_t* entry, OnBFormatConfigSet& set);
    static uint32_t GetExtraValue(const uint8_t* entry, OnBFormatConfigSet& set);

private:
    static uint32_t ValuePosition(OnBFormatConfigSet& set);

    uint8_t* m_entry;
    OnBFormatConfigSet& m_set;
};
