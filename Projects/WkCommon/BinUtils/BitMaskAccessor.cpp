#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {
const char* const kSource = "BitMaskAccessor";
}

void BitMaskAccessor::Set8Bit(uint8_t* buffer, uint32_t position, int64_t value)
{
    if (value > 255)
        AssertionFailed(kSource, 36);
    else if (value < -128)
        AssertionFailed(kSource, 37);
    buffer[position] = static_cast<uint8_t>(value & 0xFF);
}

void BitMaskAccessor::Set16Bit(uint8_t* buffer, uint32_t position, int64_t value)
{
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
    const uint32_t cleared = buffer[position] & ~(mask << shift);
    buffer[position] = static_cast<uint8_t>((cleared | ((value & mask) << shift)) & 0xFF);
}

uint32_t BitMaskAccessor::Get16BitField(const uint8_t* buffer, uint32_t shift, uint32_t width, uint32_t position)
{
    const uint32_t word = buffer[position] | (static_cast<uint32_t>(buffer[position + 1]) << 8);
    const uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    return (word >> shift) & mask;
}
