#pragma once

#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/UtilProcs.h"
#include "Projects/WkCommon/WkPolicies/WkNullLocking.h"
#include "Projects/WkCommon/WkPolicies/WkObjectExtL.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

// Growable array of the common library. Elements live contiguously and are relocated between and
// within buffers as bytes (no copy construction), so every element type must stay valid when its
// bytes are moved (strings, plain records, pointers and smart pointers do). Elements beyond the
// size are not constructed; elements are destroyed through their (possibly virtual) destructor.
//
// Every operation checks its arguments and reports a failed check to the assertion handler; the
// operation then leaves without reading or writing outside the buffer. Element access with a bad
// index yields a scratch element (reset to its default value at every such access) instead of
// touching memory outside the array.
//
// The lock policy is external: Append and Copy lock the source around the copy when it has a lock.
//
// The storage policy gives the element buffers: static Allocate (size in bytes, never 0; throws
// std::bad_alloc or returns a block) and Free (a block from Allocate, or null).
struct WkHeapStorage {
    static void* Allocate(size_t size) { return ::operator new(size); }
    static void Free(void* block) { ::operator delete(block); }
};

template<class TYPE, class ARG_TYPE = const TYPE&, class LOCK = WkNullLocking, class STORAGE = WkHeapStorage>
class WkArrayExtL : public WkObjectExtL<LOCK> {
public:
    explicit WkArrayExtL(LOCK* lock = nullptr)
        : WkObjectExtL<LOCK>(lock)
    {
    }
    WkArrayExtL(const WkArrayExtL& src)
        : WkObjectExtL<LOCK>(src.m_pLock)
    {
        *this = src;
    }
    ~WkArrayExtL() override
    {
        DestroyElements(m_pData, m_nSize);
        FreeBuffer(m_pData);
    }

    int32_t GetSize() const { return m_nSize; }
    int32_t GetMaxSize() const { return m_nMaxSize; }
    int32_t GetUpperBound() const { return m_nSize - 1; }
    TYPE* GetData() { return m_pData; }
    const TYPE* GetData() const { return m_pData; }

    const TYPE& GetAt(int32_t index) const
    {
        if (!IsValidIndex(index)) {
            WK_ASSERTION_FAILED();
            return Scratch();
        }
        return m_pData[index];
    }
    TYPE& ElementAt(int32_t index)
    {
        if (!IsValidIndex(index)) {
            WK_ASSERTION_FAILED();
            return Scratch();
        }
        return m_pData[index];
    }
    TYPE& operator[](int32_t index) { return ElementAt(index); }
    const TYPE& operator[](int32_t index) const { return GetAt(index); }

    void SetAt(int32_t index, ARG_TYPE newElement)
    {
        if (!IsValidIndex(index)) {
            WK_ASSERTION_FAILED();
            return;
        }
        m_pData[index] = newElement;
    }

    void SetAtGrow(int32_t index, ARG_TYPE newElement)
    {
        if (index < 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (index >= m_nSize) {
            if (index == std::numeric_limits<int32_t>::max()) {
                WK_ASSERTION_FAILED();
                return;
            }
            if (IsInBuffer(std::addressof(newElement))) {
                // The element lives in this array; keep a copy while the buffer moves.
                TYPE copy(newElement);
                SetSize(index + 1);
                if (index < m_nSize)
                    m_pData[index] = copy;
                return;
            }
            SetSize(index + 1);
            if (index >= m_nSize)
                return;
        }
        m_pData[index] = newElement;
    }

    // Appends a copy of the element; returns its index.
    int32_t Add(ARG_TYPE newElement)
    {
        int32_t index = m_nSize;
        SetAtGrow(index, newElement);
        return index;
    }

    // Appends an element made in place from the arguments, without a copy or a default element;
    // returns its index. The arguments may refer to elements of this array. The buffer grows as
    // with Add.
    template<class... ARGS> int32_t Emplace(ARGS&&... args)
    {
        const int32_t index = m_nSize;
        if (index == std::numeric_limits<int32_t>::max()) {
            WK_ASSERTION_FAILED();
            return index;
        }
        if (index < m_nMaxSize) {
            ::new (static_cast<void*>(m_pData + index)) TYPE(std::forward<ARGS>(args)...);
        } else {
            // Made in the new buffer while the old one, which the arguments may refer to, lives.
            const int32_t newMaxSize = MaxSizeFor(index + 1);
            TYPE* target = AllocateBuffer(newMaxSize);
            try {
                ::new (static_cast<void*>(target + index)) TYPE(std::forward<ARGS>(args)...);
            } catch (...) {
                FreeBuffer(target);
                throw;
            }
            if (index > 0)
                std::memcpy(static_cast<void*>(target), static_cast<const void*>(m_pData), ByteCount(index));
            FreeBuffer(m_pData);
            m_pData = target;
            m_nMaxSize = newMaxSize;
        }
        m_nSize = index + 1;
        return index;
    }

    // Sets the number of elements; growBy other than -1 becomes the growth step (0: automatic).
    void SetSize(int32_t newSize, int32_t growBy = -1)
    {
        if (newSize < 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (growBy != -1)
            m_nGrowBy = growBy;
        SetSizeEx(newSize, -1, MaxSizeFor(newSize));
    }

    // Sets size, growth step and capacity at once; -1 in an argument keeps the current value. A
    // capacity below the size becomes the size.
    void SetSizeEx(int32_t newSize, int32_t growBy, int32_t newMaxSize)
    {
        if (newSize == -1)
            newSize = m_nSize;
        if (growBy != -1)
            m_nGrowBy = growBy;
        if (newMaxSize == -1)
            newMaxSize = m_nMaxSize;
        if (newSize < 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (newMaxSize < newSize)
            newMaxSize = newSize;

        TYPE* target = m_pData;
        if (newMaxSize != m_nMaxSize)
            target = AllocateBuffer(newMaxSize);

        if (target != m_pData) {
            int32_t kept = newSize < m_nSize ? newSize : m_nSize;
            if (kept > 0)
                std::memcpy(static_cast<void*>(target), static_cast<const void*>(m_pData), ByteCount(kept));
        }
        if (newSize > m_nSize)
            ConstructElements(target + m_nSize, newSize - m_nSize);
        else if (newSize < m_nSize)
            DestroyElements(m_pData + newSize, m_nSize - newSize);

        if (target != m_pData) {
            FreeBuffer(m_pData);
            m_pData = target;
        }
        m_nSize = newSize;
        m_nMaxSize = newMaxSize;
    }

    // Shrinks the buffer to exactly the size (no buffer when the array is empty).
    void FreeExtra()
    {
        if (m_nSize != m_nMaxSize)
            SetSizeEx(-1, -1, m_nSize);
    }

    void RemoveAll() { SetSize(0); }

    void RemoveAt(int32_t index, int32_t count = 1)
    {
        if (index < 0 || count < 0 || static_cast<int64_t>(index) + count > m_nSize) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (count == 0)
            return;
        DestroyElements(m_pData + index, count);
        int32_t moveCount = m_nSize - (index + count);
        if (moveCount > 0)
            std::memmove(static_cast<void*>(m_pData + index), static_cast<const void*>(m_pData + index + count),
                ByteCount(moveCount));
        m_nSize -= count;
    }

    // Inserts count copies of the element at index; an index beyond the end first fills the gap
    // with default elements.
    void InsertAt(int32_t index, ARG_TYPE newElement, int32_t count = 1)
    {
        if (index < 0 || count <= 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (IsInBuffer(std::addressof(newElement))) {
            TYPE copy(newElement);
            InsertCopies(index, copy, count);
        } else {
            InsertCopies(index, newElement, count);
        }
    }

    // Inserts all elements of another array at startIndex.
    void InsertAt(int32_t startIndex, WkArrayExtL* newArray)
    {
        if (newArray == nullptr || startIndex < 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (newArray == this) {
            WkArrayExtL copy(*this);
            InsertAt(startIndex, &copy);
            return;
        }
        int32_t count = newArray->GetSize();
        if (count <= 0)
            return;
        InsertAt(startIndex, newArray->GetAt(0), count);
        if (static_cast<int64_t>(startIndex) + count > m_nSize)
            return;
        for (int32_t i = 0; i < count; i++)
            m_pData[startIndex + i] = newArray->m_pData[i];
    }

    // Appends the elements of src; returns the index of the first appended element.
    int32_t Append(const WkArrayExtL& src)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return m_nSize;
        }
        return AppendRange(src, 0, src.m_nSize);
    }

    // Appends the elements first..last of src (last -1: its last element); returns the index of the
    // first appended element. An empty source appends nothing and returns the size.
    int32_t Append(const WkArrayExtL& src, int32_t first, int32_t last)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return m_nSize;
        }
        if (src.m_nSize == 0)
            return m_nSize;
        if (last == -1)
            last = src.m_nSize - 1;
        if (first < 0 || first >= src.m_nSize || last < 0 || last >= src.m_nSize || last < first) {
            WK_ASSERTION_FAILED();
            return m_nSize;
        }
        return AppendRange(src, first, last - first + 1);
    }

    // Makes this array an element-wise copy of src.
    void Copy(const WkArrayExtL& src)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return;
        }
        bool locked = LockSource(src);
        SetSize(src.m_nSize);
        if (m_nSize == src.m_nSize) {
            for (int32_t i = 0; i < m_nSize; i++)
                m_pData[i] = src.m_pData[i];
        }
        if (locked)
            src.Unlock();
    }

    // Takes the source's lock pointer and its elements (assigned from the last to the first).
    WkArrayExtL& operator=(const WkArrayExtL& src)
    {
        if (&src == this) {
            WK_ASSERTION_FAILED();
            return *this;
        }
        this->m_pLock = src.m_pLock;
        SetSize(src.m_nSize);
        if (m_nSize == src.m_nSize) {
            for (int32_t i = m_nSize - 1; i >= 0; i--)
                m_pData[i] = src.m_pData[i];
        }
        return *this;
    }

    bool operator==(const WkArrayExtL& other) const
    {
        if (m_nSize != other.m_nSize)
            return false;
        for (int32_t i = m_nSize - 1; i >= 0; i--) {
            if (!(m_pData[i] == other.m_pData[i]))
                return false;
        }
        return true;
    }
    bool operator!=(const WkArrayExtL& other) const { return !(*this == other); }

    // Index of the first element equal to the argument at or after start, or -1.
    int32_t Find(ARG_TYPE element, int32_t start = 0) const
    {
        for (int32_t i = start < 0 ? 0 : start; i < m_nSize; i++) {
            if (m_pData[i] == element)
                return i;
        }
        return -1;
    }

    // Sorts with the element type's == and < (unstable).
    void Sort() { QuickSort(m_pData, m_nSize, sizeof(TYPE), &CompareElements, nullptr); }

    // Sorts with a comparison of two element pointers (negative, 0, positive); null is reported.
    void Sort(int (*compare)(const TYPE*, const TYPE*))
    {
        if (compare == nullptr) {
            QuickSort(m_pData, m_nSize, sizeof(TYPE), nullptr, nullptr);
            return;
        }
        QuickSort(m_pData, m_nSize, sizeof(TYPE), &CompareWith, &compare);
    }

    // Sorts and removes equal neighbours: the result is ascending and free of duplicates.
    void RemoveDuplicates()
    {
        Sort();
        for (int32_t i = m_nSize - 2; i >= 0; i--) {
            if (m_pData[i] == m_pData[i + 1])
                RemoveAt(i + 1);
        }
    }

protected:
    TYPE* m_pData = nullptr;
    int32_t m_nSize = 0;
    int32_t m_nMaxSize = 0;
    int32_t m_nGrowBy = 0;

private:
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < m_nSize; }

    // The capacity SetSize gives for newSize elements.
    int32_t MaxSizeFor(int32_t newSize) const
    {
        if (newSize == 0 || m_pData == nullptr)
            return newSize;
        if (newSize <= m_nMaxSize)
            return m_nMaxSize;
        int64_t step = m_nGrowBy;
        if (step == 0) {
            // An eighth of the size, at least 4. Steps above 1024 are not clamped, so that filling
            // very large arrays stays linear.
            step = m_nSize / 8;
            if (step < 4)
                step = 4;
        }
        int64_t candidate = static_cast<int64_t>(m_nMaxSize) + step;
        if (candidate < m_nMaxSize)
            WK_ASSERTION_FAILED();
        if (candidate > std::numeric_limits<int32_t>::max())
            candidate = std::numeric_limits<int32_t>::max();
        if (candidate < newSize)
            candidate = newSize;
        return static_cast<int32_t>(candidate);
    }

    bool IsInBuffer(const void* p) const
    {
        if (m_pData == nullptr)
            return false;
        auto address = reinterpret_cast<uintptr_t>(p);
        auto begin = reinterpret_cast<uintptr_t>(m_pData);
        return address >= begin && address < begin + ByteCount(m_nMaxSize);
    }

    static size_t ByteCount(int32_t count) { return static_cast<size_t>(count) * sizeof(TYPE); }

    static TYPE* AllocateBuffer(int32_t count)
    {
        if (count <= 0)
            return nullptr;
        return static_cast<TYPE*>(STORAGE::Allocate(ByteCount(count)));
    }
    static void FreeBuffer(TYPE* buffer) { STORAGE::Free(static_cast<void*>(buffer)); }

    // Value-initialises: plain values become 0.
    static void ConstructElements(TYPE* elements, int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            ::new (static_cast<void*>(elements + i)) TYPE();
    }
    static void DestroyElements(TYPE* elements, int32_t count)
    {
        for (int32_t i = 0; i < count; i++)
            elements[i].~TYPE();
    }

    // Stand-in returned by element access with a bad index.
    static TYPE& Scratch()
    {
        static thread_local TYPE scratch;
        scratch.~TYPE();
        ::new (static_cast<void*>(&scratch)) TYPE();
        return scratch;
    }

    template<class VALUE> void InsertCopies(int32_t index, const VALUE& newElement, int32_t count)
    {
        int64_t end = static_cast<int64_t>(index) + count;
        if (end > std::numeric_limits<int32_t>::max()
            || static_cast<int64_t>(m_nSize) + count > std::numeric_limits<int32_t>::max()) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (index < m_nSize) {
            int32_t oldSize = m_nSize;
            SetSize(m_nSize + count);
            if (m_nSize != oldSize + count)
                return;
            // Make room: drop the default elements the growth made at the end, move the tail up
            // and construct fresh elements in the gap.
            DestroyElements(m_pData + oldSize, count);
            std::memmove(static_cast<void*>(m_pData + index + count), static_cast<const void*>(m_pData + index),
                ByteCount(oldSize - index));
            ConstructElements(m_pData + index, count);
        } else {
            SetSize(index + count);
        }
        if (m_nSize < end) {
            WK_ASSERTION_FAILED();
            return;
        }
        for (int32_t i = 0; i < count; i++)
            m_pData[index + i] = newElement;
    }

    int32_t AppendRange(const WkArrayExtL& src, int32_t first, int32_t count)
    {
        int32_t oldSize = m_nSize;
        if (static_cast<int64_t>(oldSize) + count > std::numeric_limits<int32_t>::max()) {
            WK_ASSERTION_FAILED();
            return oldSize;
        }
        bool locked = LockSource(src);
        SetSize(oldSize + count);
        if (m_nSize == oldSize + count) {
            for (int32_t i = 0; i < count; i++)
                m_pData[oldSize + i] = src.m_pData[first + i];
        }
        if (locked)
            src.Unlock();
        return oldSize;
    }

    static bool LockSource(const WkArrayExtL& src)
    {
        if (src.m_pLock == nullptr)
            return false;
        src.Lock();
        return true;
    }

    static int CompareElements(const void* first, const void* second, void*)
    {
        const TYPE& a = *static_cast<const TYPE*>(first);
        const TYPE& b = *static_cast<const TYPE*>(second);
        if (a == b)
            return 0;
        return a < b ? -1 : 1;
    }

    static int CompareWith(const void* first, const void* second, void* context)
    {
        auto compare = *static_cast<int (**)(const TYPE*, const TYPE*)>(context);
        return compare(static_cast<const TYPE*>(first), static_cast<const TYPE*>(second));
    }
};
