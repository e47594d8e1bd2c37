#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"

DB_DESCRIBE(DbPointFeature, DB_FIELD(m_rect), DB_KEY(m_combinedPointFeatureId, dbIndexed),
    DB_FIELD(m_featureClassCode), DB_FIELD(m_nodeIdList), DB_FIELD(m_segAttributeIdList), DB_FIELD(m_nodeList),
    DB_FIELD(m_segAttributeList), DB_FIELD(m_usedInLineFeature), DB_FIELD(m_usedInComplexFeature),
    DB_FIELD(m_usedInRelationship), DB_FIELD(m_onDatabaseBorder), DB_FIELD(m_exportZone), DB_FIELD(m_mergeCount),
    DB_FIELD(m_zLevel))
DB_REGISTER_TABLE(DbPointFeature)
