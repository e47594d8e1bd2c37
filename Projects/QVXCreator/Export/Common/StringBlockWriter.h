#pragma once

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringArray.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// Texts at a moving cursor in a block being built, and counted string lists:
//
//   byte 0     the count, incremented once per string written
//   then, per string in array order: the marker byte (when asked for), the string in the list's
//   encoding, and when asked for a second part: the byte 0x80 (when asked for) and an empty text in
//   the phoneme encoding (shared key 162).
//
// The buffer grows to hold what is written; the count byte must be 0 on entry.
class StringBlockWriter {
public:
    struct StringListSettings {
        bool m_withMarker = false;
        uint32_t m_encoding = 0;
        bool m_withSecondPart = false;
        bool m_withSeparator = false; // the 0x80 byte before the second part
    };

    // Writes the text (StringExporter) at cursor and advances it; another encoding writes nothing.
    // Returns the bytes written.
    static uint32_t WriteString(
        std::vector<uint8_t>& buffer, uint32_t& cursor, const ZtString& text, uint32_t encoding);
    // Writes the list with its count byte at position; returns the bytes written, count byte
    // included. A list of more than 255 strings is reported; its count keeps the low 8 bits.
    static uint32_t WriteStringList(std::vector<uint8_t>& buffer, uint32_t position, const ZtStringArray& strings,
        uint8_t marker, const StringListSettings& settings, OnBFormatConfigSet& set);
};
