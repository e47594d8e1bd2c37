#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbComplexFeature;
class DbFace;
class DbSegmentedAttribute;

// An area feature.
class DbAreaFeature {
public:
    dbRectangle m_rect; // bounding rectangle
    uint64_t m_combinedAreaFeatureId = 0; // combined id
    int32_t m_featureClassCode = 0; // GDF feature class code
    int8_t m_splitIndicator = 0; // split indicator of the source
    dbArray<int32_t> m_faceIdList; // ids of its faces
    dbArray<int32_t> m_segAttributeIdList; // ids of the segmented attributes
    dbArray<dbReference<DbFace>> m_faceList; // its faces
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // the segmented attributes
    dbArray<DbComplexFeatureUsage> m_usedInComplexFeature; // complex features of which it is a part
    dbArray<DbRelationshipUsage> m_usedInRelationship; // relationships in which it takes part
    dbReference<DbComplexFeature> m_adminAreaParent; // the administrative area that contains it, or null
    uint32_t m_exportZone = 0; // export zone number
    int16_t m_mergeCount = 0; // merge count

    DB_RECORD_CLASS();
};
