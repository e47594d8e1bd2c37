/*
 * Counts generations from 1 to 65535 round and round, skipping 0, and retries when another thread
 * moved the counter first.
 */
#include "engine3d/core/TableHandles.h"

#include <atomic>

std::uint16_t nextTableGeneration()
{
    static std::atomic<std::uint32_t> counter { 0 };
    std::uint32_t current = counter.load();
    std::uint32_t next;
    do {
        next = current >= 65535 ? 1 : current + 1;
    } while (!counter.compare_exchange_weak(current, next));
    return static_cast<std::uint16_t>(next);
}
