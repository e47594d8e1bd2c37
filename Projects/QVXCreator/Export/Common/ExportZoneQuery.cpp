/*
 * Wraps the zone ids in DbExportZone objects, the list type handed to MakeInCondition, and returns
 * the finished condition as Latin-1 bytes.
 */
#include "Projects/QVXCreator/Export/Common/ExportZoneQuery.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZone.h"

ZtByteArray ExportZoneQuery::Condition(const WkArray<DbExportZoneEntry>* zones, const ZtString& further)
{
    ZtString condition;
    // A null pointer and an empty array both mean no zones; further then passes through unchanged.
    if (zones != nullptr && zones->GetSize() > 0) {
        WkArrayExtL<DbExportZone> list;
        for (int32_t i = 0; i < zones->GetSize(); i++) {
            DbExportZone zone;
            zone.m_id = zones->GetAt(i).m_zone;
            list.Add(zone);
        }
        DbExportZone::MakeInCondition(list, ZtString("m_exportZone"), condition);
        if (!further.IsEmpty())
            condition += ZtString(" and ") + further;
    } else {
        condition = further;
    }
    return condition.ToLatin1();
}
