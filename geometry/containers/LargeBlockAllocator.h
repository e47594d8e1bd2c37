#pragma once

#include "geometry/containers/LargeBlock.h"

#include <cstddef>
#include <new>
#include <vector>

// A standard allocator over LargeBlock, for the work arrays of a bulk insertion (the insertion
// order, the curve keys and their sort): from 2 MiB on they are mapped on their own and go back to
// the system when freed, and their pages come in with one call (a vector writes all of its storage
// as it is made). Throws std::bad_alloc as std::allocator does.
template<class T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template<class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept { }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T))
            throw std::bad_alloc();
        void* block = largeBlock::allocateZeroed(n * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        // A vector writes all of its storage as it is made.
        largeBlock::prefault(block, n * sizeof(T));
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t) noexcept { largeBlock::release(p); }

    template<class U> bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
    template<class U> bool operator!=(const LargeBlockAllocator<U>&) const noexcept { return false; }
};

// A vector whose storage comes from LargeBlock.
template<class T> using LargeBlockVector = std::vector<T, LargeBlockAllocator<T>>;
