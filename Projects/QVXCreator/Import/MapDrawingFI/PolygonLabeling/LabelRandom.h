#pragma once

#include <cstdint>

// The label search's pseudo-random numbers: the 15-bit generator of the tree (x = x * 214013 +
// 2531011, result (x >> 16) & 0x7fff, 0 ... 32767), kept by each search instead of the C library's
// process-wide one. The search seeds it from GetTickCount (a test sets the tick source or the seed).
class LabelRandom {
public:
    void Seed(uint32_t seed) { m_state = seed; }
    int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7fff);
    }
    // A uniform number in [0, 1] from two draws; its largest value is slightly above 1.
    double NextUnit()
    {
        const double high = Next();
        return (high * 32769 + Next()) / 1073741823.0;
    }

private:
    uint32_t m_state = 1;
};
