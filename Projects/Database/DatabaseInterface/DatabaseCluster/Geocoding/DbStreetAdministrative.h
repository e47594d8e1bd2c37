#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbRoutingNode;
class DbStreet;

// Where a street meets another one.
struct DbStreetIntersection {
    dbReference<DbStreet> m_thisStreet; // this street
    dbReference<DbRoutingEdge> m_thisRoutingEdge; // routing edge of this street
    dbReference<DbRoutingNode> m_node; // the routing node where they meet
    dbReference<DbStreet> m_otherStreet; // the other street
    dbReference<DbRoutingEdge> m_otherRoutingEdge; // routing edge of the other street

    DB_STRUCT_CLASS();
};

// A street key within an administrative area, with its streets and their intersections.
class DbStreetAdministrative {
public:
    const char16_t* m_key = nullptr; // key
    dbArray<dbReference<DbStreet>> m_streets; // the streets
    dbArray<DbStreetIntersection> m_intersections; // intersections with other streets
    uint32_t m_exportZone = 0; // export zone number
    uint8_t m_countryCode = 0; // internal country code
    int32_t m_id = 0; // id
    dbArray<uint8_t> m_languageCodes; // language codes

    DB_RECORD_CLASS();
};
