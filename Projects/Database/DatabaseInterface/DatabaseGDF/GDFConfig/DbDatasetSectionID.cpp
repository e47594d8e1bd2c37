#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbDatasetSectionID.h"

DB_DESCRIBE(DbDatasetSectionID, DB_KEY(m_datasetID, dbIndexed), DB_KEY(m_sectionID, dbIndexed),
    DB_FIELD(m_datasetSectionID))
DB_REGISTER_TABLE(DbDatasetSectionID)
