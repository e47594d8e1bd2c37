#pragma once

// A counted array of ints that grows in fixed steps (1 unless changed).
class IntArray {
public:
    // n entries of 0. When the memory cannot be had the array is empty.
    explicit IntArray(int n = 0);
    IntArray(const IntArray& other);
    IntArray& operator=(const IntArray& other);
    ~IntArray();

    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    int getGrowthStep() const { return growthStep; }
    // Steps below 1 count as 1.
    void setGrowthStep(int step) { growthStep = step < 1 ? 1 : step; }

    // The entry, or 0 when i is outside 0..count-1.
    int at(int i) const { return i < 0 || i >= count ? 0 : values[i]; }

    // Returns 1, or 0 with the array unchanged when the memory cannot be had.
    int append(int value);
    // Stores the value at i, growing as PtrArray::set does; slots passed over hold 0. Returns 1,
    // or 0 (array unchanged) for a negative index, which is reported, or when the memory cannot
    // be had.
    int set(int i, int value);

private:
    bool reallocate(int newCapacity);

    // Slots from count to capacity - 1 are always 0.
    int* values = nullptr;
    int count = 0;
    int capacity = 0;
    int growthStep = 1;
};
