#pragma once

#include "geometry/containers/ItemCompareFunction.h"

// A binary heap of item pointers that it does not own; the top is the item that compares
// greatest (pass a reversed comparison to get the smallest on top). The slot array grows in fixed
// steps.
class Heap {
public:
    // 20 slots, growing by 20.
    explicit Heap(ItemCompareFunction function);
    // n slots, growing by n (at least 1).
    Heap(ItemCompareFunction function, int n);
    Heap(const Heap&) = delete;
    Heap& operator=(const Heap&) = delete;
    virtual ~Heap();

    // The stored function's answer; 0 when none is stored. Sifting calls the stored function
    // itself.
    virtual int compare(const void* a, const void* b);

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }

    // 1, or 0 with the heap unchanged when the memory cannot be had.
    int insert(void* item);
    // Takes the top item off; null when the heap is empty.
    void* pop();
    void* top() const { return count > 0 ? entries[0] : nullptr; }
    // The item in slot i, or null for i outside 0..count-1.
    void* get(int i) const { return i < 0 || i >= count ? nullptr : entries[i]; }

private:
    int order(const void* a, const void* b) const { return compareFunction ? compareFunction(a, b) : 0; }
    void siftUp(int slot);
    void siftDown(int slot);

    void** entries = nullptr;
    int count = 0;
    int capacity = 0;
    int growthStep = 20;
    ItemCompareFunction compareFunction = nullptr;
};
