#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The configuration of the build of a cluster database; a finished cluster database holds exactly
// one.
class DbClusterConfig {
public:
    const char16_t* m_gdfDbFile = nullptr; // the GDF database the cluster database was built from
    dbRectangle m_coveredArea; // area covered
    int32_t m_numRoutingLayers = 0; // number of routing layers
    dbArray<DbExportZoneEntry> m_exportZoneList; // the export zones
    int32_t m_worldRegion = 0; // world region
    int32_t m_supplier = 255; // supplier of the source
    bool m_longHaul = false; // long-haul database
    uint16_t m_majorContentVersion = 0; // content version, major part
    uint16_t m_minorContentVersion = 0; // content version, minor part
    uint64_t m_uniqueId = 0; // unique id of the build
    int32_t m_maxPOIFreewayEdgeDistance = -1; // largest distance of a POI from a freeway edge

    DB_RECORD_CLASS();
};
