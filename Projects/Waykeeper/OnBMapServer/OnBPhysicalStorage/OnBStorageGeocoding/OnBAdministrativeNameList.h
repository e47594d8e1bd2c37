#pragma once

#include <cstdint>

// How the name entries of an administrative cluster are stored: from its cluster header and the
// shared format parameters.
struct OnBNameListOptions {
    bool m_withLanguageCodes = false;
    uint32_t m_nameEncoding = 0;
    uint32_t m_alternativeNameEncoding = 0; // transliterations (language byte bit 7)
    bool m_withPhonemes = false;
    bool m_withPhonemeLanguageCodes = false;
    uint32_t m_phonemeEncoding = 0;
};

// One name entry as stored: pointers into the record and the decoded bytes' sizes.
struct OnBNameEntry {
    uint8_t m_language = 0; // the language byte (0 without language codes)
    const uint8_t* m_text = nullptr;
    uint32_t m_textEncoding = 0;
    uint8_t m_phonemeLanguage = 0; // 0 without phoneme language codes
    const uint8_t* m_phoneme = nullptr; // null without phonemes
    uint32_t m_size = 0; // bytes of the whole entry
};

// The name list of an administrative record: u8 count, then the entries: [language byte, bit 7 a
// transliteration in the alternative encoding] text [phoneme language byte] [phoneme]. Every read
// is bounded by the bytes the caller gives.
class OnBAdministrativeNameList {
public:
    // Decodes the entry at entry; false (reported) when it does not end within available bytes.
    static bool ReadEntry(
        const uint8_t* entry, uint32_t available, const OnBNameListOptions& options, OnBNameEntry& out);
    // The size of the whole list at list (count byte and its entries), 0 (reported) when an entry
    // does not end within available bytes.
    static uint32_t GetSize(const uint8_t* list, uint32_t available, const OnBNameListOptions& options);
};
