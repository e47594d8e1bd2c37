/*
 * Checks what routing edges compute from the guidance edges they list: bearings, octants, lengths,
 * flags, distances, line features and transitions, and then supra edges and lane records. Most
 * tests describe an edge in a RoutingEdgeDef, have the builder store it with its guidance edges,
 * read it back and call the method. The methods follow the stored references, so the records must
 * be in the cluster database first. Finalize() also changes guidance edges in the table, and its
 * variant on records in memory is held against it. AssertionRecorder and LogCapture show which odd
 * inputs are reported or logged.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/LaneConnection.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/tests/ClusterDbTest.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Compared by std::equal, which finds it only at global scope.
static bool operator==(const DbCoord& a, const DbCoord& b)
{
    return a.m_x == b.m_x && a.m_y == b.m_y;
}

namespace routing_edge_operations_test {

namespace {

const double kPi = 3.14159265358979323846;

// Coordinates near y = 0, where a map unit is a metre.
std::vector<DbCoord> Points(std::initializer_list<DbCoord> points)
{
    return std::vector<DbCoord>(points);
}

// Keeps the geometry of a test down to a list of points: the helpers store an edge from such a
// list and turn stored coordinates back into one for comparison.
class RoutingEdgeTest : public ClusterDbTest {
protected:
    // An edge over one guidance edge with the points, between two new nodes at its ends.
    dbReference<DbRoutingEdge> Edge(const std::vector<DbCoord>& points, uint8_t layer = 0)
    {
        RoutingEdgeDef def;
        def.nodeA = builder->AddRoutingNode(points.front().m_x, points.front().m_y);
        def.nodeB = builder->AddRoutingNode(points.back().m_x, points.back().m_y);
        def.guidance = { { points } };
        def.layer = layer;
        return builder->AddRoutingEdge(def);
    }
    // Reads the record anew at each call, so it shows what the table holds now, for example after
    // Finalize() has written to it.
    static std::vector<DbCoord> Coords(dbReference<DbGuidanceEdge> guidance) { return Coords(Read(guidance)); }
    static std::vector<DbCoord> Coords(const DbGuidanceEdge& record)
    {
        return std::vector<DbCoord>(record.m_coordList.begin(), record.m_coordList.end());
    }
};

} // namespace

TEST_F(RoutingEdgeTest, BearingsAtBothEndsOfStraightEdges)
{
    // Bearings are in radians clockwise from north, from 0 up to 2 pi, and point away from the
    // node asked about. The two ends of a straight edge therefore differ by pi: an edge to the
    // west has 1.5 pi at A and pi / 2, back to the east, at B.
    struct Case {
        DbCoord b;
        double atA, atB;
    } cases[] = {
        { { 0, 1000 }, 0.0, kPi }, // north
        { { 1000, 0 }, kPi / 2, 1.5 * kPi }, // east
        { { 0, -1000 }, kPi, 0.0 }, // south
        { { -1000, 0 }, 1.5 * kPi, kPi / 2 }, // west
        { { -1000, 1000 }, 1.75 * kPi, 0.75 * kPi }, // north-west
    };
    for (const Case& c : cases) {
        const DbRoutingEdge edge = Read(Edge(Points({ { 0, 0 }, c.b })));
        EXPECT_NEAR(edge.GetBearing(true, 15), c.atA, 1e-9) << c.b.m_x << "," << c.b.m_y;
        EXPECT_NEAR(edge.GetBearing(false, 15), c.atB, 1e-9) << c.b.m_x << "," << c.b.m_y;
        EXPECT_NEAR(edge.GetAngleAtNode(true, 0), c.atA, 1e-9);
        EXPECT_NEAR(edge.GetAngleAtNode(false, 0), c.atB, 1e-9);
    }
}

TEST_F(RoutingEdgeTest, BearingLooksAsFarAsTheDistanceReaches)
{
    // P2 at node B; P1 2 m north of it; P0 12 m east of P1. Split over two guidance edges, the walk
    // goes on across them.
    const DbCoord p0 { 12, 2 }, p1 { 0, 2 }, p2 { 0, 0 };
    RoutingEdgeDef def;
    def.guidance = { { Points({ p0, p1 }) }, { Points({ p1, p2 }) } };
    const DbRoutingEdge edge = Read(builder->AddRoutingEdge(def));
    // The bearing is that of the straight line from the node to the farthest point in reach, not
    // of the first segment. P0 lies 12 east and 2 north, which is about 80.5 degrees, while the
    // first segment runs due north. The way to P0 along the edge is 2 + 12 = 14 m, within 15 but
    // not within 10.
    const double towardsP0 = kPi / 2 - std::atan2(2.0, 12.0);
    EXPECT_NEAR(edge.GetBearing(false, 15), towardsP0, 1e-9);
    EXPECT_NEAR(edge.GetBearing(false, 10), 0.0, 1e-9); // P0 lies 14 m away: only P1 is in reach
    EXPECT_NEAR(edge.GetBearing(false, 1), 0.0, 1e-9); // the next point counts even when out of reach

    // At A with the order reversed.
    def.guidance = { { Points({ p2, p1 }) }, { Points({ p1, p0 }) } };
    const DbRoutingEdge reversed = Read(builder->AddRoutingEdge(def));
    EXPECT_NEAR(reversed.GetBearing(true, 15), towardsP0, 1e-9);
    EXPECT_NEAR(reversed.GetBearing(true, 10), 0.0, 1e-9);

    // No direction at all: logged, reported, pi / 2.
    LogCapture log(LogCapture::kAllCategories, 2);
    AssertionRecorder recorder;
    // Two equal points give a guidance edge of length 0, so no direction can be derived from it.
    const DbRoutingEdge point = Read(Edge(Points({ { 5, 5 }, { 5, 5 } })));
    EXPECT_NEAR(point.GetBearing(true, 15), kPi / 2, 1e-12);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(log.Lines(), std::vector<std::string> { "endPos.X = 5.000000, endPos.Y = 5.000000" });
    EXPECT_NEAR(DbRoutingEdge().GetBearing(true, 15), kPi / 2, 1e-12); // no guidance edge to read
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST_F(RoutingEdgeTest, FinalizeSetsOctantsRampLengthAndUrban)
{
    // An octant is a sector of 45 degrees counted clockwise from north. 30 degrees falls into 0,
    // and the way back at 210 degrees into 4. Mirroring swaps east and west before the division:
    // 30 becomes 330 degrees, octant 7, and 100 becomes 260, octant 5.
    struct Case {
        DbCoord b;
        bool mirror;
        uint8_t octantA, octantB;
    } cases[] = {
        { { 500, 866 }, false, 0, 4 }, // 30 degrees east of north
        { { 985, -174 }, false, 2, 6 }, // 100 degrees
        { { 500, 866 }, true, 7, 3 },
        { { 985, -174 }, true, 5, 1 },
    };
    for (const Case& c : cases) {
        DbRoutingEdge edge = Read(Edge(Points({ { 0, 0 }, c.b })));
        edge.Finalize(c.mirror, false);
        EXPECT_EQ(edge.m_octantA, c.octantA) << c.b.m_x << " mirror " << c.mirror;
        EXPECT_EQ(edge.m_octantB, c.octantB) << c.b.m_x << " mirror " << c.mirror;
    }

    // A ramp of 100 becomes 120 when lengthening is asked for, except in the USA. An empty country
    // code counts as not the USA.
    struct RampCase {
        bool ramp;
        const char16_t* country;
        bool lengthen;
        uint32_t length;
    } ramps[] = {
        { true, u"DEU", true, 120 },
        { true, u"USA", true, 100 },
        { true, u"DEU", false, 100 },
        { false, u"DEU", true, 100 },
        { true, u"", true, 120 },
    };
    for (const RampCase& c : ramps) {
        RoutingEdgeDef def;
        def.guidance = { { Points({ { 0, 0 }, { 100, 0 } }) } };
        // The ramp flag belongs to the guidance edge; the routing edge gets the property from
        // there.
        def.guidance[0].ramp = c.ramp;
        def.length = 100;
        def.isoCountryCode = c.country;
        // Finalize() reads the country code, a text owned by this cursor, so the cursor has to
        // live through the call.
        dbCursor<DbRoutingEdge> edges;
        DbRoutingEdge* edge = edges.at(builder->AddRoutingEdge(def));
        edge->Finalize(false, c.lengthen);
        EXPECT_EQ(edge->m_length, c.length) << "ramp " << c.ramp << " lengthen " << c.lengthen;
    }

    // Urban is decided by length, not by the number of parts: 30 of 55 is urban although two of
    // the three parts are not. Exactly half, 20 of 40, counts as urban.
    struct UrbanCase {
        std::vector<std::pair<int32_t, bool>> parts; // length along the x axis and urban flag
        bool urban;
    } urbanCases[] = {
        { { { 10, true }, { 20, false } }, false },
        { { { 20, true }, { 20, false } }, true },
        { { { 30, true }, { 20, false }, { 5, false } }, true },
        { { { 10, false } }, false },
    };
    for (const UrbanCase& c : urbanCases) {
        RoutingEdgeDef def;
        int32_t x = 0;
        for (const auto& part : c.parts) {
            GuidanceEdgeDef guidance;
            guidance.coords = Points({ { x, 0 }, { x + part.first, 0 } });
            guidance.urban = part.second;
            def.guidance.push_back(guidance);
            // The next part starts where this one ends, so x finishes as the total length that
            // GetGuidanceLength() must return.
            x += part.first;
        }
        DbRoutingEdge edge = Read(builder->AddRoutingEdge(def));
        // Starts from the wrong value, so the check below passes only if Finalize() sets the flag
        // itself.
        edge.m_urban = !c.urban;
        edge.Finalize(false, false);
        EXPECT_EQ(edge.m_urban, c.urban) << c.parts.size();
        EXPECT_EQ(edge.IsMostlyUrban(), c.urban);
        EXPECT_EQ(edge.GetGuidanceLength(), static_cast<uint32_t>(x));
    }
    // Zero urban length out of zero is still at least half, so the answer is true.
    EXPECT_TRUE(DbRoutingEdge().IsMostlyUrban()); // no guidance edge at all
}

TEST_F(RoutingEdgeTest, FinalizeCleansTheGuidanceGeometry)
{
    LogCapture log(LogCapture::kAllCategories, 2);

    // The only guidance edge has one point: it stays and gets a second point beside the first.
    RoutingEdgeDef single;
    // The last guidance edge cannot be dropped without leaving the edge with no geometry, so a
    // point one unit further in x and y is added: (10, 20) gets (11, 21).
    single.guidance = { { Points({ { 10, 20 } }), 77 } };
    dbCursor<DbRoutingEdge> edges(dbCursorForUpdate);
    DbRoutingEdge* edge = edges.at(builder->AddRoutingEdge(single));
    edge->Finalize(false, false);
    ASSERT_EQ(edge->m_guidanceEdges.length(), 1u);
    EXPECT_EQ(Coords(edge->m_guidanceEdges[0]), Points({ { 10, 20 }, { 11, 21 } }));

    // Of several guidance edges, one of a single point goes, and so does one that is a single point
    // once its repeated points are gone. Repeated points of the others are removed.
    RoutingEdgeDef several;
    several.guidance = { { Points({ { 0, 0 }, { 0, 0 } }), 87 },
        { Points({ { 0, 0 }, { 50, 0 }, { 50, 0 }, { 100, 0 } }), 88 }, { Points({ { 100, 0 } }), 89 } };
    edge = edges.at(builder->AddRoutingEdge(several));
    // A copy of the list, since Finalize() removes entries from the edge's own one and the checks
    // need the references of the deleted records.
    const dbArray<dbReference<DbGuidanceEdge>> before = edge->m_guidanceEdges;
    edge->Finalize(false, false);
    ASSERT_EQ(edge->m_guidanceEdges.length(), 1u);
    // The middle guidance edge survives under its old reference; its points are rewritten in place
    // from four to three.
    EXPECT_EQ(edge->m_guidanceEdges[0], before[1]);
    EXPECT_EQ(Coords(before[1]), Points({ { 0, 0 }, { 50, 0 }, { 100, 0 } }));
    dbCursor<DbGuidanceEdge> guidance;
    EXPECT_THROW(guidance.at(before[0]), dbException); // deleted
    EXPECT_THROW(guidance.at(before[2]), dbException);
    // The octants come from the cleaned geometry: the remaining edge runs east, 90 degrees, octant
    // 2 at A and 6 at B. The first guidance edge as it was stored had no direction to measure.
    EXPECT_EQ(edge->m_octantA, 2);
    EXPECT_EQ(edge->m_octantB, 6);

    // No guidance edge: nothing to measure.
    DbRoutingEdge empty;
    // A value that must still be there afterwards: with no guidance edge, Finalize() logs a line
    // and returns before it sets the octants.
    empty.m_octantA = 3;
    empty.Finalize(true, true);
    EXPECT_EQ(empty.m_octantA, 3);

    EXPECT_EQ(log.Lines(),
        (std::vector<std::string> { "WARNING: Last Guidance edge using LF 77 is just one point. Add faked point 11,21.",
            "Guidance edge using LF 87 is now just one point. Will be removed.",
            "Guidance edge using LF 89 is just one point. Will be removed.", "No Guidance edge left, so return." }));
}

TEST_F(RoutingEdgeTest, FinalizeOfGuidanceEdgesInMemoryMatchesTheTableAndLeavesItAlone)
{
    // Each row takes another path through Finalize(): the added point, removal and cleaning, a
    // ramp that grows, one that does not, and a bent edge that is mostly rural.
    struct Case {
        const char* name;
        std::vector<GuidanceEdgeDef> guidance;
        bool mirror, lengthen;
        const char16_t* country;
    } cases[] = {
        { "single point", { { Points({ { 10, 20 } }), 77 } }, false, false, u"DEU" },
        { "removed and cleaned",
            { { Points({ { 0, 0 }, { 0, 0 } }), 87 }, { Points({ { 0, 0 }, { 50, 0 }, { 50, 0 }, { 100, 0 } }), 88 },
                { Points({ { 100, 0 } }), 89 } },
            true, false, u"DEU" },
        { "a ramp lengthened",
            { { Points({ { 0, 0 }, { 60, 0 } }), 1, true, true }, { Points({ { 60, 0 }, { 60, 90 } }) } }, false, true,
            u"DEU" },
        { "a ramp in the USA", { { Points({ { 0, 0 }, { 60, 0 } }), 1, true, true } }, false, true, u"USA" },
        { "mostly rural, bent",
            { { Points({ { 0, 0 }, { 5, 5 } }), 2, true, false, false, true },
                { Points({ { 5, 5 }, { 5, 5 }, { 40, -30 } }), 3 } },
            true, false, u"DEU" },
    };
    LogCapture log(LogCapture::kAllCategories, 2);
    for (const Case& c : cases) {
        RoutingEdgeDef def;
        def.guidance = c.guidance;
        def.length = 100;
        def.isoCountryCode = c.country;
        // Read through a cursor that lives as long as the copies: Finalize reads the country code,
        // a text that belongs to the cursor (Read's is gone when it returns).
        dbCursor<DbRoutingEdge> edges;
        const DbRoutingEdge stored = *edges.at(builder->AddRoutingEdge(def));
        // records runs parallel to the edge's list of references, index by index. The in-memory
        // variant works on both and must keep them in step when it removes an entry.
        std::vector<DbGuidanceEdge> records;
        for (const dbReference<DbGuidanceEdge>& guidance : stored.m_guidanceEdges)
            records.push_back(Read(guidance));
        const std::vector<DbGuidanceEdge> before = records;

        // Marks in the captured log separate the lines of the two runs: those from start to middle
        // belong to the first, those from middle on to the second.
        const size_t start = log.Lines().size();
        DbRoutingEdge inMemory = stored;
        // Both copies start with the flag turned round in the same way, so a run that left it
        // unset would be noticed in at least some of the rows.
        inMemory.m_urban = !inMemory.m_urban;
        inMemory.Finalize(c.mirror, c.lengthen, records);
        const size_t middle = log.Lines().size();
        // Has to come before the second Finalize(), which does write to the table. At this point
        // the stored coordinates must still equal the copies taken at the start.
        for (size_t i = 0; i < before.size(); i++)
            EXPECT_EQ(Coords(stored.m_guidanceEdges[i]), Coords(before[i])) << c.name << ": the table was written";

        DbRoutingEdge inTable = stored;
        inTable.m_urban = !inTable.m_urban;
        inTable.Finalize(c.mirror, c.lengthen);
        // Taken after both runs, so it holds the lines of both. The two halves must agree line by
        // line, warnings and removals included.
        const std::vector<std::string>& lines = log.Lines();
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(start),
                      lines.begin() + static_cast<std::ptrdiff_t>(middle)),
            std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(middle), lines.end()))
            << c.name;
        ASSERT_EQ(inMemory.m_guidanceEdges, inTable.m_guidanceEdges) << c.name;
        // Removed guidance edges must be gone from the records too: in the second row three shrink
        // to one.
        ASSERT_EQ(records.size(), inTable.m_guidanceEdges.length()) << c.name;
        for (size_t i = 0; i < records.size(); i++)
            EXPECT_EQ(Coords(records[i]), Coords(inTable.m_guidanceEdges[i])) << c.name << " " << i;
        EXPECT_EQ(inMemory.m_octantA, inTable.m_octantA) << c.name;
        EXPECT_EQ(inMemory.m_octantB, inTable.m_octantB) << c.name;
        EXPECT_EQ(inMemory.m_length, inTable.m_length) << c.name;
        EXPECT_EQ(inMemory.m_urban, inTable.m_urban) << c.name;
        EXPECT_EQ(inMemory.IsRamp(records), inTable.IsRamp()) << c.name;
        EXPECT_EQ(inMemory.IsMostlyUrban(records), inTable.IsMostlyUrban()) << c.name;
        // The three distances cover the nearest point alone, an ordinary reach, and more than the
        // length of the longest edge in the table above, which is 150. The comparison is exact
        // since both variants should do the same arithmetic.
        for (const int32_t metres : { 1, 15, 200 }) {
            EXPECT_EQ(inMemory.GetBearing(true, metres, records), inTable.GetBearing(true, metres)) << c.name;
            EXPECT_EQ(inMemory.GetBearing(false, metres, records), inTable.GetBearing(false, metres)) << c.name;
        }
    }
}

TEST_F(RoutingEdgeTest, DistanceToAnEdgeAndItsFootPoint)
{
    // A segment from (0, 100) to (100, 0) and one from (100, 0) to (200, 0) in a second guidance edge.
    RoutingEdgeDef def;
    def.guidance = { { Points({ { 0, 100 }, { 100, 0 } }) }, { Points({ { 100, 0 }, { 200, 0 } }) } };
    const DbRoutingEdge edge = Read(builder->AddRoutingEdge(def));
    // The distance is the smallest over the segments of all guidance edges, rounded to whole
    // metres: from (0, 0) to (50, 50) it is 70.7, so 71. Besides the foot point, the index of the
    // guidance edge that holds it is returned.
    struct Case {
        DbCoord point;
        uint32_t distance;
        int32_t guidanceEdge;
        DbCoord foot;
    } cases[] = {
        { { 0, 0 }, 71, 0, { 50, 50 } }, // across to the middle of the first segment
        { { 50, 50 }, 0, 0, { 50, 50 } }, // on it
        { { 150, 0 }, 0, 1, { 150, 0 } }, { { 230, 0 }, 30, 1, { 200, 0 } }, // beyond the end: to the end point
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so an output left unset fails the check.
        int32_t index = -5;
        DbCoord foot { -1, -1 };
        EXPECT_EQ(edge.DistanceToPoint(c.point.m_x, c.point.m_y, index, foot), c.distance)
            << c.point.m_x << "," << c.point.m_y;
        EXPECT_EQ(index, c.guidanceEdge);
        EXPECT_TRUE(foot == c.foot) << foot.m_x << "," << foot.m_y;
    }

    // Beyond the start of a segment: to its first point.
    RoutingEdgeDef back;
    // The segment runs west, so the point at x = 230 lies before its start. The foot point is held
    // at (200, 0), 30 away, and not moved out onto the extended line.
    back.guidance = { { Points({ { 200, 0 }, { 100, 0 } }) } };
    int32_t backIndex = -1;
    DbCoord backFoot;
    EXPECT_EQ(Read(builder->AddRoutingEdge(back)).DistanceToPoint(230, 0, backIndex, backFoot), 30u);
    EXPECT_TRUE(backFoot == (DbCoord { 200, 0 }));

    // Away from the equator a map unit is less than a metre.
    const int32_t y60 = 8390000; // about 60 degrees north
    RoutingEdgeDef north;
    north.guidance = { { Points({ { 0, y60 }, { 1000, y60 } }) } };
    const DbRoutingEdge far = Read(builder->AddRoutingEdge(north));
    int32_t index = -1;
    DbCoord foot;
    // At 60 degrees north a map unit is about half a metre, so 200 units to the north make about
    // 100 m. The tolerance allows for rounding and for the latitude being approximate.
    EXPECT_NEAR(far.DistanceToPoint(500, y60 + 200, index, foot), 100u, 1u);

    // Without guidance edges there is no distance, and the outputs are left alone.
    index = 7;
    // 0xFFFFFFFF stands for no distance; as the largest value of its type it also loses any
    // comparison for the nearest edge.
    EXPECT_EQ(DbRoutingEdge().DistanceToPoint(0, 0, index, foot), 0xFFFFFFFFu);
    EXPECT_EQ(index, 7);
}

TEST_F(RoutingEdgeTest, NearestEdgeAndEdgesInABox)
{
    // Parallel edges from x = 0 to 1000 that differ in y and layer, so the distance from a point
    // between the ends is simply the difference in y.
    const dbReference<DbRoutingEdge> layer0 = Edge(Points({ { 0, 0 }, { 1000, 0 } }), 0);
    const dbReference<DbRoutingEdge> layer2 = Edge(Points({ { 0, 10 }, { 1000, 10 } }), 2);
    const dbReference<DbRoutingEdge> layer5 = Edge(Points({ { 0, 20 }, { 1000, 20 } }), 5);
    const dbReference<DbRoutingEdge> layer6 = Edge(Points({ { 0, 40 }, { 1000, 40 } }), 6);
    const dbReference<DbRoutingEdge> layer7 = Edge(Points({ { 0, 41 }, { 1000, 41 } }), 7);
    const dbReference<DbRoutingEdge> twin = Edge(Points({ { 0, 0 }, { 1000, 0 } }), 0); // as near as layer0
    // Creates the indexes once the edges are stored, so that the searches below run with them in
    // place.
    ASSERT_TRUE(DbRoutingEdge::CreateIndexes());

    // From y = 45, layer 7 is 4 away, layer 6 is 5 and layer 5 is 25. Without a layer, or with 9,
    // which is no layer in use, the answer is still layer 5, because 6 and 7 are found just when
    // asked for by number. A radius of 20 gives a box from y = 25 to 65, which misses layer 5 at y
    // = 20.
    struct Case {
        int32_t x, y, radius, layer;
        dbReference<DbRoutingEdge> nearest;
    } cases[] = {
        { 500, 45, 100, -1, layer5 }, // every layer below 6
        { 500, 45, 100, 9, layer5 },
        { 500, 45, 100, 7, layer7 },
        { 500, 45, 100, 6, layer6 },
        { 500, 0, 100, 2, layer2 },
        { 500, -3, 100, 0, layer0 }, // ties go to the first selected
        { 500, 45, 20, -1, dbReference<DbRoutingEdge>() }, // layer 5 lies outside the box
        { 500, 500, 100, -1, dbReference<DbRoutingEdge>() },
    };
    for (const Case& c : cases) {
        // Odd start values show that FindNearest() resets distance and index when nothing is
        // found, unlike DistanceToPoint(), which leaves its outputs alone.
        uint32_t distance = 12345;
        int32_t index = 12345;
        DbCoord foot { 9, 9 };
        const dbReference<DbRoutingEdge> found
            = DbRoutingEdge::FindNearest(c.x, c.y, c.radius, distance, index, foot, c.layer);
        EXPECT_EQ(found, c.nearest) << c.x << "," << c.y << " layer " << c.layer;
        if (c.nearest.isNull()) {
            EXPECT_EQ(distance, 0xFFFFFFFFu);
            EXPECT_EQ(index, -1);
        } else {
            EXPECT_EQ(index, 0);
            // The edges are horizontal and the points lie between their ends, so the foot point is
            // straight above or below and keeps x.
            EXPECT_EQ(foot.m_x, c.x);
        }
    }
    uint32_t distance = 0;
    int32_t index = 0;
    DbCoord foot;
    // Leaves the layer out, and the point lies on the edge of layer 5.
    DbRoutingEdge::FindNearest(500, 20, 100, distance, index, foot);
    EXPECT_EQ(distance, 0u);

    // The box reaches the radius to both sides: y = 20 with 25 covers -5 to 45 and so all six
    // edges, with 5 it covers 15 to 25 and just layer 5. Unlike the nearest search, no given layer
    // means layers 6 and 7 as well. The results are compared in the order of storing.
    struct BoxCase {
        int32_t y, radius, layer;
        std::vector<dbReference<DbRoutingEdge>> edges;
    } boxes[] = {
        { 20, 25, -1, { layer0, layer2, layer5, layer6, layer7, twin } }, // every layer, 6 and 7 too
        { 20, 25, 8, { layer0, layer2, layer5, layer6, layer7, twin } },
        { 20, 25, 0, { layer0, twin } },
        { 20, 5, -1, { layer5 } },
        { 2000, 5, -1, {} },
    };
    for (const BoxCase& c : boxes) {
        dbArray<dbReference<DbRoutingEdge>> found;
        found.append(layer7); // replaced
        DbRoutingEdge::FindInBox(found, 500, c.y, c.radius, c.layer);
        EXPECT_EQ(std::vector<dbReference<DbRoutingEdge>>(found.begin(), found.end()), c.edges)
            << c.y << " " << c.radius << " " << c.layer;
    }
}

TEST_F(RoutingEdgeTest, LineFeaturesOfAnEdge)
{
    RoutingEdgeDef def;
    // Ids wider than 32 bits: 0x100000002 cut to its low half would be 2, and the search for 2
    // further down must find nothing.
    def.guidance
        = { { Points({ { 0, 0 }, { 10, 0 } }), 0x100000001ull }, { Points({ { 10, 0 }, { 20, 0 } }), 0x100000002ull } };
    const dbReference<DbRoutingEdge> plain = Edge(Points({ { 0, 0 }, { 20, 0 } })); // carries no line feature
    const dbReference<DbRoutingEdge> edgeRef = builder->AddRoutingEdge(def);
    const DbRoutingEdge edge = Read(edgeRef);
    EXPECT_TRUE(edge.CarriesLineFeature(0x100000002ull));
    EXPECT_FALSE(edge.CarriesLineFeature(0x100000003ull));
    EXPECT_EQ(edge.FindGuidanceEdgeOfLineFeature(0x100000002ull), edge.m_guidanceEdges[1]);
    EXPECT_TRUE(edge.FindGuidanceEdgeOfLineFeature(2).isNull());
    dbArray<DbGuidanceLineFeature> collected;
    // An entry that is there before the call. CollectLineFeatures() adds to the list and does not
    // clear it, so 1 + 2 = 3 are expected.
    collected.append(DbGuidanceLineFeature { 5, false });
    edge.CollectLineFeatures(collected);
    ASSERT_EQ(collected.length(), 3u);
    EXPECT_EQ(collected[1].m_combinedID, 0x100000001ull);
    EXPECT_EQ(collected[2].m_combinedID, 0x100000002ull);

    // The edge made from a line feature is found among those that overlap the line's rectangle, after
    // one that overlaps too but carries other line features.
    EXPECT_EQ(Read(plain).m_rect, edge.m_rect);
    DbLineFeature line;
    line.m_combinedLineFeatureId = 0x100000002ull;
    line.m_rect = dbRectangle(10, -5, 20, 5);
    EXPECT_EQ(DbRoutingEdge::FindByLineFeature(line), edgeRef);
    // The id still matches, but the rectangle is now far from the edge. Candidates are chosen by
    // rectangle first, so the edge is not found.
    line.m_rect = dbRectangle(100, 100, 200, 200);
    EXPECT_TRUE(DbRoutingEdge::FindByLineFeature(line).isNull());
}

TEST_F(RoutingEdgeTest, OffsetAlongTheLineFeaturesOfAnEdge)
{
    // Two line features in the GDF database, on the equator where a map unit is a metre: L1 from (0, 0)
    // east to (100, 0), L2 on to (150, 0).
    ProDatabase& gdf = ProDatabase::GetGDFDatabase();
    {
        // Lives in its own block so that the file is finished before it is opened for reading.
        GdfFixtureBuilder gdfBuilder(folder.file("gdf.dbs"), GdfSupplierFamily::TeleAtlas);
        GdfLineDef first;
        first.coordinates = { { 0, 0, 0 }, { 100, 0, 0 } };
        gdfBuilder.AddLine(first);
        GdfLineDef second;
        second.coordinates = { { 100, 0, 0 }, { 150, 0, 0 } };
        gdfBuilder.AddLine(second);
    }
    ASSERT_TRUE(gdf.open(folder.file("gdf.dbs"), dbDatabase::dbReadOnly));
    std::vector<dbReference<DbLineFeature>> lines;
    std::vector<uint64_t> ids;
    {
        dbCursor<DbLineFeature> cursor;
        // select() stands on the first record already, so the loop below uses the record before it
        // moves on. The count of 2 guarantees that there is a first one.
        ASSERT_EQ(cursor.select(), 2);
        do {
            lines.push_back(cursor.currentId());
            // The ids are read back from the database, since guidance edges name their line
            // feature by this id and the lookup in the GDF tables depends on it.
            ids.push_back(cursor->m_combinedLineFeatureId);
        } while (cursor.next());
    }

    // The offset is the length of the line features before the one asked for plus the way along
    // that one to the foot point. With L2 against the edge the way is counted from (150, 0): 100 +
    // 30 = 130. A point whose foot would fall beyond the end gives -1.
    struct Case {
        bool secondForward; // L2 runs in the direction of the edge
        DbCoord point;
        size_t line;
        int32_t offset;
    } cases[] = {
        { true, { 30, 5 }, 0, 30 }, { true, { 120, 5 }, 1, 120 }, // 100 m of L1, then 20 m into L2
        { false, { 120, 5 }, 1, 130 }, // L2 runs against the edge: measured from its other end
        { true, { 170, 5 }, 1, -1 }, // beyond L2's end
    };
    for (const Case& c : cases) {
        RoutingEdgeDef def;
        def.guidance = { { Points({ { 0, 0 }, { 100, 0 } }), ids[0] },
            { Points({ { 100, 0 }, { 150, 0 } }), ids[1], c.secondForward } };
        const DbRoutingEdge edge = Read(builder->AddRoutingEdge(def));
        EXPECT_EQ(edge.GetOffsetOnLineFeature(c.point.m_x, c.point.m_y, lines[c.line]), c.offset)
            << c.point.m_x << "," << c.point.m_y;
    }

    // A line feature that the edge does not carry, and an id that names no line feature.
    RoutingEdgeDef onlyFirst;
    onlyFirst.guidance = { { Points({ { 0, 0 }, { 100, 0 } }), ids[0] } };
    EXPECT_EQ(Read(builder->AddRoutingEdge(onlyFirst)).GetOffsetOnLineFeature(120, 5, lines[1]), -1);
    RoutingEdgeDef unknown;
    unknown.guidance
        = { { Points({ { 0, 0 }, { 100, 0 } }), 0x7700000001ull }, { Points({ { 100, 0 }, { 150, 0 } }), ids[1] } };
    AssertionRecorder recorder;
    // The unknown line feature is reported and adds no length, so the 20 m into L2 are left
    // without the 100 m of the first guidance edge.
    EXPECT_EQ(Read(builder->AddRoutingEdge(unknown)).GetOffsetOnLineFeature(120, 5, lines[1]), 20);
    EXPECT_EQ(recorder.Count(), 1u);
    // The GDF object is shared by the whole program and must be closed again for the tests that
    // follow.
    gdf.close();
}

TEST_F(RoutingEdgeTest, CloneJoinsBothNodesOfTheOriginal)
{
    const dbReference<DbRoutingEdge> original = Edge(Points({ { 0, 0 }, { 100, 0 } }));
    dbCursor<DbRoutingEdge> cursor; // the copy takes the original's texts from the cursor
    // Refers to the object inside the cursor. The comparisons with it must therefore come before
    // the cursor moves on to the loop further down.
    const DbRoutingEdge& record = *cursor.at(original);
    AssertionRecorder recorder;
    const dbReference<DbRoutingEdge> clone = record.Clone(original);
    EXPECT_EQ(recorder.Count(), 0u);
    const DbRoutingEdge copy = Read(clone);
    EXPECT_EQ(copy.m_cloneOf, original);
    EXPECT_TRUE(copy.IsClone());
    EXPECT_FALSE(record.IsClone());
    EXPECT_EQ(copy.m_guidanceEdges, record.m_guidanceEdges);
    EXPECT_EQ(copy.m_rect, record.m_rect);
    // The clone must be entered in both end nodes, after the original. Without these entries it
    // would have nodes that do not know it.
    for (const dbReference<DbRoutingNode>& node : { record.m_nodeA, record.m_nodeB }) {
        const DbRoutingNode nodeRecord = Read(node);
        ASSERT_EQ(nodeRecord.m_meetingEdges.length(), 2u);
        EXPECT_EQ(nodeRecord.m_meetingEdges[1], clone);
    }

    // A loop is reported; its node gets the clone at both ends.
    RoutingEdgeDef loop;
    loop.nodeA = loop.nodeB = builder->AddRoutingNode(5, 5);
    loop.guidance = { { Points({ { 5, 5 }, { 10, 10 }, { 5, 5 } }) } };
    const dbReference<DbRoutingEdge> loopRef = builder->AddRoutingEdge(loop);
    cursor.at(loopRef)->Clone(loopRef);
    EXPECT_EQ(recorder.Count(), 1u);
    // The loop meets its node twice, once with each end, and so does the clone: 2 + 2 = 4.
    EXPECT_EQ(Read(loop.nodeA).m_meetingEdges.length(), 4u);
}

TEST_F(RoutingEdgeTest, CommonNodeAndTransitionOfTwoEdges)
{
    const dbReference<DbRoutingNode> a = builder->AddRoutingNode(0, 0);
    const dbReference<DbRoutingNode> b = builder->AddRoutingNode(100, 0);
    const dbReference<DbRoutingNode> c = builder->AddRoutingNode(200, 0);
    const dbReference<DbRoutingNode> d = builder->AddRoutingNode(300, 0);
    // Stores an edge that runs straight between two nodes. A speed of 0 closes that direction,
    // which is how the one-way edges below are made.
    auto edge = [&](dbReference<DbRoutingNode> from, dbReference<DbRoutingNode> to, uint8_t ab, uint8_t ba) {
        RoutingEdgeDef def;
        def.nodeA = from;
        def.nodeB = to;
        def.speedAtoB = ab;
        def.speedBtoA = ba;
        def.guidance = { { Points({ Read(from).m_coord, Read(to).m_coord }) } };
        return builder->AddRoutingEdge(def);
    };
    const dbReference<DbRoutingEdge> ab = edge(a, b, 50, 50);
    const dbReference<DbRoutingEdge> bc = edge(b, c, 50, 50);
    const dbReference<DbRoutingEdge> cb = edge(c, b, 50, 50);
    const dbReference<DbRoutingEdge> oneWayBC = edge(b, c, 50, 0);
    const dbReference<DbRoutingEdge> oneWayCB = edge(c, b, 50, 0);
    const dbReference<DbRoutingEdge> cd = edge(c, d, 50, 50);

    // Edges that share both nodes have two candidates. A closed direction settles the choice; when
    // both edges are two-way, it is reported and the first edge's A is returned. Edges without a
    // shared node give a null reference and a report.
    struct NodeCase {
        dbReference<DbRoutingEdge> first, second;
        dbReference<DbRoutingNode> common;
        size_t reports;
    } nodeCases[] = {
        { ab, bc, b, 0 }, // the first edge's B
        { bc, ab, b, 0 }, // the first edge's A
        { bc, oneWayCB, b, 0 }, // a loop of two: the second cannot leave its B
        { oneWayBC, bc, c, 0 }, // the first cannot leave its B
        { bc, cb, b, 1 }, // a loop of two-way edges: reported, the first's A
        { ab, cd, dbReference<DbRoutingNode>(), 1 },
    };
    for (const NodeCase& n : nodeCases) {
        AssertionRecorder recorder;
        EXPECT_EQ(DbRoutingEdge::GetCommonNode(n.first, n.second), n.common);
        EXPECT_EQ(recorder.Count(), n.reports);
    }

    const DbRoutingEdge abRecord = Read(ab);
    EXPECT_EQ(abRecord.GetOtherNode(a), b);
    EXPECT_EQ(abRecord.GetOtherNode(b), a);
    // Counts on to the end of the test, so the expected numbers below add up: 1 from here, 2 after
    // the last check.
    AssertionRecorder recorder;
    EXPECT_TRUE(abRecord.GetOtherNode(c).isNull());
    EXPECT_EQ(recorder.Count(), 1u);

    // Joining at b: ab with bc (both two-way), with the one-way bc (not alike), after a prohibited turn.
    EXPECT_TRUE(DbRoutingEdge::IsTransitionAllowed(ab, bc, b));
    EXPECT_FALSE(DbRoutingEdge::IsTransitionAllowed(ab, oneWayBC, b));
    const dbReference<DbRoutingEdge> oneWayAB = edge(a, b, 30, 0);
    EXPECT_TRUE(DbRoutingEdge::IsTransitionAllowed(oneWayAB, oneWayBC, b)); // one-way alike
    // oneWayCB runs from c to b, so both edges arrive at b and neither leaves it.
    EXPECT_FALSE(DbRoutingEdge::IsTransitionAllowed(oneWayAB, oneWayCB, b)); // head to head
    // Changes the stored node, so it has to follow the check that expects the same transition to
    // be allowed. Just the turn from bc to ab is prohibited, yet ab to bc is refused as well: a
    // transition needs both ways open.
    Update(b, [&](DbRoutingNode& node) { node.ProhibitTurn(bc, ab); });
    EXPECT_FALSE(DbRoutingEdge::IsTransitionAllowed(ab, bc, b)); // the way back is forbidden
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_FALSE(DbRoutingEdge::IsTransitionAllowed(ab, cd, b)); // cd does not end at b
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST_F(RoutingEdgeTest, PropertiesFromTheGuidanceEdges)
{
    RoutingEdgeDef def;
    def.guidance = { { Points({ { 0, 0 }, { 10, 0 } }) }, { Points({ { 10, 0 }, { 20, 0 } }) } };
    // One flagged guidance edge is enough for the whole routing edge, here the second of two. The
    // definition is reused and altered between the calls, so flags set for one edge must be taken
    // back before the next is added.
    def.guidance[1].roundabout = true;
    def.guidance[0].drawingCategory = 3;
    const dbReference<DbRoutingEdge> roundabout = builder->AddRoutingEdge(def);
    def.guidance[1].roundabout = false;
    def.guidance[1].ramp = true;
    def.guidance[0].drawingCategory = -2;
    const dbReference<DbRoutingEdge> ramp = builder->AddRoutingEdge(def);
    def.guidance[1].ramp = false;
    def.guidance[0].drawingCategory = 3;
    def.isoCountryCode = u"AUT";
    const dbReference<DbRoutingEdge> plain = builder->AddRoutingEdge(def);
    EXPECT_TRUE(Read(roundabout).IsRoundabout());
    EXPECT_FALSE(Read(roundabout).IsRamp());
    EXPECT_TRUE(Read(ramp).IsRamp());
    EXPECT_FALSE(Read(plain).IsRamp() || Read(plain).IsRoundabout());

    // The box grows with each guidance edge.
    DbRoutingEdge edge;
    DbGuidanceEdge first;
    first.m_coordList.assign(Points({ { 5, 5 }, { 8, 9 } }).data(), 2);
    DbGuidanceEdge second;
    second.m_coordList.assign(Points({ { -3, 7 }, { 1, 2 } }).data(), 2);
    // A box that must not survive: the first guidance edge replaces it, and later ones extend it.
    // The second spans -3 to 1 and 2 to 7, so the union with 5 to 8 and 5 to 9 is (-3, 2, 8, 9).
    edge.m_rect = dbRectangle(-100, -100, 100, 100);
    edge.AddGuidanceEdge(first, dbReference<DbGuidanceEdge>(1));
    EXPECT_EQ(edge.m_rect, dbRectangle(5, 5, 8, 9));
    edge.AddGuidanceEdge(second, dbReference<DbGuidanceEdge>(2));
    EXPECT_EQ(edge.m_rect, dbRectangle(-3, 2, 8, 9));
    EXPECT_EQ(edge.m_guidanceEdges.length(), 2u);

    // Sorting by the first guidance edge's drawing category.
    WkArrayExtL<dbReference<DbRoutingEdge>> edges;
    edges.Add(plain);
    edges.Add(roundabout);
    edges.Add(ramp);
    // The categories are 3, 3 and -2, so the ramp comes first, provided that the values are
    // compared as signed. The two others compare as equal.
    edges.Sort(&DbRoutingEdge::CompareByDrawingCategory);
    EXPECT_EQ(edges[0], ramp);
    EXPECT_EQ(DbRoutingEdge::CompareByDrawingCategory(&edges[1], &edges[2]), 0);
    AssertionRecorder recorder;
    const dbReference<DbRoutingEdge> bare = insert(DbRoutingEdge());
    // Category 0 is greater than -2, so the bare edge sorts after the ramp, with one report for
    // the missing guidance edge.
    EXPECT_EQ(DbRoutingEdge::CompareByDrawingCategory(&bare, &ramp), 1); // no guidance edge: category 0
    EXPECT_EQ(recorder.Count(), 1u);

    // Country ids through the country table.
    builder->AddCountry(49, u"DE", u"DEU");
    builder->AddCountry(1, u"AT", u"AUT");
    // The country code is a text of this cursor, so the records are used in place and not as
    // copies from Read(). An edge with no country code gives id 0.
    dbCursor<DbRoutingEdge> cursor;
    EXPECT_EQ(cursor.at(plain)->GetCountryCodeId(), 1);
    EXPECT_EQ(cursor.at(ramp)->GetCountryCodeId(), 49);
    EXPECT_EQ(DbRoutingEdge().GetCountryCodeId(), 0);
}

TEST_F(RoutingEdgeTest, EndsOfASupraEdge)
{
    const dbReference<DbRoutingEdge> first = Edge(Points({ { 0, 0 }, { 0, 100 } }));
    const dbReference<DbRoutingEdge> last = Edge(Points({ { 100, 100 }, { 0, 100 } }));
    // Four different octants, so each expected value below points to one end of one edge. They are
    // written to the table because the supra edge holds references and reads them from there.
    Update(first, [](DbRoutingEdge& edge) {
        edge.m_octantA = 1;
        edge.m_octantB = 2;
    });
    Update(last, [](DbRoutingEdge& edge) {
        edge.m_octantA = 3;
        edge.m_octantB = 4;
    });
    DbSupraRoutingEdge supra;
    // No supra node is stored; these ids are merely compared with the node passed in.
    supra.m_supraRoutingNodeA = dbReference<DbSupraRoutingNode>(701);
    supra.m_supraRoutingNodeB = dbReference<DbSupraRoutingNode>(702);
    supra.m_routingEdges.append(DirectedRoutingEdge(first, true));
    // The last edge is run from its B to its A. Leaving the supra edge's far end means running it
    // the other way, so the direction is turned to true; arriving keeps the direction as listed.
    supra.m_routingEdges.append(DirectedRoutingEdge(last, false));
    EXPECT_EQ(supra.GetLeavingEdge(supra.m_supraRoutingNodeA), DirectedRoutingEdge(first, true));
    EXPECT_EQ(supra.GetLeavingEdge(supra.m_supraRoutingNodeB), DirectedRoutingEdge(last, true));
    EXPECT_EQ(supra.GetArrivingEdge(supra.m_supraRoutingNodeA), DirectedRoutingEdge(first, false));
    EXPECT_EQ(supra.GetArrivingEdge(supra.m_supraRoutingNodeB), DirectedRoutingEdge(last, false));
    EXPECT_EQ(supra.GetOctantA(), 1); // first runs A to B: its octant at A
    EXPECT_EQ(supra.GetOctantB(), 3); // last runs B to A: it leaves at its A
    // Turning both directions makes the supra edge use the opposite end of each, so the octants
    // change from 1 and 3 to 2 and 4.
    supra.m_routingEdges[0].m_directionAB = false;
    supra.m_routingEdges[1].m_directionAB = true;
    EXPECT_EQ(supra.GetOctantA(), 2);
    EXPECT_EQ(supra.GetOctantB(), 4);

    AssertionRecorder recorder;
    EXPECT_EQ(supra.GetLeavingEdge(dbReference<DbSupraRoutingNode>(703)), DirectedRoutingEdge());
    EXPECT_EQ(recorder.Count(), 1u);
    DbSupraRoutingEdge empty;
    // The supra edge has no routing edges, and its node is null like the one passed in. This call
    // and the two octant calls report once each, which takes the count from 1 to 4.
    EXPECT_EQ(empty.GetArrivingEdge(empty.m_supraRoutingNodeA), DirectedRoutingEdge());
    EXPECT_EQ(empty.GetOctantA(), 0);
    EXPECT_EQ(empty.GetOctantB(), 0);
    EXPECT_EQ(recorder.Count(), 4u);
}

// Bit n of a mask stands for lane n, and the count is the highest set bit of both masks together
// plus 1, not the number of set bits: 0x0004 alone gives 3, and 0x0005 with 0x0002 gives 3 too.
// Empty masks give 0.
TEST(LaneRecords, LaneCountIsTheHighestLaneOfEitherDirection)
{
    struct Case {
        uint16_t ab, ba;
        int32_t lanes;
    } cases[] = { { 0, 0, 0 }, { 1, 0, 1 }, { 0, 0x0004, 3 }, { 0x0005, 0x0002, 3 }, { 0x8000, 1, 16 } };
    for (const Case& c : cases) {
        DbLaneInfo info;
        info.m_laneMaskAB = c.ab;
        info.m_laneMaskBA = c.ba;
        EXPECT_EQ(info.GetLaneCount(), c.lanes) << c.ab << " " << c.ba;
    }
    LaneConnection connection;
    EXPECT_EQ(connection.m_sourceLane, 0);
    connection.AddTargetLane(2);
    connection.AddTargetLane(0);
    ASSERT_EQ(connection.m_targetLanes.GetSize(), 2);
    // Target lanes keep the order in which they were added; they are not sorted by number.
    EXPECT_EQ(connection.m_targetLanes[1], 0);
}

} // namespace routing_edge_operations_test
