#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralAttributes.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"

DB_DESCRIBE(DbGeneralAttributes, DB_FIELD(m_functionalRoadClass), DB_FIELD(m_speedCategory),
    DB_FIELD(m_laneCategory), DB_FIELD(m_passengerCarFlow), DB_FIELD(m_divided), DB_FIELD(m_fullyDigitized),
    DB_FIELD(m_urbanLink), DB_FIELD(m_ramp), DB_FIELD(m_formOfWay), DB_FIELD(m_privateOwned),
    DB_FIELD(m_pluralJunction), DB_FIELD(m_rdsTmc), DB_FIELD(m_additionalInfo), DB_FIELD(m_speedLimits),
    DB_FIELD(m_pedestrians), DB_FIELD(m_ferryType), DB_FIELD(m_paved), DB_FIELD(m_net2Class),
    DB_FIELD(m_majorRoadFeature), DB_FIELD(m_freeway), DB_FIELD(m_backRoad))
