#include "geometry/containers/PtrArray.h"

#include "geometry/base/ErrorReporting.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

PtrArray::PtrArray(int n)
{
    if (n <= 0)
        return;
    elements = new (std::nothrow) void*[n]();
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
    if (this == &other)
        return *this;
    delete[] elements;
    elements = nullptr;
    count = capacity = 0;
    copyFrom(other);
    return *this;
}

PtrArray::~PtrArray()
{
    delete[] elements;
}

void PtrArray::copyFrom(const PtrArray& other)
{
    sorted = 0;
    if (other.count <= 0) {
        growthStep = defaultGrowthStep;
        return;
    }
    growthStep = other.growthStep;
    elements = new (std::nothrow) void*[other.count];
    if (!elements)
        return;
    std::memcpy(elements, other.elements, sizeof(void*) * other.count);
    count = capacity = other.count;
}

bool PtrArray::reallocate(int newCapacity)
{
    void** block = nullptr;
    if (newCapacity > 0) {
        block = new (std::nothrow) void*[newCapacity]();
        if (!block)
            return false;
        if (count > 0)
            std::memcpy(block, elements, sizeof(void*) * count);
    }
    delete[] elements;
    elements = block;
    capacity = newCapacity;
    return true;
}

int PtrArray::appendGrowing(void* p)
{
    if (count == capacity) {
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
    const int otherCount = other.count;
    const long long newCapacity = static_cast<long long>(growthStep) + count + otherCount;
    if (newCapacity > INT_MAX)
        return 0;
    void** block = new (std::nothrow) void*[newCapacity]();
    if (!block)
        return 0;
    if (count > 0)
        std::memcpy(block, elements, sizeof(void*) * count);
    if (otherCount > 0)
        std::memcpy(block + count, other.elements, sizeof(void*) * otherCount);
    delete[] elements;
    elements = block;
    capacity = static_cast<int>(newCapacity);
    count += otherCount;
    if (otherCount > 0)
        sorted = 0;
    return 1;
}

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
    if (count < capacity)
        reallocate(count);
}

void PtrArray::sort(int (*compare)(const void*, const void*))
{
    sorted = 1;
    if (count > 1 && compare)
        std::qsort(elements, count, sizeof(void*), compare);
}
