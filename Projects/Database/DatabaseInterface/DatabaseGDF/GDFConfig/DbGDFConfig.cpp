#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"

DB_DESCRIBE(DbGDFConfig, DB_FIELD(m_supplier), DB_FIELD(m_format), DB_FIELD(m_inputFileList),
    DB_FIELD(m_coveredArea), DB_FIELD(m_isoCountryCodeList), DB_FIELD(m_exportZoneList), DB_FIELD(m_longHaul),
    DB_FIELD(m_worldRegion), DB_FIELD(m_majorSupplierVersion), DB_FIELD(m_minorSupplierVersion))
DB_REGISTER_TABLE(DbGDFConfig)
