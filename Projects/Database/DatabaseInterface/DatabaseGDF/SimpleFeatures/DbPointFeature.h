#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbComplexFeatureUsage.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbRelationshipUsage.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbLineFeature;
class DbNewNode;
class DbSegmentedAttribute;

// A point feature: a junction and the like.
class DbPointFeature {
public:
    dbRectangle m_rect; // bounding rectangle
    uint64_t m_combinedPointFeatureId = 0; // combined id
    int32_t m_featureClassCode = 0; // GDF feature class code (4120 for a junction)
    dbArray<int32_t> m_nodeIdList; // ids of its nodes
    dbArray<int32_t> m_segAttributeIdList; // ids of the segmented attributes
    dbArray<dbReference<DbNewNode>> m_nodeList; // its nodes
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // the segmented attributes
    dbArray<dbReference<DbLineFeature>> m_usedInLineFeature; // line features that start or end at it
    dbArray<DbComplexFeatureUsage> m_usedInComplexFeature; // complex features of which it is a part
    dbArray<DbRelationshipUsage> m_usedInRelationship; // relationships in which it takes part
    bool m_onDatabaseBorder = false; // lies on the border of the database
    uint32_t m_exportZone = 0; // export zone number
    int16_t m_mergeCount = 0; // merge count
    int8_t m_zLevel = 0; // level above or below ground

    // The next line feature at the point other than except, from position on in m_usedInLineFeature.
    // position moves past what was looked at and becomes -1 when no further line feature can follow
    // (the list is used up, or only except is left). Null when none was found. A negative position
    // is reported and ends the walk (position -1, null).
    dbReference<DbLineFeature> GetNextLineFeature(int32_t& position, dbReference<DbLineFeature> except) const;

    DB_RECORD_CLASS();
};
