#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstddef>
#include <memory>

// The object ids of a cursor's selection, in order. The first ones go into room inside the list
// itself: most cursors live for one record read by id (at()) or a look-up by key, and a vector's
// buffer cost each of them an allocation and a free (bench/region_compile at 10^5 road elements:
// 765,000 such buffers; the compile 22.887 -> 22.738 G instructions, callgrind). Room once taken is
// kept by clear() for the next selection. The list cannot be copied or moved: a selection's stream
// holds a reference to its cursor's list. The room beyond the inline ids grows through realloc: a
// selection of a whole table (10^7 ids) then moves its pages instead of copying them into fresh ones.
class dbOidList {
public:
    dbOidList() = default;
    dbOidList(const dbOidList&) = delete;
    dbOidList& operator=(const dbOidList&) = delete;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    oid_t operator[](size_t i) const { return m_ids[i]; }
    const oid_t* begin() const { return m_ids; }
    const oid_t* end() const { return m_ids + m_size; }

    void push_back(oid_t oid)
    {
        if (m_size == m_capacity)
            grow();
        m_ids[m_size++] = oid;
    }
    void clear() { m_size = 0; }
    // Removes the id at position i (below size()); the ids after it move up.
    void erase(size_t i);

private:
    static constexpr size_t kInlineIds = 4;

    void grow();

    oid_t m_inline[kInlineIds];
    struct Free {
        void operator()(oid_t* ids) const;
    };
    std::unique_ptr<oid_t, Free> m_heap;
    oid_t* m_ids = m_inline;
    size_t m_size = 0;
    size_t m_capacity = kInlineIds;
};
