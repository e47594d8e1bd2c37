#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbJunctionView;
class DbLaneInfo;
class DbStraightOn;
class DbThroughRouteInfo;
class DbTrafficSignInfo;

// A source line feature of a guidance edge, with the sense in which it runs.
struct DbGuidanceLineFeature {
    uint64_t m_combinedID = 0; // combined id of the line feature
    bool m_fromToEqualsAB = false; // the line feature's own direction is A to B

    DB_STRUCT_CLASS();
};

// A time of day in which a guidance speed limit applies.
struct DbValidityPeriod {
    uint8_t m_startHour = 0; // start hour
    uint8_t m_startMinute = 0; // start minute
    uint8_t m_endHour = 0; // end hour
    uint8_t m_endMinute = 0; // end minute

    DbValidityPeriod() = default;
    DbValidityPeriod(uint8_t startHour, uint8_t startMinute, uint8_t endHour, uint8_t endMinute)
        : m_startHour(startHour)
        , m_startMinute(startMinute)
        , m_endHour(endHour)
        , m_endMinute(endMinute)
    {
    }

    DB_STRUCT_CLASS();
};

// A speed limit of a guidance edge.
struct DbGuidanceSpeedLimit {
    uint8_t m_limit = 0; // the limit
    uint8_t m_type = 0; // kind of limit
    uint8_t m_direction = 0; // direction in which it applies
    uint8_t m_daymask = 0; // weekdays on which it applies (bit mask)
    dbArray<DbValidityPeriod> m_validityPeriods; // times of day in which it applies

    DB_STRUCT_CLASS();
};

// Guidance data of one stretch of road, made from one or more source line features. Indexes made at
// run time: m_roadClass, m_drawingCategory.
class DbGuidanceEdge {
public:
    dbArray<DbGuidanceLineFeature> m_lineFeatureList; // the source line features, in order
    dbArray<DbCoord> m_coordList; // the geometry, in the direction of the routing edge
    bool m_enhancedGeometry = false; // the geometry is enhanced
    uint8_t m_roadClass = 0; // road class
    int8_t m_drawingCategory = 0; // drawing category
    uint8_t m_laneCategory = 0; // lane category
    bool m_roundabout = false; // roundabout
    bool m_ramp = false; // ramp
    bool m_urban = false; // urban
    dbArray<DbGuidanceSpeedLimit> m_speedLimits; // speed limits
    bool m_intersectionInternal = false; // lies inside an intersection
    dbReference<DbLaneInfo> m_laneInfo; // lane information, or null
    bool m_pluralJunction = false; // part of a plural junction
    dbArray<dbReference<DbJunctionView>> m_junctionViews; // junction views
    bool m_enclosedTrafficArea = false; // lies in an enclosed traffic area
    dbReference<DbThroughRouteInfo> m_throughRouteInfo; // through-route information, or null
    dbArray<dbReference<DbTrafficSignInfo>> m_trafficSignInfos; // traffic signs
    uint8_t m_gradeCategory = 0; // grade category
    dbReference<DbStraightOn> m_straightOn; // straight-on information, or null
    bool m_dynamicSpeedLimitAB = false; // dynamic speed limit from A to B
    bool m_dynamicSpeedLimitBA = false; // dynamic speed limit from B to A
    bool m_passageAllowed = true; // passage allowed
    bool m_controlledAccess = false; // controlled access

    // Length of m_coordList in whole metres: the distances of consecutive points summed in
    // centimetres on the Mercator sphere, divided by 100. 0 below two points.
    uint32_t GetLength() const;
    // The number of points that the geometry takes when stored as deltas of resolution units that
    // must lie strictly between lowerBound and upperBound: 1, plus per pair of consecutive points 1
    // when both rounded deltas fit, else max(|dx|, |dy|) / upperBound. 1 below two points. A
    // resolution or upper bound of 0 is reported and gives 1.
    uint32_t CountEncodedPoints(int32_t resolution, int32_t lowerBound, int32_t upperBound) const;
    // The same for count points (those that RoutingEdgeShapes keeps, say).
    static uint32_t CountEncodedPoints(
        const DbCoord* points, size_t count, int32_t resolution, int32_t lowerBound, int32_t upperBound);
    // The smallest rectangle that holds m_coordList; an empty list is reported and gives the zero
    // rectangle.
    dbRectangle GetBoundingBox() const;
    // Inserts the sign into m_trafficSignInfos by its category: 1 at the front, 2 at the end, any
    // other before the first listed sign whose m_signCategory is 2 or more. Reads the listed signs.
    void AddTrafficSignInfo(dbReference<DbTrafficSignInfo> sign, uint8_t category);

    // Creates the run-time indexes on m_roadClass and m_drawingCategory; true when this call created
    // both.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
