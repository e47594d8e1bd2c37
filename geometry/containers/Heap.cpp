/*
 * Keeps the greatest item in slot 0 of an array where the parent of slot i is (i - 1) / 2. insert
 * puts an item behind the last one and lifts it; pop moves the last item to the top and lowers it.
 * With no stored function, order treats all items as equal.
 */
#include "geometry/containers/Heap.h"

#include <climits>
#include <cstring>
#include <new>

Heap::Heap(ItemCompareFunction function)
    : Heap(function, 20)
{
}

Heap::Heap(ItemCompareFunction function, int n)
    : growthStep(n < 1 ? 1 : n)
    , compareFunction(function)
{
    // A failed allocation leaves capacity at 0, so the next insert tries again.
    entries = new (std::nothrow) void*[growthStep]();
    if (entries)
        capacity = growthStep;
}

Heap::~Heap()
{
    delete[] entries;
}

int Heap::compare(const void* a, const void* b)
{
    return order(a, b);
}

int Heap::insert(void* item)
{
    if (count == capacity) {
        if (capacity > INT_MAX - growthStep)
            return 0;
        void** grown = new (std::nothrow) void*[capacity + growthStep]();
        if (!grown)
            return 0;
        if (count > 0)
            std::memcpy(grown, entries, sizeof(void*) * count);
        delete[] entries;
        entries = grown;
        capacity += growthStep;
    }
    entries[count] = item;
    ++count;
    siftUp(count - 1);
    return 1;
}

void* Heap::pop()
{
    if (count == 0)
        return nullptr;
    void* result = entries[0];
    --count;
    entries[0] = entries[count];
    entries[count] = nullptr;
    if (count > 0)
        siftDown(0);
    return result;
}

void Heap::siftUp(int slot)
{
    void* item = entries[slot];
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        // Only a strictly greater parent stops the climb, so a new item passes its equals.
        if (order(entries[parent], item) > 0)
            break;
        entries[slot] = entries[parent];
        slot = parent;
    }
    entries[slot] = item;
}

void Heap::siftDown(int slot)
{
    void* item = entries[slot];
    // Slots from count / 2 on have no child: with 5 items, slots 2 to 4.
    while (slot < count / 2) {
        int child = 2 * slot + 1;
        if (child + 1 < count && order(entries[child], entries[child + 1]) < 0)
            ++child;
        if (order(item, entries[child]) >= 0)
            break;
        entries[slot] = entries[child];
        slot = child;
    }
    entries[slot] = item;
}
