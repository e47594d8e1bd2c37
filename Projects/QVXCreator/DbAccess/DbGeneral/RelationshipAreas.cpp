#include "Projects/QVXCreator/DbAccess/DbGeneral/RelationshipAreas.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

bool RelationshipAreas::Find(oid_t relationship, const oid_t*& begin, const oid_t*& end)
{
    if (!m_read)
        Read();
    const auto at = std::lower_bound(m_relationships.begin(), m_relationships.end(), relationship);
    if (at == m_relationships.end() || *at != relationship)
        return false;
    const size_t index = static_cast<size_t>(at - m_relationships.begin());
    begin = m_areas.data() + m_first[index];
    end = m_areas.data() + m_first[index + 1];
    return true;
}

void RelationshipAreas::Clear()
{
    m_read = false;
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
