#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbHouseNumberRange, DB_FIELD(m_leftSide), DB_FIELD(m_mixed), DB_FIELD(m_firstNumber),
    DB_FIELD(m_lastNumber), DB_FIELD(m_type), DB_FIELD(m_offsetLengthFromPointA), DB_FIELD(m_refRoutingEdge))
DB_REGISTER_TABLE(DbHouseNumberRange)
