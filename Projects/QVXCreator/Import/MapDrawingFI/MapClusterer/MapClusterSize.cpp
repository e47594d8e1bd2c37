// The limits of a map cluster: its byte estimate, its 16-bit coordinates and its metric size, and the
// latitude band that clusters are made in.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClusterRecords.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>

namespace {

// Metres on the ground per map unit at a Mercator y: the y is turned back into a latitude, whose
// cosine undoes the projection's stretch. It is 1 at y = 0 and 0.5 at 60 degrees north or south.
double ScaleAt(int64_t y)
{
    const double latitude
        = 2.0 * std::atan(std::exp(static_cast<double>(y) / MercatorPosition::kEarthRadius)) - M_PI / 2;
    return std::cos(latitude);
}

} // namespace

// Reads every record of the cluster from the database, so a caller that already knows the size
// does better to pass it to CheckClusterSize.
uint32_t MapClusterer::EstimateClusterSize(const DbMapCluster& cluster)
{
    uint32_t size = 0;
    dbCursor<DbMapEdge> edges;
    for (const dbReference<DbMapEdge>& edge : cluster.m_edges)
        size += ClusterRecords::EstimateEdge(*edges.at(edge));
    dbCursor<DbMapPolygon> polygons;
    for (const dbReference<DbMapPolygon>& polygon : cluster.m_polygons)
        size += ClusterRecords::EstimatePolygon(*polygons.at(polygon));
    dbCursor<DbMapPoint> points;
    for (const dbReference<DbMapPoint>& point : cluster.m_points)
        size += ClusterRecords::EstimatePoint(*points.at(point));
    return size;
}

uint32_t MapClusterer::CheckClusterSize(
    const DbMapCluster& cluster, const MapConfiguration& mapConfiguration, int64_t estimate) const
{
    const WkRect rect = ClusterRecords::FromDb(cluster.m_rect);
    if (rect.right < rect.left || rect.bottom > rect.top)
        WK_ASSERTION_FAILED();
    // A negative estimate means that the size is not known and is computed from the records.
    const uint64_t bytes = estimate >= 0 ? static_cast<uint64_t>(estimate) : EstimateClusterSize(cluster);
    uint32_t status = 0;
    const int64_t w = static_cast<int64_t>(rect.right) - rect.left + 1;
    const int64_t h = static_cast<int64_t>(rect.top) - rect.bottom + 1;
    // The largest distance that 16 bits can hold in the cluster's unit: with unit 1, w - 1 = 65535
    // still fits and 65536 does not.
    const uint64_t span = static_cast<uint64_t>(cluster.m_unitSize) * 65535u;
    if (bytes > kMaxBytes) {
        status = kSplit;
    } else if (static_cast<uint64_t>(w - 1) > span || static_cast<uint64_t>(h - 1) > span) {
        status = kSplit | kTooLargeForUnit;
    } else {
        // The extent in resolution steps, with the scale of a latitude 1000 steps (in metres) closer
        // to the equator than the cluster's edge nearest to it.
        const uint32_t resolution = m_layer >= 0 && m_layer < mapConfiguration.GetNumberOfZoomLevels()
            ? static_cast<uint32_t>(mapConfiguration.GetZoomLevel(m_layer).m_realMeters)
            : 1u;
        const double d = resolution > 1 ? resolution : 1;
        const double distance = d * 0.5 * 2000;
        // The edge nearest to the equator, or 0 when the rectangle touches or crosses it; the
        // scale is largest there.
        const int64_t y0 = rect.bottom > 0 ? rect.bottom : rect.top < 0 ? rect.top : 0;
        int64_t lo = 0;
        int64_t hi = y0;
        double c = ScaleAt(y0);
        // Bisection between the equator (lo) and that edge (hi) for the y whose ground distance
        // from the edge is 1000 steps. An edge nearer to the equator than that drives hi towards 0
        // and the scale towards 1. For an edge at 0 the loop does not run and the scale from
        // before it counts.
        while (std::llabs(hi - lo) > 2) {
            const int64_t mid = (lo + hi) / 2;
            c = ScaleAt(mid);
            const double v = distance - static_cast<double>(std::llabs(y0 - mid)) * c;
            if (v > 0)
                hi = mid;
            else
                lo = mid;
        }
        const int32_t wSteps = SecureCast<int32_t>(c * static_cast<double>(w - 1) / d);
        const int32_t hSteps = SecureCast<int32_t>(c * static_cast<double>(h - 1) / d);
        // With scale 1 and a resolution of 10, a distance of 60000 units makes 6000 steps and
        // passes, while 60010 makes 6001 and asks for a split.
        status = wSteps > 6000 || hSteps > 6000 ? static_cast<uint32_t>(kSplit) : 0u;
    }
    // The cut goes across the longer side; without this bit, also for a square, the split is not
    // marked as one along x.
    if ((status & kSplit) != 0 && w > h)
        status |= kCutAtX;
    return status;
}

// Limits the rectangle and its entries to the band between two latitudes. False means that the
// rectangle lies outside or merely touches the band, and nothing is changed then.
bool MapClusterer::ClampToMercatorBand(
    WkRect& rect, ClusterPointEntry*& entries, uint32_t& count, double south, double north)
{
    const int32_t yS = MercatorPosition(WGSPosition(0.0, south)).m_y;
    const int32_t yN = MercatorPosition(WGSPosition(0.0, north)).m_y;
    if (rect.bottom >= yN || rect.top <= yS)
        return false;
    // A rectangle wholly inside the band needs no sort, so its entries keep their order.
    if (rect.top <= yN && rect.bottom >= yS)
        return true;
    // Sorted by y, the entries outside the band lie at the two ends and can be cut off by moving
    // the bounds.
    SortClusterPointEntries(entries, count, false);
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(count) - 1;
    if (rect.bottom < yS) {
        rect.bottom = yS;
        while (lo < count && entries[lo].Point().y < yS)
            lo++;
    }
    if (rect.top > yN) {
        rect.top = yN;
        while (hi > lo && entries[hi].Point().y > yN)
            hi--;
    }
    // The array is only narrowed, not copied: for y values -5, 3, 9, 20 and a band from 0 to 10,
    // lo is 1 and hi is 2, so the pointer moves on by one and the count becomes 2.
    entries += lo;
    count = hi >= lo ? static_cast<uint32_t>(hi - lo + 1) : 0;
    return true;
}
