#pragma once

#include "geometry/containers/LargeBlock.h"

#include <cstddef>
#include <new>
#include <vector>

// A standard allocator over LargeBlock, for the work arrays of a bulk insertion (the insertion
// order, the curve keys and their sort): from 2 MiB on they come on huge pages. On the shared build
// machine a fresh small page costs about 20 us to bring in (the fault, not the clearing). These
// arrays, the quadtree's tables and the int arrays on LargeBlock, and the triangles reserved in one
// chunk took a bulk insertion of 10^6 points from 13,100 page faults to 1,300 and from 1.45 s to
// 1.26 s (bench/delaunay_insertion_reference, medians of five). Throws std::bad_alloc as
// std::allocator does.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T))
            throw std::bad_alloc();
        void* block = largeBlock::allocateZeroed(n * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, std::size_t) noexcept { largeBlock::release(p); }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const LargeBlockAllocator<U>&) const noexcept
    {
        return false;
    }
};

// A vector whose storage comes from LargeBlock.
template <class T>
using LargeBlockVector = std::vector<T, LargeBlockAllocator<T>>;
