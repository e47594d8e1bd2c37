#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The header of an administrative cluster (and of the world cluster block), in memory: the options
// of every record the cluster holds.
struct OnBAdministrativeClusterHeader {
    bool m_withLanguageCodes = false; // every name entry starts with a language byte
    bool m_streetIndexPresent = false; // some area of the cluster has a street index
    bool m_alternatives = false; // the cluster holds alternative administratives
    uint32_t m_nameEncoding = 0; // 0 Latin-1, 1 UTF-8, 2 UTF-16
    bool m_withPhonemes = false; // every name entry carries a phoneme
    bool m_withTimeZones = false; // country, area and order-8 records carry a time zone record
    bool m_withPhonemeLanguageCodes = false; // every phoneme starts with a language byte
    uint32_t m_extensionSize = 0; // bytes reserved before the variable part of every record

    bool operator==(const OnBAdministrativeClusterHeader& other) const;
};

// Stores an administrative cluster header: the flags and the name encoding in byte 0 (language
// codes bit 0, street index bit 1, alternatives bit 2, encoding bits 3-4, phonemes bit 5, time zones
// bit 6, phoneme language codes bit 7; other bits kept), the extension size at byte P in W bytes, P
// and W being the geocoding keys 21 and 22. The buffer holds P + W bytes.
class OnBAdministrativeClusterWriter {
public:
    // The header stored in buffer (a width other than 1 to 4 reads an extension size of 0).
    static OnBAdministrativeClusterHeader Read(const uint8_t* buffer, OnBFormatConfigSet& set);
    // The stored size, P + W.
    static uint32_t GetSize(OnBFormatConfigSet& set);
    // False, reported (source "OnBAdministrativeClusterWriter", line 102), for an offset width
    // other than 1 to 4; the offset is then not stored.
    static bool Write(uint8_t* buffer, OnBFormatConfigSet& set, const OnBAdministrativeClusterHeader& header);
};
