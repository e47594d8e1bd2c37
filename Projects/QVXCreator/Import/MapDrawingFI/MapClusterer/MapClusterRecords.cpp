// What the map clusterer does with the records of a cluster: the labels of its areas, the areas an
// area covering the whole cluster hides.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClusterRecords.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Statistics/PolygonDrawingRank.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

// Stores the part of a polygon's label that belongs to the cluster rectangle and links it to the
// record. A polygon without label points leaves the record's label reference untouched.
void MapClusterer::WritePolygonLabel(const MapPolygon& polygon, const WkRect& rect, DbMapPolygon& record)
{
    if (polygon.m_labelPoints.GetSize() == 0)
        return;
    DbMapLabel label;
    for (int32_t i = 0; i < polygon.m_labelNames.GetSize(); i++)
        label.m_names.append(polygon.m_labelNames[i]);
    for (int32_t i = 0; i < polygon.m_labelPoints.GetSize(); i++) {
        const MapLabelPoint& point = polygon.m_labelPoints[i];
        const int32_t x = point.m_coordinate.GetX();
        const int32_t y = point.m_coordinate.GetY();
        // Only points strictly outside are dropped; one exactly on the border is kept.
        if (x < rect.left || x > rect.right || y < rect.bottom || y > rect.top)
            continue;
        DbMapLabelPoint entry;
        entry.m_coordinate = DbMapPolygonPoint(x, y, false, false);
        entry.m_angle = point.m_angle;
        entry.m_circleRadius = point.m_circleRadius;
        label.m_points.append(entry);
        // The flag is set only when the polygon's own first point lies in the rectangle. It is
        // then also the first entry of the label; if it was cut away, another point takes that
        // place and the flag stays unset.
        if (i == 0)
            label.m_firstPointIsReferencePoint = true;
    }
    label.m_exportZone = static_cast<uint32_t>(polygon.m_exportZone);
    label.m_polygonArea = static_cast<int64_t>(polygon.m_labelArea);
    record.m_label = insert(label);
}

// Works in two passes: the first finds the covering polygon with the lowest drawing rank, the
// second deletes the polygons of the given types whose rank is not below it. Returns the number
// removed, 0 when nothing covers the cluster.
int32_t MapClusterer::RemoveHiddenPolygons(DbMapCluster& cluster, const std::vector<uint16_t>& polygonTypes)
{
    const WkRect rect = ClusterRecords::FromDb(cluster.m_rect);
    dbCursor<DbMapPolygon> polygons;
    int32_t cover = -1;
    uint32_t coverRank = 0;
    for (size_t i = 0; i < cluster.m_polygons.size(); i++) {
        const DbMapPolygon* polygon = polygons.at(cluster.m_polygons[i]);
        const dbArray<DbMapPolygonPoint>& g = polygon->m_geometry;
        if (g.size() != 4)
            continue;
        // The corners are expected in the order top left, top right, bottom right, bottom left. A
        // rectangle that starts at another corner or runs the other way is not taken as a cover.
        if (!(g[0].m_x <= rect.left && g[0].m_y >= rect.top && g[1].m_x >= rect.right && g[1].m_y >= rect.top
                && g[2].m_x >= rect.right && g[2].m_y <= rect.bottom && g[3].m_x <= rect.left
                && g[3].m_y <= rect.bottom))
            continue;
        if (polygon->m_type > 32)
            WK_ASSERTION_FAILED();
        const uint32_t rank = GetPolygonDrawingRank(polygon->m_type);
        // On equal ranks the first cover found stays; the later one can then be removed in the
        // second pass.
        if (cover < 0 || rank < coverRank) {
            cover = static_cast<int32_t>(i);
            coverRank = rank;
        }
    }
    if (cover < 0)
        return 0;
    int32_t removed = 0;
    // Running backwards keeps the indices still to be visited, and that of the cover until it is
    // reached, valid after a removal.
    for (size_t i = cluster.m_polygons.size(); i-- > 0;) {
        if (static_cast<int32_t>(i) == cover)
            continue;
        const uint16_t type = polygons.at(cluster.m_polygons[i])->m_type;
        // A lower rank than the cover's keeps a polygon, as does a type that is not in the list.
        if (GetPolygonDrawingRank(type) < coverRank
            || std::find(polygonTypes.begin(), polygonTypes.end(), type) == polygonTypes.end())
            continue;
        // The record is deleted through its reference, so this has to happen before the reference
        // leaves the list.
        DbMapPolygon::Delete(cluster.m_polygons[i]);
        cluster.m_polygons.remove(i);
        removed++;
    }
    return removed;
}
