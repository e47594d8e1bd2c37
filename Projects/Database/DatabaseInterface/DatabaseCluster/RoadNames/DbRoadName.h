#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbSmallestUnit;
class DbStreet;
class DbString;

// What one text of a signpost is.
struct DbSignpostAttribute {
    bool m_directionAB = false; // applies from A to B
    uint8_t m_signTextType = 0; // kind of text
    uint8_t m_signpostType = 0; // kind of signpost
    uint8_t m_signpostSubType = 0; // signpost subkind

    DB_STRUCT_CLASS();
};

// A signpost of a road: its texts, one attribute entry per text, and the edges it is seen from.
struct DbSignpostInfo {
    dbArray<dbReference<DbString>> m_signpostStrings; // the texts of the signpost
    dbArray<DbSignpostAttribute> m_signpostAttributes; // one entry per text
    dbArray<dbReference<DbRoutingEdge>> m_fromEdges; // routing edges from which the signpost is seen

    DB_STRUCT_CLASS();
};

// The names, route numbers and signposts of a road.
class DbRoadName {
public:
    dbArray<dbReference<DbString>> m_officialNames; // official names
    dbArray<dbReference<DbString>> m_alternateNames; // alternate names
    dbArray<DbSignpostInfo> m_signpostInfos; // signposts
    dbArray<dbReference<DbString>> m_additionalInfo; // additional names
    dbArray<dbReference<DbString>> m_routeNumberNames; // route numbers
    dbArray<uint8_t> m_routeNumberTypes; // kind of each route number
    dbArray<uint8_t> m_routeNumberCompassDirections; // compass direction of each route number
    dbReference<DbString> m_exitNumber; // exit number, or null
    dbArray<dbReference<DbStreet>> m_streets; // streets that bear the name
    dbArray<dbReference<DbSmallestUnit>> m_smallestUnits; // smallest units in which the name occurs

    DB_RECORD_CLASS();
};
