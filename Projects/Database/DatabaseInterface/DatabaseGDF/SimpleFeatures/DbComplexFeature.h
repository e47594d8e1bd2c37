#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbFeaturePart.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSegmentedAttribute;

// A complex feature: a feature made of other features.
class DbComplexFeature {
public:
    uint64_t m_combinedComplexFeatureId = 0; // combined id
    int32_t m_featureClassCode = 0; // GDF feature class code
    int8_t m_splitIndicator = 0; // split indicator of the source
    dbArray<DbFeaturePart> m_partList; // the parts
    dbArray<int32_t> m_segAttributeIdList; // ids of the segmented attributes
    bool m_fromCompositeFeatureIdPresent = false; // whether m_fromCompositeFeatureId holds an id
    int32_t m_fromCompositeFeatureId = 0; // id of the composite feature it starts from
    bool m_toCompositeFeatureIdPresent = false; // whether m_toCompositeFeatureId holds an id
    int32_t m_toCompositeFeatureId = 0; // id of the composite feature it ends at
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // the segmented attributes
    dbReference<DbComplexFeature> m_fromCompositeFeature; // the feature of m_fromCompositeFeatureId, or null
    dbReference<DbComplexFeature> m_toCompositeFeature; // the feature of m_toCompositeFeatureId, or null
    dbArray<DbComplexFeatureUsage> m_usedInComplexFeature; // complex features of which it is a part
    dbArray<DbRelationshipUsage> m_usedInRelationship; // relationships in which it takes part
    const char16_t* m_isoCountryCode = nullptr; // ISO country code
    dbReference<DbComplexFeature> m_adminAreaParent; // the administrative area that contains it, or null
    uint32_t m_exportZone = 0; // export zone number
    int16_t m_mergeCount = 0; // merge count

    DB_RECORD_CLASS();
};
