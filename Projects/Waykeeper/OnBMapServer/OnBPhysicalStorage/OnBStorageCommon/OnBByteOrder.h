#pragma once

#include <cstdint>
#include <vector>

// Little-endian, unaligned reads and writes of the stored structures. No range checks: callers
// that narrow a value check it first (BitMaskAccessor, SecureCast).
namespace OnBByteOrder {

inline uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t ReadU24(const uint8_t* p)
{
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16);
}
inline uint32_t ReadU32(const uint8_t* p)
{
    return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t ReadU64(const uint8_t* p)
{
    return ReadU32(p) | (static_cast<uint64_t>(ReadU32(p + 4)) << 32);
}
inline int32_t ReadI32(const uint8_t* p)
{
    return static_cast<int32_t>(ReadU32(p));
}

inline void WriteU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void WriteU64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; i++)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void WriteI32(uint8_t* p, int32_t v)
{
    WriteU32(p, static_cast<uint32_t>(v));
}
// A value of 1 to 4 bytes (the words of the variable-width index nodes).
inline uint32_t ReadUN(const uint8_t* p, uint32_t bytes)
{
    uint32_t value = 0;
    for (uint32_t b = 0; b < bytes; b++)
        value |= static_cast<uint32_t>(p[b]) << (8 * b);
    return value;
}
inline void AppendUN(std::vector<uint8_t>& out, uint32_t value, uint32_t bytes)
{
    for (uint32_t b = 0; b < bytes; b++)
        out.push_back(static_cast<uint8_t>(value >> (8 * b)));
}

} // namespace OnBByteOrder
