#pragma once

#include <cstdint>

// Symbols of the string library are hidden unless marked: the exported classes, their free
// operators and NULLString carry ZTSTRING_EXPORT.
#define ZTSTRING_EXPORT __attribute__((visibility("default")))

// A signed 64-bit integer passed as two 32-bit halves, the low half first.
struct Int64Win32 {
    uint32_t low;
    int32_t high;
};

// An unsigned 64-bit integer passed as two 32-bit halves, the low half first.
struct UInt64Win32 {
    uint32_t low;
    uint32_t high;
};
