#pragma once

#include "Projects/Database/ObjectDb/dbException.h"

#include <cstddef>
#include <type_traits>
#include <vector>

// A sequence of elements: the array field of a record, and a plain container where the program
// needs one. It always owns its elements; reading a record gives it its own copy of the stored ones.
// Access outside the array raises dbException (dbIndexOutOfRangeError) instead of touching memory
// that does not belong to it.
template<class T> class dbArray {
    static_assert(!std::is_same<T, bool>::value, "arrays of bool are not supported");

public:
    dbArray() = default;
    dbArray(const T* items, size_t count)
        : m_items(items, items + count)
    {
    }
    explicit dbArray(size_t count)
        : m_items(count)
    {
    }

    size_t length() const { return m_items.size(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    const T& operator[](size_t i) const { return m_items[check(i)]; }
    T& operator[](size_t i) { return m_items[check(i)]; }
    const T& getat(size_t i) const { return m_items[check(i)]; }
    void putat(size_t i, const T& item) { m_items[check(i)] = item; }

    // The elements as a C array (null when empty).
    const T* get() const { return m_items.empty() ? nullptr : m_items.data(); }
    T* data() { return m_items.empty() ? nullptr : m_items.data(); }

    void append(const T& item) { m_items.push_back(item); }
    void append(const T* items, size_t count) { m_items.insert(m_items.end(), items, items + count); }
    // Inserts before position pos (pos == length() appends).
    void insert(size_t pos, const T& item)
    {
        if (pos > m_items.size())
            throw dbException(dbIndexOutOfRangeError, "array insert position out of range", static_cast<int>(pos));
        m_items.insert(m_items.begin() + pos, item);
    }
    // Removes count elements from position pos.
    void remove(size_t pos, size_t count = 1)
    {
        if (pos > m_items.size() || count > m_items.size() - pos)
            throw dbException(dbIndexOutOfRangeError, "array remove range out of range", static_cast<int>(pos));
        m_items.erase(m_items.begin() + pos, m_items.begin() + pos + count);
    }
    void resize(size_t count) { m_items.resize(count); }
    void assign(const T* items, size_t count) { m_items.assign(items, items + count); }
    // Empties the array and releases its buffer.
    void clear() { std::vector<T>().swap(m_items); }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }

    friend bool operator==(const dbArray& a, const dbArray& b) { return a.m_items == b.m_items; }
    friend bool operator!=(const dbArray& a, const dbArray& b) { return !(a == b); }

private:
    size_t check(size_t i) const
    {
        if (i >= m_items.size())
            throw dbException(dbIndexOutOfRangeError, "array index out of range", static_cast<int>(i));
        return i;
    }

    std::vector<T> m_items;
};

// The first position of item in the array, -1 when it is not there.
template<class T> int dbArrayIndexOf(const dbArray<T>& array, const T& item)
{
    for (size_t i = 0; i < array.length(); ++i) {
        if (array[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}
