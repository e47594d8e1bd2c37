/*
 * Grows the id list by doubling and closes the gap after an erase.
 */
#include "Projects/Database/ObjectDb/dbOidList.h"

#include <algorithm>
#include <cstdlib>
#include <new>

void dbOidList::Free::operator()(oid_t* ids) const
{
    std::free(ids);
}

void dbOidList::grow()
{
    const size_t capacity = m_capacity * 2;
    oid_t* heap = static_cast<oid_t*>(std::realloc(m_heap.get(), capacity * sizeof(oid_t)));
    if (heap == nullptr)
        throw std::bad_alloc();
    // At the first growth, from 4 to 8 ids, realloc had no old block, so the inline ids are copied
    // here.
    if (!m_heap)
        std::copy(m_ids, m_ids + m_size, heap);
    static_cast<void>(m_heap.release()); // realloc took the old block
    m_heap.reset(heap);
    m_ids = heap;
    m_capacity = capacity;
}

void dbOidList::erase(size_t i)
{
    std::copy(m_ids + i + 1, m_ids + m_size, m_ids + i);
    --m_size;
}
