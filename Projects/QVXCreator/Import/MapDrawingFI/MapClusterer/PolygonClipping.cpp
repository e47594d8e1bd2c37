// Clipping of an area to a map cluster: its boundaries cut into the parts inside the cluster, the
// open chains joined into rings along the cluster's border.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"
#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <vector>

namespace {

// A ring walk inserts at most this many corners: one turn round the cluster and back to the corner it
// started at. A chain start that is not on the border is never reached; the ring ends there.
const int32_t kMaxCorners = 5;

bool InRect(const WkPolygonPoint& point, const WkRect& rect)
{
    const int32_t x = point.GetX();
    const int32_t y = point.GetY();
    return rect.left <= x && x <= rect.right && rect.bottom <= y && y <= rect.top;
}

// The side whose line holds the point: sides 3, 2, 1, 0 in turn, the top-left corner counting as
// side 0; -1 for a point on no side.
int32_t SideOf(const WkRect& rect, const WkPolygonPoint& point)
{
    MapMercatorLine line;
    for (const int32_t side : { 3, 2, 1, 0 }) {
        MapClusterer::GetRectSide(rect, side, line);
        if (!line.ContainsPoint(point))
            continue;
        if (side == 3) {
            MapClusterer::GetRectSide(rect, 0, line);
            if (line.ContainsPoint(point))
                return 0;
        }
        return side;
    }
    return -1;
}

int64_t SquaredDistance(const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    const int64_t dx = static_cast<int64_t>(a.GetX()) - b.GetX();
    const int64_t dy = static_cast<int64_t>(a.GetY()) - b.GetY();
    return dx * dx + dy * dy;
}

void AppendRectangle(dbArray<DbMapPolygonPoint>& geometry, const WkRect& rect)
{
    geometry.append(DbMapPolygonPoint(rect.left, rect.top, true, false));
    geometry.append(DbMapPolygonPoint(rect.right, rect.top, true, false));
    geometry.append(DbMapPolygonPoint(rect.right, rect.bottom, true, false));
    geometry.append(DbMapPolygonPoint(rect.left, rect.bottom, true, true));
}

} // namespace

bool MapClusterer::GetRectSide(const WkRect& rect, int32_t side, MapMercatorLine& line)
{
    const WkPolygonPoint topLeft = PolygonPointOf(rect.left, rect.top);
    const WkPolygonPoint topRight = PolygonPointOf(rect.right, rect.top);
    const WkPolygonPoint bottomRight = PolygonPointOf(rect.right, rect.bottom);
    const WkPolygonPoint bottomLeft = PolygonPointOf(rect.left, rect.bottom);
    switch (side) {
    case 0:
        line = MapMercatorLine(topLeft, topRight);
        return true;
    case 1:
        line = MapMercatorLine(topRight, bottomRight);
        return true;
    case 2:
        line = MapMercatorLine(bottomRight, bottomLeft);
        return true;
    case 3:
        line = MapMercatorLine(bottomLeft, topLeft);
        return true;
    default:
        WK_ASSERTION_FAILED();
        return false;
    }
}

void MapClusterer::ClipPolygon(DbMapPolygon& record, const ClusterPointEntry* entries, uint32_t count,
    const WkRect& rect, uint16_t unitSize, const MapLayerClusterAreas& areaConfiguration)
{
    const MapPolygon& polygon = *static_cast<const MapPolygon*>(entries[0].shape);
    for (uint32_t i = 0; i < count; i++) {
        const IntPoint point = entries[i].Point();
        if (point.x < rect.left || point.x > rect.right || point.y < rect.bottom || point.y > rect.top)
            WK_ASSERTION_FAILED();
    }
    WkArrayExtL<ClipPart> parts;
    parts.SetSize(0, 100);
    MakeClipParts(parts, entries, count, rect);
    BuildClippedGeometry(record, polygon, parts, rect, unitSize, areaConfiguration);
    PostProcessPolygon(record, unitSize, areaConfiguration);
}

void MapClusterer::MakeClipParts(
    WkArrayExtL<ClipPart>& parts, const ClusterPointEntry* entries, uint32_t count, const WkRect& rect)
{
    MapPolygon& polygon = *static_cast<MapPolygon*>(entries[0].shape);
    MapPolygon::Geometry& g = polygon.m_geometry;
    const int32_t size = g.GetSize();
    if (size == 0)
        return;
    SetEndFlag(g[size - 1], true);

    // Boundaries with points in the cluster, in the order of the entries.
    uint32_t e = 0;
    while (e < count) {
        bool isOuter = false;
        int32_t first = 0;
        int32_t last = 0;
        polygon.GetBoundaryRange(static_cast<int32_t>(entries[e].pointIndex), isOuter, first, last);
        const int32_t m = last - first + 1;
        std::vector<bool> marked(static_cast<size_t>(m), false);
        int32_t markedCount = 0;
        do {
            const int32_t j = static_cast<int32_t>(entries[e].pointIndex) - first;
            if (!marked[j]) {
                marked[j] = true;
                markedCount++;
            }
            e++;
        } while (e < count && static_cast<int32_t>(entries[e].pointIndex) >= first
            && static_cast<int32_t>(entries[e].pointIndex) <= last);

        if (markedCount == m) {
            m_completePolygonParts++;
            ClipPart part;
            part.isOuter = isOuter;
            part.isComplete = true;
            for (int32_t j = first; j <= last; j++)
                part.points.Add(g[j]);
            if (part.points.Orientation() != 0)
                parts.Add(part);
            continue;
        }
        m_cutPolygonParts++;
        int32_t start = 0;
        while (!(marked[start] && !marked[(start + m - 1) % m]))
            start++;
        int32_t j = start;
        do {
            ClipPart part;
            part.isOuter = isOuter;
            part.points.Add(g[first + (j + m - 1) % m]);
            int32_t k = j;
            while (marked[k]) {
                if (!InRect(g[first + k], rect))
                    WK_ASSERTION_FAILED();
                part.points.Add(g[first + k]);
                k = (k + 1) % m;
            }
            part.points.Add(g[first + k]);
            const int32_t n = part.points.GetSize();
            if (n <= 2)
                WK_ASSERTION_FAILED();
            MapMercatorLine head(part.points[0], part.points[1]);
            head.ClipToRect(rect);
            part.points[0] = head.m_p1;
            MapMercatorLine tail(part.points[n - 2], part.points[n - 1]);
            tail.ClipToRect(rect);
            part.points[n - 1] = tail.m_p2;
            if ((head.Intersect(tail) & MapMercatorLine::kCrossing) != 0)
                GetLogger()->Print(
                    0x10000200, "WARNING: CohenSuthernland Clipping possibly flipped polygon orientation.");
            parts.Add(part);
            j = k;
            while (!(marked[j] && !marked[(j + m - 1) % m]))
                j = (j + 1) % m;
        } while (j != start);
    }

    // Edges that cross the cluster without a vertex in it.
    std::vector<bool> inCluster(static_cast<size_t>(size), false);
    for (uint32_t i = 0; i < count; i++)
        inCluster[entries[i].pointIndex] = true;
    int32_t boundaryFirst = 0;
    uint32_t boundary = 0;
    for (int32_t u = 0; u < size; u++) {
        const bool ends = HasEndFlag(g[u]) || u == size - 1;
        const int32_t next = ends ? boundaryFirst : u + 1;
        if (!inCluster[u] && !inCluster[next]) {
            MapMercatorLine segment(g[u], g[next]);
            if (segment.ClipToRect(rect) != MapMercatorLine::kRejected
                && (segment.m_p1.GetX() != segment.m_p2.GetX() || segment.m_p1.GetY() != segment.m_p2.GetY())) {
                ClipPart part;
                part.isOuter = boundary < polygon.m_numBoundaries;
                part.points.Add(segment.m_p1);
                part.points.Add(segment.m_p2);
                parts.Add(part);
            }
        }
        if (ends) {
            boundaryFirst = u + 1;
            boundary++;
        }
    }
}

void MapClusterer::BuildClippedGeometry(DbMapPolygon& record, const MapPolygon& polygon,
    const WkArrayExtL<ClipPart>& parts, const WkRect& rect, uint16_t unitSize,
    const MapLayerClusterAreas& areaConfiguration)
{
    dbArray<DbMapPolygonPoint>& geometry = record.m_geometry;
    const int32_t partCount = parts.GetSize();
    std::vector<bool> used(static_cast<size_t>(partCount), false);
    int32_t completeOuter = 0;
    int32_t completeHoles = 0;
    int32_t open = 0;
    for (int32_t i = 0; i < partCount; i++) {
        if (!parts[i].isComplete)
            open++;
        else if (parts[i].isOuter)
            completeOuter++;
        else
            completeHoles++;
    }
    auto snapping = [&]() { return areaConfiguration.GetGridSnapping(polygon.m_drawingCategory); };
    auto closeRing = [&]() {
        if (!geometry.empty())
            geometry[geometry.size() - 1].m_isEndPoint = true;
    };

    for (int32_t i = 0; i < partCount; i++) {
        const ClipPart& part = parts[i];
        if (part.isComplete) {
            for (int32_t j = 0; j < part.points.GetSize(); j++)
                geometry.append(DbMapPolygonPoint(part.points[j], false, j == part.points.GetSize() - 1));
            continue;
        }
        if (used[i])
            continue;
        const int32_t start = i;
        int32_t current = i;
        int32_t corners = 0;
        bool ringDone = false;
        // A ring that cannot be walked to its start: dumped, logged and closed where it stands.
        auto overwound = [&](const char* dumpPrefix) {
            const ZtString id = DumpClipping(dumpPrefix, polygon, parts, record, rect, unitSize, snapping());
            const ZtByteArray text = id.ToLatin1();
            GetLogger()->Print(0x10000200, "MapClusterer: Polygon (type=%d) overwound clipping, dump ID %s",
                static_cast<int>(polygon.m_drawingCategory), text.GetConstData());
            WK_ASSERTION_FAILED();
            closeRing();
            used[start] = true;
        };
        while (!ringDone) {
            const MapMercatorPolyLine& chain = parts[current].points;
            for (int32_t j = 0; j < chain.GetSize(); j++)
                geometry.append(DbMapPolygonPoint(chain[j], j == chain.GetSize() - 1, false));
            if (current != start)
                used[current] = true;
            int32_t side = SideOf(rect, chain[chain.GetSize() - 1]);
            if (side < 0) {
                overwound("overwoundClipping-");
                break;
            }
            MapMercatorLine side0;
            GetRectSide(rect, side, side0);
            MapMercatorLine search(chain[chain.GetSize() - 1], side0.m_p2);
            for (;;) {
                int32_t found = -1;
                int64_t nearest = 0;
                for (int32_t c = 0; c < partCount; c++) {
                    if (parts[c].isComplete || (used[c] && c != start))
                        continue;
                    const WkPolygonPoint& first = parts[c].points[0];
                    if (!search.ContainsPoint(first))
                        continue;
                    const int64_t distance = SquaredDistance(search.m_p1, first);
                    if (found < 0 || distance < nearest) {
                        found = c;
                        nearest = distance;
                    }
                }
                if (found == start) {
                    closeRing();
                    used[start] = true;
                    ringDone = true;
                    break;
                }
                if (found >= 0) {
                    current = found;
                    break;
                }
                if (corners >= kMaxCorners) {
                    // One full turn without meeting a chain start: the ring ends here.
                    overwound("overwoundClipping");
                    ringDone = true;
                    break;
                }
                const WkPolygonPoint corner = search.m_p2;
                geometry.append(DbMapPolygonPoint(corner, true, false));
                corners++;
                if (!polygon.Contains(IntPoint(corner), true)) {
                    const ZtString id
                        = DumpClipping("externPoint-", polygon, parts, record, rect, unitSize, snapping());
                    const ZtByteArray text = id.ToLatin1();
                    GetLogger()->Print(0x10000002,
                        "MapClusterer: Polygon (type=%d) clips to invalid cluster vertex (%d,%d), dump ID %s",
                        static_cast<int>(polygon.m_drawingCategory), corner.GetX(), corner.GetY(), text.GetConstData());
                }
                side = (side + 1) % 4;
                GetRectSide(rect, side, search);
            }
        }
    }

    if (completeOuter == 0 && open == 0) {
        if (completeHoles > 0) {
            // The cluster lies inside the area, around its holes.
            AppendRectangle(geometry, rect);
        } else if (partCount == 0) {
            const BoundingRect box(rect.left, rect.top, rect.right, rect.bottom);
            const int64_t w = box.Width() / 2;
            const int64_t h = box.Height() / 2;
            const double cx = box.CenterX();
            const double cy = box.CenterY();
            const IntPoint samples[] = { IntPoint(static_cast<int32_t>(cx - w / 2), static_cast<int32_t>(cy - h / 2)),
                IntPoint(static_cast<int32_t>(cx), static_cast<int32_t>(cy)) };
            bool inside = true;
            for (const IntPoint& sample : samples) {
                if (!polygon.Contains(sample, true)) {
                    inside = false;
                    break;
                }
            }
            if (inside)
                AppendRectangle(geometry, rect);
        }
    }
}

ZtString MapClusterer::DumpClipping(const char* prefix, const MapPolygon& polygon, const WkArrayExtL<ClipPart>& parts,
    const DbMapPolygon& record, const WkRect& rect, uint16_t unitSize, int32_t gridSnapping)
{
    // The dump and the drawing that goes with it carry the same number.
    const uint32_t number = DebugExportCounter::Get();
    m_dumpWriter.SetNextNumber(static_cast<int32_t>(number));
    const ZtString name = m_dumpWriter.NextFileName(ZtString(prefix));
    const ZtString title = ZtString("MapClusterer: %1, polygon type %2, id %3")
                               .Argument(ZtString(prefix))
                               .Argument(static_cast<uint32_t>(polygon.m_drawingCategory))
                               .Argument(polygon.m_id);
    const bool dumped = m_dumpWriter.WritePolygonDump(name, title, unitSize, gridSnapping, rect, polygon);
    EpsExporter drawing;
    std::vector<const WkArrayExtL<WkPolygonPoint>*> lines;
    for (int32_t i = 0; i < parts.GetSize(); i++)
        lines.push_back(&parts[i].points);
    drawing.AddClippingSituation(polygon.m_geometry, rect, lines, record.m_geometry);
    if (!drawing.Export(ZtString(prefix), true))
        GetLogger()->Print(0x10000002, "  -> export to EPS failed");
    return dumped ? ZtString("%1").Argument(number, 4, 10, ZtChar('0')) : ZtString("INVALID");
}
