#pragma once

#include <cstdint>

// Telephone numbers as 4-bit codes, two per byte, low half first: 0..9 the digits, 10 "(",
// 11 ")", 12 "+", 13 "-", 14 a blank, 15 the end of the number (always stored).
class TelephoneNumberCoder {
public:
    // Packs the NUL-terminated text into buffer. True when the end code fitted into bufferLength
    // bytes; false at once for a character without a code (reported to the assertion handler) and
    // when the buffer is full before the end. bytesUsed counts the bytes begun.
    static bool Encode(const char* text, uint8_t* buffer, uint32_t bufferLength, uint32_t& bytesUsed);
    // Unpacks codes into text, at most textLength characters including the terminating zero. True
    // when the end code was reached; false when textLength is 0 or used up before it. bytesUsed
    // counts the bytes read.
    static bool Decode(const uint8_t* data, char* text, uint32_t textLength, uint32_t& bytesUsed);
};
