#include "Projects/QVXCreator/Import/GeocodingFI/LineFeatureIds.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>

void LineFeatureIds::Read()
{
    m_ids.clear();
    m_read = false;
    dbCursor<DbLineFeature> lines;
    lines.setFields("m_combinedLineFeatureId");
    // In the order of the combined ids, one id's lines in object id order: a scan of the id's index,
    // which holds both, instead of the table's wide rows and a sort (bench/region_compile at 10^5
    // under callgrind: the read 120 -> 108 M instructions). SQLite puts an id above 2^63 first, as
    // a negative number: the sort puts it right.
    for (const DbLineFeature* line = lines.select("order by m_combinedLineFeatureId") ? lines.get() : nullptr;
         line != nullptr; line = lines.next())
        m_ids.emplace_back(line->m_combinedLineFeatureId, lines.currentOid());
    if (!std::is_sorted(m_ids.begin(), m_ids.end()))
        std::sort(m_ids.begin(), m_ids.end());
    m_read = true;
}

int LineFeatureIds::Find(uint64_t combinedId, oid_t& first)
{
    const uint64_t generation = ProDatabase::GetGDFDatabase().getGeneration();
    if (!m_read || generation != m_generation) {
        Read();
        m_generation = generation;
    }
    const auto begin = std::lower_bound(m_ids.begin(), m_ids.end(), std::make_pair(combinedId, oid_t(0)));
    auto end = begin;
    while (end != m_ids.end() && end->first == combinedId)
        ++end;
    if (begin != end)
        first = begin->second;
    return static_cast<int>(end - begin);
}
