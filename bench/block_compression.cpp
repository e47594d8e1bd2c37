// Block compression of the exporters (compress, decode again and compare, write) against liblzma's
// raw encoder alone on the same data, with the same settings. Reports bytes per second of input;
// the ratio of the two is the price of the read-back. Our block is liblzma's stream behind the
// 13-byte header: each benchmark compares the bytes of both sides.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12 to 14, medians of three repetitions): ours 4.9, 5.7 and
// 3.6 MB/s of input for blocks of 8, 64 and 1024 KiB, liblzma's encoder alone 8.1, 6.8 and 3.3 MB/s;
// BM_RatioToLiblzma 1.09, 1.09 and 1.07 (the read-back's price).
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/WkCommon/BinUtils/OutputStream.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Cluster-like data: runs of small records with repeating field values and some noise.
std::vector<uint8_t> ClusterData(size_t size)
{
    std::vector<uint8_t> data(size);
    uint32_t x = 12345;
    for (size_t i = 0; i < size; i++) {
        x = x * 214013 + 2531011;
        const uint8_t noise = static_cast<uint8_t>((x >> 16) & 0x0F);
        data[i] = static_cast<uint8_t>((i % 32 < 8) ? (i / 32) & 0xFF : (i % 32 < 24 ? 0x20 + (i % 7) : noise));
    }
    return data;
}

// Keeps the bytes of the last block written to it.
class BlockStream : public OutputStream {
public:
    int32_t Write(const void* data, uint32_t count, uint32_t* written) override
    {
        m_block.resize(count);
        std::memcpy(m_block.data(), data, count);
        *written = count;
        return 0;
    }
    int32_t Flush() override { return 0; }
    std::vector<uint8_t> m_block;
};

const uint32_t kBlockHeaderSize = 13;

lzma_options_lzma ReferenceOptions(size_t size)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    options.dict_size = size < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : static_cast<uint32_t>(size);
    options.nice_len = 64;
    options.ext_flags = 0;
    options.ext_size_low = static_cast<uint32_t>(size);
    options.ext_size_high = 0;
    return options;
}

// liblzma's stream of data with the reference's settings.
std::vector<uint8_t> ReferenceStream(const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> out(data.size() * 3 + 100);
    lzma_options_lzma options = ReferenceOptions(data.size());
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    size_t written = 0;
    lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data(), &written, out.size());
    out.resize(written);
    return out;
}

// Our block is the reference's stream behind the header.
void CompareBlocks(benchmark::State& state, const std::vector<uint8_t>& ours, const std::vector<uint8_t>& reference)
{
    const bool same = ours.size() == kBlockHeaderSize + reference.size()
        && std::equal(reference.begin(), reference.end(), ours.begin() + kBlockHeaderSize);
    benchAgree(state, same,
        "our block of " + std::to_string(ours.size()) + " bytes against liblzma's " + std::to_string(reference.size())
            + " behind a " + std::to_string(kBlockHeaderSize) + "-byte header");
}

void BM_CompressAndWrite(benchmark::State& state)
{
    const std::vector<uint8_t> data = ClusterData(static_cast<size_t>(state.range(0)));
    BlockStream stream;
    for (auto _ : state) {
        const uint32_t written
            = CompressionSupport::CompressAndWrite(data.data(), static_cast<uint32_t>(data.size()), &stream);
        benchmark::DoNotOptimize(written);
    }
    CompareBlocks(state, stream.m_block, ReferenceStream(data));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_LiblzmaRawEncoder(benchmark::State& state)
{
    const std::vector<uint8_t> data = ClusterData(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> out(data.size() * 3 + 100);
    lzma_options_lzma options = ReferenceOptions(data.size());
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    size_t written = 0;
    for (auto _ : state) {
        written = 0;
        lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data(), &written, out.size());
        benchmark::DoNotOptimize(written);
    }
    BlockStream ours;
    CompressionSupport::CompressAndWrite(data.data(), static_cast<uint32_t>(data.size()), &ours);
    CompareBlocks(
        state, ours.m_block, std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written)));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Both on the same data in each iteration; "ratio" is our time over liblzma's.
void BM_RatioToLiblzma(benchmark::State& state)
{
    const std::vector<uint8_t> data = ClusterData(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> out(data.size() * 3 + 100);
    lzma_options_lzma options = ReferenceOptions(data.size());
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    BlockStream stream;
    size_t written = 0;
    double ours = 0;
    double reference = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            CompressionSupport::CompressAndWrite(data.data(), static_cast<uint32_t>(data.size()), &stream));
        auto middle = std::chrono::steady_clock::now();
        written = 0;
        lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data(), &written, out.size());
        benchmark::DoNotOptimize(written);
        auto end = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        reference += std::chrono::duration<double>(end - middle).count();
    }
    CompareBlocks(
        state, stream.m_block, std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written)));
    const double bytes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
    state.counters["ours_MB_per_s"] = bytes / ours / 1e6;
    state.counters["liblzma_MB_per_s"] = bytes / reference / 1e6;
    state.counters["ratio"] = ours / reference;
}

} // namespace

BENCHMARK(BM_CompressAndWrite)->Arg(8 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_LiblzmaRawEncoder)->Arg(8 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_RatioToLiblzma)->Arg(8 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
