/*
 * Ties a smallest unit to its streets, routing clusters and administrative areas. Streets are
 * looked up by name and made on demand, and edges are then added to the stored street record. The
 * walks up the parents start at m_administrative and look for the order-8 level. The export zone
 * is voted on by the referenced clusters, so these must be listed before the order-8 and
 * alternative markers compute theirs from it.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/ExportZoneCount.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbReferenceLists.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbStreetData, DB_FIELD(m_nameNumber), DB_FIELD(m_nameType), DB_FIELD(m_firstEdgeABDirection),
    DB_FIELD(m_borderEdges), DB_FIELD(m_street), DB_FIELD(m_isComplex), DB_FIELD(m_intersetionEdges),
    DB_FIELD(m_houseNumbers))
DB_DESCRIBE(DbSmallestUnit, DB_FIELD(m_zip), DB_FIELD(m_key), DB_FIELD(m_administrative), DB_FIELD(m_streets),
    DB_FIELD(m_referencedClusters), DB_FIELD(m_boundingRect), DB_FIELD(m_altAdmins), DB_FIELD(m_pois),
    DB_FIELD(m_streetData), DB_FIELD(m_number))
DB_REGISTER_TABLE(DbSmallestUnit)

bool DbSmallestUnit::FindStreet(dbReference<DbString> name, dbReference<DbStreet>& street) const
{
    dbCursor<DbString> strings;
    const DbString* wanted = strings.at(name);
    // Text and language are taken out first, because the loop moves the same cursor to other names
    // and wanted would then no longer show this one.
    const std::u16string text = DbTextOf(wanted->m_text);
    const uint8_t language = wanted->m_languageCode;
    dbCursor<DbStreet> streets;
    for (const dbReference<DbStreet>& candidate : m_streets) {
        const DbString* streetName = strings.at(streets.at(candidate)->m_name);
        // Names match by content, so two DbString records with equal text and language mean the
        // same street; the same text in another language does not.
        if (streetName->m_languageCode == language && DbTextOf(streetName->m_text) == text) {
            street = candidate;
            return true;
        }
    }
    return false;
}

bool DbSmallestUnit::GetOrCreateStreet(
    dbReference<DbSmallestUnit> self, dbReference<DbString> name, dbReference<DbStreet>& street)
{
    if (FindStreet(name, street))
        return true;
    DbStreet created;
    created.m_name = name;
    created.m_smallestUnit = self;
    street = insert(created);
    // The street is already stored, but this list changes only in this object; the caller has to
    // write the unit back to keep the link.
    m_streets.append(street);
    return false;
}

bool DbSmallestUnit::AddStreetEdge(dbReference<DbSmallestUnit> self, dbReference<DbString> name,
    dbReference<DbRoutingEdge> edge, dbReference<DbStreet>& street)
{
    const bool existed = GetOrCreateStreet(self, name, street);
    // Only a reference comes back from the lookup, so the street, new or old, is read through an
    // update cursor and written back after the edge is added.
    dbCursor<DbStreet> streets(dbCursorForUpdate);
    streets.at(street)->AddEdge(edge);
    streets.update();
    return existed;
}

bool DbSmallestUnit::AddReferencedCluster(dbReference<DbRoutingCluster> cluster)
{
    return AppendIfAbsent(m_referencedClusters, cluster);
}

dbReference<DbAdministrative> DbSmallestUnit::GetOrder8() const
{
    dbCursor<DbAdministrative> areas;
    // The walk begins with the unit's own area, so a unit directly in an order-8 area gets that
    // area.
    for (dbReference<DbAdministrative> area = m_administrative; !area.isNull();) {
        const DbAdministrative* record = areas.at(area);
        if (record->IsOrder8())
            return area;
        area = record->m_parent;
    }
    WK_ASSERTION_FAILED();
    return dbReference<DbAdministrative>();
}

dbReference<DbAdministrative> DbSmallestUnit::GetAreaBelowOrder8() const
{
    dbCursor<DbAdministrative> areas;
    dbReference<DbAdministrative> area = m_administrative;
    // A unit directly in an order-8 area has no level between; that gives null without a report,
    // unlike parents that end early.
    if (!area.isNull() && areas.at(area)->IsOrder8())
        return dbReference<DbAdministrative>();
    while (!area.isNull()) {
        const dbReference<DbAdministrative> parent = areas.at(area)->m_parent;
        // With parents A, B, C and C of order 8, the first pass tests B and climbs, the second
        // finds C and returns B.
        if (!parent.isNull() && areas.at(parent)->IsOrder8())
            return area;
        area = parent;
    }
    WK_ASSERTION_FAILED();
    return dbReference<DbAdministrative>();
}

uint8_t DbSmallestUnit::GetPreferredLanguage(dbReference<DbSmallestUnit> unit)
{
    dbCursor<DbSmallestUnit> units;
    return DbAdministrative::GetPreferredLanguage(units.at(unit)->m_administrative);
}

uint32_t DbSmallestUnit::GetExportZone() const
{
    ExportZoneCount zones;
    dbCursor<DbRoutingCluster> clusters;
    // Every listed cluster has one vote, whatever its size: zones 3, 3 and 7 give 3.
    for (const dbReference<DbRoutingCluster>& cluster : m_referencedClusters)
        zones.Count(clusters.at(cluster)->m_exportZone);
    return zones.Majority("DbSmallestUnit", 269);
}
