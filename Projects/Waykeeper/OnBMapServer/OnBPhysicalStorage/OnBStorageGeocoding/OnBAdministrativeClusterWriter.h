#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The header record of an administrative cluster, in memory.
struct OnBAdministrativeClusterHeader {
    bool m_flagA = false;
    bool m_flagB = false;
    bool m_flagC = false;
    uint32_t m_kind = 0; // 0..3
    bool m_flagD = false;
    bool m_flagE = false;
    bool m_flagF = false;
    uint32_t m_offset = 0;
};

// Stores an administrative cluster header: the flags and the kind in byte 0 (A bit 0, B bit 1,
// C bit 2, kind bits 3-4, D bit 5, E bit 6, F bit 7; other bits kept), the offset value at byte P
// in W bytes, P and W being the geocoding keys 21 and 22. The buffer holds P + W bytes.
class OnBAdministrativeClusterWriter {
public:
    // The stored size, P + W.
    static uint32_t GetSize(OnBFormatConfigSet& set);
    // False, reported (source "OnBAdministrativeClusterWriter", line 102), for an offset width
    // other than 1 to 4; the offset is then not stored.
    static bool Write(uint8_t* buffer, OnBFormatConfigSet& set, const OnBAdministrativeClusterHeader& header);
};
