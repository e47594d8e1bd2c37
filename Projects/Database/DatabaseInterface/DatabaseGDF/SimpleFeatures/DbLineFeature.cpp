#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

DB_DESCRIBE(DbLineFeature, DB_FIELD(m_rect), DB_KEY(m_combinedLineFeatureId, dbIndexed),
    DB_FIELD(m_featureClassCode), DB_FIELD(m_splitIndicator), DB_FIELD(m_edgeList), DB_FIELD(m_segAttributeIdList),
    DB_FIELD(m_fromPointIdPresent), DB_FIELD(m_fromPointId), DB_FIELD(m_toPointIdPresent), DB_FIELD(m_toPointId),
    DB_FIELD(m_segAttributeList), DB_FIELD(m_fromPoint), DB_FIELD(m_toPoint), DB_FIELD(m_usedInComplexFeature),
    DB_FIELD(m_usedInRelationship), DB_KEY(m_generalAttributes, dbIndexed), DB_FIELD(m_coordList),
    DB_FIELD(m_isoCountryCode), DB_FIELD(m_exportZone), DB_FIELD(m_mergeCount), DB_FIELD(m_localityReferences))
DB_REGISTER_TABLE(DbLineFeature)
