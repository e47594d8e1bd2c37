/*
 * Registers the table of segmented attributes, indexed by combined id; each record holds its own
 * field list.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"

DB_DESCRIBE(DbSegmentedAttribute, DB_KEY(m_combinedSegAttributeId, dbIndexed), DB_FIELD(m_attributeDirection),
    DB_FIELD(m_fieldList))
DB_REGISTER_TABLE(DbSegmentedAttribute)
