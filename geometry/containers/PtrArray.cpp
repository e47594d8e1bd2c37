/*
 * Keeps a counted list of pointers in one block from largeBlock; the objects pointed to are never
 * freed here. Growth goes through reallocate, except in appendAll, which builds a new block. Slots
 * from count on stay null, so set can jump ahead without clearing what it skips. The sorted flag
 * is raised by sort and dropped when entries are added or overwritten.
 */
#include "geometry/containers/PtrArray.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/LargeBlock.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// n null slots (one at least), from LargeBlock: the element lists of large meshes grow without a
// copy.
void** allocateSlots(long long n)
{
    // Asking for at least one slot means that null can only be a failure.
    return static_cast<void**>(largeBlock::allocateZeroed(sizeof(void*) * static_cast<size_t>(n > 0 ? n : 1)));
}

} // namespace

PtrArray::PtrArray(int n)
{
    if (n <= 0)
        return;
    elements = allocateSlots(n);
    if (!elements)
        return;
    count = capacity = n;
}

PtrArray::PtrArray(const PtrArray& other)
{
    copyFrom(other);
}

PtrArray& PtrArray::operator=(const PtrArray& other)
{
    // Without this test a self-assignment would release the very entries it is about to copy.
    if (this == &other)
        return *this;
    largeBlock::release(elements);
    elements = nullptr;
    count = capacity = 0;
    copyFrom(other);
    return *this;
}

PtrArray::~PtrArray()
{
    largeBlock::release(elements);
}

// Expects this array to hold no block, since elements is overwritten without a release. The copy
// starts as unsorted even if other is sorted, and an empty other gives the default growth step
// instead of its own.
void PtrArray::copyFrom(const PtrArray& other)
{
    sorted = 0;
    if (other.count <= 0) {
        growthStep = defaultGrowthStep;
        return;
    }
    growthStep = other.growthStep;
    elements = allocateSlots(other.count);
    if (!elements)
        return;
    std::memcpy(elements, other.elements, sizeof(void*) * other.count);
    count = capacity = other.count;
}

bool PtrArray::reallocate(int newCapacity)
{
    // The slots from count on are null, so keeping the block's contents keeps the entries.
    if (newCapacity <= 0) {
        largeBlock::release(elements);
        elements = nullptr;
    } else {
        void* block = largeBlock::resize(elements, sizeof(void*) * static_cast<size_t>(newCapacity));
        if (!block)
            return false;
        elements = static_cast<void**>(block);
    }
    capacity = newCapacity;
    return true;
}

int PtrArray::appendGrowing(void* p)
{
    if (count == capacity) {
        // The limit is tested by subtraction because capacity + growthStep itself could overflow.
        if (capacity > INT_MAX - growthStep || !reallocate(capacity + growthStep))
            return 0;
    }
    elements[count++] = p;
    sorted = 0;
    return 1;
}

int PtrArray::insert(int i, void* p)
{
    if (i >= count)
        return append(p);
    if (i < 0)
        return 0;
    if (count == capacity) {
        if (capacity > INT_MAX - growthStep || !reallocate(capacity + growthStep))
            return 0;
    }
    // The ranges overlap, hence memmove: with 5 entries and i = 2, slots 2 to 4 move to 3 to 5.
    std::memmove(elements + i + 1, elements + i, sizeof(void*) * (count - i));
    elements[i] = p;
    ++count;
    sorted = 0;
    return 1;
}

void* PtrArray::setGrowing(int i, void* p)
{
    if (i < 0) {
        reportError(4, "PtrArray::set()", "Index out of range");
        return nullptr;
    }
    if (i >= capacity) {
        // Rounds up to whole steps: i = 25 with step 10 gives 30 slots.
        const long long needed = (static_cast<long long>(i) / growthStep + 1) * growthStep;
        if (needed > INT_MAX || !reallocate(static_cast<int>(needed)))
            return nullptr;
    }
    elements[i] = p;
    if (i >= count)
        count = i + 1;
    sorted = 0;
    return p;
}

int PtrArray::appendAll(const PtrArray& other)
{
    // The new block has growthStep free slots at the end: 3 and 4 entries with step 10 make 17
    // slots. The old block is released only after both copies, so appending an array to itself
    // works.
    const int otherCount = other.count;
    const long long newCapacity = static_cast<long long>(growthStep) + count + otherCount;
    if (newCapacity > INT_MAX)
        return 0;
    void** block = allocateSlots(newCapacity);
    if (!block)
        return 0;
    if (count > 0)
        std::memcpy(block, elements, sizeof(void*) * count);
    if (otherCount > 0)
        std::memcpy(block + count, other.elements, sizeof(void*) * otherCount);
    largeBlock::release(elements);
    elements = block;
    capacity = static_cast<int>(newCapacity);
    count += otherCount;
    if (otherCount > 0)
        sorted = 0;
    return 1;
}

// Finds the n-th occurrence, counted from 1: in a, b, a the second a is at 2. n drops only on a
// match.
int PtrArray::find(const void* p, int n) const
{
    if (n <= 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (elements[i] == p && --n == 0)
            return i;
    }
    return -1;
}

int PtrArray::removePtr(const void* p, int n)
{
    const int i = find(p, n);
    return i < 0 ? 0 : remove(i);
}

void PtrArray::shrink()
{
    // An empty list gives up its block altogether, as reallocate releases it for a capacity of 0.
    if (count < capacity)
        reallocate(count);
}

void PtrArray::swap(PtrArray& other) noexcept
{
    std::swap(elements, other.elements);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(growthStep, other.growthStep);
    std::swap(sorted, other.sorted);
}

// qsort passes the addresses of two slots, so compare receives pointers to the stored pointers and
// must dereference once to reach an item pointer. Entries that compare equal may end up in any
// order.
void PtrArray::sort(int (*compare)(const void*, const void*))
{
    sorted = 1;
    if (count > 1 && compare)
        std::qsort(elements, count, sizeof(void*), compare);
}
