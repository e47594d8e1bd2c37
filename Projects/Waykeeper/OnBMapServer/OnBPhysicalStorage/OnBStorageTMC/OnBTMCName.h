#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One name block of the TMC records (location names, area names, the two names of a linear
// reference): a code byte (bits 0..6 language code, bit 7 transliteration present), the UTF-8 text
// with a zero byte, a phoneme code byte and the phoneme text in the phoneme coding of the format
// (0 Latin-1, 1 UTF-8, 2 UTF-16 little-endian), with its terminator.
struct OnBTMCName {
    uint32_t m_languageCode = 0;
    bool m_transliterated = false;
    ZtString m_text;
    uint32_t m_phonemeCode = 0;
    ZtString m_phoneme;
};

namespace OnBTMCNameBlock {

// The bytes the block takes when written with phonemeCoding.
uint32_t GetSize(const OnBTMCName& name, uint32_t phonemeCoding);

// Appends the block to out and reads it back; a language or phoneme code of 128 or more, an
// unknown coding and a read-back that differs are reported to the assertion handler.
void Append(std::vector<uint8_t>& out, const OnBTMCName& name, uint32_t phonemeCoding);

// Reads the block at block (at most available bytes). When hasExtraText (format key 180), one byte
// and a text in extraCoding sit between the name and the phoneme code; they are stepped over.
// Gives the bytes the block takes, 0 (and a report) when it does not fit.
uint32_t Read(const uint8_t* block, size_t available, uint32_t phonemeCoding, bool hasExtraText, uint32_t extraCoding,
    OnBTMCName& out);

} // namespace OnBTMCNameBlock
