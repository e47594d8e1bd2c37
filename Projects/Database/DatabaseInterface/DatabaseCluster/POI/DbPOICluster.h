#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPOI;

// A POI cluster. Its POIs are addressed in the output file by the cluster id and their position in
// m_poiList, so a cluster holds at most 256 addressable POIs and ids stay below 2^24. Indexes made at
// run time: m_rect (spatial), m_exportZone.
class DbPOICluster {
public:
    DbPOICluster() = default;
    // m_clusterID takes the low 16 bits of clusterId; an id that needs more bits is reported, since
    // two clusters would then share an id. m_rect and m_unitSize keep the default constructor's values.
    DbPOICluster(uint8_t countryCode, uint32_t clusterId, uint32_t exportZone);

    dbArray<dbReference<DbPOI>> m_poiList; // its POIs
    dbRectangle m_rect; // area of the cluster
    uint8_t m_countryCode = 0; // internal country code
    uint32_t m_clusterID = 0; // id of the cluster
    uint8_t m_unitSize = 0; // unit size
    uint32_t m_exportZone = 0; // export zone number

    // Creates the run-time indexes on m_rect and m_exportZone; true when this call created both.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
