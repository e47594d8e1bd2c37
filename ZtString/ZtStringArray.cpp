#include "ZtString/ZtStringArray.h"

#include "ZtString/StringHeap.h"

#include <new>

ZtStringArray::ZtStringArray()
{
}

ZtStringArray::ZtStringArray(const ZtStringArray& other)
    : Base(other)
{
}

ZtStringArray::~ZtStringArray()
{
}

ZtStringArray& ZtStringArray::operator=(const ZtStringArray& other)
{
    Base::operator=(other);
    return *this;
}

void* ZtStringStorage::Allocate(size_t size)
{
    void* block = StringHeapAlloc(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void ZtStringStorage::Free(void* block)
{
    StringHeapFree(block);
}

void* ZtStringArray::operator new(size_t size)
{
    return ZtStringStorage::Allocate(size);
}

void ZtStringArray::operator delete(void* p)
{
    StringHeapFree(p);
}

int32_t ZtStringArray::GetSize() const
{
    return Base::GetSize();
}

int32_t ZtStringArray::GetUpperBound() const
{
    return Base::GetUpperBound();
}

int32_t ZtStringArray::GetMaxSize() const
{
    return Base::GetMaxSize();
}

ZtString* ZtStringArray::GetData()
{
    return Base::GetData();
}

const ZtString* ZtStringArray::GetData() const
{
    return Base::GetData();
}

const ZtString& ZtStringArray::GetAt(int32_t index) const
{
    return Base::GetAt(index);
}

ZtString& ZtStringArray::ElementAt(int32_t index)
{
    return Base::ElementAt(index);
}

ZtString& ZtStringArray::operator[](int32_t index)
{
    return Base::ElementAt(index);
}

const ZtString& ZtStringArray::operator[](int32_t index) const
{
    return Base::GetAt(index);
}

void ZtStringArray::SetAt(int32_t index, const ZtString& value)
{
    Base::SetAt(index, value);
}

void ZtStringArray::SetAtGrow(int32_t index, const ZtString& value)
{
    Base::SetAtGrow(index, value);
}

void ZtStringArray::SetSize(int32_t newSize, int32_t growBy)
{
    Base::SetSize(newSize, growBy);
}

void ZtStringArray::SetSizeEx(int32_t newSize, int32_t growBy, int32_t newMaxSize)
{
    Base::SetSizeEx(newSize, growBy, newMaxSize);
}

int32_t ZtStringArray::Add(const ZtString& value)
{
    return Base::Add(value);
}

int32_t ZtStringArray::Append(const ZtStringArray& other)
{
    return Base::Append(other);
}

int32_t ZtStringArray::Append(const ZtStringArray& other, int32_t first, int32_t last)
{
    return Base::Append(other, first, last);
}

void ZtStringArray::Copy(const ZtStringArray& other)
{
    Base::Copy(other);
}

void ZtStringArray::InsertAt(int32_t index, const ZtString& value, int32_t count)
{
    Base::InsertAt(index, value, count);
}

void ZtStringArray::InsertAt(int32_t index, ZtStringArray* other)
{
    Base::InsertAt(index, other);
}

void ZtStringArray::RemoveAt(int32_t index, int32_t count)
{
    Base::RemoveAt(index, count);
}

void ZtStringArray::RemoveAll()
{
    Base::RemoveAll();
}

void ZtStringArray::FreeExtra()
{
    Base::FreeExtra();
}

int32_t ZtStringArray::Find(const ZtString& value, int32_t start) const
{
    return Base::Find(value, start);
}

void ZtStringArray::RemoveDuplicates()
{
    Base::RemoveDuplicates();
}

void ZtStringArray::Sort()
{
    Base::Sort();
}

void ZtStringArray::Sort(int (*compare)(const ZtString*, const ZtString*))
{
    Base::Sort(compare);
}

signed char ZtStringArray::operator==(const ZtStringArray& other) const
{
    return Base::operator==(other);
}

signed char ZtStringArray::operator!=(const ZtStringArray& other) const
{
    return Base::operator!=(other);
}
