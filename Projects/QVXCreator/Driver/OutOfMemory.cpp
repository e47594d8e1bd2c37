// The program's global operators new and delete: plain heap allocations, with the out-of-memory
// handler told the size of a request that cannot be served.
#include "Projects/QVXCreator/Driver/OutOfMemory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<OutOfMemoryHandler> g_handler { nullptr };
// Set while the handler runs: an allocation that fails inside it fails at once.
thread_local bool t_inHandler = false;

void* Allocate(size_t size)
{
    if (size == 0)
        size = 1;
    for (;;) {
        void* memory = std::malloc(size);
        if (memory != nullptr)
            return memory;
        const OutOfMemoryHandler handler = g_handler.load();
        if (handler == nullptr || t_inHandler)
            return nullptr;
        struct InHandler {
            InHandler() { t_inHandler = true; }
            ~InHandler() { t_inHandler = false; }
        } inHandler;
        if (handler(size) == 0)
            return nullptr;
    }
}

} // namespace

OutOfMemoryHandler SetOutOfMemoryHandler(OutOfMemoryHandler handler)
{
    return g_handler.exchange(handler);
}

void* operator new(size_t size)
{
    void* memory = Allocate(size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
