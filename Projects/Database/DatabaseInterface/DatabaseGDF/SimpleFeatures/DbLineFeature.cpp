/*
 * Describes the line feature table and measures along the line's coordinates. GetLength sums the
 * polyline up to a given point, and GetOffsetOfPoint finds the nearest segment a position projects
 * onto, then uses GetLength to turn that segment and the foot on it into a distance from either
 * end. The remaining methods look up the point at the other end and count complex features by
 * class.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbSegmentedAttribute.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DB_DESCRIBE(DbLineFeature, DB_FIELD(m_rect), DB_KEY(m_combinedLineFeatureId, dbIndexed), DB_FIELD(m_featureClassCode),
    DB_FIELD(m_splitIndicator), DB_FIELD(m_edgeList), DB_FIELD(m_segAttributeIdList), DB_FIELD(m_fromPointIdPresent),
    DB_FIELD(m_fromPointId), DB_FIELD(m_toPointIdPresent), DB_FIELD(m_toPointId), DB_FIELD(m_segAttributeList),
    DB_FIELD(m_fromPoint), DB_FIELD(m_toPoint), DB_FIELD(m_usedInComplexFeature), DB_FIELD(m_usedInRelationship),
    DB_KEY(m_generalAttributes, dbIndexed), DB_FIELD(m_coordList), DB_FIELD(m_isoCountryCode), DB_FIELD(m_exportZone),
    DB_FIELD(m_mergeCount), DB_FIELD(m_localityReferences))
DB_REGISTER_TABLE(DbLineFeature)

dbReference<DbPointFeature> DbLineFeature::GetOtherPoint(dbReference<DbPointFeature> point) const
{
    // The start is tested first; on a line whose two ends are the same point, this returns that
    // point itself.
    if (point == m_fromPoint)
        return m_toPoint;
    if (point == m_toPoint)
        return m_fromPoint;
    return dbReference<DbPointFeature>();
}

int32_t DbLineFeature::CountComplexFeaturesOfClass(int32_t featureClassCode) const
{
    int32_t count = 0;
    for (const DbComplexFeatureUsage& usage : m_usedInComplexFeature) {
        // The class code is held in the usage entry, so the complex feature need not be followed.
        if (usage.m_featureClassCode == featureClassCode)
            ++count;
    }
    return count;
}

int32_t DbLineFeature::GetLength(int32_t count) const
{
    const int32_t points = static_cast<int32_t>(m_coordList.length());
    if (count < 0)
        count = points;
    if (count > points) {
        WK_ASSERTION_FAILED();
        count = points;
    }
    // This also covers an empty list, so m_coordList[0] below exists.
    if (count < 2)
        return 0;
    int64_t centimetres = 0;
    // Each position keeps its scale once computed, so every point's is computed once.
    MercatorPosition previous(m_coordList[0].m_x, m_coordList[0].m_y);
    for (int32_t i = 1; i < count; ++i) {
        const DbCoordXYZ& b = m_coordList[static_cast<size_t>(i)];
        const MercatorPosition current(b.m_x, b.m_y);
        centimetres += previous.DistanceCm(current);
        previous = current;
    }
    // Dividing once at the end keeps the centimetres of the single segments: two segments of 150
    // cm give 3 m, not 1 + 1.
    return static_cast<int32_t>(centimetres / 100);
}

int32_t DbLineFeature::GetOffsetOfPoint(int32_t x, int32_t y, bool fromStart) const
{
    const int32_t points = static_cast<int32_t>(m_coordList.length());
    // Coordinates go through the polygon point class, which reports values outside its range.
    auto toPoint = [](int32_t px, int32_t py) {
        WkPolygonPoint point;
        point.SetX(px);
        point.SetY(py);
        return point;
    };
    const WkPolygonPoint target = toPoint(x, y);

    int32_t bestStart = -1;
    double bestDistance = 0.0;
    WkPolygonPoint bestFoot;
    for (int32_t step = 0; step + 1 < points; ++step) {
        // The walk begins at the end from which the offset is measured. With four points and
        // fromStart false, k runs 3, 2, 1 and other runs 2, 1, 0.
        const int32_t k = fromStart ? step : points - 1 - step;
        const int32_t other = fromStart ? k + 1 : k - 1;
        const DbCoordXYZ& a = m_coordList[static_cast<size_t>(k)];
        const DbCoordXYZ& b = m_coordList[static_cast<size_t>(other)];
        double distance = 0.0;
        WkPolygonPoint foot;
        if (!MapMercatorLine(toPoint(a.m_x, a.m_y), toPoint(b.m_x, b.m_y)).ProjectPoint(target, distance, foot))
            continue;
        // The strict comparison keeps the first of equally near segments, the one closest to the
        // chosen end.
        if (bestStart < 0 || distance < bestDistance) {
            bestStart = k;
            bestDistance = distance;
            bestFoot = foot;
        }
    }
    // Reached with fewer than two points too, since the loop then never runs.
    if (bestStart < 0)
        return -1;
    // bestStart is the end of the segment met first on the walk, so along is measured in the
    // walking direction in both cases.
    const DbCoordXYZ& start = m_coordList[static_cast<size_t>(bestStart)];
    const int32_t along
        = MercatorPosition(start.m_x, start.m_y).DistanceCm(MercatorPosition(bestFoot.GetX(), bestFoot.GetY())) / 100;
    // GetLength takes a number of points, not an index, hence the + 1 to include point bestStart.
    if (fromStart)
        return GetLength(bestStart + 1) + along;
    // The difference is the length from point bestStart to the line's end. If the points lie at 0,
    // 100, 250 and 400 m and bestStart is 2 with along 30, the result is 400 - 250 + 30 = 180.
    return GetLength() - GetLength(bestStart + 1) + along;
}
