#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The tables that an exporter reads with one select before its pass keep the ids in ascending
// order, as the select gives them, and entry i beside id i.

// The place of id among ids (a std::vector or GrowingList of oid_t), -1 when they do not hold it.
//
// A table read whole holds most ids of its range, so the range is first narrowed by the ids at its
// ends: distinct ascending ids put id no more places from an end than it differs from that end's
// id. Within what is left the place is guessed as if the ids were spread evenly, and the range
// narrowed around the guess. Halving a table of 10^6 ids missed the cache on most of its 20 steps;
// these steps touch a line or two, and a range left wide by ids spread unevenly is halved.
// Guessing first from the ends alone, with a floating division, took as long at 10^6 road
// elements and more instructions at 10^5.
template<class Ids> ptrdiff_t PlaceById(const Ids& ids, oid_t id)
{
    if (ids.empty() || id < ids.front() || id > ids.back())
        return -1;
    size_t low = 0;
    size_t high = ids.size() - 1;
    // ids[low] <= id <= ids[high] from here on.
    for (int step = 0; step < 4 && low < high; step++) {
        high = std::min<size_t>(high, low + (id - ids[low]));
        const size_t belowHigh = ids[high] - id;
        low = std::max<size_t>(low, belowHigh < high ? high - belowHigh : 0);
        if (low == high)
            break;
        const uint64_t span = ids[high] - ids[low];
        const size_t guess = low + static_cast<size_t>(static_cast<uint64_t>(id - ids[low]) * (high - low) / span);
        if (ids[guess] == id)
            return static_cast<ptrdiff_t>(guess);
        if (ids[guess] < id)
            low = guess + 1;
        else
            high = guess - 1;
        if (ids[low] > id || ids[high] < id)
            return -1;
    }
    const auto end = ids.begin() + static_cast<ptrdiff_t>(high) + 1;
    const auto found = std::lower_bound(ids.begin() + static_cast<ptrdiff_t>(low), end, id);
    return found != end && *found == id ? found - ids.begin() : -1;
}

// The entry of id, null when the table does not hold it.
template<class Ids, class Entries>
auto EntryById(const Ids& ids, const Entries& entries, oid_t id) -> decltype(&entries[0])
{
    const ptrdiff_t place = PlaceById(ids, id);
    return place < 0 ? nullptr : &entries[static_cast<size_t>(place)];
}
