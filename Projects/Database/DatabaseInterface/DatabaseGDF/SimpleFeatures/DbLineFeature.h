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

    // m_toPoint for m_fromPoint, m_fromPoint for m_toPoint, null for any other point.
    dbReference<DbPointFeature> GetOtherPoint(dbReference<DbPointFeature> point) const;
    // Number of complex features of that class of which the line is a part.
    int32_t CountComplexFeaturesOfClass(int32_t featureClassCode) const;
    // Length in whole metres of the polyline through the first count points of m_coordList (all of
    // them for a negative count), summed in centimetres on the Mercator sphere; 0 below two points. A
    // count beyond the points is reported and measures all points.
    int32_t GetLength(int32_t count = -1) const;
    // Distance in metres along the line from its start (fromStart) or from its end to the foot of the
    // point on the nearest segment it projects onto; -1 when it projects onto none. Coordinates
    // outside -2^30 .. 2^30 - 1 are reported.
    int32_t GetOffsetOfPoint(int32_t x, int32_t y, bool fromStart) const;

    DB_RECORD_CLASS();
};
