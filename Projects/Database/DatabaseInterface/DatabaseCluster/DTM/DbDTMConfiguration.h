#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Properties of the terrain source: its date and time, folder and WGS 84 tie point.
struct DbDTMProperties {
    uint16_t m_year = 0; // year
    uint16_t m_month = 0; // month
    uint16_t m_day = 0; // day
    uint16_t m_hours = 0; // hours
    uint16_t m_minutes = 0; // minutes
    uint16_t m_seconds = 0; // seconds
    const char16_t* m_srcDirectory = nullptr; // source directory
    int32_t m_wgsTiePointX = 0; // x of the WGS 84 tie point
    int32_t m_wgsTiePointY = 0; // y of the WGS 84 tie point

    DB_STRUCT_CLASS();
};

// A terrain layer.
struct DbDTMLayer {
    int32_t m_wgsGridWidth = 0; // grid width in WGS 84 units
    int32_t m_wgsClusterWidth = 0; // cluster width in WGS 84 units
    int32_t m_accuracy = 0; // accuracy

    DB_STRUCT_CLASS();
};

// The terrain configuration; the cluster database holds one.
class DbDTMConfiguration {
public:
    DbDTMProperties m_dbProperties; // properties of the terrain source
    uint16_t m_numPointsPerClusterRow = 0; // grid points per cluster row
    uint16_t m_topAccuracy = 0; // accuracy of the top layer
    bool m_seaLevelFlag = false; // sea level flag
    dbArray<DbDTMLayer> m_layers; // the terrain layers

    // A number that orders the date and time of m_dbProperties from the year 2000 on:
    // ((((Y x 13 + M) x 32 + D) x 24 + h) x 60 + m) x 60 + s - 2000 x 35942400 in unsigned 32-bit
    // arithmetic with wrap-around. It counts years of 416 days and is no calendar count of seconds.
    uint32_t GetTimeStamp() const;

    DB_RECORD_CLASS();
};
