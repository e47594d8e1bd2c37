#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeCentreSort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Shorter parts go to the merge sort: the three tables of counts alone are 48 KiB to clear.
constexpr size_t kRadixFrom = 1024;
constexpr int kDigitBits = 11;
constexpr uint32_t kDigits = 1u << kDigitBits;
constexpr int kPasses = (32 + kDigitBits - 1) / kDigitBits;

// The coordinate with the sign bit flipped: unsigned order is then the signed one.
inline uint32_t KeyOf(const EdgeCentre& centre, bool byX)
{
    return static_cast<uint32_t>(byX ? centre.m_x : centre.m_y) ^ 0x80000000u;
}

// The pass's digit of a key.
inline uint32_t DigitOf(uint32_t key, int pass)
{
    return (key >> (pass * kDigitBits)) & (kDigits - 1);
}

} // namespace

void SortEdgeCentres(EdgeCentre* items, size_t count, bool byX, std::vector<EdgeCentre>& scratch)
{
    if (count < kRadixFrom) {
        std::stable_sort(items, items + count,
            [byX](const EdgeCentre& a, const EdgeCentre& b) { return byX ? a.m_x < b.m_x : a.m_y < b.m_y; });
        return;
    }
    // Every digit's counts in one read of the keys; a digit that all keys share needs no pass.
    std::array<std::array<size_t, kDigits>, kPasses> counts {};
    for (size_t i = 0; i < count; i++) {
        const uint32_t key = KeyOf(items[i], byX);
        for (int pass = 0; pass < kPasses; pass++)
            counts[pass][DigitOf(key, pass)]++;
    }
    if (scratch.size() < count)
        scratch.resize(count);
    EdgeCentre* from = items;
    EdgeCentre* to = scratch.data();
    for (int pass = 0; pass < kPasses; pass++) {
        std::array<size_t, kDigits>& places = counts[pass];
        const uint32_t shared = DigitOf(KeyOf(from[0], byX), pass);
        if (places[shared] == count)
            continue;
        size_t next = 0;
        for (size_t& place : places) {
            const size_t here = place;
            place = next;
            next += here;
        }
        for (size_t i = 0; i < count; i++)
            to[places[DigitOf(KeyOf(from[i], byX), pass)]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        std::memcpy(items, from, count * sizeof(EdgeCentre));
}
