/*
 * Helps the merging of administrative areas: it compares name lists by their texts, finds the area
 * a unit belongs to and turns unit references into a list that tracks their use. The lookups only
 * read records, each through a cursor of its own.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeMerge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

bool AdministrativeMerge::HaveSameNames(
    const dbArray<DbAdministrativeName>& first, const dbArray<DbAdministrativeName>& second)
{
    if (first.size() != second.size())
        return false;
    dbCursor<DbString> strings;
    bool same = true;
    for (size_t i = 0; i < first.size(); i++) {
        const ZtString a = DbTextToZt(strings.at(first[i].m_name)->m_text);
        const ZtString b = DbTextToZt(strings.at(second[i].m_name)->m_text);
        // The loop goes on after a difference, so the strings behind it are still read and a bad
        // reference among them still throws.
        if (a != b)
            same = false;
    }
    return same;
}

dbReference<DbAdministrative> AdministrativeMerge::UnitUse::GetAdministrative() const
{
    if (m_unit.isNull()) {
        AssertionFailed("AdministrativeMerge", 72);
        return dbReference<DbAdministrative>();
    }
    dbCursor<DbSmallestUnit> units;
    return units.at(m_unit)->m_administrative;
}

void AdministrativeMerge::MakeUnitUseList(const dbArray<dbReference<DbSmallestUnit>>& units, UnitUseList& uses)
{
    // Entries from an earlier call are dropped.
    uses.clear();
    uses.reserve(units.size());
    for (size_t i = 0; i < units.size(); i++)
        uses.emplace_back(units[i]);
}
