#pragma once

#include <cstdint>

// Decodes UTF-8 a byte at a time, as bytes come from a file, a stream or a name. Only well-formed
// sequences give a character: no overlong form (C0 8A is no line feed), no encoded surrogate, nothing
// beyond U+10FFFF. A sequence is judged at the first byte that cannot continue it, so that this byte
// is looked at again as the start of the next character (a line feed after a cut-off sequence still
// ends its line), and every reader of the tree cuts the same bytes into the same characters.
class Utf8Decoder {
public:
    enum Result {
        Pending, // a sequence is begun; give the next byte
        Decoded, // CodePoint() is a whole character, of SequenceLength() bytes
        Invalid, // the bytes of the sequence so far (SequenceLength()) are no UTF-8
    };

    Result Feed(uint8_t byte)
    {
        m_retry = false;
        if (m_more == 0) {
            m_length = 1;
            m_codePoint = byte;
            if (byte < 0x80)
                return Decoded;
            // The second byte's range narrows where the lead alone cannot tell an overlong form, a
            // surrogate or a code point past U+10FFFF.
            m_low = 0x80;
            m_high = 0xBF;
            if (byte >= 0xC2 && byte <= 0xDF) {
                m_more = 1;
                m_codePoint = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                m_more = 2;
                m_codePoint = byte & 0x0F;
                m_low = byte == 0xE0 ? 0xA0 : 0x80;
                m_high = byte == 0xED ? 0x9F : 0xBF;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                m_more = 3;
                m_codePoint = byte & 0x07;
                m_low = byte == 0xF0 ? 0x90 : 0x80;
                m_high = byte == 0xF4 ? 0x8F : 0xBF;
            } else {
                return Invalid; // a continuation byte, or a lead of no well-formed sequence
            }
            return Pending;
        }
        if (byte < m_low || byte > m_high) {
            // Cut short: the byte begins the next character.
            m_more = 0;
            m_retry = true;
            return Invalid;
        }
        m_low = 0x80;
        m_high = 0xBF;
        m_codePoint = (m_codePoint << 6) | (byte & 0x3F);
        m_length++;
        return --m_more == 0 ? Decoded : Pending;
    }

    uint32_t CodePoint() const { return m_codePoint; }
    // The bytes of the sequence just decoded or refused (the byte to be given again not counted).
    int32_t SequenceLength() const { return m_length; }
    // Whether the byte last given ended an invalid sequence without being part of it: give it again.
    bool Retry() const { return m_retry; }
    // Whether a sequence is begun and not ended (at the end of the input it is cut short).
    bool InSequence() const { return m_more > 0; }
    void Reset()
    {
        m_more = 0;
        m_retry = false;
    }

private:
    uint32_t m_codePoint = 0;
    int32_t m_more = 0;
    int32_t m_length = 0;
    uint8_t m_low = 0x80;
    uint8_t m_high = 0xBF;
    bool m_retry = false;
};
