#include "BasecoreCounter.h"

#include "platform/basecore/Basecore.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<size_t> allocations { 0 };
std::atomic<size_t> frees { 0 };
std::atomic<size_t> lastSize { 0 };
std::atomic<const void*> lastBlock { nullptr };
std::atomic<const void*> lastFreed { nullptr };

template<typename F> F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void* BcHeapAlloc(size_t size)
{
    static auto next = Next<void* (*)(size_t)>("BcHeapAlloc");
    void* block = next ? next(size) : std::malloc(size ? size : 1);
    ++allocations;
    lastSize = size;
    lastBlock = block;
    return block;
}

extern "C" void BcHeapFree(void* block)
{
    static auto next = Next<void (*)(void*)>("BcHeapFree");
    if (block != nullptr) {
        ++frees;
        lastFreed = block;
    }
    if (next)
        next(block);
    else
        std::free(block);
}

BasecoreCalls BasecoreCallsNow()
{
    return BasecoreCalls { allocations.load(), frees.load(), lastSize.load(), lastBlock.load(), lastFreed.load() };
}

BasecoreWatch::BasecoreWatch()
    : m_start(BasecoreCallsNow())
{
}

BasecoreCalls BasecoreWatch::Delta() const
{
    BasecoreCalls now = BasecoreCallsNow();
    return BasecoreCalls { now.allocations - m_start.allocations, now.frees - m_start.frees, now.lastSize,
        now.lastBlock, now.lastFreed };
}
