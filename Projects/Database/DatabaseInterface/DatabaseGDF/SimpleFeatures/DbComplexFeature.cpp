/*
 * Describes the complex feature record to the object database and registers it as a table, keyed
 * by its combined id.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"

// The two Present flags are stored with their ids because an id of 0 is also the default and
// cannot by itself show that none was given.
DB_DESCRIBE(DbComplexFeature, DB_KEY(m_combinedComplexFeatureId, dbIndexed), DB_FIELD(m_featureClassCode),
    DB_FIELD(m_splitIndicator), DB_FIELD(m_partList), DB_FIELD(m_segAttributeIdList),
    DB_FIELD(m_fromCompositeFeatureIdPresent), DB_FIELD(m_fromCompositeFeatureId),
    DB_FIELD(m_toCompositeFeatureIdPresent), DB_FIELD(m_toCompositeFeatureId), DB_FIELD(m_segAttributeList),
    DB_FIELD(m_fromCompositeFeature), DB_FIELD(m_toCompositeFeature), DB_FIELD(m_usedInComplexFeature),
    DB_FIELD(m_usedInRelationship), DB_FIELD(m_isoCountryCode), DB_FIELD(m_adminAreaParent), DB_FIELD(m_exportZone),
    DB_FIELD(m_mergeCount))
DB_REGISTER_TABLE(DbComplexFeature)
