#pragma once

// The reference side of the block benchmarks: liblzma's raw encoder with CompressionSupport's
// settings on cluster images, and the heap settings under which both sides are timed.
#include <lzma.h>
#include <malloc.h>

#include <cstdint>
#include <vector>

// Both sides allocate and free an encoder per cluster. With glibc's defaults, whether the freed
// memory goes back to the kernel (and faults in again at the next cluster) depends on the heap's
// state: liblzma alone took from 25 ms to 600 ms for the same 120 clusters. Neither side trims nor
// maps its encoders here, so both measure their work.
inline void SteadyHeap()
{
    static const bool set = [] {
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)set;
}

// Compresses image into out (large enough for it) as CompressionSupport does, without the header
// and without proving it; the compressed size.
inline size_t EncodeAlone(const std::vector<uint8_t>& image, std::vector<uint8_t>& out)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    options.dict_size = image.size() < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : static_cast<uint32_t>(image.size());
    options.nice_len = 64;
    options.ext_flags = 0;
    options.ext_size_low = static_cast<uint32_t>(image.size());
    options.ext_size_high = 0;
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    size_t written = 0;
    lzma_raw_buffer_encode(filters, nullptr, image.data(), image.size(), out.data(), &written, out.size());
    return written;
}
