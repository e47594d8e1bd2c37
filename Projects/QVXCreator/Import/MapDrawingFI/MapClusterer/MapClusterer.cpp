#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbRectangleOps.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/ClusterRecords.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <algorithm>
#include <new>

using ClusterRecords::FromDb;
using ClusterRecords::ToDb;

namespace {

// The logger's categories of the clusterer's lines.
const uint32_t kClusterCode = 0x10000200; // cluster sizes and decisions
constexpr uint32_t kMapClustererProgressCode = 0x10000001; // general progress, database errors
constexpr uint32_t kMapClustererStageCode = 0x10000002; // stage milestones and the progress line
constexpr uint32_t kMapClustererCheckCode = 0x10000080; // data errors and failed checks
constexpr uint32_t kMapClustererUserCode = 0x10001000; // shown to the user
constexpr uint32_t kMapClustererFailureCode = 0x10002000; // what fails the stage

// The shape set of a shape kind: lines, then areas and points.
int32_t ShapeSetOf(int32_t kind)
{
    return kind == MapShape::kEdge ? 0 : 1;
}

struct ZoneCounts {
    uint32_t points[3] = { 0, 0, 0 };
};

int64_t Width(const WkRect& rect)
{
    const int64_t w = static_cast<int64_t>(rect.right) - rect.left;
    return (w < 0 ? -w : w) + 1;
}

int64_t Height(const WkRect& rect)
{
    const int64_t h = static_cast<int64_t>(rect.top) - rect.bottom;
    return (h < 0 ? -h : h) + 1;
}

bool SameRect(const WkRect& a, const WkRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int32_t FloorToUnit(int32_t value, uint32_t unit)
{
    const int64_t u = unit;
    int64_t q = value / u;
    if (value % u != 0 && value < 0)
        q--;
    return static_cast<int32_t>(q * u);
}

// The names of a map shape as the records hold them; the texts stay the shape's.
void FillString(DbString& string, const MapPointName& name, uint8_t countryCode)
{
    string.m_text = name.m_text.ToUtf16();
    string.m_languageCode = name.m_languageCode;
    string.m_countryCode = countryCode;
    string.m_phonem = dbReference<DbPhonemData>();
    string.m_transliteration = name.m_transliteration.ToUtf16();
}

// A leaf's shapes lie anywhere on the heap (the map points of a zoom level in the order of the POI
// table, the leaf in the order of the map): each shape is fetched some entries before its turn, and
// a point's names once its shape has come, so that the loads overlap instead of one waiting for the
// other. bench/poi_compile, the samples in WriteLeaf itself: 10^6 POIs 988 to 1419 -> 473 to 675
// (four pairs), 10^7 6.9 -> 4.8 s.
void FetchAhead(const ClusterPointEntry* entries, uint32_t i, uint32_t count)
{
    constexpr uint32_t kShapeDistance = 16;
    constexpr uint32_t kNamesDistance = 8;
    if (i + kShapeDistance < count) {
        const char* shape = reinterpret_cast<const char*>(entries[i + kShapeDistance].shape);
        __builtin_prefetch(shape);
        __builtin_prefetch(shape + 64);
    }
    if (i + kNamesDistance < count) {
        const MapShape* shape = entries[i + kNamesDistance].shape;
        if (shape->GetShapeType() == MapShape::kPoint)
            __builtin_prefetch(static_cast<const MapPoint*>(shape)->m_names.GetData());
    }
}

void LogPreventedSplit(const DbMapCluster& cluster, const WkRect& r, int32_t layer, bool recursion)
{
    LogIndentedLine(kClusterCode, u'-', 0, 50);
    if (recursion)
        GetLogger()->Print(
            kMapClustererCheckCode, "RECURSION OVERFLOW (depth %u):", static_cast<uint32_t>(MapClusterer::kMaxDepth));
    GetLogger()->Print(kMapClustererCheckCode, "Prevented necessary splitting of map cluster.");
    GetLogger()->Print(kClusterCode, "  id    : %d", static_cast<int>(cluster.m_clusterID));
    GetLogger()->Print(kClusterCode, "  rect  : (%d,%d)->(%d,%d)", r.left, r.bottom, r.right, r.top);
    GetLogger()->Print(kClusterCode, "  layer : %d", layer);
    LogIndentedLine(kClusterCode, u'-', 0, 50);
}

} // namespace

MapClusterer::MapClusterer()
    : m_dumpWriter(PolygonDumpWriter::Instance())
    , m_progress(kMapClustererStageCode)
{
    m_dumpWriter.SetFolder(g_mapDumpFolder);
    m_dumpWriter.SetNumberWidth(4);
}

MapClusterer::~MapClusterer()
{
}

void MapClusterer::SetLayer(int32_t layer, uint32_t unitLengthMetres)
{
    m_layer = layer;
    m_unitLengthMetres = unitLengthMetres;
}

uint32_t MapClusterer::Cluster(MapShapeList& shapes, int32_t layer, const MapConfiguration& mapConfiguration)
{
    if (shapes.GetSize() == 0)
        return 0;
    m_layer = layer;
    if (layer < 0 || layer >= mapConfiguration.GetNumberOfZoomLevels())
        WK_ASSERTION_FAILED();
    m_unitLengthMetres = static_cast<uint32_t>(mapConfiguration.GetZoomLevel(layer).m_unit);
    m_shapes = &shapes;
    m_completePolygonParts = 0;
    m_cutPolygonParts = 0;
    m_clusterCount = 0;
    m_written = 0;
    m_failed = false;
    // The map points are not read back by id once written: their copies in the row cache would
    // only push other rows out.
    dbDatabase* database = DbMapPoint::dbTable().getDatabase();
    dbTable* pointTable = database != nullptr ? &database->getTable(DbMapPoint::dbTable()) : nullptr;
    if (pointTable != nullptr)
        pointTable->keepInsertedRows(false);

    WkMapExtL<int32_t, int32_t, ZoneCounts, const ZoneCounts&> zones(nullptr, 10, 17);
    for (int32_t i = 0; i < shapes.GetSize(); i++) {
        MapShape* shape = shapes[i];
        const int32_t kind = shape->GetShapeType();
        if (kind < 0 || kind > 2) {
            WK_ASSERTION_FAILED();
            continue;
        }
        zones[shape->m_exportZone].points[kind] += static_cast<uint32_t>(shape->GetNumPoints());
        if (kind == MapShape::kPolygon) {
            MapPolygon* polygon = static_cast<MapPolygon*>(shape);
            polygon->GetBoundingRect(polygon->m_rect);
        }
    }

    WkMapExtL<int32_t, int32_t, ZoneCounts, const ZoneCounts&>::Position position = zones.GetStartPosition();
    while (position != nullptr) {
        int32_t zone = 0;
        ZoneCounts counts;
        zones.GetNextAssoc(position, zone, counts);
        m_exportZone = static_cast<uint32_t>(zone);
        GetLogger()->Print(kClusterCode, "--- Clustering Export Zone %d ---", zone);
        m_clusterCount = 0;
        m_zoneAreas.clear();
        for (int32_t i = 0; i < shapes.GetSize(); i++) {
            if (shapes[i]->GetShapeType() == MapShape::kPolygon && shapes[i]->m_exportZone == zone)
                m_zoneAreas.push_back(i);
        }
        // Progress by the zone's points placed in clusters (the number of clusters is not known
        // ahead): a percentage and an estimate that mean something.
        m_zonePoints = 0;
        for (int32_t kind = 0; kind < 3; kind++)
            m_zonePoints += counts.points[kind];
        m_pointsPlaced = 0;
        if (m_zonePoints > 0)
            m_progress.Start(static_cast<int32_t>(std::min<uint32_t>(m_zonePoints, INT32_MAX)), 10, 0);
        for (int32_t set = 0; set < 2; set++) {
            uint32_t n = 0;
            for (int32_t kind = 0; kind < 3; kind++) {
                if (ShapeSetOf(kind) == set)
                    n += counts.points[kind];
            }
            GetLogger()->Print(kClusterCode, "shape set %d: %u points", set, n);
            if (n == 0)
                continue;
            std::vector<ClusterPointEntry> entries;
            try {
                entries.resize(n);
            } catch (const std::bad_alloc&) {
                GetLogger()->Print(kMapClustererFailureCode, "MapClusterer: Cannot allocate %u bytes for %u points.",
                    static_cast<uint32_t>(n * sizeof(ClusterPointEntry)), n);
                WK_ASSERTION_FAILED();
                continue;
            }
            BoundingRect bounds;
            uint32_t stored = 0;
            for (int32_t i = 0; i < shapes.GetSize(); i++) {
                MapShape* shape = shapes[i];
                if (shape->m_exportZone != zone || ShapeSetOf(shape->GetShapeType()) != set
                    || shape->GetShapeType() > 2)
                    continue;
                for (int32_t p = 0; p < shape->GetNumPoints(); p++) {
                    if (stored >= n) {
                        WK_ASSERTION_FAILED();
                        break;
                    }
                    ClusterPointEntry& entry = entries[stored++];
                    entry = ClusterPointEntry(static_cast<uint32_t>(p), shape, static_cast<uint32_t>(i));
                    const IntPoint& point = entry.point;
                    bounds.Extend(BoundingRect(point.x, point.y, point.x, point.y));
                }
            }
            if (stored != n)
                WK_ASSERTION_FAILED();
            m_clusterCount = 0;
            const WkRect rect(bounds.left, bounds.top, bounds.right, bounds.bottom);
            ClusterRect(rect, entries.data(), stored, mapConfiguration, WkRect(), stored + 1, set == 1, 0);
        }
        // Points outside the map's band go into no cluster: the zone is finished all the same.
        if (m_zonePoints > 0)
            m_progress.Step(static_cast<int32_t>(std::min<uint32_t>(m_zonePoints, INT32_MAX)) - 1, true);
    }
    m_pointBatch.flush();
    if (pointTable != nullptr)
        pointTable->keepInsertedRows(true);
    GetLogger()->Print(kMapClustererStageCode, "MapClusterer: complete polygon parts: %d, cut polygon parts: %d",
        m_completePolygonParts, m_cutPolygonParts);
    return m_written;
}

void MapClusterer::ClusterRect(WkRect rect, ClusterPointEntry* entries, uint32_t count,
    const MapConfiguration& mapConfiguration, const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet,
    uint8_t depth)
{
    // The sorts and size checks before the first cluster take long on a large layer: the progress
    // line comes when its interval has passed, also while no cluster is written.
    StepProgress();
    const bool inBand = ClampToMercatorBand(rect, entries, count, -80.0, 83.8);
    const uint32_t halfHeight = static_cast<uint32_t>(Height(rect)) >> 1;
    const int32_t yc = static_cast<int32_t>(static_cast<int64_t>(rect.bottom) + halfHeight);
    const uint32_t rawUnit = MercatorPosition::MetresToUnits(yc, m_unitLengthMetres);
    const uint32_t unit = std::min(rawUnit, kMaxUnitSize);

    DbMapCluster probe;
    probe.m_rect = ToDb(rect);
    probe.m_unitSize = static_cast<uint16_t>(unit);
    uint32_t status = 0;
    if (depth < kMaxDepth)
        status = CheckClusterSize(probe, mapConfiguration, 0);
    else
        WK_ASSERTION_FAILED();

    WkRect childParent;
    uint32_t childCount = count;
    if ((status & kSplit) != 0 && inBand) {
        if ((status & kCutByCount) != 0)
            WK_ASSERTION_FAILED();
    } else if (count > kMaxPoints) {
        if (!inBand)
            return;
        status = Width(rect) > Height(rect) ? (kSplit | kCutByCount | kCutAtX) : (kSplit | kCutByCount);
    } else {
        if (!inBand)
            return;
        WkRect unionRect;
        if (WriteLeaf(rect, entries, count, mapConfiguration, parentRect, parentCount, isPolygonSet, depth, rawUnit,
                unit, status, unionRect))
            return;
        childParent = unionRect;
        childCount = count;
    }
    Split(rect, entries, count, status, mapConfiguration, childParent, childCount, isPolygonSet, depth);
}

// The cluster a leaf attempt builds: its record, the records of its points (written only when the
// cluster is kept), the areas met by a vertex, and the size estimate of its records.
struct MapClusterer::Leaf {
    Leaf(uint8_t layer, uint16_t id, uint32_t exportZone, uint32_t unit)
        : cluster(layer, id, exportZone)
        , unit(unit)
    {
        cluster.m_unitSize = static_cast<uint16_t>(unit);
    }

    // The cluster's rectangle takes in the record's box.
    void Grow(const dbRectangle& box)
    {
        if (!rectSet)
            cluster.m_rect = box;
        else
            DbRectUnion(cluster.m_rect, box);
        rectSet = true;
    }

    DbMapCluster cluster;
    const uint32_t unit;
    std::vector<DbMapPoint> pointRecords;
    WkMapExtL<MapShape*, MapShape*, uint8_t, uint8_t> areasSeen { nullptr, 10, 301 };
    bool rectSet = false;
    int64_t estimate = 0;
};

bool MapClusterer::WriteLeaf(const WkRect& rect, ClusterPointEntry* entries, uint32_t count,
    const MapConfiguration& mapConfiguration, const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet,
    uint8_t depth, uint32_t rawUnit, uint32_t unit, uint32_t& status, WkRect& unionRect)
{
    // No two entries are equal by shape and point index: any sort gives them this one order. The
    // comparison goes in as a lambda, which the sort inlines, not as a function pointer.
    std::sort(entries, entries + count, [](const ClusterPointEntry& a, const ClusterPointEntry& b) {
        return CompareClusterPointEntries::ByShape(a, b);
    });
    Leaf leaf(static_cast<uint8_t>(m_layer), static_cast<uint16_t>(m_clusterCount & 0xFFFF), m_exportZone, unit);
    if (unit == 0)
        WK_ASSERTION_FAILED();
    if (rawUnit != unit)
        GetLogger()->Print(kClusterCode, "Truncated cluster unitSize %u -> %u", rawUnit, unit);

    const MapLayerClusterAreas& areas = mapConfiguration.GetAreas().GetLayer(m_layer).m_cluster;
    AddLeafShapes(leaf, rect, entries, count, areas);
    if (isPolygonSet && m_shapes != nullptr)
        AddCoveringAreas(leaf, rect, areas);

    DbMapCluster& cluster = leaf.cluster;
    unionRect = FromDb(cluster.m_rect);
    cluster.m_rect.boundary[dbRectangle::minX]
        = FloorToUnit(cluster.m_rect.boundary[dbRectangle::minX], unit == 0 ? 1 : unit);
    cluster.m_rect.boundary[dbRectangle::minY]
        = FloorToUnit(cluster.m_rect.boundary[dbRectangle::minY], unit == 0 ? 1 : unit);

    status = LeafStatus(leaf, mapConfiguration, unionRect, parentRect, count, parentCount, depth);
    // The cluster id is 16 bits wide: a further cluster of the shape set would repeat an id that the
    // export keys on. Its records are not kept and the run fails.
    const bool idsExhausted = (status & kSplit) == 0 && !cluster.IsEmpty() && m_clusterCount >= m_clusterIdLimit;
    if (idsExhausted && !m_failed) {
        m_failed = true;
        GetLogger()->Print(kMapClustererFailureCode, "ERROR: MapClusterer::WriteLeaf:");
        GetLogger()->Print(kMapClustererFailureCode,
            "  more than %u map clusters in shape set %d of export zone %u on layer %d.", m_clusterIdLimit,
            isPolygonSet ? 1 : 0, m_exportZone, m_layer);
    }
    if ((status & kSplit) != 0 || idsExhausted) {
        // Rolled back: the children write their own records (the points were not written yet).
        RollBackLeaf(cluster);
        return idsExhausted;
    }
    if (cluster.IsEmpty())
        return true;
    StoreLeaf(leaf, isPolygonSet, count);
    return true;
}

void MapClusterer::AddLeafShapes(
    Leaf& leaf, const WkRect& rect, const ClusterPointEntry* entries, uint32_t count, const MapLayerClusterAreas& areas)
{
    DbMapCluster& cluster = leaf.cluster;
    uint32_t i = 0;
    while (i < count) {
        FetchAhead(entries, i, count);
        MapShape* shape = entries[i].shape;
        switch (shape->GetShapeType()) {
        case MapShape::kEdge: {
            // The run of the edge's consecutive points here, with the point before it that leads in.
            const MapEdge* edge = static_cast<const MapEdge*>(shape);
            DbMapEdge record(edge->GetType(), static_cast<uint8_t>(edge->m_countryCode));
            record.m_names.resize(static_cast<size_t>(edge->m_names.GetSize()));
            for (int32_t n = 0; n < edge->m_names.GetSize(); n++) {
                record.m_names[n].m_nameType = edge->m_names[n].m_nameKind;
                FillString(record.m_names[n].m_string, edge->m_names[n], static_cast<uint8_t>(edge->m_countryCode));
            }
            const uint32_t first = entries[i].pointIndex;
            if (first > 0) {
                const IntPoint before = edge->GetPoint(static_cast<int32_t>(first) - 1);
                record.m_geometry.append(DbCoord { before.x, before.y });
            }
            uint32_t expected = first;
            while (i < count && entries[i].shape == shape && entries[i].pointIndex == expected) {
                const IntPoint point = edge->GetPoint(static_cast<int32_t>(expected));
                record.m_geometry.append(DbCoord { point.x, point.y });
                expected++;
                i++;
            }
            if (record.m_geometry.size() >= 2) {
                leaf.Grow(record.GetBoundingBox());
                leaf.estimate += ClusterRecords::EstimateEdge(record);
                cluster.m_edges.append(insert(record));
            } else if (record.m_geometry.empty() || first != 0) {
                WK_ASSERTION_FAILED();
            }
            break;
        }
        case MapShape::kPolygon: {
            MapPolygon* polygon = static_cast<MapPolygon*>(shape);
            leaf.areasSeen[shape] = 1;
            uint32_t k = 0;
            while (i + k < count && entries[i + k].shape == shape)
                k++;
            AddLeafArea(leaf, polygon, entries + i, k, rect, areas, kClusterCode);
            i += k;
            break;
        }
        case MapShape::kPoint: {
            // Its record is written with the cluster; the cluster takes its reference now.
            const MapPoint* point = static_cast<const MapPoint*>(shape);
            i++;
            leaf.pointRecords.emplace_back(point->m_type, point->m_capital != 0, point->m_poiRef);
            DbMapPoint& record = leaf.pointRecords.back();
            record.m_pos = DbCoord { point->m_pos.x, point->m_pos.y };
            record.m_names.resize(static_cast<size_t>(point->m_names.GetSize()));
            for (int32_t n = 0; n < point->m_names.GetSize(); n++)
                FillString(record.m_names[n], point->m_names[n], 0);
            leaf.Grow(record.GetBoundingBox());
            leaf.estimate += ClusterRecords::EstimatePoint(record);
            cluster.m_points.append(reserveReference<DbMapPoint>());
            break;
        }
        default:
            WK_ASSERTION_FAILED();
            i++;
            break;
        }
    }
}

void MapClusterer::AddCoveringAreas(Leaf& leaf, const WkRect& rect, const MapLayerClusterAreas& areas)
{
    // Areas without a vertex here that still cover part of the cluster.
    for (const int32_t s : m_zoneAreas) {
        MapShape* shape = (*m_shapes)[s];
        MapPolygon* polygon = static_cast<MapPolygon*>(shape);
        const WkRect& box = polygon->m_rect;
        if (!(box.left <= rect.right && rect.left <= box.right && box.bottom <= rect.top && rect.bottom <= box.top))
            continue;
        uint8_t known = 0;
        if (leaf.areasSeen.Lookup(shape, known))
            continue;
        if (!polygon->IntersectsRect(rect, false))
            continue;
        const ClusterPointEntry whole(0, shape, static_cast<uint32_t>(s));
        AddLeafArea(leaf, polygon, &whole, 0, rect, areas, kMapClustererUserCode);
    }
}

void MapClusterer::AddLeafArea(Leaf& leaf, MapPolygon* polygon, const ClusterPointEntry* run, uint32_t runCount,
    const WkRect& rect, const MapLayerClusterAreas& areas, uint32_t labelErrorCode)
{
    // An area clipped into the cluster: its label, geometry and record.
    DbMapPolygon record(polygon->m_drawingCategory, static_cast<int32_t>(polygon->m_id));
    try {
        WritePolygonLabel(*polygon, rect, record);
    } catch (const dbException& e) {
        GetLogger()->Print(kMapClustererProgressCode, "GigaBase error %d, msg=%s, param=%d", e.getErrCode(),
            e.getMsg().c_str(), e.getArg());
        GetLogger()->Print(labelErrorCode, "Database Error");
    }
    ClipPolygon(record, run, runCount, rect, static_cast<uint16_t>(leaf.unit), areas);
    if (record.m_geometry.empty()) {
        // Nothing of the area is drawn here: its label goes with it.
        if (!record.m_label.isNull()) {
            dbCursor<DbMapLabel> labels(dbCursorForUpdate);
            labels.at(record.m_label);
            labels.remove();
        }
        return;
    }
    leaf.Grow(record.GetBoundingBox());
    leaf.estimate += ClusterRecords::EstimatePolygon(record);
    leaf.cluster.m_polygons.append(insert(record));
}

uint32_t MapClusterer::LeafStatus(const Leaf& leaf, const MapConfiguration& mapConfiguration, const WkRect& unionRect,
    const WkRect& parentRect, uint32_t count, uint32_t parentCount, uint8_t depth)
{
    const DbMapCluster& cluster = leaf.cluster;
    uint32_t status = 0;
    if (!cluster.IsEmpty())
        status = CheckClusterSize(cluster, mapConfiguration, leaf.estimate);
    // A split that would give the same rectangle and points again, or go deeper than the bisection
    // may, is prevented: the cluster is kept as it is.
    if ((status & kSplit) != 0) {
        if ((status & (kCutByCount | kTooLargeForUnit)) == 0 && SameRect(unionRect, parentRect)
            && count == parentCount) {
            status = kSplitPrevented;
            LogPreventedSplit(cluster, unionRect, m_layer, false);
        } else if (depth >= kMaxDepth) {
            status = kSplitPrevented;
            LogPreventedSplit(cluster, unionRect, m_layer, true);
        }
    }
    return status;
}

void MapClusterer::RollBackLeaf(const DbMapCluster& cluster)
{
    dbCursor<DbMapEdge> edges(dbCursorForUpdate);
    for (const dbReference<DbMapEdge>& edge : cluster.m_edges) {
        edges.at(edge);
        edges.remove();
    }
    for (const dbReference<DbMapPolygon>& polygon : cluster.m_polygons)
        DbMapPolygon::Delete(polygon);
}

void MapClusterer::StoreLeaf(Leaf& leaf, bool isPolygonSet, uint32_t count)
{
    DbMapCluster& cluster = leaf.cluster;
    std::vector<uint16_t> pointTypes;
    pointTypes.reserve(leaf.pointRecords.size());
    for (size_t p = 0; p < leaf.pointRecords.size(); p++) {
        pointTypes.push_back(leaf.pointRecords[p].m_type);
        if (m_pointBatch.insert(std::move(leaf.pointRecords[p]), cluster.m_points[p]))
            m_pointBatch.flushStatements();
    }
    cluster.SortEdgesAndPolygons();
    cluster.SortPointsByType(pointTypes);
    ChainEdges(cluster, 8);
    if (isPolygonSet)
        RemoveHiddenPolygons(cluster, { 23, 24, 25, 26, 27, 28, 29, 30, 31 });
    insert(cluster);
    m_clusterCount++;
    m_written++;
    m_pointsPlaced += count;
    m_progress.SetText(ZtString("%1 clusters").Argument(m_clusterCount, 7, 10, ZtChar(' ')));
    StepProgress();
}

void MapClusterer::StepProgress()
{
    // The last point is the zone's finish line, written when the zone is done.
    if (m_zonePoints > 1)
        m_progress.Step(
            static_cast<int32_t>(std::min<uint32_t>(std::min(m_pointsPlaced, m_zonePoints - 2), INT32_MAX - 1)), false);
}

void MapClusterer::Split(const WkRect& rect, ClusterPointEntry* entries, uint32_t count, uint32_t status,
    const MapConfiguration& mapConfiguration, const WkRect& parentRect, uint32_t parentCount, bool isPolygonSet,
    uint8_t depth)
{
    const bool cutAtX = (status & kCutAtX) != 0;
    SortClusterPointEntries(entries, count, cutAtX);
    auto coordinate = [cutAtX](const ClusterPointEntry& entry) { return cutAtX ? entry.point.x : entry.point.y; };
    uint32_t k = 0;
    int32_t cut = 0;
    if ((status & kCutByCount) != 0) {
        k = count / 2;
        if (count > 2 * kMaxPoints)
            k -= k % kMaxPoints;
        cut = coordinate(entries[k - 1]);
    } else {
        cut = cutAtX ? static_cast<int32_t>((static_cast<int64_t>(rect.left) + rect.right) / 2)
                     : static_cast<int32_t>((static_cast<int64_t>(rect.bottom) + rect.top) / 2);
        while (k < count && coordinate(entries[k]) <= cut)
            k++;
    }
    WkRect first = rect;
    WkRect second = rect;
    if (cutAtX) {
        first.right = cut;
        second.left = cut;
    } else {
        first.top = cut;
        second.bottom = cut;
    }
    const uint8_t next = static_cast<uint8_t>(depth + 1);
    ClusterRect(first, entries, k, mapConfiguration, parentRect, parentCount, isPolygonSet, next);
    ClusterRect(second, entries + k, count - k, mapConfiguration, parentRect, parentCount, isPolygonSet, next);
}
