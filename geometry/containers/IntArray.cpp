#include "geometry/containers/IntArray.h"

#include "geometry/base/ErrorReporting.h"

#include <climits>
#include <cstring>
#include <new>

IntArray::IntArray(int n)
{
    if (n <= 0)
        return;
    values = new (std::nothrow) int[n]();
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
    delete[] values;
    values = nullptr;
    count = capacity = 0;
    growthStep = other.growthStep;
    if (other.count > 0) {
        values = new (std::nothrow) int[other.count];
        if (values) {
            std::memcpy(values, other.values, sizeof(int) * other.count);
            count = capacity = other.count;
        }
    }
    return *this;
}

IntArray::~IntArray()
{
    delete[] values;
}

bool IntArray::reallocate(int newCapacity)
{
    int* block = new (std::nothrow) int[newCapacity]();
    if (!block)
        return false;
    if (count > 0)
        std::memcpy(block, values, sizeof(int) * count);
    delete[] values;
    values = block;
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
        const long long needed = (static_cast<long long>(i) / growthStep + 1) * growthStep;
        if (needed > INT_MAX || !reallocate(static_cast<int>(needed)))
            return 0;
    }
    values[i] = value;
    if (i >= count)
        count = i + 1;
    return 1;
}
