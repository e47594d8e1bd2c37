#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocality.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

DB_DESCRIBE(DbLocality, DB_KEY(m_nameId, dbIndexed), DB_FIELD(m_name), DB_FIELD(m_nameKey), DB_FIELD(m_adornment),
    DB_FIELD(m_languageCode), DB_FIELD(m_locSize), DB_FIELD(m_countryCode), DB_FIELD(m_cityCentre))
DB_REGISTER_TABLE(DbLocality)
