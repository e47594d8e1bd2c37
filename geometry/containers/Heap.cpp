#include "geometry/containers/Heap.h"

#include <climits>
#include <cstring>
#include <new>

Heap::Heap(ItemCompareFunction function) : Heap(function, 20) {}

Heap::Heap(ItemCompareFunction function, int n) : growthStep(n < 1 ? 1 : n), compareFunction(function)
{
    slots = new (std::nothrow) void*[growthStep]();
    if (slots)
        capacity = growthStep;
}

Heap::~Heap()
{
    delete[] slots;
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
            std::memcpy(grown, slots, sizeof(void*) * count);
        delete[] slots;
        slots = grown;
        capacity += growthStep;
    }
    slots[count] = item;
    ++count;
    siftUp(count - 1);
    return 1;
}

void* Heap::pop()
{
    if (count == 0)
        return nullptr;
    void* result = slots[0];
    --count;
    slots[0] = slots[count];
    slots[count] = nullptr;
    if (count > 0)
        siftDown(0);
    return result;
}

void Heap::siftUp(int slot)
{
    void* item = slots[slot];
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        if (order(slots[parent], item) > 0)
            break;
        slots[slot] = slots[parent];
        slot = parent;
    }
    slots[slot] = item;
}

void Heap::siftDown(int slot)
{
    void* item = slots[slot];
    while (slot < count / 2) {
        int child = 2 * slot + 1;
        if (child + 1 < count && order(slots[child], slots[child + 1]) < 0)
            ++child;
        if (order(item, slots[child]) >= 0)
            break;
        slots[slot] = slots[child];
        slot = child;
    }
    slots[slot] = item;
}
