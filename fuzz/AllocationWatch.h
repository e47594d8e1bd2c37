#pragma once

// The allocator's traffic of the whole process, for the budget of a read (FuzzBudget.h): every block
// asked for and freed, through the sanitizer's allocator hooks in the sanitizer builds, and in the
// plain build through malloc, calloc, realloc, the aligned forms and free, which AllocationWatch.cpp
// defines (they hand on to the C library's own and count what they hand out).

#include <cstdint>

namespace fuzz::allocationwatch {

// Starts watching (the sanitizer builds install their hooks here; the plain build watches from the
// start). A block handed out before and freed after counts as freed: the bytes held are only ever
// compared with the bytes held at an earlier moment.
void start();

// Bytes handed out in all since the watch began.
std::uint64_t allocated();

// Starts a stretch whose peak peakOfStretch answers, and answers the bytes held now.
std::int64_t startStretch();
// The most bytes held at once since startStretch.
std::int64_t peakOfStretch();

// Has the allocator call guard, in the thread that allocates, right after the block that takes
// allocated() past allocatedMark or the bytes held past heldMark, and after every 65,536th block
// (for a check of time), until guard is set again (null: none). The guard must not allocate while it
// is set: one that ends the process sets null first.
void setGuard(void (*guard)(), std::uint64_t allocatedMark, std::int64_t heldMark);

} // namespace fuzz::allocationwatch
