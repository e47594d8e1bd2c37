#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipAreas.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

bool RelationshipAreas::Find(oid_t relationship, const oid_t*& begin, const oid_t*& end)
{
    if (!m_read)
        Read();
    // The lines are walked in the order of their ids and their relationships follow them: the
    // relationship found last and the few after it are tried before the list is searched
    // (bench/region_compile at 10^5, callgrind: the look-ups of both imports 28 M instructions
    // less).
    size_t index = m_last;
    const size_t tried = std::min(m_relationships.size(), m_last + kNearby);
    while (index < tried && m_relationships[index] != relationship)
        index++;
    if (index >= tried) {
        const auto at = std::lower_bound(m_relationships.begin(), m_relationships.end(), relationship);
        if (at == m_relationships.end() || *at != relationship)
            return false;
        index = static_cast<size_t>(at - m_relationships.begin());
    }
    m_last = index;
    begin = m_areas.data() + m_first[index];
    end = m_areas.data() + m_first[index + 1];
    return true;
}

void RelationshipAreas::Clear()
{
    m_read = false;
    m_last = 0;
    m_relationships = {};
    m_first = {};
    m_areas = {};
}

void RelationshipAreas::Read()
{
    Clear();
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    relationships.setFields("m_partList");
    for (const DbRelationship* record = relationships.select() ? relationships.get() : nullptr; record != nullptr;
         record = relationships.next()) {
        // A select gives the rows in id order; one out of it is left to the caller's read.
        const oid_t oid = relationships.currentOid();
        if (!m_relationships.empty() && oid <= m_relationships.back())
            continue;
        m_relationships.push_back(oid);
        m_first.push_back(static_cast<uint32_t>(m_areas.size()));
        for (const DbFeaturePart& part : record->m_partList) {
            if (part.m_featureCategory == 3 && !part.m_area.isNull())
                m_areas.push_back(part.m_area.getOid());
        }
    }
    m_first.push_back(static_cast<uint32_t>(m_areas.size()));
    m_read = true;
}
