/*
 * Describes the area feature record to the object database and registers it as a table.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeature.h"

// Faces and segmented attributes are each listed twice, as ids and as references.
// m_combinedAreaFeatureId is the one entry declared as an indexed key.
DB_DESCRIBE(DbAreaFeature, DB_FIELD(m_rect), DB_KEY(m_combinedAreaFeatureId, dbIndexed), DB_FIELD(m_featureClassCode),
    DB_FIELD(m_splitIndicator), DB_FIELD(m_faceIdList), DB_FIELD(m_segAttributeIdList), DB_FIELD(m_faceList),
    DB_FIELD(m_segAttributeList), DB_FIELD(m_usedInComplexFeature), DB_FIELD(m_usedInRelationship),
    DB_FIELD(m_adminAreaParent), DB_FIELD(m_exportZone), DB_FIELD(m_mergeCount))
DB_REGISTER_TABLE(DbAreaFeature)
