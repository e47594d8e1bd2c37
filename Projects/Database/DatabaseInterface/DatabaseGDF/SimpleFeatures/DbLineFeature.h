#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/LocalityIndex/DbLocalityReference.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralAttributes.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPointFeature;
class DbSegmentedAttribute;

// A line feature: a road element, a ferry connection and the like.
// m_generalAttributes is declared indexed; since none of its own fields is, no index results.
class DbLineFeature {
public:
    dbRectangle m_rect; // bounding rectangle
    uint64_t m_combinedLineFeatureId = 0; // combined id
    int32_t m_featureClassCode = 0; // GDF feature class code (4110 road element, 4130 ferry connection, ...)
    int8_t m_splitIndicator = 0; // split indicator of the source
    dbArray<DbLineEdge> m_edgeList; // its edges in order
    dbArray<int32_t> m_segAttributeIdList; // ids of the segmented attributes
    bool m_fromPointIdPresent = false; // whether m_fromPointId holds an id
    int32_t m_fromPointId = 0; // id of the point feature at its start
    bool m_toPointIdPresent = false; // whether m_toPointId holds an id
    int32_t m_toPointId = 0; // id of the point feature at its end
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // the segmented attributes
    dbReference<DbPointFeature> m_fromPoint; // the point feature at its start, or null
    dbReference<DbPointFeature> m_toPoint; // the point feature at its end, or null
    dbArray<DbComplexFeatureUsage> m_usedInComplexFeature; // complex features of which it is a part
    dbArray<DbRelationshipUsage> m_usedInRelationship; // relationships in which it takes part
    DbGeneralAttributes m_generalAttributes; // the road attributes
    dbArray<DbCoordXYZ> m_coordList; // its coordinates in order
    const char16_t* m_isoCountryCode = nullptr; // ISO country code
    uint32_t m_exportZone = 0; // export zone number
    int16_t m_mergeCount = 0; // merge count
    dbArray<DbLocalityReference> m_localityReferences; // the localities on its sides

    DB_RECORD_CLASS();
};
