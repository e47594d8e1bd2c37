#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The positions of a cluster's references sorted by their ids, for reading the records in that
// order: the records of a cluster lie in runs of near ids, so that in this order a look-up finds
// the pages of the file that the one before it went through (and the table may read a run ahead).
// Reading changes nothing, so the records read are the same in either order.
class RecordsInIdOrder {
public:
    template<class Record> void Sort(const dbArray<dbReference<Record>>& references)
    {
        m_keys.resize(references.size());
        for (size_t i = 0; i < references.size(); i++)
            m_keys[i] = static_cast<uint64_t>(references[i].getOid()) << 32 | static_cast<uint32_t>(i);
        std::sort(m_keys.begin(), m_keys.end());
    }

    size_t size() const { return m_keys.size(); }
    // The position of the i-th reference in the order of ids, and its id.
    size_t PositionAt(size_t i) const { return static_cast<uint32_t>(m_keys[i]); }
    oid_t IdAt(size_t i) const { return static_cast<oid_t>(m_keys[i] >> 32); }

    // The position of a reference to oid, or -1 when there is none. Halved on purpose: a cluster's
    // keys stay in the cache, and PlaceById's guesses over their runs of near ids made the look-ups
    // of the cluster converters slower at 10^6 road elements (4.8 -> 6.1 % of the export's time).
    int64_t Find(oid_t oid) const
    {
        const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), static_cast<uint64_t>(oid) << 32);
        if (found == m_keys.end() || static_cast<oid_t>(*found >> 32) != oid)
            return -1;
        return static_cast<uint32_t>(*found);
    }

    // Fills records (sized to the references) with the referenced records, read in the order of
    // ids; the records are assigned, so that their arrays keep their room from the cluster before.
    template<class Record>
    void Load(const dbArray<dbReference<Record>>& references, dbCursor<Record>& cursor, std::vector<Record>& records)
    {
        Sort(references);
        records.resize(references.size());
        for (size_t i = 0; i < m_keys.size(); i++)
            records[PositionAt(i)] = *cursor.at(dbReference<Record>(IdAt(i)));
    }

private:
    std::vector<uint64_t> m_keys; // id in the high half, position in the low one
};
