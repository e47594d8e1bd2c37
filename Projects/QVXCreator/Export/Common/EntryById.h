#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The tables that an exporter reads with one select before its pass keep the ids in ascending
// order, as the select gives them, and entry i beside id i.

// The place of id among ids, -1 when they do not hold it.
inline ptrdiff_t PlaceById(const std::vector<oid_t>& ids, oid_t id)
{
    const auto found = std::lower_bound(ids.begin(), ids.end(), id);
    return found != ids.end() && *found == id ? found - ids.begin() : -1;
}

// The entry of id, null when the table does not hold it.
template<class T> const T* EntryById(const std::vector<oid_t>& ids, const std::vector<T>& entries, oid_t id)
{
    const ptrdiff_t place = PlaceById(ids, id);
    return place < 0 ? nullptr : &entries[static_cast<size_t>(place)];
}
