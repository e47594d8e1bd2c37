#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// The header of a road-name cluster (key 31 bytes; the area table follows):
//
//   byte 0  internal country id
//   1-2     offset of the house-number data (u16)
//   3       bit 0 names carry a language byte (multi-language), bit 1 reserved, bit 2 names carry a
//           phoneme part, bits 3-4 the name coding (0 Latin-1, 1 UTF-8, 2 UTF-16)
//   4       the cluster language, used when names carry no language byte
//   5       bit 0 phoneme parts carry a language byte (key 163); the bit at key 173 (byte 5 bit 1):
//           every route-number name has language code 0 (key 174)
//
// The writers set a flag and read it back; a difference, and a key that says the header has no
// room for the flag, are reported to the assertion handler (source: this class).
class OnBStorageRoadNameCluster {
public:
    // What the record writers and readers take from the header and the format keys.
    struct DecodedHeader {
        bool m_multiLanguage = false;
        bool m_reservedBit = false; // byte 3 bit 1
        bool m_somePhoneme = false;
        bool m_phonemeLanguage = false; // phoneme parts carry a language byte
        uint32_t m_nameCoding = 0;
        uint32_t m_transliterationCoding = 0; // shared key 161
        uint32_t m_phonemeCoding = 0; // shared key 162
        uint8_t m_clusterLanguage = 0;
        // Texts per name, per name in the alternative coding and per phoneme part (keys 164-172).
        uint32_t m_textsPerName = 1;
        uint32_t m_textsPerNameAlternative = 1;
        uint32_t m_phonemeTextsPerName = 1;
        // Every route-number name has language code 0 (true when the header does not hold the flag).
        bool m_routeNumberLanguageZero = true;
    };

    static constexpr uint32_t kHouseNumberOffsetPosition = 1;

    // Byte 5 bit 0; asserts that key 163 says the header holds it.
    static void SetPhonemeLanguageFlag(uint8_t* header, OnBFormatConfigSet& set, bool value);
    // The bit at key 173; asserts that key 174 says the header holds it.
    static void SetRouteNumberLanguageFlag(uint8_t* header, OnBFormatConfigSet& set, bool value);
    static void Decode(const uint8_t* header, OnBFormatConfigSet& set, DecodedHeader& decoded);
};
