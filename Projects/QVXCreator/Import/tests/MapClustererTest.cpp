// The map clusterer: bisection by points, size and latitude, line pieces across clusters, areas
// clipped to a cluster and snapped to its grid, hidden areas, and the records it writes.
#include "Projects/QVXCreator/Import/tests/GeocodingTestSupport.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonDumpWriter.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/PolygonLine.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPoint.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

namespace map_clusterer_test {

using namespace MapDrawingTest;

namespace {

// A cluster database with a rebuilt map configuration (no GDF database) and the shapes of a test,
// which the fixture deletes.
class MapClustererTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the dump folder and the database
    // already exist when the global is set and the configuration is rebuilt.
    MapClustererTest()
    {
        g_mapDumpFolder = ZtString::FromUtf8(m_dumps.path().string().c_str());
        ClusterDbConfig config(true);
        m_configuration.reset(new MapConfiguration());
        m_configuration->Rebuild(config);
    }
    // The list holds plain pointers and does not delete what it holds, so the shapes are freed
    // here. The global dump folder is emptied so that a later test does not inherit the folder of
    // this one.
    ~MapClustererTest() override
    {
        for (int32_t i = 0; i < m_shapes.GetSize(); i++)
            delete m_shapes[i];
        g_mapDumpFolder = ZtString();
    }

    // The new point belongs to the fixture through m_shapes. A test may change it through the
    // returned pointer but must not delete it without also taking it out of the list.
    MapPoint* AddPoint(int32_t x, int32_t y, int32_t zone = 1, const ZtString& name = ZtString("P"))
    {
        MapPoint* point = new MapPoint(700, zone, x, y, 0, name, ZtString(), false);
        m_shapes.Add(point);
        return point;
    }
    MapEdge* AddEdge(const Ring& points, int32_t zone = 1)
    {
        MapEdge* edge = new MapEdge(8, zone);
        for (const auto& point : points)
            edge->m_geometry.Add(PolygonPointOf(point.first, point.second));
        m_shapes.Add(edge);
        return edge;
    }
    MapPolygon* AddPolygon(const std::vector<Ring>& rings, uint16_t category = 10)
    {
        MapPolygon* polygon = MakePolygon(rings, category);
        m_shapes.Add(polygon);
        return polygon;
    }
    // A fresh clusterer for each call, so an id limit, a failure or the part counters of one run
    // cannot reach the next. A test that needs those makes its own MapClusterer.
    uint32_t Cluster(int32_t layer)
    {
        MapClusterer clusterer;
        return clusterer.Cluster(m_shapes, layer, *m_configuration);
    }
    // Copies the records, because the cursor moves on with each next(). They come in the order of
    // the selection, so tests that compare several clusters sort their values first.
    static std::vector<DbMapCluster> Clusters()
    {
        std::vector<DbMapCluster> clusters;
        dbCursor<DbMapCluster> cursor;
        for (DbMapCluster* c = cursor.select() ? cursor.get() : nullptr; c != nullptr; c = cursor.next())
            clusters.push_back(*c);
        return clusters;
    }
    // The geometry of an edge record as "x,y" texts.
    static std::vector<std::string> EdgePoints(dbReference<DbMapEdge> edge)
    {
        std::vector<std::string> points;
        // The raw stored coordinates are printed, including a flag bit if one is set, so a
        // comparison also notices a lost flag.
        for (const DbCoord& point : GeocodingTest::Load(edge).m_geometry)
            points.push_back(std::to_string(point.m_x) + "," + std::to_string(point.m_y));
        return points;
    }

    // The declaration order counts: the folder and the database are created before the
    // configuration and destroyed after it.
    TempFolder m_dumps { "mapdump" };
    GeocodingTest::ClusterDb m_db { 1 };
    std::unique_ptr<MapConfiguration> m_configuration;
    MapShapeList m_shapes;
};

// The area cluster pool of a test: every category snapped by the given method.
MapLayerClusterAreas Snapping(int32_t method)
{
    // The method is stored under index 1. In the tests below 0 rounds each vertex to the nearest
    // grid point and 1 searches for a grid position.
    MapLayerClusterAreas areas;
    areas.SetInt32Value(1, method);
    return areas;
}

} // namespace

// A cluster holds up to 1250 points. 1250 stay together and 1300 are halved into 650 and 650,
// while 3000 come out as one full cluster of 1250 and the remaining 1750 halved into 875 and 875.
TEST_F(MapClustererTest, PointsAreCutByCountAndSize)
{
    struct Case {
        int32_t points;
        std::vector<size_t> sizes;
    } const cases[]
        = { { 3000, { 875, 875, 1250 } }, { 2500, { 1250, 1250 } }, { 1300, { 650, 650 } }, { 1250, { 1250 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // All cases run in one fixture, so the shapes and cluster records of the previous case
        // have to go first; otherwise they would be clustered or counted again. The shapes are
        // deleted before the list forgets their pointers.
        for (int32_t i = 0; i < m_shapes.GetSize(); i++)
            delete m_shapes[i];
        m_shapes.RemoveAll();
        dbCursor<DbMapCluster>(dbCursorForUpdate).removeAll();
        // Every point has its own x, so a cut can part any two neighbours and only the count
        // decides the sizes.
        for (int32_t i = 0; i < c.points; i++)
            AddPoint(i, i % 7);
        EXPECT_EQ(Cluster(9), c.sizes.size());
        std::vector<size_t> sizes;
        for (const DbMapCluster& cluster : Clusters())
            sizes.push_back(cluster.m_points.size());
        // The order in which the halves are written is not part of the expectation.
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.sizes);
    }
}

TEST_F(MapClustererTest, PointsInDrawingOrderUnderTheIdsOfTheirPlaceAmongTheRecords)
{
    // One cluster of points and an area made between them: the points are listed by type, then by
    // id, and a point takes its id where it comes among the cluster's records.
    AssertionRecorder assertions;
    struct Spot {
        uint16_t type;
        int32_t x;
    } const spots[] = { { 9, 10 }, { 1, 20 }, { 5, 30 }, { 1, 40 }, { 5, 50 } };
    for (size_t i = 0; i < std::size(spots); i++) {
        // The area goes into the list after the points at x 10 and 20 and before those at 30, 40
        // and 50.
        if (i == 2)
            AddPolygon({ Square(0, 0, 100, 100) });
        m_shapes.Add(new MapPoint(spots[i].type, 1, spots[i].x, 60, 0, ZtString("P"), ZtString(), false));
    }
    // A single cluster shows that points and areas fall into the same shape set, unlike lines,
    // which get a set of their own.
    ASSERT_EQ(Cluster(9), 1u);
    const DbMapCluster cluster = Clusters().at(0);
    ASSERT_EQ(cluster.m_polygons.size(), 1u);
    const oid_t area = cluster.m_polygons[0].getOid();
    std::vector<std::pair<uint16_t, int32_t>> order;
    for (const dbReference<DbMapPoint>& reference : cluster.m_points) {
        const DbMapPoint point = GeocodingTest::Load(reference);
        order.emplace_back(point.m_type, point.m_pos.m_x);
        // Records are inserted in the order of the shape list, so exactly the points at 10 and 20
        // have ids below the area's. Sorting by type changes only the order of the references in
        // m_points, not the ids.
        EXPECT_EQ(reference.getOid() < area, point.m_pos.m_x < 30) << point.m_pos.m_x;
    }
    // Within type 1 the point at 20 comes before the one at 40 because it was added first and has
    // the lower id; the same holds for 30 and 50 in type 5.
    EXPECT_EQ(
        order, (std::vector<std::pair<uint16_t, int32_t>> { { 1, 20 }, { 1, 40 }, { 5, 30 }, { 5, 50 }, { 9, 10 } }));
    EXPECT_EQ(GeocodingTest::Count<DbMapPoint>(), 5);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(MapClustererTest, AShapeSetBeyondTheClusterIdsFails)
{
    // 3000 points make three clusters; with two ids the third is not written and the call fails. The
    // other zone's set counts its own ids.
    LogCapture log;
    for (int32_t i = 0; i < 3000; i++)
        AddPoint(i, i % 7);
    AddPoint(50, 50, 2);
    MapClusterer clusterer;
    // A limit of 2 permits the ids 0 and 1.
    clusterer.SetClusterIdLimit(2);
    // Two clusters of zone 1 and one of zone 2 are written, so the run goes on with the next zone
    // after the failure. The count alone does not tell that a cluster is missing; HasFailed does.
    EXPECT_EQ(clusterer.Cluster(m_shapes, 9, *m_configuration), 3u);
    EXPECT_TRUE(clusterer.HasFailed());
    EXPECT_TRUE(log.Has("  more than 2 map clusters in shape set 1 of export zone 1 on layer 9."));
    std::vector<std::pair<uint32_t, int>> ids;
    size_t points = 0;
    // Sums the points that the written clusters refer to, to compare them with the number of point
    // records left in the database.
    for (const DbMapCluster& cluster : Clusters()) {
        ids.emplace_back(cluster.m_exportZone, cluster.m_clusterID);
        points += cluster.m_points.size();
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::pair<uint32_t, int>> { { 1, 0 }, { 1, 1 }, { 2, 0 } }));
    EXPECT_EQ(static_cast<int>(dbCursor<DbMapPoint>().select()), static_cast<int>(points))
        << "the records of the cluster not written are removed";
}

TEST_F(MapClustererTest, ClusterRecordsOfZonesAndSets)
{
    AssertionRecorder assertions;
    LogCapture log;
    AddPoint(10, 10, 1);
    AddPoint(20, 20, 2);
    AddEdge({ { 0, 0 }, { 30, 30 } }, 1);
    // Zone 1 gives two clusters, one for its edge and one for its point, and zone 2 gives one.
    // Lines and points are never mixed in a cluster here although they overlap.
    EXPECT_EQ(Cluster(9), 3u);
    const std::vector<DbMapCluster> clusters = Clusters();
    ASSERT_EQ(clusters.size(), 3u);
    for (const DbMapCluster& cluster : clusters) {
        EXPECT_EQ(cluster.m_clusterID, 0) << "identifiers restart per shape set and zone";
        EXPECT_EQ(cluster.m_zoomLevel, 9) << "the layer index";
        EXPECT_EQ(cluster.m_unitSize, 3);
        // Left and bottom lie on the unit grid.
        EXPECT_EQ(cluster.m_rect.boundary[0] % 3, 0);
        // The points lie at 10 and 20, which are no multiples of 3, so the stored rectangle cannot
        // be the bare bounds of the points.
        EXPECT_EQ(cluster.m_rect.boundary[1] % 3, 0);
    }
    EXPECT_TRUE(log.Has("--- Clustering Export Zone 1 ---"));
    // The number counts vertices, not shapes: set 0 of zone 1 holds a single edge with two
    // vertices.
    EXPECT_TRUE(log.Has("shape set 0: 2 points"));
    EXPECT_TRUE(log.Has("shape set 1: 1 points"));
    EXPECT_EQ(assertions.Count(), 0u);
    MapShapeList empty;
    // The lines of the first run have to be dropped, or the check for an empty log below could not
    // pass.
    log.Clear();
    EXPECT_EQ(MapClusterer().Cluster(empty, 9, *m_configuration), 0u);
    EXPECT_TRUE(log.Lines().empty()) << "an empty list logs nothing";
}

// The vertices span 9400 units, too wide for a cluster on layer 9, so the set is split between x
// 400 and x 9000. Each vertex in a cluster brings the segment that leads to it, so a segment
// across the cut is stored once, in the cluster where it ends.
TEST_F(MapClustererTest, LinePiecesStartAtTheVertexBeforeTheCluster)
{
    AssertionRecorder assertions;
    // Two groups of vertices 9000 units apart: the cluster is cut at the middle.
    MapEdge* across = AddEdge({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 300, 0 }, { 400, 0 }, { 9000, 0 }, { 9100, 0 },
        { 9200, 0 }, { 9300, 0 }, { 9400, 0 } });
    // Starts in the east and runs west, so its crossing segment 9000 to 100 belongs to the western
    // cluster.
    AddEdge({ { 9000, 10 }, { 100, 10 }, { 200, 10 }, { 300, 10 } });
    // Crosses the cut twice. The east holds only point 1 and stores the segment 0 to 9100; the
    // west holds points 0 and 2 and stores only the segment 9100 to 200.
    AddEdge({ { 0, 20 }, { 9100, 20 }, { 200, 20 } });
    (void)across;
    EXPECT_EQ(Cluster(9), 2u);
    std::vector<std::vector<std::string>> pieces;
    for (const DbMapCluster& cluster : Clusters())
        for (const dbReference<DbMapEdge>& edge : cluster.m_edges)
            pieces.push_back(EdgePoints(edge));
    // Sorting as text puts the pieces of both clusters into one fixed order, whichever cluster was
    // written first.
    std::sort(pieces.begin(), pieces.end());
    // The first edge shows the rule: the western piece stops at 400, and the eastern one begins
    // with that same vertex 400 to cover the gap up to 9000.
    const std::vector<std::vector<std::string>> expected = { { "0,0", "100,0", "200,0", "300,0", "400,0" },
        { "0,20", "9100,20" }, // the only point of the third edge in the east is its point 1
        { "400,0", "9000,0", "9100,0", "9200,0", "9300,0", "9400,0" },
        { "9000,10", "100,10", "200,10", "300,10" }, // point 0 alone in the east gives no piece
        { "9100,20", "200,20" } };
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(MapClustererTest, UnitSizeAndLatitudeBand)
{
    LogCapture log;
    // The y where 11000 metres are 70000 units: stored as 65535 with the truncation message.
    int32_t y = 16000000;
    // Mercator units per metre grow with the distance from the equator, so stepping north must
    // reach the wanted scale. Searching for y keeps the test independent of the exact projection
    // constants.
    while (MercatorPosition::MetresToUnits(y, 11000) < 70000)
        y += 1;
    // The step may overshoot 70000, so the value for the message is computed and not assumed.
    const uint32_t raw = MercatorPosition::MetresToUnits(y, 11000);
    AddPoint(0, y);
    EXPECT_EQ(Cluster(0), 1u);
    EXPECT_TRUE(log.Has("Truncated cluster unitSize " + std::to_string(raw) + " -> 65535"));
    // The unit size is stored in 16 bits, so it is capped at the largest value and does not wrap
    // round to a small one.
    EXPECT_EQ(Clusters()[0].m_unitSize, 65535);

    // North of 83.8 degrees nothing is written; a set across the band loses its northern points.
    const int32_t north = MercatorPosition(WGSPosition(0.0, 83.8)).m_y;
    // The first cluster record would otherwise be counted with the new ones. The point itself is
    // reused: it moves to zone 5 and to a place 10 units beyond the band.
    dbCursor<DbMapCluster>(dbCursorForUpdate).removeAll();
    m_shapes[0]->m_exportZone = 5;
    // The cast is valid because the only shape so far was made by AddPoint.
    static_cast<MapPoint*>(m_shapes[0])->m_pos = IntPoint(0, north + 10);
    // A set that lies wholly outside the band gives no cluster at all, not an empty one.
    EXPECT_EQ(Cluster(0), 0u);
    // Now the set spans the limit, with one point 10 units south of it and one 10 units north. The
    // cluster is written with the southern point only.
    AddPoint(0, north - 10, 5);
    EXPECT_EQ(Cluster(0), 1u);
    ASSERT_EQ(Clusters().size(), 1u);
    EXPECT_EQ(Clusters()[0].m_points.size(), 1u);

    WkRect rect(0, north + 100, 10, north - 100);
    MapPoint below(1, 1, 5, north - 50, 0, ZtString(), ZtString(), false);
    MapPoint above(1, 1, 5, north + 50, 0, ZtString(), ZtString(), false);
    // The point to drop comes first, so lowering the count alone would keep the wrong one.
    ClusterPointEntry entries[2] = { { 0, &above, 0 }, { 0, &below, 0 } };
    ClusterPointEntry* range = entries;
    uint32_t count = 2;
    // Rectangle, range and count are passed by reference and narrowed in place: the range ends at
    // the one remaining point and the top comes down from north + 100 to the limit itself. The
    // result is true as long as a point remains.
    EXPECT_TRUE(MapClusterer::ClampToMercatorBand(rect, range, count, -80.0, 83.8));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(range->shape, &below);
    EXPECT_EQ(rect.top, north);
}

// The status is a set of bits. 0x01 asks for a split, 0x02 is added when the cluster is wider than
// high, and 0x08 when its extent does not fit 16-bit coordinates. So 100x50 with a large estimate
// gives 0x03, 50x100 only 0x01, and the widest case 0x0B.
TEST_F(MapClustererTest, SizeChecks)
{
    MapClusterer clusterer;
    clusterer.SetLayer(9, 3);
    struct Case {
        int32_t right;
        int32_t top;
        uint16_t unit;
        int64_t estimate;
        uint32_t status;
    } const cases[] = {
        { 100, 100, 3, 0, 0 },
        { 100, 50, 3, 70000, 0x03 },
        { 50, 100, 3, 70000, 0x01 },
        { 3 * 65535 + 1, 100, 3, 0, 0x0B }, // too large for 16-bit coordinates at the unit
        { 7000, 100, 3, 0, 0x03 }, // more than 6000 metres on the most detailed layer
        { 5000, 100, 3, 0, 0 },
    };
    for (const Case& c : cases) {
        DbMapCluster cluster;
        cluster.m_rect = dbRectangle(0, 0, c.right, c.top);
        // The unit decides how many coordinate steps the rectangle needs: 3 * 65535 + 1 units at
        // unit 3 are just over 65535 steps, one more than 16 bits can hold.
        cluster.m_unitSize = c.unit;
        EXPECT_EQ(clusterer.CheckClusterSize(cluster, *m_configuration, c.estimate), c.status)
            << c.right << "x" << c.top;
    }
}

// Bisection has to end even if the size check still asks for a split. The clusterer then keeps the
// oversized cluster with both points and logs the case, so no shape is lost.
TEST_F(MapClustererTest, ASplitThatCannotProgressIsPrevented)
{
    LogCapture log;
    // Two points at one place with names too long for one cluster: no split can part them.
    const ZtString longName(20000, ZtChar('x'));
    AddPoint(500, 500, 1, longName);
    AddPoint(500, 500, 1, longName);
    // Every cut would leave both points on the same side, so one cluster is the only possible
    // result.
    EXPECT_EQ(Cluster(9), 1u);
    EXPECT_TRUE(log.Has("Prevented necessary splitting of map cluster."));
    EXPECT_TRUE(log.Has("  layer : 9"));
    ASSERT_EQ(Clusters().size(), 1u);
    EXPECT_EQ(Clusters()[0].m_points.size(), 2u);
    EXPECT_EQ(GeocodingTest::Count<DbMapPoint>(), 2) << "the rolled-back records are gone";
}

// An asterisk marks a vertex whose following side runs along the cluster border and not along the
// area's own outline. In the top-left quarter 50,100 to 50,50 to 0,50 is real outline, so only
// 0,50 and 0,100, where the border sides start, are marked.
TEST_F(MapClustererTest, ClippingCases)
{
    const WkRect rect(0, 100, 100, 0);
    // With the unit 1 used below, rounding leaves whole coordinates as they are, so the results
    // show the clipping alone.
    const MapLayerClusterAreas rounding = Snapping(0);
    struct Case {
        const char* name;
        std::vector<Ring> rings;
        std::vector<std::vector<std::string>> expected;
        // Complete counts rings that lie wholly inside, lakes and holes alike; cut counts parts
        // that cross the border. An area with no vertex inside adds to neither, even if an edge of
        // it passes through the cluster.
        int32_t complete;
        int32_t cut;
    } const cases[] = {
        { "a lake inside", { Square(10, 10, 30, 30) }, { { "10,30", "30,30", "30,10", "10,10" } }, 1, 0 },
        { "the top-left quarter", { Square(-50, 50, 50, 150) }, { { "50,100", "50,50", "0,50*", "0,100*" } }, 0, 1 },
        { "around the cluster", { Square(-500, -500, 500, 500) }, { { "0,100*", "100,100*", "100,0*", "0,0*" } }, 0,
            0 },
        { "a hole inside", { Square(-500, -500, 500, 500), { { 40, 40 }, { 60, 40 }, { 60, 60 }, { 40, 60 } } },
            { { "40,40", "60,40", "60,60", "40,60" }, { "0,100*", "100,100*", "100,0*", "0,0*" } }, 1, 0 },
        { "an edge across", { { { -50, 40 }, { 150, 40 }, { 150, -50 }, { -50, -50 } } },
            { { "0,40", "100,40*", "100,0*", "0,0*" } }, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssertionRecorder assertions;
        std::unique_ptr<MapPolygon> polygon(MakePolygon(c.rings));
        std::vector<ClusterPointEntry> entries;
        // Collects the vertices inside the cluster, border included, each with its index in the
        // polygon, as the clipper expects them.
        for (int32_t i = 0; i < polygon->GetNumPoints(); i++) {
            const IntPoint point = polygon->GetPoint(i);
            if (point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom && point.y <= rect.top)
                entries.push_back(ClusterPointEntry { static_cast<uint32_t>(i), polygon.get(), 0 });
        }
        // With no vertex inside, the clipper still needs the polygon to find out whether it
        // surrounds or crosses the cluster. This entry supplies the shape while the count passed
        // is 0.
        ClusterPointEntry whole { 0, polygon.get(), 0 };
        MapClusterer clusterer;
        DbMapPolygon record(10, 1);
        clusterer.ClipPolygon(record, entries.empty() ? &whole : entries.data(), static_cast<uint32_t>(entries.size()),
            rect, 1, rounding);
        // The order of the rings matters too: the hole, a complete part, comes before the ring
        // that follows the border.
        EXPECT_EQ(Rings(record.m_geometry), c.expected);
        EXPECT_EQ(clusterer.GetCompletePolygonParts(), c.complete);
        EXPECT_EQ(clusterer.GetCutPolygonParts(), c.cut);
        EXPECT_EQ(assertions.Count(), 0u);
    }

    // A boundary without area gives no part.
    std::unique_ptr<MapPolygon> flat(MakePolygon({ Square(10, 10, 30, 30) }));
    // All four vertices are moved onto the line x = y, so the ring keeps its vertex count but
    // encloses nothing.
    flat->m_geometry[0] = PolygonPointOf(10, 10);
    flat->m_geometry[1] = PolygonPointOf(20, 20);
    flat->m_geometry[2] = PolygonPointOf(30, 30);
    flat->m_geometry[3] = PolygonPointOf(15, 15);
    // The end flag is stored in the vertex itself, so replacing the last vertex removed it and it
    // has to be set again.
    SetEndFlag(flat->m_geometry[3], true);
    std::vector<ClusterPointEntry> all;
    for (uint32_t i = 0; i < 4; i++)
        all.push_back(ClusterPointEntry { i, flat.get(), 0 });
    MapClusterer clusterer;
    WkArrayExtL<ClipPart> parts;
    // Called directly and not through ClipPolygon, because the part has to be rejected here
    // already, before any ring is built from it.
    clusterer.MakeClipParts(parts, all.data(), 4, rect);
    EXPECT_EQ(parts.GetSize(), 0);
}

TEST_F(MapClustererTest, AChainStartOffTheBorderEndsItsRingAfterOneTurn)
{
    AssertionRecorder assertions;
    LogCapture log;
    // Read before the call: the dump takes this number for its file names and then advances the
    // counter.
    const uint32_t number = DebugExportCounter::Get();
    std::unique_ptr<MapPolygon> polygon(MakePolygon({ Square(-500, -500, 500, 500) }));
    WkArrayExtL<ClipPart> parts;
    ClipPart chain;
    chain.points.Add(PolygonPointOf(30, 70)); // inside: no walk along the border reaches it
    // The chain ends on the left border, so the walk starts at 0,60 and goes up to the corner
    // 0,100. It passes the other three corners and comes to 0,100 again, never meeting the start
    // at 30,70.
    chain.points.Add(PolygonPointOf(0, 60));
    parts.Add(chain);
    MapClusterer clusterer;
    DbMapPolygon record(10, 1);
    clusterer.BuildClippedGeometry(record, *polygon, parts, WkRect(0, 100, 100, 0), 1, Snapping(0));
    EXPECT_EQ(Rings(record.m_geometry),
        (std::vector<std::vector<std::string>> {
            { "30,70", "0,60*", "0,100*", "100,100*", "100,0*", "0,0*", "0,100*" } }))
        << "five corners, then the ring is closed";
    // The number is padded with zeros to four digits, as in the file names and the log line.
    const std::string id = ZtString("%1").Argument(number, 4, 10, ZtChar('0')).ToUtf8().GetConstData();
    EXPECT_TRUE(log.Has("MapClusterer: Polygon (type=10) overwound clipping, dump ID " + id));
    EXPECT_TRUE(std::filesystem::exists(m_dumps.file("overwoundClipping" + id + ".csv")));
    EXPECT_TRUE(std::filesystem::exists(m_dumps.file("overwoundClipping" + id + ".eps")));
    // The csv and the eps file belong to one dump and share its number, so the counter moves by
    // one only.
    EXPECT_EQ(DebugExportCounter::Get(), number + 1);
    // This ring is reported as an assertion as well as in the log, so exactly one is expected
    // here, unlike in the other tests.
    EXPECT_EQ(assertions.Count(), 1u);
}

TEST_F(MapClustererTest, AreasHiddenUnderACoveringArea)
{
    AssertionRecorder assertions;
    // Stores a single ring: the last argument of the point is the end flag, set on the last vertex
    // alone.
    auto polygon = [](uint16_t type, const std::vector<std::pair<int32_t, int32_t>>& points) {
        DbMapPolygon record(type, 1);
        for (size_t i = 0; i < points.size(); i++)
            record.m_geometry.append(
                DbMapPolygonPoint(points[i].first, points[i].second, false, i + 1 == points.size()));
        return insert(record);
    };
    DbMapCluster cluster;
    cluster.m_rect = dbRectangle(0, 0, 100, 100);
    // Matches the cluster rectangle exactly, which is what lets it hide other areas.
    const auto cover = polygon(27, { { 0, 100 }, { 100, 100 }, { 100, 0 }, { 0, 0 } });
    const auto same = polygon(27, { { 10, 10 }, { 20, 10 }, { 20, 20 } });
    const auto lower = polygon(28, { { 10, 10 }, { 20, 10 }, { 20, 20 } });
    const auto band = polygon(23, { { 10, 10 }, { 20, 10 }, { 20, 20 } });
    const auto wood = polygon(10, { { 10, 10 }, { 20, 10 }, { 20, 20 } });
    for (const auto& reference : { cover, same, lower, band, wood })
        cluster.m_polygons.append(reference);
    // An area goes if its type is in the list and does not come after the cover's type 27. So the
    // second 27 and the 23 are removed, while 28, later in the list, and 10, not in it, remain.
    EXPECT_EQ(MapClusterer::RemoveHiddenPolygons(cluster, { 23, 24, 25, 26, 27, 28, 29, 30, 31 }), 2);
    EXPECT_EQ(std::vector<dbReference<DbMapPolygon>>(cluster.m_polygons.begin(), cluster.m_polygons.end()),
        (std::vector<dbReference<DbMapPolygon>> { cover, lower, wood }));
    // The removed areas are deleted from the database as well as from the cluster's list: five
    // records were made and three are left.
    EXPECT_EQ(GeocodingTest::Count<DbMapPolygon>(), 3);
    EXPECT_EQ(assertions.Count(), 0u);
}

TEST_F(MapClustererTest, ALabelKeepsThePointsInTheCluster)
{
    std::unique_ptr<MapPolygon> polygon(MakePolygon({ Square(0, 0, 100, 100) }));
    polygon->m_exportZone = 7;
    polygon->m_labelArea = 10000;
    polygon->m_labelNames.Add(m_db->AddString(u"See"));
    // The first point is the reference point of the label; the second lies east of the cluster
    // that is written first.
    for (const auto& at : { std::make_pair(50, 50), std::make_pair(150, 50), std::make_pair(60, 60) }) {
        MapLabelPoint point;
        point.m_coordinate = PolygonPointOf(at.first, at.second);
        point.m_angle = 3;
        point.m_circleRadius = 9;
        polygon->m_labelPoints.Add(point);
    }
    DbMapPolygon record(4, 1);
    MapClusterer::WritePolygonLabel(*polygon, WkRect(0, 100, 100, 0), record);
    ASSERT_FALSE(record.m_label.isNull());
    const DbMapLabel label = GeocodingTest::Load(record.m_label);
    // 150,50 is left out, so the point at 60 moves up to index 1. The reference point 50,50 is
    // still first and the flag stays true.
    ASSERT_EQ(label.m_points.size(), 2u);
    EXPECT_EQ(label.m_points[1].m_coordinate.m_x, 60);
    EXPECT_TRUE(label.m_firstPointIsReferencePoint);
    // The zone is taken from the shape, not from the record, which was made with the id 1.
    EXPECT_EQ(label.m_exportZone, 7u);
    EXPECT_EQ(label.m_polygonArea, 10000);

    // A reference point outside the cluster: the label is written all the same, without it.
    DbMapPolygon other(4, 1);
    // This rectangle starts at x 101, so only 150,50 is inside. It now stands first in the record,
    // which is why the flag has to say that it is no reference point.
    MapClusterer::WritePolygonLabel(*polygon, WkRect(101, 100, 200, 0), other);
    const DbMapLabel east = GeocodingTest::Load(other.m_label);
    EXPECT_EQ(east.m_points.size(), 1u);
    EXPECT_FALSE(east.m_firstPointIsReferencePoint);
}

TEST(PolygonSnapping, GridCellsAndMethods)
{
    IntPoint corners[4];
    // The corners start at the lower left and go up, right and down. 14,16 lies in the cell from
    // 10 to 20 in both directions.
    MapClusterer::GetGridCellCorners(14, 16, 10, corners);
    EXPECT_EQ(std::vector<IntPoint>(corners, corners + 4),
        (std::vector<IntPoint> { IntPoint(10, 10), IntPoint(10, 20), IntPoint(20, 20), IntPoint(20, 10) }));
    // A coordinate on a grid line belongs to the cell that begins there: x 20 gives the cell from
    // 20 to 30, not the one from 10 to 20.
    MapClusterer::GetGridCellCorners(20, 16, 10, corners);
    EXPECT_EQ(std::vector<IntPoint>(corners, corners + 4),
        (std::vector<IntPoint> { IntPoint(20, 10), IntPoint(20, 20), IntPoint(30, 20), IntPoint(30, 10) }));

    // Takes the points with their flags exactly as given, so a test can also build a ring without
    // an end flag. The record's id is 42, which the log line below quotes.
    auto ring = [](const std::vector<DbMapPolygonPoint>& points) {
        DbMapPolygon record(10, 42);
        for (const DbMapPolygonPoint& point : points)
            record.m_geometry.append(point);
        return record;
    };
    // Two points are emptied without snapping.
    DbMapPolygon twoPoints = ring({ { 1, 1, false, false }, { 9, 9, false, true } });
    // Two points cannot enclose an area, so the geometry is cleared and the caller finds an empty
    // record.
    MapClusterer::PostProcessPolygon(twoPoints, 10, Snapping(0));
    EXPECT_TRUE(twoPoints.m_geometry.empty());

    // The search moves every vertex of a square outwards onto the grid; a missing end flag is set.
    LogCapture log;
    DbMapPolygon square
        = ring({ { 1, 99, false, false }, { 99, 99, false, false }, { 99, 1, false, false }, { 1, 1, false, false } });
    MapClusterer::PostProcessPolygon(square, 10, Snapping(1));
    EXPECT_EQ(
        Rings(square.m_geometry), (std::vector<std::vector<std::string>> { { "0,100", "100,100", "100,0", "0,0" } }));
    EXPECT_TRUE(log.Has("Warning: MapClusterer, line 2313, applied hot fix for polygon with ID 42"));

    // Rounding keeps the flags; the border-keeping method holds a border vertex on the border.
    DbMapPolygon rounded = ring({ { 14, -15, true, false }, { 15, 25, false, false }, { 40, 25, false, true } });
    // Halves are rounded away from zero: -15 becomes -20, 15 becomes 20 and 25 becomes 30, while
    // 14 goes down to 10 and 40 stays.
    MapClusterer::SnapToUnitGrid(rounded, 10);
    EXPECT_EQ(Rings(rounded.m_geometry), (std::vector<std::vector<std::string>> { { "10,-20*", "20,30", "40,30" } }));
    DbMapPolygon border = ring({ { 0, 100, false, false }, { 100, 100, true, false }, { 100, 0, true, false },
        { 55, 3, true, false }, { 0, 0, false, true } });
    MapClusterer::SnapKeepingBorder(border, 10);
    // x goes to 50 here, where SnapToUnitGrid would turn 55 into 60.
    EXPECT_EQ(border.m_geometry[3].m_x, 50);
    EXPECT_EQ(border.m_geometry[3].m_y, 0) << "onto the border, not into the area";
}

TEST_F(MapClustererTest, EdgeChainsOfCategoryEight)
{
    auto edge = [](uint16_t category, const Ring& points) {
        // The category sits in the upper 16 bits of the edge type and the lower half stays zero
        // here.
        DbMapEdge record(static_cast<uint32_t>(category) << 16, 1);
        for (const auto& point : points) {
            DbCoord coord;
            coord.m_x = point.first;
            coord.m_y = point.second;
            record.m_geometry.append(coord);
        }
        return insert(record);
    };
    struct Case {
        const char* name;
        std::vector<std::pair<uint16_t, Ring>> edges;
        std::vector<int> order; // indices into edges
        // Indexed like edges, by the original position and not by the place in the new order.
        std::vector<bool> reversed;
    };
    // The first edge of the category is the seed and keeps its direction; the others are turned to
    // fit. In the closed ring edge 2 meets the seed's end at 10,0 and is reversed to lead to
    // 10,10, then edge 3 is reversed to lead back to 0,0. The unrelated edge 1 moves behind them.
    const std::vector<Case> cases = {
        // A p1->p2, B p3->p2, C p3->p4: B is turned round, then C follows it.
        { "A, B, C become one run",
            { { 8, { { 0, 0 }, { 10, 0 } } }, { 8, { { 20, 0 }, { 10, 0 } } }, { 8, { { 20, 0 }, { 30, 0 } } } },
            { 0, 1, 2 }, { false, true, false } },
        { "a piece that meets nothing keeps its place",
            { { 8, { { 0, 0 }, { 10, 0 } } }, { 8, { { 50, 50 }, { 60, 60 } } } }, { 0, 1 }, { false, false } },
        // C is met first at A's start and goes before it; B then follows A's end.
        { "a chain grows at the seed's start",
            { { 8, { { 10, 0 }, { 20, 0 } } }, { 8, { { 20, 0 }, { 30, 0 } } }, { 8, { { 0, 0 }, { 10, 0 } } } },
            { 2, 0, 1 }, { false, false, false } },
        { "a closed ring stays contiguous",
            { { 8, { { 0, 0 }, { 10, 0 } } }, { 8, { { 50, 50 }, { 60, 60 } } }, { 8, { { 10, 10 }, { 10, 0 } } },
                { 8, { { 0, 0 }, { 10, 10 } } } },
            { 0, 2, 3, 1 }, { false, false, true, true } },
        { "other categories keep their places",
            { { 3, { { 0, 0 }, { 5, 5 } } }, { 8, { { 20, 0 }, { 10, 0 } } }, { 8, { { 0, 0 }, { 10, 0 } } } },
            { 0, 1, 2 }, { false, false, true } },
        // Bit 30 is a flag: 0x40000000 | 10 is the point 10.
        { "the flag bit does not separate points",
            { { 8, { { 0, 0 }, { 0x4000000A, 0 } } }, { 8, { { 10, 0 }, { 20, 0 } } } }, { 0, 1 }, { false, false } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssertionRecorder assertions;
        DbMapCluster cluster;
        std::vector<dbReference<DbMapEdge>> references;
        std::vector<std::vector<std::string>> before;
        for (const auto& e : c.edges) {
            references.push_back(edge(e.first, e.second));
            cluster.m_edges.append(references.back());
            // The points are read before the call because a turned edge is changed in its own
            // record; afterwards the original direction could no longer be told.
            before.push_back(EdgePoints(references.back()));
        }
        MapClusterer::ChainEdges(cluster, 8);
        std::vector<dbReference<DbMapEdge>> expected;
        for (const int i : c.order)
            expected.push_back(references[static_cast<size_t>(i)]);
        // The references themselves are compared: edges change their place in the cluster's list
        // but are not stored as new records.
        EXPECT_EQ(std::vector<dbReference<DbMapEdge>>(cluster.m_edges.begin(), cluster.m_edges.end()), expected);
        for (size_t i = 0; i < references.size(); i++) {
            std::vector<std::string> points = before[i];
            if (c.reversed[i])
                std::reverse(points.begin(), points.end());
            EXPECT_EQ(EdgePoints(references[i]), points) << i;
        }
        EXPECT_EQ(assertions.Count(), 0u);
    }
}

// The dump files of cut and snapped polygons, and the clusterer's point orderings.
TEST(PolygonDumps, LinesAndSnappingScenarios)
{
    TempFolder folder("dumps");
    // The writer is a single shared instance, so the folder and number set here outlast this test
    // unless they are set again at its end.
    PolygonDumpWriter& writer = PolygonDumpWriter::Instance();
    writer.SetFolder(ZtString::FromUtf8(folder.path().string().c_str()));
    // The temporary path has no separator at its end; SetFolder adds the backslash so that file
    // names can simply be appended.
    EXPECT_EQ(writer.GetFolder().Right(1), ZtString("\\"));
    writer.SetNumberWidth(4);
    // The width is a minimum, not a limit: 9999 fills four digits and the next number is written
    // with five. Each call of NextFileName uses up a number, and an empty prefix becomes "dump".
    writer.SetNextNumber(9999);
    EXPECT_EQ(writer.NextFileName(ZtString()), ZtString("dump9999.csv"));
    EXPECT_EQ(writer.NextFileName(ZtString("cut")), ZtString("cut10000.csv"));

    PolygonLine closed;
    closed.m_closed = true;
    closed.m_line.Add(PolygonPointOf(1, 2));
    // The flag is stored in a bit of y. The dump has to print the plain 4, so it removes the flag
    // first.
    closed.m_line.Add(WkPolygonPoint(3, 4 | WkPolygonPoint::kFlagBit));
    PolygonLine empty;
    // A line without points still gets its block with index and flags, so the numbering in the
    // file matches the list.
    empty.m_boundary = true;
    WkArrayExtL<PolygonLine*, PolygonLine*> lines;
    lines.Add(&closed);
    lines.Add(&empty);
    std::unique_ptr<MapPolygon> original(MapDrawingTest::MakePolygon({ MapDrawingTest::Square(0, 0, 5, 5) }, 7));
    WkRect rect;
    rect.left = 0;
    rect.right = 10;
    rect.top = 20;
    rect.bottom = 0;
    ASSERT_TRUE(writer.WritePolygonLines(lines, ZtString("lines.csv"), original.get(), rect, 3, 2));
    const std::string text = MapDrawingTest::ReadAll(folder.file("lines.csv"));
    const std::string separator = "## ------------------------------------\n";
    // Only the part before the original polygon is compared word for word. The rectangle is
    // written as a ring of its four corners from the lower left, up and round.
    EXPECT_EQ(text.substr(0, text.find("<ORIGINAL_POLYGON>")),
        "## lines.csv\n" + separator
            + "<UNIT_SIZE> 3\n<GRID_SNAPPING> 2\n<RECTANGLE>\n<START_POLYGON>\n<START_LINE>\n"
              " 0; 0\n 0; 20\n 10; 20\n 10; 0\n<END_LINE>\n<END_POLYGON>\n"
            + separator + "<POLYGON_LINE>\n<IDX>      0\n<CLOSED>   1\n<BOUNDARY> 0\n 1; 2\n 3; 4\n<END>\n" + separator
            + "<POLYGON_LINE>\n<IDX>      1\n<CLOSED>   0\n<BOUNDARY> 1\n<END>\n" + separator);
    EXPECT_NE(text.find("<ORIGINAL_POLYGON>\n<START_POLYGON>\n<TYPE> 7\n"), std::string::npos);

    MapLayerClusterAreas areas;
    SnappingScenarioPoint* points = new SnappingScenarioPoint[3];
    // The third and fourth values appear as further columns after x and y, so the second point is
    // written as 10; 0; 1; 0. The last pair is not in the lines expected below.
    points[0] = SnappingScenarioPoint { 0, 0, 0, 0, { 0, 0 } };
    points[1] = SnappingScenarioPoint { 10, 0, 1, 0, { 0, 0 } };
    points[2] = SnappingScenarioPoint { 10, 10, 0, 1, { 0, 0 } };
    ASSERT_TRUE(writer.WriteGridSnappingScenario(ZtString("snap.csv"), 4, 77, points, 3, true, 5, areas));
    const std::string scenario = MapDrawingTest::ReadAll(folder.file("snap.csv"));
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the file.
    EXPECT_EQ(scenario.rfind("## snap.csv\n## Grid Snapping Scenario\n" + separator + "<UNIT_SIZE> 5\n", 0), 0u);
    EXPECT_NE(scenario.find("<TYPE> 4\n<ID> 77\n<START_LINE>\n 0; 0; 0; 0\n 10; 0; 1; 0\n 10; 10; 0; 1\n<END_LINE>\n"),
        std::string::npos)
        << scenario;
    // The writer does not create a missing folder; the call returns false and the caller has to
    // deal with the lost dump.
    writer.SetFolder(ZtString::FromUtf8(folder.file("missing").c_str()));
    EXPECT_FALSE(writer.WritePolygonLines(lines, ZtString("lost.csv"), nullptr, rect, 3, 2));
    // Sets the shared writer to a neutral folder and number again, away from the temporary folder
    // of this test.
    writer.SetFolder(ZtString("dump\\"));
    writer.SetNextNumber(0);

    // Stored words compare unsigned: y = -1 comes after every non-negative y; equal points give +1.
    const WkPolygonPoint below(5, -1);
    const WkPolygonPoint above(7, 3);
    EXPECT_EQ(ComparePointsByYThenX(&above, &below), -1);
    EXPECT_EQ(ComparePointsByYThenX(&below, &above), 1);
    // The result is never 0 for equal points, so this comparison cannot be used to test for
    // equality.
    EXPECT_EQ(ComparePointsByYThenX(&above, &above), 1);
    // A reference holds only a position and its container, so the comparison asks the container
    // for the point. The second point carries the flag bit in y, to show that it does not count.
    struct Points : PolygonPointContainer {
        WkPolygonPoint GetPointAt(int32_t position) const override
        {
            return position == 0 ? WkPolygonPoint(-4, 9) : WkPolygonPoint(2, 9 | WkPolygonPoint::kFlagBit);
        }
    } container;
    const PolygonPointRef first { 0, &container };
    const PolygonPointRef second { 1, &container };
    // Here -4 comes before 2, so x is compared as a signed value.
    EXPECT_EQ(ComparePointRefsByX(&first, &second), -1);
    EXPECT_EQ(ComparePointRefsByY(&first, &second), 0) << "flags removed";
}

} // namespace map_clusterer_test
