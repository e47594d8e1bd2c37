#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygonPoint.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbString;

// A placement point of a map label.
struct DbMapLabelPoint {
    DbMapLabelPoint() = default;
    DbMapLabelPoint(const DbMapLabelPoint&) = default;
    DbMapLabelPoint& operator=(const DbMapLabelPoint&) = default;
    virtual ~DbMapLabelPoint() {}

    DbMapPolygonPoint m_coordinate; // the point
    uint8_t m_angle = 0; // angle of the text
    int32_t m_circleRadius = 0; // radius of the circle

    DB_STRUCT_CLASS();
};

// A map label with its placement points.
class DbMapLabel {
public:
    bool m_firstPointIsReferencePoint = false; // the first point is the reference point
    dbArray<dbReference<DbString>> m_names; // the label texts
    dbArray<DbMapLabelPoint> m_points; // the placement points
    uint32_t m_exportZone = 0; // export zone number
    int64_t m_polygonArea = 0; // area of the labelled polygon

    DB_RECORD_CLASS();
};
