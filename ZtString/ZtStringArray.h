#pragma once

#include "ZtString/ZtString.h"
#include "ZtString/ZtStringExport.h"

#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstddef>
#include <cstdint>

// The lock policy of string arrays: locking does nothing, so an array belongs to one thread at a
// time.
class ZtStringNullLocking {
public:
    void Lock() { }
    void Unlock() { }
};

// The element buffers of string arrays: blocks of the string library's pool. Defined inside the
// library only, so that every buffer is allocated and freed there.
struct ZtStringStorage {
    // Throws std::bad_alloc when no block can be had.
    static void* Allocate(size_t size);
    static void Free(void* block);
};

// A growable array of strings (the common library's array with the null lock). Every operation
// runs inside the string library: element storage comes from its pool, and failed checks (an
// index outside the array, appending an array to itself, ...) go to the library's own assertion
// handler and change nothing.
class ZTSTRING_EXPORT ZtStringArray : public WkArray<ZtString, const ZtString&, ZtStringNullLocking, ZtStringStorage> {
public:
    ZtStringArray();
    ZtStringArray(const ZtStringArray& other);
    ~ZtStringArray() override;
    ZtStringArray& operator=(const ZtStringArray& other);

    // Arrays made with new come from the library's pool, wherever they are made and deleted.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    int32_t GetSize() const;
    int32_t GetUpperBound() const;
    int32_t GetMaxSize() const;
    ZtString* GetData();
    const ZtString* GetData() const;

    // An index outside 0 .. size - 1 is reported and gives an empty scratch string.
    const ZtString& GetAt(int32_t index) const;
    ZtString& ElementAt(int32_t index);
    ZtString& operator[](int32_t index);
    const ZtString& operator[](int32_t index) const;
    void SetAt(int32_t index, const ZtString& value);
    void SetAtGrow(int32_t index, const ZtString& value);

    void SetSize(int32_t newSize, int32_t growBy = -1);
    void SetSizeEx(int32_t newSize, int32_t growBy, int32_t newMaxSize);
    // Gives the new element's index.
    int32_t Add(const ZtString& value);
    // Both give the index of the first appended element. The ranged form appends other's elements
    // first .. last (last -1: to other's last element) and appends nothing when other is empty.
    int32_t Append(const ZtStringArray& other);
    int32_t Append(const ZtStringArray& other, int32_t first, int32_t last);
    void Copy(const ZtStringArray& other);
    void InsertAt(int32_t index, const ZtString& value, int32_t count = 1);
    void InsertAt(int32_t index, ZtStringArray* other);
    void RemoveAt(int32_t index, int32_t count = 1);
    void RemoveAll();
    void FreeExtra();

    // The first index at or after start holding an equal string, -1 when none.
    int32_t Find(const ZtString& value, int32_t start = 0) const;
    // Sorted by UTF-16 unit values, ascending, and free of duplicates.
    void RemoveDuplicates();
    void Sort();
    void Sort(int (*compare)(const ZtString*, const ZtString*));

    // Equal sizes and pairwise equal strings.
    signed char operator==(const ZtStringArray& other) const;
    signed char operator!=(const ZtStringArray& other) const;

private:
    typedef WkArray<ZtString, const ZtString&, ZtStringNullLocking, ZtStringStorage> Base;
};
