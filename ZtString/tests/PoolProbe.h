#pragma once

#include "ZtString/ZtString.h"

#include <cstddef>
#include <cstdint>

// What the test program can see of the string library's pool from outside (its own copy of the
// pool is another one): the pool's blocks lie in 1024-aligned pages behind a 16-byte header, one
// block size (the request rounded up to 8) after the other. Requests above 128 bytes go to the C
// heap. The C heap, also under the sanitizers, hands out 16-aligned blocks only: a block 8 bytes
// off that alignment comes from the pool.
inline bool InPoolLayout(const void* block, size_t request)
{
    const uintptr_t offset = reinterpret_cast<uintptr_t>(block) & 1023;
    const size_t blockSize = (request + 7) / 8 * 8;
    return request > 0 && request <= 128 && offset >= 16 && (offset - 16) % blockSize == 0;
}

inline bool OffTheHeapAlignment(const void* block)
{
    return (reinterpret_cast<uintptr_t>(block) & 15) != 0;
}

// The pool object itself comes from the Basecore heap, on the library's first use of the pool:
// tests that count Basecore calls make sure it exists before they start counting.
inline void MakeSureThePoolExists()
{
    ZtString("x").ToWChar();
}
