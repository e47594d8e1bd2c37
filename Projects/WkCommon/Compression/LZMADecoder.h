#pragma once

#include <cstdint>

// Unpacks a buffer in the LZMA-alone layout: 5 property bytes (lc/lp/pb byte, dictionary size),
// the uncompressed size as u64 little-endian, then the LZMA stream. The stream may end with or
// without an end marker. Violations are reported to the assertion handler (source "LZMADecoder").
class LZMADecoder {
public:
    // The low 32 bits of the stored uncompressed size; a buffer of 12 bytes or less is reported
    // and gives 0.
    static uint32_t GetUncompressedSize(const uint8_t* buffer, uint32_t length);

    // Decodes input into output, whose capacity is passed in outputSize; outputSize receives the
    // number of bytes produced. False, reported, for a missing buffer, an input below 13 bytes, bad
    // properties, a damaged stream or a stream that would not fit the output. The dictionary is
    // never made larger than the output, so a damaged header cannot ask for a huge allocation.
    static bool Decode(const uint8_t* input, uint32_t inputLength, uint8_t* output, uint32_t& outputSize);
};
