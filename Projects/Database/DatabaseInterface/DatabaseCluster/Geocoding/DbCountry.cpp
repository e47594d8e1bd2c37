/*
 * Describes the geocoding settings of a country to the object database and registers their table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"

DB_DESCRIBE(DbCountry, DB_FIELD(m_countryCode), DB_FIELD(m_speedLimitUnit), DB_FIELD(m_builtUpAreCities),
    DB_FIELD(m_streetIndexOnBuiltUp), DB_FIELD(m_streetIndexOnOrder8), DB_FIELD(m_addBuiltUpsToCityIndex))
DB_REGISTER_TABLE(DbCountry)
