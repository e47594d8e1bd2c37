#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"

DB_DESCRIBE(DbLocationTableEntry, DB_KEY(m_locationTableNumberTMC, dbIndexed), DB_FIELD(m_countryCodeTMC),
    DB_FIELD(m_startTMCExport), DB_FIELD(m_conditionalAccessType), DB_FIELD(m_locationTableVersionTMC))
DB_DESCRIBE(DbCountryCode, DB_KEY(m_id, dbIndexed), DB_FIELD(m_locationTableArray), DB_KEY(m_countryIdTMC, dbIndexed),
    DB_KEY(m_iso2, dbIndexed), DB_KEY(m_iso3, dbIndexed), DB_KEY(m_licensePlate, dbIndexed), DB_FIELD(m_name))
DB_REGISTER_TABLE(DbCountryCode)
