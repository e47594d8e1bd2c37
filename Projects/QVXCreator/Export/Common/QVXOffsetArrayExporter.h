#pragma once

#include <cstdint>
#include <vector>

// The offset table of the clusters of an index (OnBOffsetTable): u16 count n, then, when n > 0, the
// u32 base and the n running ends of the cluster sizes, so that cluster k spans base + end(k - 1) to
// base + end(k). The table is read back; a difference, more than 65535 clusters and ends beyond 32
// bits are reported to the assertion handler and answer false.
class QVXOffsetArrayExporter {
public:
    static bool Export(const std::vector<uint32_t>& sizes, uint32_t base, std::vector<uint8_t>& output);
};
