#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// A list of plain values in one block of the C heap that grows through realloc, for lists that take a
// whole table's records (a national road network's edges, nodes and names). Blocks that large are
// mapped by the C library each on its own; a std::vector that grows copies its values into a new
// block whose pages the kernel must supply afresh, while the old block is still held. realloc moves
// a mapped block by remapping its pages instead: the values are neither copied nor faulted in again,
// and the old room and the new one are never held at once. Grown by a quarter at a time, so that the
// room left empty stays small beside the list.
// 40 M values of 24 bytes alone (glibc's heap on huge pages): 0.19 s of CPU and a peak of 921 MiB
// against 1.0 to 2.3 s and 1,605 MiB for a std::vector grown by a quarter at a time. The compile of
// bench/region_compile at 10^7 road elements beside the build before, at once, cores swapped: 252.98
// against 253.72 s CPU with the stages' and the export's whole-table lists in these, 251.03 against
// 252.88 and 250.51 against 252.38 s with a part of them; the routing block's peak 1,941 against
// 2,114 MiB. At 10^6, where such blocks are reused within the heap, 24.65 against 24.55 s (four
// pairs).
//
// T is moved byte by byte: it must be trivially copy-constructible and destructible. Pointers into
// the list are valid until it grows.
template<class T> class GrowingList {
    static_assert(std::is_trivially_copy_constructible<T>::value && std::is_trivially_destructible<T>::value,
        "GrowingList moves its values byte by byte");

public:
    GrowingList() = default;
    GrowingList(const GrowingList&) = delete;
    GrowingList& operator=(const GrowingList&) = delete;
    GrowingList(GrowingList&& other) noexcept { swap(other); }
    GrowingList& operator=(GrowingList&& other) noexcept
    {
        GrowingList(std::move(other)).swap(*this);
        return *this;
    }
    ~GrowingList() { std::free(m_data); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](size_t i) { return m_data[i]; }
    const T& operator[](size_t i) const { return m_data[i]; }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    void push_back(const T& value)
    {
        if (m_size == m_capacity) {
            const T copy = value; // value may lie in the list
            Grow(m_size + 1);
            new (m_data + m_size) T(copy);
        } else {
            new (m_data + m_size) T(value);
        }
        ++m_size;
    }
    template<class... Args> void emplace_back(Args&&... args) { push_back(T(std::forward<Args>(args)...)); }
    // Appends the values of first to last, which must not lie in the list.
    template<class Iterator> void append(Iterator first, Iterator last)
    {
        const size_t count = static_cast<size_t>(std::distance(first, last));
        if (m_size + count > m_capacity)
            Grow(m_size + count);
        for (T* to = m_data + m_size; first != last; ++first, ++to)
            new (to) T(*first);
        m_size += count;
    }
    // count copies of value in place of the values.
    void assign(size_t count, const T& value)
    {
        const T copy = value;
        clear();
        resize(count, copy);
    }
    // Inserts value before position (within the list or at its end); gives where it went.
    T* insert(const T* position, const T& value)
    {
        const size_t at = static_cast<size_t>(position - m_data);
        const T copy = value;
        if (m_size == m_capacity)
            Grow(m_size + 1);
        std::memmove(
            static_cast<void*>(m_data + at + 1), static_cast<const void*>(m_data + at), (m_size - at) * sizeof(T));
        new (m_data + at) T(copy);
        ++m_size;
        return m_data + at;
    }
    // Inserts count copies of value before position.
    void insert(const T* position, size_t count, const T& value)
    {
        if (count == 0)
            return; // an empty list has no block to move within
        const size_t at = static_cast<size_t>(position - m_data);
        const T copy = value;
        if (m_size + count > m_capacity)
            Grow(m_size + count);
        std::memmove(
            static_cast<void*>(m_data + at + count), static_cast<const void*>(m_data + at), (m_size - at) * sizeof(T));
        std::uninitialized_fill(m_data + at, m_data + at + count, copy);
        m_size += count;
    }
    // Cuts the list to count values or appends copies of value up to count.
    void resize(size_t count, const T& value = T())
    {
        if (count > m_capacity) {
            const T copy = value;
            Grow(count);
            std::uninitialized_fill(m_data + m_size, m_data + count, copy);
        } else if (count > m_size) {
            std::uninitialized_fill(m_data + m_size, m_data + count, value);
        }
        m_size = count;
    }
    // Room for count values without growing again.
    void reserve(size_t count)
    {
        if (count > m_capacity)
            Resize(count);
    }
    // Keeps the room.
    void clear() { m_size = 0; }
    // Gives back the room beyond the values.
    void shrink_to_fit()
    {
        if (m_size == 0)
            release();
        else if (m_size < m_capacity)
            Resize(m_size);
    }
    void swap(GrowingList& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    // Gives the room back too.
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

private:
    void Grow(size_t needed)
    {
        const size_t next = m_capacity + m_capacity / 4 + 64;
        Resize(next > needed ? next : needed);
    }
    void Resize(size_t count)
    {
        if (count > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        // As void*: a std::pair of plain values is moved byte by byte soundly, though its assignment
        // makes it no trivially copyable type.
        void* block = std::realloc(static_cast<void*>(m_data), count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        m_data = static_cast<T*>(block);
        m_capacity = count;
    }

    T* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
