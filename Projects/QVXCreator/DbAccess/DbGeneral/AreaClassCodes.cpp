/*
 * Answers class look-ups from memory after one pass over the area table. Read picks one of two
 * forms: a table indexed by id when the ids are dense, or two parallel sorted arrays searched by
 * bisection. Find tells them apart by whether m_byId is empty.
 */
#include "Projects/QVXCreator/DbAccess/DbGeneral/AreaClassCodes.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

bool AreaClassCodes::Find(oid_t area, int32_t& featureClassCode)
{
    if (!m_read)
        Read();
    if (!m_byId.empty()) {
        if (area >= m_byId.size() || m_byId[area] == kNoArea)
            return false;
        featureClassCode = m_byId[area];
        return true;
    }
    const auto at = std::lower_bound(m_areas.begin(), m_areas.end(), area);
    if (at == m_areas.end() || *at != area)
        return false;
    featureClassCode = m_codes[static_cast<size_t>(at - m_areas.begin())];
    return true;
}

void AreaClassCodes::Clear()
{
    m_read = false;
    m_areas = {};
    m_codes = {};
    m_byId = {};
}

void AreaClassCodes::Read()
{
    Clear();
    dbCursor<DbAreaFeature> areas(dbCursorViewOnly);
    areas.setFields("m_featureClassCode");
    for (const DbAreaFeature* record = areas.select() ? areas.get() : nullptr; record != nullptr;
         record = areas.next()) {
        // A select gives the rows in id order; one out of it is left to the caller's read.
        const oid_t oid = areas.currentOid();
        // Bisection and the use of back() as the largest id both need strictly rising ids.
        if (!m_areas.empty() && oid <= m_areas.back())
            continue;
        m_areas.push_back(oid);
        m_codes.push_back(record->m_featureClassCode);
    }
    // Set after the loop, so that a select that throws leaves the next look-up to read again.
    m_read = true;
    // With 100 areas, a largest id of 6,399 gives 99 and the table by id; 6,400 gives 100 and
    // keeps the sorted arrays.
    if (!m_areas.empty() && m_areas.back() / kMostIdsPerArea < m_areas.size()) {
        m_byId.assign(static_cast<size_t>(m_areas.back()) + 1, kNoArea);
        for (size_t i = 0; i < m_areas.size(); i++)
            m_byId[m_areas[i]] = m_codes[i];
        m_areas = {};
        m_codes = {};
        return;
    }
    m_areas.shrink_to_fit();
    m_codes.shrink_to_fit();
}
