#include "ZtString/ZtWCharArray.h"

#include "ZtString/StringHeap.h"
#include "ZtString/ZtAssert.h"
#include "ZtString/ZtStringImpl.h"

#include <cstring>

ZtWCharArray::ZtWCharArray()
    : m_block(nullptr)
{
}

ZtWCharArray::ZtWCharArray(const ZtWCharArray& other)
    : m_block(other.m_block)
{
    if (m_block)
        ++*m_block;
}

ZtWCharArray::~ZtWCharArray()
{
    Release();
}

ZtWCharArray& ZtWCharArray::operator=(const ZtWCharArray& other)
{
    if (this == &other)
        return *this;
    Release();
    m_block = other.m_block;
    if (m_block)
        ++*m_block;
    return *this;
}

const char16_t* ZtWCharArray::GetData() const
{
    return m_block ? reinterpret_cast<const char16_t*>(m_block + 1) : nullptr;
}

ZtWCharArray ZtWCharArray::FromZtString(const ZtString& s)
{
    ZtWCharArray result;
    const QString& text = Q(s);
    const size_t units = static_cast<size_t>(text.size());
    void* block = StringHeapAlloc(sizeof(int32_t) + sizeof(char16_t) * (units + 1));
    if (block == nullptr) {
        AssertionFailed("ZtWCharArray", __LINE__);
        return result;
    }
    result.m_block = static_cast<int32_t*>(block);
    *result.m_block = 1;
    char16_t* data = reinterpret_cast<char16_t*>(result.m_block + 1);
    std::memcpy(data, text.utf16(), units * sizeof(char16_t));
    data[units] = 0;
    return result;
}

void ZtWCharArray::Release()
{
    if (m_block && --*m_block == 0)
        StringHeapFree(m_block);
    m_block = nullptr;
}
