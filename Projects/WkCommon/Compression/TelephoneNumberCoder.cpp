/*
 * Converts between text and packed 4-bit codes; index i selects byte i / 2, the low half for even
 * i and the high half for odd. Both directions run until the end code, so the packed form needs no
 * separate length.
 */
#include "Projects/WkCommon/Compression/TelephoneNumberCoder.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const uint8_t kEndCode = 15;
const char kCodeCharacters[] = "0123456789()+- ";

// The code of a character, or -1 when it has none.
int CodeOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    switch (c) {
    case '(':
        return 10;
    case ')':
        return 11;
    case '+':
        return 12;
    case '-':
        return 13;
    case ' ':
        return 14;
    default:
        return -1;
    }
}

} // namespace

bool TelephoneNumberCoder::Encode(const char* text, uint8_t* buffer, uint32_t bufferLength, uint32_t& bytesUsed)
{
    bytesUsed = 0;
    if (text == nullptr || buffer == nullptr) {
        AssertionFailed("TelephoneNumberCoder", 40);
        return false;
    }
    for (uint32_t i = 0;; i++) {
        int code = kEndCode;
        // The terminator takes the same path as a character: "+49" gives codes 12, 4, 9, 15 and so
        // the bytes 0x4C, 0xF9.
        if (text[i] != '\0') {
            code = CodeOf(text[i]);
            if (code < 0) {
                AssertionFailed("TelephoneNumberCoder", 50);
                return false;
            }
        }
        const uint32_t byte = i / 2;
        if (byte >= bufferLength)
            return false;
        if (i % 2 == 0) {
            // Assigning clears the high half, so old buffer contents cannot leak into the OR that
            // follows.
            buffer[byte] = static_cast<uint8_t>(code);
            bytesUsed++;
        } else {
            buffer[byte] = static_cast<uint8_t>(buffer[byte] | (code << 4));
        }
        if (code == kEndCode)
            return true;
    }
}

bool TelephoneNumberCoder::Decode(const uint8_t* data, char* text, uint32_t textLength, uint32_t& bytesUsed)
{
    bytesUsed = 0;
    if (textLength == 0 || data == nullptr || text == nullptr)
        return false;
    // data carries no length: without an earlier end code, (textLength + 1) / 2 bytes are read.
    for (uint32_t i = 0; i < textLength; i++) {
        uint8_t code;
        if (i % 2 == 0) {
            code = data[i / 2] & 0x0F;
            bytesUsed++;
        } else {
            code = static_cast<uint8_t>(data[i / 2] >> 4);
        }
        if (code == kEndCode) {
            text[i] = '\0';
            return true;
        }
        text[i] = kCodeCharacters[code];
    }
    // Text that ran out of room has no terminating zero.
    return false;
}
