/*
 * Describes the guidance edge record and the structs nested in its arrays to the object database,
 * and derives figures from the stored geometry. Length, encoded point count and bounding box are
 * computed from m_coordList on each call and not cached, so they follow later changes to the list.
 * AddTrafficSignInfo keeps the sign list ordered by category, which works only as long as earlier
 * insertions kept that order too.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbJunctionView.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbStraightOn.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbThroughRouteInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficSignInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DB_DESCRIBE(DbGuidanceLineFeature, DB_FIELD(m_combinedID), DB_FIELD(m_fromToEqualsAB))
DB_DESCRIBE(
    DbValidityPeriod, DB_FIELD(m_startHour), DB_FIELD(m_startMinute), DB_FIELD(m_endHour), DB_FIELD(m_endMinute))
DB_DESCRIBE(DbGuidanceSpeedLimit, DB_FIELD(m_limit), DB_FIELD(m_type), DB_FIELD(m_direction), DB_FIELD(m_daymask),
    DB_FIELD(m_validityPeriods))
DB_DESCRIBE(DbGuidanceEdge, DB_FIELD(m_lineFeatureList), DB_FIELD(m_coordList), DB_FIELD(m_enhancedGeometry),
    DB_FIELD(m_roadClass), DB_FIELD(m_drawingCategory), DB_FIELD(m_laneCategory), DB_FIELD(m_roundabout),
    DB_FIELD(m_ramp), DB_FIELD(m_urban), DB_FIELD(m_speedLimits), DB_FIELD(m_intersectionInternal),
    DB_FIELD(m_laneInfo), DB_FIELD(m_pluralJunction), DB_FIELD(m_junctionViews), DB_FIELD(m_enclosedTrafficArea),
    DB_FIELD(m_throughRouteInfo), DB_FIELD(m_trafficSignInfos), DB_FIELD(m_gradeCategory), DB_FIELD(m_straightOn),
    DB_FIELD(m_dynamicSpeedLimitAB), DB_FIELD(m_dynamicSpeedLimitBA), DB_FIELD(m_passageAllowed),
    DB_FIELD(m_controlledAccess))
DB_REGISTER_TABLE(DbGuidanceEdge)

bool DbGuidanceEdge::CreateIndexes()
{
    // The descriptor above declares both as plain fields, not as keys, so their indexes depend on
    // this call.
    return CreateRunTimeIndexes(dbTable(), { u"m_roadClass", u"m_drawingCategory" });
}

namespace {

const char* const kSourceFile = "DbGuidanceEdge";

// A coordinate delta in resolution units, rounded half away from zero.
int64_t ScaledDelta(int32_t from, int32_t to, int32_t resolution)
{
    // Widening to double before subtracting matters, since the difference of two int32_t values
    // can exceed the int32_t range. At resolution 10 a step of 25 gives 3 and a step of -25 gives
    // -3.
    return std::llround((static_cast<double>(to) - from) / resolution);
}

} // namespace

uint32_t DbGuidanceEdge::GetLength() const
{
    int64_t centimetres = 0;
    if (m_coordList.empty())
        return 0;
    // Each position keeps its scale once computed, so every point's is computed once.
    MercatorPosition previous(m_coordList[0].m_x, m_coordList[0].m_y);
    for (size_t i = 1; i < m_coordList.length(); ++i) {
        const DbCoord& b = m_coordList[i];
        const MercatorPosition current(b.m_x, b.m_y);
        centimetres += previous.DistanceCm(current);
        previous = current;
    }
    // Dividing once, after summing, drops the fraction a single time: three steps of 150 cm give 4
    // m, where dividing step by step would give 3 m.
    return static_cast<uint32_t>(centimetres / 100);
}

uint32_t DbGuidanceEdge::CountEncodedPoints(int32_t resolution, int32_t lowerBound, int32_t upperBound) const
{
    return CountEncodedPoints(m_coordList.get(), m_coordList.length(), resolution, lowerBound, upperBound);
}

uint32_t DbGuidanceEdge::CountEncodedPoints(
    const DbCoord* points, size_t count, int32_t resolution, int32_t lowerBound, int32_t upperBound)
{
    if (count < 2)
        return 1;
    // Both values serve as divisors below, so zero has to be turned away before the loop.
    if (resolution == 0 || upperBound == 0) {
        WK_ASSERTION_FAILED();
        return 1;
    }
    uint32_t encoded = 1;
    for (size_t i = 1; i < count; ++i) {
        const int64_t dx = ScaledDelta(points[i - 1].m_x, points[i].m_x, resolution);
        const int64_t dy = ScaledDelta(points[i - 1].m_y, points[i].m_y, resolution);
        // Both bounds are exclusive: with -128 and 128, deltas from -127 to 127 fit, and dx and dy
        // must both fit for the pair to cost a single point.
        if (lowerBound < dx && dx < upperBound && lowerBound < dy && dy < upperBound) {
            encoded += 1;
        } else {
            // A step too long for one delta takes further points, counted unsigned.
            const uint32_t longer = static_cast<uint32_t>(std::max(std::llabs(dx), std::llabs(dy)));
            // The longer axis alone decides, by integer division: with upperBound 128, dx = 300
            // and dy = 40 add 300 / 128 = 2 points, and a delta of exactly 128 adds 1.
            encoded += longer / static_cast<uint32_t>(upperBound);
        }
    }
    return encoded;
}

dbRectangle DbGuidanceEdge::GetBoundingBox() const
{
    if (m_coordList.empty()) {
        AssertionFailed(kSourceFile, 186);
        return dbRectangle();
    }
    // Starting at the first point instead of a default rectangle keeps the origin out of the box;
    // otherwise a line with purely positive coordinates would get 0 as its minimum.
    dbRectangle box(m_coordList[0].m_x, m_coordList[0].m_y, m_coordList[0].m_x, m_coordList[0].m_y);
    for (const DbCoord& coord : m_coordList) {
        box.boundary[dbRectangle::minX] = std::min(box.boundary[dbRectangle::minX], coord.m_x);
        box.boundary[dbRectangle::minY] = std::min(box.boundary[dbRectangle::minY], coord.m_y);
        box.boundary[dbRectangle::maxX] = std::max(box.boundary[dbRectangle::maxX], coord.m_x);
        box.boundary[dbRectangle::maxY] = std::max(box.boundary[dbRectangle::maxY], coord.m_y);
    }
    return box;
}

void DbGuidanceEdge::AddTrafficSignInfo(dbReference<DbTrafficSignInfo> sign, uint8_t category)
{
    if (category == 2) {
        m_trafficSignInfos.append(sign);
        return;
    }
    // A new sign of category 1 goes ahead of those already listed, so within this category the
    // latest insertion comes first.
    if (category == 1) {
        m_trafficSignInfos.insert(0, sign);
        return;
    }
    dbCursor<DbTrafficSignInfo> signs;
    size_t position = 0;
    // Skips the listed signs of category 0 or 1: with stored categories 1, 1, 3, 2 the new sign
    // lands at position 2. The new sign is placed by the category argument but later scans read
    // m_signCategory from its record, so the two must agree for the order to hold.
    while (position < m_trafficSignInfos.length() && signs.at(m_trafficSignInfos[position])->m_signCategory < 2)
        ++position;
    m_trafficSignInfos.insert(position, sign);
}
