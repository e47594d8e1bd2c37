#pragma once

#include <cstdint>

// Layout parameters of the road-name block: a plain structure that starts with its reference count
// (the set releases it by hand). Fields in key order 9..13, 31..34, 132..134, 140, 163..174.
struct OnBFormatConfigRoadName {
    uint32_t m_refCount = 1;
    uint8_t m_houseNumberKindWidth = 0; // key 9
    uint8_t m_houseNumberSizeOffset = 0; // key 10
    uint8_t m_houseNumberKindShift = 0; // key 11
    uint8_t m_houseNumberKindOffset = 0; // key 12
    uint8_t m_houseNumberSizeWidth = 0; // key 13
    uint8_t m_areaTableCountOffset = 0; // key 31
    uint8_t m_offsetTableOffset = 0; // key 32
    uint8_t m_routeNumberEntrySize = 0; // key 33
    uint8_t m_signpostTextDescriptorSize = 0; // key 34
    uint8_t m_signpostInfoHeadSize = 0; // key 132
    uint8_t m_signpostTypeWidth = 0; // key 133
    uint8_t m_signpostSubtypeWidth = 0; // key 134
    uint8_t m_signpostValueCountWidth = 4; // key 140
    uint8_t m_phonemeLanguageFlag = 0; // key 163
    uint8_t m_textsPerName = 1; // key 164
    uint8_t m_textsPerNameAlternative = 1; // key 165
    uint8_t m_phonemeTextsPerName = 1; // key 166
    uint8_t m_textCountPosition = 0; // key 167
    uint8_t m_textCountWidth = 0; // key 168
    uint8_t m_alternativeTextCountPosition = 0; // key 169
    uint8_t m_alternativeTextCountWidth = 0; // key 170
    uint8_t m_phonemeTextCountPosition = 0; // key 171
    uint8_t m_phonemeTextCountWidth = 0; // key 172
    uint8_t m_routeNumberLanguageFlagPosition = 0; // key 173
    uint8_t m_routeNumberLanguageFlagPresent = 0; // key 174
};
