#pragma once

#include <cstdint>

// The attribute codes of this family are two characters: a reader tells them apart by one number
// each instead of by comparing the texts one after the other.
constexpr uint32_t AttributeCodeFDNT(char16_t first, char16_t second)
{
    return (static_cast<uint32_t>(first) << 16) | second;
}

// The number of a stored code; 0, no code's number, for a null code or one of another length.
inline uint32_t AttributeCodeOfFDNT(const char16_t* code)
{
    if (code == nullptr || code[0] == 0 || code[1] == 0 || code[2] != 0)
        return 0;
    return AttributeCodeFDNT(code[0], code[1]);
}
