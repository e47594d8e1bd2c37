#include "Projects/Database/ObjectDb/dbOidList.h"

#include <algorithm>

void dbOidList::grow()
{
    const size_t capacity = m_capacity * 2;
    std::unique_ptr<oid_t[]> heap(new oid_t[capacity]);
    std::copy(m_ids, m_ids + m_size, heap.get());
    m_heap = std::move(heap);
    m_ids = m_heap.get();
    m_capacity = capacity;
}

void dbOidList::erase(size_t i)
{
    std::copy(m_ids + i + 1, m_ids + m_size, m_ids + i);
    --m_size;
}
