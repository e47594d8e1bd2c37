/*
 * Describes the fields of a traffic sign record to the object database and registers the table
 * that stores them.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"

DB_DESCRIBE(DbTrafficSignInfo, DB_FIELD(m_signType), DB_FIELD(m_signCategory), DB_FIELD(m_signDuration),
    DB_FIELD(m_signPreWarning), DB_FIELD(m_signValidityTime), DB_FIELD(m_signApplicableVehicles),
    DB_FIELD(m_signDistance), DB_FIELD(m_signDirectionAB))
DB_REGISTER_TABLE(DbTrafficSignInfo)
