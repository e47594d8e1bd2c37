/*
 * Holds items and keys in two parallel arrays that share count and capacity. append writes behind
 * the last entry, while insertSorted finds its slot by bisection and has reallocate build new
 * blocks with a gap there. The bisection needs ascending keys, so entries added by append must
 * keep that order if insertSorted is to follow.
 */
#include "geometry/containers/KeyedPtrArray.h"

#include <climits>
#include <cstring>
#include <new>

KeyedPtrArray::~KeyedPtrArray()
{
    delete[] items;
    delete[] keys;
}

bool KeyedPtrArray::reallocate(int newCapacity, int pos, bool gap)
{
    void** newItems = new (std::nothrow) void*[newCapacity]();
    double* newKeys = new (std::nothrow) double[newCapacity]();
    // Both blocks must exist before the old ones are given up; deleting a null one does nothing.
    if (!newItems || !newKeys) {
        delete[] newItems;
        delete[] newKeys;
        return false;
    }
    if (pos > 0) {
        std::memcpy(newItems, items, sizeof(void*) * pos);
        std::memcpy(newKeys, keys, sizeof(double) * pos);
    }
    const int shift = gap ? 1 : 0;
    if (count > pos) {
        std::memcpy(newItems + pos + shift, items + pos, sizeof(void*) * (count - pos));
        std::memcpy(newKeys + pos + shift, keys + pos, sizeof(double) * (count - pos));
    }
    delete[] items;
    delete[] keys;
    items = newItems;
    keys = newKeys;
    capacity = newCapacity;
    return true;
}

int KeyedPtrArray::append(void* item, double key)
{
    if (count >= capacity) {
        const int step = growthStep < 1 ? 1 : growthStep;
        if (count > INT_MAX - step || !reallocate(count + step, count, false))
            return 0;
    }
    items[count] = item;
    keys[count] = key;
    ++count;
    return 1;
}

int KeyedPtrArray::insertSorted(void* item, double key)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        // Keys 1, 3, 3, 5 with key 3 narrow to low = 1, ahead of both equal keys.
        if (keys[mid] < key)
            low = mid + 1;
        else
            high = mid;
    }
    if (low >= count)
        return append(item, key);

    int newCapacity = capacity;
    if (count >= capacity) {
        const int step = growthStep < 1 ? 1 : growthStep;
        if (count > INT_MAX - step)
            return 0;
        newCapacity = count + step;
    }
    if (!reallocate(newCapacity, low, true))
        return 0;
    items[low] = item;
    keys[low] = key;
    ++count;
    return 1;
}
