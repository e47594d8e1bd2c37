#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/GrowingList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Output ids by record id, in a table indexed by the id's distance from the lowest one held: the
// records of one table take nearly consecutive ids, so that the table stays small, and a lookup
// costs no hashing and no node of its own (a hash map of a million ids spent more time in them
// than the exporter in its lookups).
class OidIndexedIds {
public:
    // The id stored for oid, null when none is.
    const uint32_t* Find(oid_t oid) const
    {
        if (oid < m_base || oid - m_base >= m_known.size() || m_known[oid - m_base] == 0)
            return nullptr;
        return &m_ids[oid - m_base];
    }
    // The id stored for oid; id is stored when none was (an existing one is kept).
    uint32_t Emplace(oid_t oid, uint32_t id)
    {
        if (m_known.empty())
            m_base = oid;
        else if (oid < m_base)
            Lower(oid);
        const size_t at = oid - m_base;
        if (at >= m_known.size()) {
            m_known.resize(at + 1, 0);
            m_ids.resize(at + 1, 0);
        }
        if (m_known[at] == 0) {
            m_known[at] = 1;
            m_ids[at] = id;
        }
        return m_ids[at];
    }

private:
    // Makes room below the lowest id held down to oid, and as much again as the table holds, so
    // that ids arriving in descending order move the table only a few times.
    void Lower(oid_t oid)
    {
        const size_t room = std::max<size_t>(m_base - oid, std::min<size_t>(m_known.size(), oid));
        m_known.insert(m_known.begin(), room, 0);
        m_ids.insert(m_ids.begin(), room, 0);
        m_base -= static_cast<oid_t>(room);
    }

    oid_t m_base = 0;
    // Grown in place (a routing block's output ids by the id of every node and edge).
    GrowingList<uint8_t> m_known;
    GrowingList<uint32_t> m_ids;
};
