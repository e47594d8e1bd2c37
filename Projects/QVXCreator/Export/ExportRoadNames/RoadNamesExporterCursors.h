#pragma once

// The cursors RoadNamesExporter reads its records through, shared by its source files.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportRoadNames/RoadNamesExporter.h"

struct RoadNamesExporter::Cursors {
    Cursors()
    {
        // The streets and units of a name are long lists that only its preferred unit needs
        // (PreferredUnitOf reads them once).
        roadNames.setFields("m_officialNames,m_alternateNames,m_signpostInfos,m_additionalInfo,m_routeNumberNames,"
                            "m_routeNumberTypes,m_routeNumberCompassDirections,m_exitNumber");
        roadNameUnits.setFields("m_streets,m_smallestUnits");
        edges.setFields("m_roadName,m_houseNumbers");
        // Units and areas hold long lists that the area table does not need.
        units.setFields("m_administrative,m_number");
        areas.setFields("m_administrativeCluster");
        areaClusters.setFields("m_clusterId");
    }
    // A record read through one of them stays valid until that cursor reads the next: each is used
    // where no caller holds a record of its own.
    dbCursor<DbRoutingEdge> edges;
    // Read in Run, before the first cluster; edges not in it are read through edges.
    HouseNumberExporter::EdgeTable edgeTable;
    dbCursor<DbRoadName> roadNames;
    dbCursor<DbRoadName> roadNameUnits;
    dbCursor<DbString> strings;
    dbCursor<DbPhonemData> phonemes;
    dbCursor<DbSmallestUnit> units;
    dbCursor<DbAdministrative> areas;
    dbCursor<DbAdministrativeCluster> areaClusters;
};
