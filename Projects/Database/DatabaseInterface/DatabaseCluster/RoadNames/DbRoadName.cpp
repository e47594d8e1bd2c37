/*
 * Finds which list of a road name holds a text, picks the smallest unit that stands for the name,
 * and compares road names. Names are compared by text through DbString, so different string
 * records with the same text match. Equality goes from the names to the preferred units and then
 * to signposts and route number types, stopping at the first difference. The unit search judges
 * candidates by their areas and can share its findings between calls through a map the caller
 * owns.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbSignpostAttribute, DB_FIELD(m_directionAB), DB_FIELD(m_signTextType), DB_FIELD(m_signpostType),
    DB_FIELD(m_signpostSubType))
DB_DESCRIBE(DbSignpostInfo, DB_FIELD(m_signpostStrings), DB_FIELD(m_signpostAttributes), DB_FIELD(m_fromEdges))
DB_DESCRIBE(DbRoadName, DB_FIELD(m_officialNames), DB_FIELD(m_alternateNames), DB_FIELD(m_signpostInfos),
    DB_FIELD(m_additionalInfo), DB_FIELD(m_routeNumberNames), DB_FIELD(m_routeNumberTypes),
    DB_FIELD(m_routeNumberCompassDirections), DB_FIELD(m_exitNumber), DB_FIELD(m_streets), DB_FIELD(m_smallestUnits))
DB_REGISTER_TABLE(DbRoadName)

namespace {

bool SignpostsEqual(const DbSignpostInfo& one, const DbSignpostInfo& two)
{
    // Strings are compared by text, but from-edges as references: two signposts match only if they
    // name the same edge records in the same order.
    return DbString::TextsEqual(one.m_signpostStrings, two.m_signpostStrings)
        && one.m_signpostAttributes == two.m_signpostAttributes && one.m_fromEdges == two.m_fromEdges;
}

// Whether the unit's area is a named place of its own: neither an order-8 area nor anonymous, with a
// first name other than that of its order-8 ancestor. A unit without an area is reported, and
// hasArea cleared.
bool IsPreferredUnit(dbReference<DbSmallestUnit> unit, bool& hasArea)
{
    // Only the fields asked here are read: units and areas hold long lists of streets and children.
    dbCursor<DbSmallestUnit> units;
    // A field that later code here reads from the unit has to be added to this list; the same
    // holds for the area's list below.
    units.setFields("m_administrative");
    const dbReference<DbAdministrative> areaRef = units.at(unit)->m_administrative;
    hasArea = !areaRef.isNull();
    if (areaRef.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_order8,m_names,m_isAnonymouse");
    // The area is copied, and its name taken out as a string, before the same cursor goes on to
    // the ancestor.
    const DbAdministrative area = *areas.at(areaRef);
    // These tests need no names, so the ancestor is looked up only for areas that pass them.
    if (area.IsOrder8() || area.m_isAnonymouse)
        return false;
    std::u16string name;
    std::u16string order8Name;
    FirstNameText(area, name);
    FirstNameText(*areas.at(DbAdministrative::GetOrder8Ancestor(areaRef)), order8Name);
    return name != order8Name;
}

} // namespace

void DbRoadName::FindName(
    dbReference<DbString> name, dbReference<DbRoadName> roadName, int32_t& type, int32_t& position)
{
    dbCursor<DbRoadName> roadNames;
    const DbRoadName* record = roadNames.at(roadName);
    // The index in this array is the type handed back, so the order must stay. The pointers lead
    // into the record read through roadNames, which stays put because FindByText uses a cursor of
    // its own.
    const dbArray<dbReference<DbString>>* lists[]
        = { &record->m_officialNames, &record->m_alternateNames, &record->m_routeNumberNames };
    for (int32_t list = 0; list < 3; ++list) {
        position = DbString::FindByText(name, *lists[list]);
        if (position >= 0) {
            type = list;
            return;
        }
    }
    AssertionFailed("DbRoadName", 167);
    type = 2;
    position = -1;
}

void DbRoadName::FindPreferredSmallestUnit(dbReference<DbSmallestUnit>& unit) const
{
    // Kept for this call only: a unit met twice among the candidates is asked once.
    std::unordered_map<oid_t, bool> known;
    FindPreferredSmallestUnit(unit, known);
}

void DbRoadName::FindPreferredSmallestUnit(
    dbReference<DbSmallestUnit>& unit, std::unordered_map<oid_t, bool>& known) const
{
    // Cleared first, so a road name without streets and units leaves null here and not the
    // caller's old value.
    unit = dbReference<DbSmallestUnit>();
    // The name's own units are asked in place: a copy of them cost an allocation for each road
    // name that the export's road-name block compares.
    dbArray<dbReference<DbSmallestUnit>> streetUnits;
    const dbArray<dbReference<DbSmallestUnit>>* candidates = &m_smallestUnits;
    dbReference<DbSmallestUnit> fallback;
    // One street is enough for m_smallestUnits to be ignored, even if none of the streets has a
    // unit.
    if (!m_streets.empty()) {
        dbCursor<DbStreet> streets;
        streets.setFields("m_smallestUnit");
        for (const dbReference<DbStreet>& street : m_streets) {
            const dbReference<DbSmallestUnit> candidate = streets.at(street)->m_smallestUnit;
            streetUnits.append(candidate);
            // Null units are passed over here, so the fallback is null only when every street
            // lacks a unit.
            if (fallback.isNull())
                fallback = candidate;
        }
        candidates = &streetUnits;
    } else if (!m_smallestUnits.empty()) {
        fallback = m_smallestUnits[0];
    } else {
        return;
    }
    for (const dbReference<DbSmallestUnit>& candidate : *candidates) {
        if (candidate.isNull())
            continue;
        // The result depends on the unit alone, not on the road name, which is why one map can
        // serve many road names.
        const auto found = known.find(candidate.getOid());
        bool preferred = false;
        if (found != known.end()) {
            preferred = found->second;
        } else {
            // A unit without an area is not kept: each ask reports it, as without known.
            bool hasArea = true;
            preferred = IsPreferredUnit(candidate, hasArea);
            if (hasArea)
                known.emplace(candidate.getOid(), preferred);
        }
        // For candidates null, A and B, where only B qualifies, B is chosen; if B failed too, the
        // fallback A would be.
        if (preferred) {
            unit = candidate;
            return;
        }
    }
    unit = fallback;
}

bool DbRoadName::HasSameNames(const DbRoadName& other) const
{
    // Each list is compared position by position, so the same names in another order count as
    // different.
    return DbString::TextsEqual(m_officialNames, other.m_officialNames)
        && DbString::TextsEqual(m_alternateNames, other.m_alternateNames)
        && DbString::TextsEqual(m_routeNumberNames, other.m_routeNumberNames)
        && DbString::TextsEqual(m_additionalInfo, other.m_additionalInfo);
}

bool DbRoadName::HasSameSignpostsAndTypes(const DbRoadName& other) const
{
    if (m_signpostInfos.length() != other.m_signpostInfos.length())
        return false;
    // The equal lengths checked above make i valid in both lists.
    for (size_t i = 0; i < m_signpostInfos.length(); ++i) {
        if (!SignpostsEqual(m_signpostInfos[i], other.m_signpostInfos[i]))
            return false;
    }
    return m_routeNumberTypes == other.m_routeNumberTypes;
}

bool DbRoadName::operator==(const DbRoadName& other) const
{
    // Differing names end the comparison before any street, unit or area is read.
    if (!HasSameNames(other))
        return false;
    dbReference<DbSmallestUnit> mine;
    dbReference<DbSmallestUnit> theirs;
    // Each of these calls starts with an empty map, so comparing many pairs this way judges shared
    // units again each time.
    FindPreferredSmallestUnit(mine);
    other.FindPreferredSmallestUnit(theirs);
    return mine == theirs && HasSameSignpostsAndTypes(other);
}
