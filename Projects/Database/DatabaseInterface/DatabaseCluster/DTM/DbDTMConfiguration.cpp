/*
 * Describes the terrain configuration with its nested properties and layers, and packs the
 * source's date and time into one number.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/DTM/DbDTMConfiguration.h"

DB_DESCRIBE(DbDTMProperties, DB_FIELD(m_year), DB_FIELD(m_month), DB_FIELD(m_day), DB_FIELD(m_hours),
    DB_FIELD(m_minutes), DB_FIELD(m_seconds), DB_FIELD(m_srcDirectory), DB_FIELD(m_wgsTiePointX),
    DB_FIELD(m_wgsTiePointY))
DB_DESCRIBE(DbDTMLayer, DB_FIELD(m_wgsGridWidth), DB_FIELD(m_wgsClusterWidth), DB_FIELD(m_accuracy))
DB_DESCRIBE(DbDTMConfiguration, DB_FIELD(m_dbProperties), DB_FIELD(m_numPointsPerClusterRow), DB_FIELD(m_topAccuracy),
    DB_FIELD(m_seaLevelFlag), DB_FIELD(m_layers))
DB_REGISTER_TABLE(DbDTMConfiguration)

uint32_t DbDTMConfiguration::GetTimeStamp() const
{
    const DbDTMProperties& p = m_dbProperties;
    uint32_t t = p.m_year;
    t = t * 13u + p.m_month;
    t = t * 32u + p.m_day;
    t = t * 24u + p.m_hours;
    t = t * 60u + p.m_minutes;
    t = t * 60u + p.m_seconds;
    // Month and day count from 1, so 1 January 2000 at midnight gives 33 x 86400 = 2851200, not 0.
    return t - 2000u * 35942400u;
}
