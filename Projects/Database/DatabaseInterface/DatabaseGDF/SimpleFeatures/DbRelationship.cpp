/*
 * Describes the relationship record, with its parts and segmented attributes, and registers it as
 * a table keyed by its combined id.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"

DB_DESCRIBE(DbRelationship, DB_KEY(m_combinedRelationshipId, dbIndexed), DB_FIELD(m_relationshipCode),
    DB_FIELD(m_partList), DB_FIELD(m_segAttributeIdList), DB_FIELD(m_segAttributeList))
DB_REGISTER_TABLE(DbRelationship)
