/*
 * Describes the point feature table and lets a caller walk the line features that meet at a point,
 * leaving out one of them, such as the line it arrived on. The caller starts with position 0,
 * passes the same variable back on each call and stops once it is -1, because calling again with
 * -1 is reported as an error.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DB_DESCRIBE(DbPointFeature, DB_FIELD(m_rect), DB_KEY(m_combinedPointFeatureId, dbIndexed), DB_FIELD(m_featureClassCode),
    DB_FIELD(m_nodeIdList), DB_FIELD(m_segAttributeIdList), DB_FIELD(m_nodeList), DB_FIELD(m_segAttributeList),
    DB_FIELD(m_usedInLineFeature), DB_FIELD(m_usedInComplexFeature), DB_FIELD(m_usedInRelationship),
    DB_FIELD(m_onDatabaseBorder), DB_FIELD(m_exportZone), DB_FIELD(m_mergeCount), DB_FIELD(m_zLevel))
DB_REGISTER_TABLE(DbPointFeature)

dbReference<DbLineFeature> DbPointFeature::GetNextLineFeature(
    int32_t& position, dbReference<DbLineFeature> except) const
{
    dbReference<DbLineFeature> result;
    if (position < 0) {
        WK_ASSERTION_FAILED();
        position = -1;
        return result;
    }
    const int32_t count = static_cast<int32_t>(m_usedInLineFeature.length());
    while (position < count) {
        const dbReference<DbLineFeature> line = m_usedInLineFeature[static_cast<size_t>(position)];
        // Advanced before the test, so neither a returned nor a skipped line is seen again.
        ++position;
        if (line != except) {
            result = line;
            break;
        }
    }
    // Looks one entry ahead: in a list A, B with except B, the first call returns A and already
    // sets -1. Just the last entry is checked this way, so a null result remains possible and must
    // be tested for.
    if (position >= count || (position == count - 1 && m_usedInLineFeature[static_cast<size_t>(position)] == except))
        position = -1;
    return result;
}
