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

    DB_RECORD_CLASS();
};
