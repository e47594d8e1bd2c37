/*
 * Describes the element type of the m_usedInRelationship arrays, which pairs a relationship with
 * its code.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationship.h"

DB_DESCRIBE(DbRelationshipUsage, DB_FIELD(m_relationshipCode), DB_FIELD(m_relationship))
