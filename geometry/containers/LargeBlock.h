#pragma once

#include <cstddef>

// Zero-filled memory for the library's arrays (pointer arrays, vertex arrays, the pools of mesh
// elements). Blocks of 2 MiB or more are mapped on their own, aligned to 2 MiB, and the kernel is
// asked to back them with huge pages: a page fault then brings in 2 MiB instead of 4 KiB, and
// fresh memory arrives zeroed without a pass of our own. A block's last huge page is left to small
// pages when less than half of it would be used. On the shared build machine a program
// that writes 192 MiB of fresh memory takes 0.8-1.0 s with small pages and 0.45 s with huge
// pages (2500 MB: 12.6 s and 8.6 s; 256 MB: 1.4 s and 0.03-1.0 s, as the machine has huge
// pages at hand); filling fresh memory is what costs most in a large bulk insertion (see
// bench/delaunay_insertion_reference). Smaller blocks, other systems and the sanitizer builds
// (whose checks need the general allocator) use calloc.
namespace largeBlock {

// A block of at least bytes zero bytes, aligned for any object; null when no memory can be had.
void* allocateZeroed(std::size_t bytes) noexcept;
// The block grown or cut to bytes, its contents kept up to the smaller size and the rest zero: the
// same block or a new one (a mapped block moves without copying), or null with the old block
// untouched when no memory can be had. A null block allocates.
void* resize(void* block, std::size_t bytes) noexcept;
// Frees a block of allocateZeroed or resize (null is ignored).
void release(void* block) noexcept;

}  // namespace largeBlock
