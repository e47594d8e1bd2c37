/*
 * Stores ints in one block from largeBlock, whose zero fill gives entries never written the value
 * 0. append and set grow the block through reallocate, and the members change only after it
 * succeeds. Copies are deep and take just the counted entries, without the spare slots.
 */
#include "geometry/containers/IntArray.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/LargeBlock.h"

#include <climits>
#include <cstring>
#include <new>

IntArray::IntArray(int n)
{
    if (n <= 0)
        return;
    values = static_cast<int*>(largeBlock::allocateZeroed(sizeof(int) * static_cast<size_t>(n)));
    if (values)
        count = capacity = n;
}

IntArray::IntArray(const IntArray& other)
{
    *this = other;
}

IntArray& IntArray::operator=(const IntArray& other)
{
    if (this == &other)
        return *this;
    // The old block goes first, so a failed allocation leaves this array empty instead of with its
    // former entries.
    largeBlock::release(values);
    values = nullptr;
    count = capacity = 0;
    growthStep = other.growthStep;
    if (other.count > 0) {
        values = static_cast<int*>(largeBlock::allocateZeroed(sizeof(int) * static_cast<size_t>(other.count)));
        if (values) {
            std::memcpy(values, other.values, sizeof(int) * other.count);
            count = capacity = other.count;
        }
    }
    return *this;
}

IntArray::~IntArray()
{
    largeBlock::release(values);
}

bool IntArray::reallocate(int newCapacity)
{
    // LargeBlock keeps the entries and clears the slots it adds; a large array grows without a
    // copy.
    void* block = largeBlock::resize(values, sizeof(int) * static_cast<size_t>(newCapacity));
    if (!block)
        return false;
    values = static_cast<int*>(block);
    capacity = newCapacity;
    return true;
}

int IntArray::append(int value)
{
    if (count == capacity) {
        if (capacity > INT_MAX - growthStep || !reallocate(capacity + growthStep))
            return 0;
    }
    values[count++] = value;
    return 1;
}

int IntArray::set(int i, int value)
{
    if (i < 0) {
        reportError(4, "IntArray::set()", "Index out of range");
        return 0;
    }
    if (i >= capacity) {
        // The next multiple of the step above i, computed in 64 bits so that it cannot overflow: i
        // = 7 with step 5 gives 10 slots.
        const long long needed = (static_cast<long long>(i) / growthStep + 1) * growthStep;
        if (needed > INT_MAX || !reallocate(static_cast<int>(needed)))
            return 0;
    }
    values[i] = value;
    if (i >= count)
        count = i + 1;
    return 1;
}
