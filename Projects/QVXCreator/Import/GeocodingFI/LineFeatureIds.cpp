#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

void LineFeatureIds::Read()
{
    m_combinedIds.clear();
    m_oids.clear();
    m_read = false;
    dbCursor<DbLineFeature> lines;
    lines.setFields("m_combinedLineFeatureId");
    // In the order of the combined ids, one id's lines in object id order: a scan of the id's index,
    // which holds both, instead of the table's wide rows and a sort (bench/region_compile at 10^5
    // under callgrind: the read 120 -> 108 M instructions). SQLite puts an id above 2^63 first, as
    // a negative number: the sort puts it right.
    bool sorted = true;
    for (const DbLineFeature* line = lines.select("order by m_combinedLineFeatureId") ? lines.get() : nullptr;
         line != nullptr; line = lines.next()) {
        const uint64_t combined = line->m_combinedLineFeatureId;
        const oid_t oid = lines.currentOid();
        if (!m_combinedIds.empty()
            && std::make_pair(combined, oid) < std::make_pair(m_combinedIds.back(), m_oids.back()))
            sorted = false;
        m_combinedIds.push_back(combined);
        m_oids.push_back(oid);
    }
    if (!sorted) {
        std::vector<std::pair<uint64_t, oid_t>> pairs(m_combinedIds.size());
        for (size_t i = 0; i < pairs.size(); i++)
            pairs[i] = { m_combinedIds[i], m_oids[i] };
        std::sort(pairs.begin(), pairs.end());
        for (size_t i = 0; i < pairs.size(); i++) {
            m_combinedIds[i] = pairs[i].first;
            m_oids[i] = pairs[i].second;
        }
    }
    // Kept for the whole import: without the room that the lists' growth left.
    m_combinedIds.shrink_to_fit();
    m_oids.shrink_to_fit();
    m_read = true;
}

int LineFeatureIds::Find(uint64_t combinedId, oid_t& first)
{
    const uint64_t generation = ProDatabase::GetGDFDatabase().getGeneration();
    if (!m_read || generation != m_generation) {
        Read();
        m_generation = generation;
    }
    const auto begin = std::lower_bound(m_combinedIds.begin(), m_combinedIds.end(), combinedId);
    auto end = begin;
    while (end != m_combinedIds.end() && *end == combinedId)
        ++end;
    if (begin != end)
        first = m_oids[static_cast<size_t>(begin - m_combinedIds.begin())];
    return static_cast<int>(end - begin);
}
