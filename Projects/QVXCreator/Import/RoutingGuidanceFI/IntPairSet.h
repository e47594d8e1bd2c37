#pragma once

#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>

// Two 32-bit integers; as a map key it hashes as ((first XOR second) >> 4).
struct IntPair {
    int32_t m_first = 0;
    int32_t m_second = 0;

    bool operator==(const IntPair& other) const { return m_first == other.m_first && m_second == other.m_second; }
    bool operator!=(const IntPair& other) const { return !(*this == other); }
};

inline uint32_t HashKey(const IntPair& key)
{
    return (static_cast<uint32_t>(key.m_first) ^ static_cast<uint32_t>(key.m_second)) >> 4;
}

// Pairs of 32-bit integers without repeats, in insertion order.
class IntPairSet {
public:
    IntPairSet() = default;
    virtual ~IntPairSet();

    // Appends the pair unless it is there.
    void AddIfAbsent(int32_t first, int32_t second);
    int32_t GetSize() const { return m_pairs.GetSize(); }
    const IntPair& operator[](int32_t index) const { return m_pairs[index]; }

private:
    WkArray<IntPair> m_pairs;
};
