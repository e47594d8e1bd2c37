#pragma once

#include <cstddef>

// Compiled into a program (the object library ventora_allocation_ceiling), this replaces the global
// operator new: a single request above the ceiling is refused as if the memory were not there
// (std::bad_alloc, or null from the nothrow forms) and remembered. The ceiling is the largest block
// a reader of the tree asks for, a 16384 x 16384 RGBA picture, so a test shows with it that a hostile
// size never reaches the allocator, without the machine paying for the request.
//
// Under AddressSanitizer nothing is replaced (its own allocator stays in charge of new and delete):
// the sanitizer's max_allocation_size_mb=1024 option reports such a request instead, and the counts
// stay 0.
namespace allocationceiling {

constexpr std::size_t ceiling = std::size_t(1) << 30;

// Requests refused so far in this process, and the largest of them (0 when none).
std::size_t refusedCount();
std::size_t largestRefused();

} // namespace allocationceiling
