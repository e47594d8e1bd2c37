#pragma once

#include <cstddef>

// Zero-filled memory for the library's arrays (pointer arrays, vertex arrays, the pools of mesh
// elements). Blocks of 2 MiB or more are mapped on their own, aligned to 2 MiB: fresh memory
// arrives zeroed without a pass of our own, a block grows without a copy, and a freed block goes
// straight back to the system. Smaller blocks, other systems and the sanitizer builds (whose
// checks need the general allocator) use calloc.
//
// The kernel is not asked for huge pages. Where its huge-page defrag setting is "madvise" (as on
// the shared build machines), the first touch of each advised 2 MiB waits until a huge page is
// free, compacting memory for it; on a shared host whose memory is fragmented that cost more
// than the fewer faults and TLB misses saved: a bulk insertion of 10^6 points spent 0.04-0.48 s
// in the kernel with the advice and 0.08-0.14 s without, one of 10^7 points 1.8-5.8 s against
// 1.1-2.5 s, and even asked for only while the kernel had them free a build of 10^6 points spent
// more (0.12-0.29 s) than on small pages (bench/delaunay_insertion_reference). Memory about to be
// written is brought in ahead instead (prefault): one call for many pages costs about 40 % less
// system time than a fault for each.
namespace largeBlock {

// A block of at least bytes zero bytes, aligned for any object; null when no memory can be had.
void* allocateZeroed(std::size_t bytes) noexcept;
// The block grown or cut to bytes, its contents kept up to the smaller size and the rest zero: the
// same block or a new one (a mapped block moves without copying), or null with the old block
// untouched when no memory can be had. A null block allocates.
void* resize(void* block, std::size_t bytes) noexcept;
// Brings in the pages of the bytes from from on that are not there yet, as writing to them would
// (their contents stay as they are), in one call instead of a page fault for each: for memory
// about to be written. Does nothing where the system cannot.
void prefault(void* from, std::size_t bytes) noexcept;
// Frees a block of allocateZeroed or resize (null is ignored).
void release(void* block) noexcept;

} // namespace largeBlock
