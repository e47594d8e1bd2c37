#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <unordered_map>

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

    // Equal when all four bytes are.
    bool operator==(const DbSignpostAttribute& other) const
    {
        return m_directionAB == other.m_directionAB && m_signTextType == other.m_signTextType
            && m_signpostType == other.m_signpostType && m_signpostSubType == other.m_signpostSubType;
    }
    bool operator!=(const DbSignpostAttribute& other) const { return !(*this == other); }

    DB_STRUCT_CLASS();
};

// A signpost of a road: its texts, one attribute entry per text, and the edges it is seen from.
struct DbSignpostInfo {
    dbArray<dbReference<DbString>> m_signpostStrings; // the texts of the signpost
    dbArray<DbSignpostAttribute> m_signpostAttributes; // one entry per text
    dbArray<dbReference<DbRoutingEdge>> m_fromEdges; // routing edges from which the signpost is seen

    DB_STRUCT_CLASS();
};

// The names, route numbers and signposts of a road. The operations read the strings, streets, units
// and areas they need through cursors of their own.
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

    // Where the road name holds the string's text (DbString::FindByText): type 0 in m_officialNames,
    // 1 in m_alternateNames, 2 in m_routeNumberNames, the first list that has it, and the position in
    // that list. A text in none of them is reported and gives type 2, position -1.
    static void FindName(
        dbReference<DbString> name, dbReference<DbRoadName> roadName, int32_t& type, int32_t& position);
    // The smallest unit that stands for the road name: among the units of its streets (or, without
    // streets, its m_smallestUnits), in order, the first whose area is neither an order-8 area nor
    // anonymous and has a first name other than its order-8 ancestor's (an area without names counts
    // as named ""); else the first unit (the first non-null one of the streets). Null without any.
    void FindPreferredSmallestUnit(dbReference<DbSmallestUnit>& unit) const;
    // The same for a caller that asks for many road names: known holds, by unit, whether a unit's
    // area was found to qualify, and receives what this call finds (the database must not change
    // while it is kept). Many road names share their units.
    void FindPreferredSmallestUnit(dbReference<DbSmallestUnit>& unit, std::unordered_map<oid_t, bool>& known) const;
    // Equal texts of the official, alternate, route number and additional names (pairwise), the same
    // preferred smallest unit, equal signposts (texts, attributes and from-edges) and equal route
    // number types. Compass directions, exit number, streets and units are not compared directly.
    bool operator==(const DbRoadName& other) const;
    bool operator!=(const DbRoadName& other) const { return !(*this == other); }
    // The two halves of operator== beside the preferred smallest units, for a caller that knows the
    // units already: equal names are those whose texts operator== compares first; equal signposts
    // and route number types are what it compares after the units.
    bool HasSameNames(const DbRoadName& other) const;
    bool HasSameSignpostsAndTypes(const DbRoadName& other) const;

    DB_RECORD_CLASS();
};
