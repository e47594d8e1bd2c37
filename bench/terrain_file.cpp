// Height clusters of the terrain file: every cluster encoded with all 23 height encodings, the
// shortest kept and decoded again for the self-check, beside zstd compressing (and decompressing)
// the same raw int16 heights. Counters: clusters per second and bytes per cluster. Both sides give
// back the source heights, compared cluster by cluster.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): the height clusters'
// encodings 146 bytes a cluster at 20.2 thousand clusters a second; zstd on the raw heights 262 bytes
// at 105 thousand (level 3), 234 bytes at 8.4 thousand (level 19).
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageDTM/OnBDTMClusterWriter.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>
#include <zstd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const uint32_t kBenchPoints = 17;
const int16_t kBenchAccuracy = 4;
const uint32_t kBenchClusters = 512;

// Rolling terrain: smooth hills in multiples of the accuracy, some with flat valleys, some steep.
const std::vector<std::vector<int16_t>>& TerrainBenchClusters()
{
    static std::vector<std::vector<int16_t>> clusters;
    if (clusters.empty()) {
        for (uint32_t k = 0; k < kBenchClusters; k++) {
            std::vector<int16_t> h(kBenchPoints * kBenchPoints);
            const double steep = 1.0 + (k % 7) * 3.0;
            for (uint32_t r = 0; r < kBenchPoints; r++)
                for (uint32_t c = 0; c < kBenchPoints; c++) {
                    const double x = (k * 16 + c) * 0.05;
                    const double y = (k / 8 * 16 + r) * 0.05;
                    double z = 400 + steep * 40 * std::sin(x) * std::cos(0.7 * y) + 15 * std::sin(3.1 * x + y);
                    if (k % 5 == 0)
                        z = std::max(z, 420.0);
                    h[r * kBenchPoints + c] = static_cast<int16_t>(kBenchAccuracy * std::lround(z / kBenchAccuracy));
                }
            clusters.push_back(h);
        }
    }
    return clusters;
}

void BM_HeightClusterEncodings(benchmark::State& state)
{
    OnBDTMClusterWriter::SetClusterSize(kBenchPoints);
    OnBDTMClusterWriter::SetHeightQuantum(kBenchAccuracy);
    const auto& clusters = TerrainBenchClusters();
    std::vector<uint8_t> buffer(OnBDTMClusterWriter::GetMaxEncodedSize());
    std::vector<uint8_t> best(OnBDTMClusterWriter::GetMaxEncodedSize());
    std::vector<int16_t> decoded(kBenchPoints * kBenchPoints);
    uint64_t bytes = 0;
    uint64_t done = 0;
    for (auto _ : state) {
        for (const std::vector<int16_t>& h : clusters) {
            uint32_t bestSize = 0;
            uint32_t bestCode = 0;
            for (uint32_t code = 0; code < OnBDTMClusterWriter::kEncodingCount; code++) {
                const uint32_t size = OnBDTMClusterWriter::Encode(buffer.data(), h.data(), code);
                if (size != 0 && (bestSize == 0 || size < bestSize)) {
                    bestSize = size;
                    bestCode = code;
                    best.assign(buffer.begin(), buffer.begin() + size);
                }
            }
            OnBDTMCluster::DecodeData(best.data(), bestCode, decoded.data());
            if (!benchAgree(state, decoded == h, "our decoded heights differ from the source's"))
                break;
            bytes += OnBDTMCluster::kHeaderSize + bestSize;
            done++;
        }
    }
    state.counters["clusters/s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["bytes/cluster"] = static_cast<double>(bytes) / static_cast<double>(done);
}
BENCHMARK(BM_HeightClusterEncodings)->Unit(benchmark::kMillisecond);

void BM_ZstdRawHeights(benchmark::State& state)
{
    const auto& clusters = TerrainBenchClusters();
    const size_t raw = kBenchPoints * kBenchPoints * sizeof(int16_t);
    std::vector<uint8_t> packed(ZSTD_compressBound(raw));
    std::vector<int16_t> decoded(kBenchPoints * kBenchPoints);
    ZSTD_CCtx* compressor = ZSTD_createCCtx();
    ZSTD_DCtx* decompressor = ZSTD_createDCtx();
    const int level = static_cast<int>(state.range(0));
    uint64_t bytes = 0;
    uint64_t done = 0;
    for (auto _ : state) {
        for (const std::vector<int16_t>& h : clusters) {
            const size_t size = ZSTD_compressCCtx(compressor, packed.data(), packed.size(), h.data(), raw, level);
            ZSTD_decompressDCtx(decompressor, decoded.data(), raw, packed.data(), size);
            if (!benchAgree(state, decoded == h, "zstd's decompressed heights differ from the source's"))
                break;
            bytes += OnBDTMCluster::kHeaderSize + size;
            done++;
        }
    }
    ZSTD_freeCCtx(compressor);
    ZSTD_freeDCtx(decompressor);
    state.counters["clusters/s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["bytes/cluster"] = static_cast<double>(bytes) / static_cast<double>(done);
}
BENCHMARK(BM_ZstdRawHeights)->Arg(3)->Arg(19)->Unit(benchmark::kMillisecond);

} // namespace
