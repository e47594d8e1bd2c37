#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbFeaturePart.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSegmentedAttribute;

// A relationship between features.
class DbRelationship {
public:
    uint64_t m_combinedRelationshipId = 0; // combined id
    uint16_t m_relationshipCode = 0; // GDF relationship code
    dbArray<DbFeaturePart> m_partList; // the features that take part, in order
    dbArray<int32_t> m_segAttributeIdList; // ids of the segmented attributes
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // the segmented attributes

    DB_RECORD_CLASS();
};
