#pragma once

#include <cstring>

// A counted array of pointers that it does not own. It grows in fixed steps (100 slots unless
// changed), never by doubling, and answers access outside the entries in use with null.
class PtrArray {
public:
    static constexpr int defaultGrowthStep = 100;

    // n null entries. When the memory cannot be had the array is empty.
    explicit PtrArray(int n = 0);
    // Capacity = the source's count; the growth step is copied (100 for an empty source).
    PtrArray(const PtrArray& other);
    PtrArray& operator=(const PtrArray& other);
    ~PtrArray();

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    int getGrowthStep() const { return growthStep; }
    // Steps below 1 count as 1.
    void setGrowthStep(int step) { growthStep = step < 1 ? 1 : step; }
    bool isSorted() const { return sorted != 0; }

    // The entry, or null when i is outside 0..count-1.
    void* at(int i) const { return i < 0 || i >= count ? nullptr : elements[i]; }

    // Each returns 1, or 0 with the array unchanged when the memory cannot be had.
    int append(void* p)
    {
        // Inline while there is room: the cavity lists of the triangle meshes append a few entries
        // per inserted point.
        if (count == capacity)
            return appendGrowing(p);
        elements[count++] = p;
        sorted = 0;
        return 1;
    }
    // i >= count appends; i < 0 gives 0.
    int insert(int i, void* p);
    // Stores p at i, growing to the smallest multiple of the growth step that holds i; the count
    // becomes at least i + 1. Returns p, or null (array unchanged) for a negative index, which is
    // reported, or when the memory cannot be had.
    void* set(int i, void* p)
    {
        // Inline for the slots the array already has: the vertex-to-element maps of the triangle
        // meshes set three per new triangle.
        if (i < 0 || i >= capacity)
            return setGrowing(i, p);
        elements[i] = p;
        if (i >= count)
            count = i + 1;
        sorted = 0;
        return p;
    }
    // Appends the other's entries into a new block of growth step + both counts slots.
    int appendAll(const PtrArray& other);

    // 0 when i is outside 0..count-1; keeps the capacity and the sorted flag.
    int remove(int i)
    {
        if (i < 0 || i >= count)
            return 0;
        if (i < count - 1)
            std::memmove(elements + i, elements + i + 1, sizeof(void*) * (count - i - 1));
        elements[--count] = nullptr;
        return 1;
    }
    // Index of the n-th entry (counting from 1) equal to p; -1 when n <= 0 or there is none.
    int find(const void* p, int n = 1) const;
    // remove(find(p, n)): 1 when removed, 0 when not found.
    int removePtr(const void* p, int n = 1);

    // Cuts the capacity down to the count.
    void shrink();
    // Exchanges the entries, counts, capacities, growth steps and sorted flags of the two arrays.
    void swap(PtrArray& other) noexcept;
    // qsort over the entries; compare receives the addresses of two entries. The order of equal
    // entries is not fixed.
    void sort(int (*compare)(const void*, const void*));

private:
    // append() into a full array.
    int appendGrowing(void* p);
    // set() for a negative index or one beyond the capacity.
    void* setGrowing(int i, void* p);
    bool reallocate(int newCapacity);
    void copyFrom(const PtrArray& other);

    // Slots from count to capacity - 1 are always null.
    void** elements = nullptr;
    int count = 0;
    int capacity = 0;
    int growthStep = defaultGrowthStep;
    int sorted = 0;
};
