#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// Writes one text in a stored encoding: 0 Latin-1 (a character outside Latin-1 becomes "?") and 1
// UTF-8, each ended by a zero byte; 2 UTF-16 little-endian, ended by a zero unit. Another encoding
// is reported to the assertion handler and writes nothing.
class StringExporter {
public:
    // Writes the text at destination, which must hold GetSize bytes; returns the bytes written,
    // terminator included (0 for another encoding).
    static uint32_t Export(const ZtString& text, uint32_t encoding, uint8_t* destination);
    // The bytes Export writes (0 for another encoding, without a report).
    static uint32_t GetSize(const ZtString& text, uint32_t encoding);
    // Export at the end of out; returns the bytes appended.
    static uint32_t Append(const ZtString& text, uint32_t encoding, std::vector<uint8_t>& out);

    // The bytes of the text in the encoding, terminator included; false for another encoding.
    static bool Encode(const ZtString& text, uint32_t encoding, std::vector<uint8_t>& bytes);
};
