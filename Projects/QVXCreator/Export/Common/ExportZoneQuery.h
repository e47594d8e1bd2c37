#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include "ZtString/ZtByteArray.h"
#include "ZtString/ZtString.h"

// The selection conditions of the exporters that read clusters by export zone: with export zones
// "m_exportZone in (z1,z2,...)", joined by " and " to the further condition when one is given;
// without zones the further condition alone (empty: select everything).
namespace ExportZoneQuery {

ZtByteArray Condition(const WkArray<DbExportZoneEntry>* zones, const ZtString& further);

} // namespace ExportZoneQuery
