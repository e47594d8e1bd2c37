#include "Projects/WkCommon/UtilProcs/TickCount.h"

#include <atomic>
#include <ctime>

namespace {

// The coarse clock: a tick count has a few milliseconds of resolution by nature, and the compiler
// reads it twice for every line feature it geocodes (a stopwatch per record), where the fine clock
// cost 28 ns a read against 6 (bench/region_compile at 10^7 road elements: the fine reads took 0.57 s).
uint32_t SystemTickCount()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<uint32_t>(
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

std::atomic<TickCountSource> g_source { nullptr };

} // namespace

uint32_t GetTickCount()
{
    TickCountSource source = g_source.load(std::memory_order_acquire);
    return source ? source() : SystemTickCount();
}

void SetTickCountSource(TickCountSource source)
{
    g_source.store(source, std::memory_order_release);
}
