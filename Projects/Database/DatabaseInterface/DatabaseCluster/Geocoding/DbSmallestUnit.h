#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrative;
class DbPOI;
class DbRoutingCluster;
class DbRoutingEdge;
class DbStreet;
class DbString;

// The data of one street name within a smallest unit.
struct DbStreetData {
    int32_t m_nameNumber = 0; // number of the name
    uint8_t m_nameType = 0; // kind of name
    bool m_firstEdgeABDirection = false; // the first edge is taken from A to B
    dbArray<dbReference<DbRoutingEdge>> m_borderEdges; // border edges
    dbReference<DbStreet> m_street; // the street
    bool m_isComplex = false; // complex street
    dbArray<dbReference<DbRoutingEdge>> m_intersetionEdges; // intersection edges
    dbArray<DbHouseNumberRange> m_houseNumbers; // house number ranges

    DB_STRUCT_CLASS();
};

// A smallest unit of the geocoding hierarchy (a postal area).
class DbSmallestUnit {
public:
    const char16_t* m_zip = nullptr; // postal code
    const char16_t* m_key = nullptr; // key
    dbReference<DbAdministrative> m_administrative; // the administrative area
    dbArray<dbReference<DbStreet>> m_streets; // its streets
    dbArray<dbReference<DbRoutingCluster>> m_referencedClusters; // routing clusters that hold its edges
    dbRectangle m_boundingRect; // bounding rectangle
    dbArray<dbReference<DbAdministrative>> m_altAdmins; // alternative administrative areas
    dbArray<dbReference<DbPOI>> m_pois; // its POIs
    dbArray<DbStreetData> m_streetData; // street data
    int32_t m_number = -1; // number of the unit, -1 when it has none

    // The operations read the records they need through cursors of their own; reading through a null
    // reference raises dbException. Those that change this unit change it in memory and the caller
    // writes it back.

    // The first listed street whose name has the same m_text (exact code units) and m_languageCode as
    // the string: true with it, false when none has.
    bool FindStreet(dbReference<DbString> name, dbReference<DbStreet>& street) const;
    // FindStreet; when there is none, inserts a street with the name and m_smallestUnit = self (this
    // unit's reference) and appends it to m_streets. True when the street existed, false when it was
    // made.
    bool GetOrCreateStreet(dbReference<DbSmallestUnit> self, dbReference<DbString> name, dbReference<DbStreet>& street);
    // GetOrCreateStreet, then adds the edge to that street (DbStreet::AddEdge) and writes the street
    // back. Returns whether the street existed.
    bool AddStreetEdge(dbReference<DbSmallestUnit> self, dbReference<DbString> name, dbReference<DbRoutingEdge> edge,
        dbReference<DbStreet>& street);
    // Appends the cluster to m_referencedClusters unless listed; true when it appended.
    bool AddReferencedCluster(dbReference<DbRoutingCluster> cluster);
    // The first order-8 area from the unit's area up its parents (the unit's area itself when it is
    // one). A chain that ends before one is reported and gives null.
    dbReference<DbAdministrative> GetOrder8() const;
    // The area on the chain from the unit's area up whose parent is an order-8 area; null when the
    // unit's area is itself one, and (reported) when the chain ends before one.
    dbReference<DbAdministrative> GetAreaBelowOrder8() const;
    // DbAdministrative::GetPreferredLanguage of the unit's area.
    static uint8_t GetPreferredLanguage(dbReference<DbSmallestUnit> unit);
    // The export zone of most of the referenced routing clusters (ties as ExportZoneCount decides
    // them). None at all is reported and gives 0.
    uint32_t GetExportZone() const;

    DB_RECORD_CLASS();
};
