/*
 * Reads and writes small integers and bit fields in byte buffers, assembling words byte by byte so
 * that neither alignment nor host byte order matters. The 16-, 24- and 32-bit field writers share
 * one read-modify-write helper and differ in word size and report numbers. Writers report a value
 * that is too large and still store its low bits, but a field placed outside its word leaves the
 * buffer untouched. No buffer length is passed in, so callers must guarantee that the bytes exist.
 */
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Reported together with a fixed number that identifies the check; the numbers are literals and do
// not follow the code when it moves.
const char* const kSource = "BitMaskAccessor";

// At most four bytes fit the result. Bytes 34 12 give 0x1234, and the unused upper bits stay zero.
uint32_t ReadWord(const uint8_t* buffer, uint32_t position, uint32_t bytes)
{
    uint32_t word = 0;
    for (uint32_t i = 0; i < bytes; i++)
        word |= static_cast<uint32_t>(buffer[position + i]) << (8 * i);
    return word;
}

void WriteWord(uint8_t* buffer, uint32_t position, uint32_t bytes, uint32_t word)
{
    for (uint32_t i = 0; i < bytes; i++)
        buffer[position + i] = static_cast<uint8_t>(word >> (8 * i));
}

// The field's mask inside a word of wordBits bits, shifted into place; 0 for a field that does not
// lie inside the word (reported under line).
uint32_t FieldMask(uint32_t shift, uint32_t width, uint32_t wordBits, int32_t line)
{
    // A field that fits has at least one bit, so its mask is nonzero and 0 is free to mean
    // refused.
    if (width == 0 || shift + width > wordBits) {
        AssertionFailed(kSource, line);
        return 0;
    }
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for full width. Shift 5
    // and width 3 give 7 << 5 = 0xE0.
    return (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1) << shift;
}

void SetBits(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position, uint32_t bytes,
    int32_t rangeLine, int32_t valueLine)
{
    const uint32_t mask = FieldMask(shift, width, 8 * bytes, rangeLine);
    if (mask == 0)
        return;
    const uint32_t fieldMask = mask >> shift;
    if (value > fieldMask)
        AssertionFailed(kSource, valueLine);
    // Both masks are needed: one clears the old field, the other keeps a large value out of its
    // neighbours. Storing 9 at shift 4, width 3 in 0xFFFF reports the value, cuts it to 1 and
    // gives 0xFF8F | 0x10 = 0xFF9F.
    const uint32_t word = (ReadWord(buffer, position, bytes) & ~mask) | ((value & fieldMask) << shift);
    WriteWord(buffer, position, bytes, word);
}

// Unlike SetBits, this reports nothing. A field that runs past the word reads zeros there: shift
// 20, width 8 in a 24-bit word yields just the top four bits.
uint32_t GetBits(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position, uint32_t bytes)
{
    if (shift >= 32)
        return 0;
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    return (ReadWord(buffer, position, bytes) >> shift) & mask;
}

} // namespace

void BitMaskAccessor::Set8Bit(uint8_t* buffer, uint32_t position, int64_t value)
{
    // The range covers signed and unsigned bytes alike, so -1 and 255 both store 0xFF and the
    // reader has to know which was meant. 300 is reported and stored as 44.
    if (value > 255)
        AssertionFailed(kSource, 36);
    else if (value < -128)
        AssertionFailed(kSource, 37);
    buffer[position] = static_cast<uint8_t>(value & 0xFF);
}

void BitMaskAccessor::Set16Bit(uint8_t* buffer, uint32_t position, int64_t value)
{
    // Negative values are reported here, in contrast to Set8Bit, although -1 is still stored as FF
    // FF.
    if (value < 0)
        AssertionFailed(kSource, 51);
    else if (value > 0xFFFF)
        AssertionFailed(kSource, 52);
    buffer[position] = static_cast<uint8_t>(value & 0xFF);
    buffer[position + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void BitMaskAccessor::Set24Bit(uint8_t* buffer, uint32_t position, int64_t value)
{
    if (value < 0)
        AssertionFailed(kSource, 73);
    else if (value > 0xFFFFFF)
        AssertionFailed(kSource, 74);
    buffer[position] = static_cast<uint8_t>(value & 0xFF);
    buffer[position + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    buffer[position + 2] = static_cast<uint8_t>((value >> 16) & 0xFF);
}

void BitMaskAccessor::SetBitField(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    if (width == 0 || width > 8 || shift > 7) {
        AssertionFailed(kSource, 140);
        return;
    }
    const uint32_t mask = (1u << width) - 1;
    if (value > mask)
        AssertionFailed(kSource, 147);
    // Storing 5 at shift 2, width 3 in 0xFF: clearing 0x1C leaves 0xE3, and adding 0x14 gives
    // 0xF7.
    const uint32_t cleared = buffer[position] & ~(mask << shift);
    buffer[position] = static_cast<uint8_t>((cleared | ((value & mask) << shift)) & 0xFF);
}

uint32_t BitMaskAccessor::Get16BitField(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    // Both bytes are read even when the field lies in the first one, so position + 1 must be
    // inside the buffer too.
    const uint32_t word = buffer[position] | (static_cast<uint32_t>(buffer[position + 1]) << 8);
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    return (word >> shift) & mask;
}

void BitMaskAccessor::SetBits16(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    SetBits(value, buffer, shift, width, position, 2, 160, 169);
}

void BitMaskAccessor::SetBits24(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    SetBits(value, buffer, shift, width, position, 3, 185, 194);
}

void BitMaskAccessor::SetBits32(uint32_t value, uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    SetBits(value, buffer, shift, width, position, 4, 240, 251);
}

uint32_t BitMaskAccessor::GetBits24(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    return GetBits(buffer, shift, width, position, 3);
}

uint32_t BitMaskAccessor::GetBits32(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    return GetBits(buffer, shift, width, position, 4);
}

uint32_t BitMaskAccessor::ReadUnsigned(uint32_t width, const uint8_t* buffer, uint32_t position)
{
    // The limit keeps the byte shifts in ReadWord at 24 or less.
    if (width < 1 || width > 4) {
        AssertionFailed(kSource, 225);
        return 0;
    }
    return ReadWord(buffer, position, width);
}
