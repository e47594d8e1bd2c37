#pragma once

// Pointers, each with a floating-point key. insertSorted keeps the keys ascending; append does not.
// The owner reads items and keys by index and empties the array by setting count to 0; neither the
// items nor anything they point to are owned.
class KeyedPtrArray {
public:
    KeyedPtrArray() = default;
    KeyedPtrArray(const KeyedPtrArray&) = delete;
    KeyedPtrArray& operator=(const KeyedPtrArray&) = delete;
    ~KeyedPtrArray();

    // Both return 1, or 0 with the array unchanged when the memory cannot be had.
    int append(void* item, double key);
    // Inserts before the first entry whose key is not less than key (so before equal keys).
    int insertSorted(void* item, double key);

    void** items = nullptr;
    double* keys = nullptr;
    int count = 0;
    int capacity = 0;
    // Slots added when full; the render queues set 100. Values below 1 count as 1.
    int growthStep = 1;

private:
    // New blocks of newCapacity slots holding the entries before pos, a gap at pos when gap is set,
    // then the rest.
    bool reallocate(int newCapacity, int pos, bool gap);
};
