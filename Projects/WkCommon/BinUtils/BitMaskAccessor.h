#pragma once

#include <cstdint>

// Small integers and bit fields inside a byte buffer of a stored structure, little-endian and
// unaligned. Every writer checks the value's range: a value that does not fit is reported to the
// assertion handler (source "BitMaskAccessor") and its low bits are stored all the same.
class BitMaskAccessor {
public:
    // Accepts -128 .. 255; stores the low 8 bits at position.
    static void Set8Bit(uint8_t* buffer, uint32_t position, int64_t value);
    // Accepts 0 .. 65535; stores the low 16 bits at position.
    static void Set16Bit(uint8_t* buffer, uint32_t position, int64_t value);
    // Accepts 0 .. 16777215; stores the low 24 bits as three bytes at position.
    static void Set24Bit(uint8_t* buffer, uint32_t position, int64_t value);
    // Stores value in the width (1..8) bits from shift (0..7) of the byte at position, keeping the
    // byte's other bits; a value wider than width bits is reported and cut to them.
    static void SetBitField(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    // (u16 at position >> shift) & (2^width - 1).
    static uint32_t Get16BitField(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);

    // Fields inside a little-endian word of 16, 24 or 32 bits at position: value goes into the
    // width bits from shift, the word's other bits keep their values. A value wider than its field
    // is reported and cut to the field (it never spills into the neighbouring bits); so is a field
    // that does not lie inside the word.
    static void SetBits16(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    static void SetBits24(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    static void SetBits32(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    // (word >> shift) & (2^width - 1) of the 24- or 32-bit word at position.
    static uint32_t GetBits24(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    static uint32_t GetBits32(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position);
    // The unsigned little-endian value of the width (1 to 4) bytes at position; another width is
    // reported and gives 0.
    static uint32_t ReadUnsigned(uint32_t width, const uint8_t* buffer, uint32_t position);
};
