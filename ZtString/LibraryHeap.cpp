// The string library's own operators new and delete take their memory from the Basecore heap: the
// pool object and whatever else the library makes with a plain new. The library's data (string
// arrays and their buffers, tokenizers, wide-character blocks) comes from the pool instead. The
// linker keeps these operators inside the library (see ZtString.ver), so the rest of the process
// keeps its own.

#include "platform/basecore/Basecore.h"

#include <cstddef>
#include <new>

namespace {

void* Allocate(std::size_t size)
{
    void* p = BcHeapAlloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return BcHeapAlloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return BcHeapAlloc(size);
}

void operator delete(void* p) noexcept
{
    BcHeapFree(p);
}

void operator delete[](void* p) noexcept
{
    BcHeapFree(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    BcHeapFree(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    BcHeapFree(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    BcHeapFree(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    BcHeapFree(p);
}
