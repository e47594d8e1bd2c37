/*
 * Tests the records a map is drawn from: clean-up of polygon rings, bounding boxes, drawing ranks,
 * sorting of a cluster and deletion of polygons. The clean-up tests build a polygon from a list of
 * points, run one method and compare the geometry, written as text, with the expected result. A
 * polygon keeps all its rings in one point array, where an end point flag closes a ring, so each
 * clean-up has to keep that flag in the right place. Only the last test stores records in a
 * database.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMap3DCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPoint.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/tests/TemporaryFolder.h"
#include "Projects/WkCommon/Geometry/WkPolygonPoint.h"
#include "Projects/WkCommon/UtilProcs/UtilProcs.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace map_drawing_records_test {

namespace {

// A point of a polygon written as x, y and its flags: 'e' end point, 'a' artificial.
struct P {
    int32_t x, y;
    // No letter means a plain point; both letters may be given together.
    const char* flags = "";
};

DbMapPolygon Polygon(const std::vector<P>& points)
{
    DbMapPolygon polygon(1, 1);
    for (const P& p : points) {
        const std::string flags = p.flags;
        // The constructor takes the artificial flag before the end point flag.
        polygon.m_geometry.append(
            DbMapPolygonPoint(p.x, p.y, flags.find('a') != std::string::npos, flags.find('e') != std::string::npos));
    }
    return polygon;
}

// The geometry as text, "x,y" with "e" and "a" for the flags, points separated by blanks.
std::string Text(const DbMapPolygon& polygon)
{
    std::ostringstream out;
    for (const DbMapPolygonPoint& p : polygon.m_geometry) {
        // The stream position is still 0 for the first point, so a blank comes before each later
        // point and none leads the text.
        out << (out.tellp() > 0 ? " " : "") << p.m_x << "," << p.m_y << (p.m_isEndPoint ? "e" : "")
            << (p.m_isArtificial ? "a" : "");
    }
    return out.str();
}

} // namespace

// Equal neighbours within a ring are reduced to one, and a ring's last point goes if it repeats
// the first. The end mark then passes to the point before: 0,0 10,0 10,10 0,0e becomes 0,0 10,0
// 10,10e. A missing end mark is not added here.
TEST(MapPolygonCleanUp, RemoveDuplicatePoints)
{
    struct Case {
        const char* what;
        // Flags show which point survived: 5,5a followed by 5,5 leaves 5,5 without the mark, while
        // 5,5 5,5 5,5a leaves 5,5a.
        std::vector<P> points;
        int32_t removed;
        const char* result;
    } cases[] = {
        { "an end point on the first point", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 0, "e" } }, 1, "0,0 10,0 10,10e" },
        { "the later of two equal points stays", { { 5, 5, "a" }, { 5, 5 }, { 9, 9 }, { 0, 9, "e" } }, 1,
            "5,5 9,9 0,9e" },
        { "three equal points", { { 5, 5 }, { 5, 5 }, { 5, 5, "a" }, { 9, 9 }, { 0, 9, "e" } }, 2, "5,5a 9,9 0,9e" },
        { "each ring against its own first point",
            { { 0, 0 }, { 10, 0 }, { 10, 10, "e" }, { 20, 20 }, { 30, 20 }, { 20, 20, "e" } }, 1,
            "0,0 10,0 10,10e 20,20 30,20e" },
        { "an end point equal to the next ring's start stays",
            { { 0, 0 }, { 9, 0 }, { 9, 9, "e" }, { 9, 9 }, { 1, 1, "e" } }, 0, "0,0 9,0 9,9e 9,9 1,1e" },
        { "a ring of one point", { { 0, 0 }, { 9, 0 }, { 9, 9, "e" }, { 7, 7, "e" } }, 1, "0,0 9,0 9,9e" },
        { "the last point without end mark", { { 0, 0 }, { 1, 1 }, { 1, 1 } }, 1, "0,0 1,1" },
        { "nothing to remove", { { 0, 0 }, { 1, 0 }, { 1, 1, "e" } }, 0, "0,0 1,0 1,1e" },
    };
    for (const Case& c : cases) {
        DbMapPolygon polygon = Polygon(c.points);
        EXPECT_EQ(polygon.RemoveDuplicatePoints(), c.removed) << c.what;
        EXPECT_EQ(Text(polygon), c.result) << c.what;
    }
}

// A spike is a point where the outline turns back on itself. Its tip moves onto the nearer
// neighbour and is then removed as a duplicate: in 0,0 10,0 5,0 5,5 the tip 10,0 is 10 away from
// 0,0 and 5 away from 5,0, so it falls on 5,0. What has fewer than three points left becomes
// empty.
TEST(MapPolygonCleanUp, RemoveSpikes)
{
    struct Case {
        const char* what;
        // Of two equal points the later one stays. The tip 12,0a moves back onto 10,0 and keeps
        // its mark as 10,0a; the tip 20,0a moves forward onto 8,0 and loses it, because 8,0 comes
        // later.
        std::vector<P> points;
        // Tells whether points were moved or removed. Adding a missing end mark alone leaves it
        // false, yet an empty polygon gives true.
        bool changed;
        const char* result;
    } cases[] = {
        { "a spike moves onto its neighbour and goes as a duplicate", { { 0, 0 }, { 10, 0 }, { 5, 0 }, { 5, 5, "e" } },
            true, "0,0 5,0 5,5e" },
        { "two points", { { 0, 0 }, { 10, 0, "e" } }, true, "" },
        { "no points", {}, true, "" },
        { "a triangle", { { 0, 0 }, { 10, 0 }, { 0, 10, "e" } }, false, "0,0 10,0 0,10e" },
        { "the last point becomes an end point", { { 0, 0 }, { 10, 0 }, { 0, 10 } }, false, "0,0 10,0 0,10e" },
        { "a spike at the end point", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 20 }, { 0, 5, "e" } }, true,
            "0,0 10,0 10,10 0,10 0,5e" },
        { "a spike in the second ring",
            { { 0, 0 }, { 10, 0 }, { 0, 10, "e" }, { 20, 0 }, { 30, 0 }, { 30, 10 }, { 30, 30 }, { 30, 20 },
                { 20, 20, "e" } },
            true, "0,0 10,0 0,10e 20,0 30,0 30,10 30,20 20,20e" },
        { "a tip moved onto the point before it is the later one and keeps its flags",
            { { 0, 5 }, { 10, 0 }, { 12, 0, "a" }, { -10, 0, "e" } }, true, "0,5 10,0a -10,0e" },
        { "a tip moved onto the point after it goes", { { 0, 0 }, { 20, 0, "a" }, { 8, 0 }, { 8, 8, "e" } }, true,
            "0,0 8,0 8,8e" },
        { "a line collapses to nothing", { { 0, 0 }, { 10, 0 }, { 20, 0, "e" } }, true, "" },
    };
    for (const Case& c : cases) {
        DbMapPolygon polygon = Polygon(c.points);
        EXPECT_EQ(polygon.RemoveSpikes(), c.changed) << c.what;
        EXPECT_EQ(Text(polygon), c.result) << c.what;
    }
}

// Rings are joined when one starts on the point where the previous one ended. The doubled start is
// dropped, and the outline returns to the shared points at the end, in reverse order: three rings
// linked at 2,2 and 4,4 finish with 6,6 4,4 2,2e.
TEST(MapPolygonCleanUp, MergeChainedRings)
{
    struct Case {
        const char* what;
        std::vector<P> points;
        // Counts the rings that took part, so a joined pair gives 2 and not 1.
        int32_t joined;
        const char* result;
    } cases[] = {
        { "two rings", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 5, 5, "e" }, { 5, 5 }, { 6, 8 }, { 4, 8, "e" } }, 2,
            "0,0 10,0 10,10 5,5 6,8 4,8 5,5e" },
        { "three rings",
            { { 0, 0 }, { 1, 0 }, { 2, 2, "e" }, { 2, 2 }, { 3, 0 }, { 4, 4, "e" }, { 4, 4 }, { 5, 0 }, { 6, 6, "e" } },
            3, "0,0 1,0 2,2 3,0 4,4 5,0 6,6 4,4 2,2e" },
        { "a chain after a ring of its own",
            { { 0, 0 }, { 1, 0 }, { 1, 1, "e" }, { 5, 5 }, { 6, 5 }, { 7, 7, "e" }, { 7, 7 }, { 8, 9 }, { 6, 9, "e" } },
            2, "0,0 1,0 1,1e 5,5 6,5 7,7 8,9 6,9 7,7e" },
        { "separate rings", { { 0, 0 }, { 1, 0 }, { 1, 1, "e" }, { 5, 5 }, { 6, 5 }, { 7, 7, "e" } }, 0,
            "0,0 1,0 1,1e 5,5 6,5 7,7e" },
    };
    for (const Case& c : cases) {
        DbMapPolygon polygon = Polygon(c.points);
        EXPECT_EQ(polygon.MergeChainedRings(), c.joined) << c.what;
        EXPECT_EQ(Text(polygon), c.result) << c.what;
        // Each join drops one doubled point and adds one return point, which keeps the number of
        // points.
        EXPECT_EQ(polygon.m_geometry.length(), c.points.size()) << c.what;
    }

    const std::vector<P> chain = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 5, 5, "e" }, { 5, 5 }, { 6, 8 }, { 4, 8, "e" } };
    DbMapPolygon settles = Polygon(chain);
    // True means that a pass found nothing more to join within the given number of passes.
    EXPECT_TRUE(settles.MergeChainedRingsRepeatedly(10));
    DbMapPolygon outOfBudget = Polygon(chain);
    // The single pass does the join, as the equal texts below show, but none is left to confirm
    // that the geometry has settled, so the result is false.
    EXPECT_FALSE(outOfBudget.MergeChainedRingsRepeatedly(1));
    EXPECT_EQ(Text(outOfBudget), Text(settles));
    DbMapPolygon noBudget = Polygon(chain);
    EXPECT_FALSE(noBudget.MergeChainedRingsRepeatedly(0));
}

TEST(MapDrawingRecords, BoundingBoxesAndRectangles)
{
    AssertionRecorder recorder;
    // The category is the upper half of the type: 0x0010 is 16, and the lower 0005 plays no part.
    DbMapEdge edge(0x00100005, 1);
    EXPECT_EQ(edge.GetTypeHigh(), 16);
    // An edge without points gives the default rectangle and one report; the empty polygon below
    // does the same, which makes the running count 2.
    EXPECT_TRUE(edge.GetBoundingBox() == dbRectangle());
    EXPECT_EQ(recorder.Count(), 1u);
    edge.m_geometry.append(DbCoord { 5, -3 });
    edge.m_geometry.append(DbCoord { -7, 9 });
    edge.m_geometry.append(DbCoord { 2, 2 });
    EXPECT_TRUE(edge.GetBoundingBox() == dbRectangle(-7, -3, 5, 9));

    DbMapPolygon polygon(3, 4);
    EXPECT_TRUE(polygon.GetBoundingBox() == dbRectangle());
    EXPECT_EQ(recorder.Count(), 2u);
    polygon = Polygon({ { 1, 8 }, { -4, 2 }, { 6, 0, "e" } });
    EXPECT_TRUE(polygon.GetBoundingBox() == dbRectangle(-4, 0, 6, 8));

    DbMapPoint point(7, true, dbReference<DbPOI>(3));
    point.m_pos = DbCoord { 11, -12 };
    // A single point has a box without extent, its position being both corners.
    EXPECT_TRUE(point.GetBoundingBox() == dbRectangle(11, -12, 11, -12));

    DbMap3DCluster cluster;
    cluster.SetRect(1, 20, 10, 2); // left, top, right, bottom
    EXPECT_TRUE(cluster.m_rect == dbRectangle(1, 2, 10, 20));
    DbMap3DLandmark landmark;
    // The result packs y into the upper 32 bits and x into the lower ones. With x = -1 the lower
    // half is FFFFFFFF and must not spread its sign into the 2 above it.
    EXPECT_EQ(landmark.SetPosition(-1, 2), 0x00000002FFFFFFFFull);
    EXPECT_EQ(landmark.m_position.m_x, -1);
    // The two y values change places: 2 and 20 go in, 20 and 2 are stored, the reverse order of
    // the cluster's rectangle above.
    landmark.SetBoundingRect(dbRectangle(1, 2, 10, 20));
    EXPECT_TRUE(landmark.m_boundingRect == dbRectangle(1, 20, 10, 2));

    WkPolygonPoint flagged;
    flagged.SetX(-5);
    flagged.SetY(7);
    // The flag bit is cleared on the negative x and set on the positive y, so both coordinates
    // hold a disturbed bit. The conversion has to restore -5 and 7 from them.
    flagged.m_x &= ~WkPolygonPoint::kFlagBit;
    flagged.m_y |= WkPolygonPoint::kFlagBit;
    const DbMapPolygonPoint fromFlagged(flagged, true, false);
    EXPECT_EQ(fromFlagged.m_x, -5);
    EXPECT_EQ(fromFlagged.m_y, 7);
    EXPECT_TRUE(fromFlagged.m_isArtificial);
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST(MapDrawingRecords, DrawingRanks)
{
    // Types above the remapped ones rank as themselves, as 33, 40 and 0xFFFF show, while lower
    // ones such as 11 with rank 32 are rearranged.
    struct Case {
        uint16_t type;
        uint32_t rank;
    } polygons[] = { { 0, 0 }, { 15, 2 }, { 2, 11 }, { 11, 32 }, { 32, 7 }, { 13, 9 }, { 23, 31 }, { 33, 33 },
        { 40, 40 }, { 0xFFFF, 0xFFFF } };
    for (const Case& c : polygons)
        EXPECT_EQ(DbMapPolygon::GetDrawRank(c.type), c.rank) << c.type;
    EXPECT_LT(DbMapPolygon::GetDrawRank(11), DbMapPolygon::GetDrawRank(40));
    // Categories 14 to 16 come first and the others follow at their number plus 100, so 3 ranks
    // 103, behind 16. 0xFFFF + 100 does not fit into 16 bits, hence the wider rank.
    const Case edges[] = { { 14, 0 }, { 15, 1 }, { 16, 2 }, { 3, 103 }, { 0, 100 }, { 0xFFFF, 0xFFFF + 100 } };
    for (const Case& c : edges)
        EXPECT_EQ(DbMapEdge::GetCategoryRank(c.type), c.rank) << c.type;
}

TEST(MapDrawingRecords, ClusterContentsInDrawingOrderAndPolygonDeletion)
{
    TemporaryFolder folder;
    // Has to live to the end of the test, since the inserts and cursors below work on the database
    // it sets up.
    ClusterFixtureBuilder builder(folder.file("cluster.dbs"));
    DbMapCluster cluster(4, 77, 104);
    EXPECT_TRUE(cluster.IsEmpty());
    EXPECT_EQ(cluster.m_unitSize, 0);
    // The category goes into the upper half, where GetTypeHigh reads it. Category 3 appears twice
    // to show what happens to equal ranks.
    for (uint32_t category : { 3u, 16u, 14u, 15u, 3u })
        cluster.m_edges.append(insert(DbMapEdge(category << 16, 1)));
    // The ranks of these types are 40, 32, 2, 11 and 0, which gives the drawing order 0, 15, 2,
    // 11, 40.
    for (uint16_t type : { 40, 11, 15, 2, 0 })
        cluster.m_polygons.append(insert(DbMapPolygon(type, 0)));
    // Points are ordered by the type itself. 0x9000 has to come last; compared as a signed 16-bit
    // value it would be negative and come first.
    for (uint16_t type : { 5, 1, 0x9000, 0 })
        cluster.m_points.append(insert(DbMapPoint(type, false, dbReference<DbPOI>())));
    EXPECT_FALSE(cluster.IsEmpty());
    // Remembers the earlier of the two category 3 edges. It has to stay in front of its equal, so
    // the sort must keep the order of equal ranks.
    const oid_t firstOfCategory3 = cluster.m_edges[0].getOid();
    cluster.SortContents();

    std::vector<uint32_t> categories, polygonTypes, pointTypes;
    dbCursor<DbMapEdge> edges;
    for (const auto& edge : cluster.m_edges)
        categories.push_back(edges.at(edge)->GetTypeHigh());
    dbCursor<DbMapPolygon> polygons;
    for (const auto& polygon : cluster.m_polygons)
        polygonTypes.push_back(polygons.at(polygon)->m_type);
    dbCursor<DbMapPoint> points;
    for (const auto& point : cluster.m_points)
        pointTypes.push_back(points.at(point)->m_type);
    EXPECT_EQ(categories, (std::vector<uint32_t> { 14, 15, 16, 3, 3 }));
    EXPECT_EQ(cluster.m_edges[3].getOid(), firstOfCategory3);
    EXPECT_EQ(polygonTypes, (std::vector<uint32_t> { 0, 15, 2, 11, 40 }));
    EXPECT_EQ(pointTypes, (std::vector<uint32_t> { 0, 1, 5, 0x9000 }));

    // The comparators give the same order.
    std::vector<dbReference<DbMapPolygon>> byComparator(cluster.m_polygons.begin(), cluster.m_polygons.end());
    // Breaks the order first, so that the sort has work to do. The five ranks all differ, so the
    // result does not depend on how equal elements are treated.
    std::swap(byComparator[0], byComparator[4]);
    QuickSort(byComparator.data(), 5, sizeof(byComparator[0]), &DbMapPolygon::CompareByDrawRank, nullptr);
    EXPECT_TRUE(std::equal(byComparator.begin(), byComparator.end(), cluster.m_polygons.begin()));

    // Deleting a polygon takes its label along; another label stays.
    const dbReference<DbMapLabel> label = insert(DbMapLabel());
    const dbReference<DbMapLabel> otherLabel = insert(DbMapLabel());
    DbMapPolygon labelled(5, 1);
    // Set before the insert, because insert stores the record as it is at that moment.
    labelled.m_label = label;
    const dbReference<DbMapPolygon> withLabel = insert(labelled);
    const dbReference<DbMapPolygon> withoutLabel = insert(DbMapPolygon(5, 2));
    DbMapPolygon::Delete(withLabel);
    // A polygon without a label has to be deletable too.
    DbMapPolygon::Delete(withoutLabel);
    dbCursor<DbMapLabel> labels;
    // Fatal on a mismatch, since currentId below needs a selected record.
    ASSERT_EQ(labels.select(), 1);
    EXPECT_EQ(labels.currentId(), otherLabel);
    // The five polygons of the cluster are left; both extra ones are gone.
    EXPECT_EQ(polygons.select(), 5);
}

} // namespace map_drawing_records_test
