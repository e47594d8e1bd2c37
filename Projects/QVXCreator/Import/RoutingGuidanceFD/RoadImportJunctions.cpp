#include "Projects/QVXCreator/Import/RoutingGuidanceFD/RoadImportJunctions.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <new>

void RoadImportJunctions::Load(bool (*endsChainAt)(uint16_t relationshipCode))
{
    m_oids.clear();
    m_entries.clear();
    m_lines.clear();
    try {
        dbCursor<DbPointFeature> points;
        points.setFields("m_usedInLineFeature, m_usedInRelationship, m_onDatabaseBorder");
        for (const DbPointFeature* point = points.select() ? points.get() : nullptr; point != nullptr;
             point = points.next()) {
            Entry entry;
            if (point->m_usedInLineFeature.size() == 2) {
                entry.flags |= kTwoLines;
                entry.firstLine = static_cast<uint32_t>(m_lines.size());
                for (const dbReference<DbLineFeature>& line : point->m_usedInLineFeature)
                    m_lines.push_back(line.getOid());
            }
            if (!point->m_usedInRelationship.empty())
                entry.flags |= kHasRelationships;
            for (const DbRelationshipUsage& usage : point->m_usedInRelationship) {
                if (endsChainAt(usage.m_relationshipCode))
                    entry.flags |= kEndsChain;
            }
            if (point->m_onDatabaseBorder)
                entry.flags |= kOnBorder;
            m_oids.push_back(points.currentOid());
            m_entries.push_back(entry);
        }
    } catch (const std::bad_alloc&) {
        // The walk then reads each junction it meets.
        m_oids = std::vector<oid_t>();
        m_entries = std::vector<Entry>();
        m_lines = std::vector<uint32_t>();
    }
}

const RoadImportJunctions::Junction* RoadImportJunctions::Find(oid_t oid, Junction& out) const
{
    const auto found = std::lower_bound(m_oids.begin(), m_oids.end(), oid);
    if (found == m_oids.end() || *found != oid)
        return nullptr;
    const Entry& entry = m_entries[static_cast<size_t>(found - m_oids.begin())];
    out.twoLines = (entry.flags & kTwoLines) != 0;
    out.lines[0] = out.twoLines ? m_lines[entry.firstLine] : 0;
    out.lines[1] = out.twoLines ? m_lines[entry.firstLine + 1] : 0;
    out.hasRelationships = (entry.flags & kHasRelationships) != 0;
    out.endsChain = (entry.flags & kEndsChain) != 0;
    out.onDatabaseBorder = (entry.flags & kOnBorder) != 0;
    return &out;
}
