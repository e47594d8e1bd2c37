#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "ZtString/ZtString.h"

#include <cstdint>

// An export zone: its id with the fixed descriptive name that the program's zone table gives it.
// Copied by value; the name is a constant text of the program, never freed.
class DbExportZone {
public:
    DbExportZone() = default;
    // The name from the zone table; an id the table does not know is reported and keeps the empty
    // name.
    explicit DbExportZone(uint32_t id);

    uint32_t m_id = 0;
    const char16_t* m_name = u"";

    // Zones are equal when their ids are; equal ids with different names are reported (and still
    // equal).
    bool operator==(const DbExportZone& other) const;
    bool operator!=(const DbExportZone& other) const { return !(*this == other); }

    // The query condition that restricts a field to the zones: the field name, " in (", the decimal
    // ids in array order separated by "," and ")", for example "m_exportZone in (3,1700)". An empty
    // array is reported and gives an empty list.
    static void MakeInCondition(const WkArrayExtL<DbExportZone>& zones, const ZtString& fieldName, ZtString& condition);

    // The zone of the routing cluster of the cluster database that covers the point: among the
    // clusters whose m_rect holds the point (of the given internal country, or of any country for
    // 0), the first of the highest layer in object id order. False and zone 0 when none covers it.
    static bool FindExportZoneAt(int32_t x, int32_t y, uint8_t countryCode, uint32_t& zone);
};
