// The Douglas-Peucker simplifier of lines and polygons: both criteria, the lobes of the area
// criterion, the repair of self-intersections and of crossing rings (checked with GEOS's validity
// test), and the failure reports written into the debug dump folder.
#include "Projects/QVXCreator/Configuration/AppConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/SimplificationFailureReport.h"
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"
#include "Projects/QVXCreator/Statistics/DebugExportCounter.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace simplification_test {

namespace {

typedef std::vector<std::pair<int32_t, int32_t>> Coordinates;
typedef DouglasPeuckerPolyLineSimplification::IndexArray IndexArray;

// A point stored with both flags clear (a raw negative word would carry them).
WkPolygonPoint Stored(int32_t x, int32_t y)
{
    WkPolygonPoint point;
    point.SetX(x);
    point.SetY(y);
    return point;
}

std::vector<WkPolygonPoint> Points(const Coordinates& coordinates)
{
    std::vector<WkPolygonPoint> points;
    for (const auto& c : coordinates)
        points.push_back(Stored(c.first, c.second));
    return points;
}

std::vector<int32_t> Indices(const IndexArray& indices)
{
    return std::vector<int32_t>(indices.GetData(), indices.GetData() + indices.GetSize());
}

// The polygon geometry of the rings, each ring's last point flagged.
WkArrayExtL<WkPolygonPoint> PolygonOf(const std::vector<Coordinates>& rings)
{
    WkArrayExtL<WkPolygonPoint> polygon;
    for (const Coordinates& ring : rings) {
        for (const auto& c : ring)
            polygon.Add(Stored(c.first, c.second));
        polygon[polygon.GetSize() - 1].m_y |= WkPolygonPoint::kFlagBit;
    }
    return polygon;
}

// A ring around (cx, cy) of n points whose radius jumps at random: a coastline with deep bays.
Coordinates NoisyRing(std::mt19937& random, int32_t n, int32_t cx, int32_t cy, double radius, double noise)
{
    std::uniform_real_distribution<double> jitter(1.0 - noise, 1.0 + noise);
    Coordinates ring;
    for (int32_t i = 0; i < n; i++) {
        const double angle = -2 * M_PI * i / n; // clockwise: an outer boundary
        const double r = radius * jitter(random);
        ring.emplace_back(
            cx + static_cast<int32_t>(r * std::cos(angle)), cy + static_cast<int32_t>(r * std::sin(angle)));
    }
    return ring;
}

// GEOS's verdict on the rings as one polygon (the first ring outer, the others holes).
class Geos {
public:
    Geos() { m_context = GEOS_init_r(); }
    ~Geos() { GEOS_finish_r(m_context); }

    // A ring of fewer than three points is invalid by itself.
    bool IsValidPolygon(const std::vector<const MapMercatorPolyLine*>& rings, std::string* reason = nullptr)
    {
        std::vector<GEOSGeometry*> geometries;
        for (const MapMercatorPolyLine* ring : rings) {
            const unsigned int n = static_cast<unsigned int>(ring->GetSize());
            if (n < 3) {
                for (GEOSGeometry* geometry : geometries)
                    GEOSGeom_destroy_r(m_context, geometry);
                if (reason != nullptr)
                    *reason = "a ring of " + std::to_string(n) + " points";
                return false;
            }
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(m_context, n + 1, 2);
            for (unsigned int i = 0; i <= n; i++) {
                const WkPolygonPoint& p = (*ring)[static_cast<int32_t>(i % n)];
                GEOSCoordSeq_setXY_r(m_context, sequence, i, p.GetX(), p.GetY());
            }
            geometries.push_back(GEOSGeom_createLinearRing_r(m_context, sequence));
        }
        GEOSGeometry* polygon = GEOSGeom_createPolygon_r(m_context, geometries[0],
            geometries.size() > 1 ? &geometries[1] : nullptr, static_cast<unsigned int>(geometries.size() - 1));
        const bool valid = GEOSisValid_r(m_context, polygon) == 1;
        if (!valid && reason != nullptr) {
            char* text = GEOSisValidReason_r(m_context, polygon);
            *reason = text != nullptr ? text : "";
            GEOSFree_r(m_context, text);
        }
        GEOSGeom_destroy_r(m_context, polygon);
        return valid;
    }
    bool IsValidRing(const MapMercatorPolyLine& ring, std::string* reason = nullptr)
    {
        return IsValidPolygon({ &ring }, reason);
    }

private:
    GEOSContextHandle_t m_context;
};

// Records the reports instead of writing files.
class RecordingReport : public SimplificationReport {
public:
    void ReportSelfIntersections(const WkPolygonPoint*, int32_t sourceCount, const MapMercatorPolyLine& line,
        const MapMercatorPolyLine::IndexArray& list, double squaredTolerance, bool closed) override
    {
        selfReports++;
        lastSourceCount = sourceCount;
        lastLineSize = line.GetSize();
        lastList.assign(list.GetData(), list.GetData() + list.GetSize());
        lastTolerance = squaredTolerance;
        lastClosed = closed;
    }
    void ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>&, const WkArrayExtL<MapMercatorPolyLine>&,
        int32_t ringA, int32_t ringB, uint32_t) override
    {
        crossReports.emplace_back(ringA, ringB);
    }

    int selfReports = 0;
    int32_t lastSourceCount = 0;
    int32_t lastLineSize = 0;
    std::vector<int32_t> lastList;
    double lastTolerance = -1;
    bool lastClosed = false;
    std::vector<std::pair<int32_t, int32_t>> crossReports;
};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A thin band bent like a C (outer arc out, inner arc back), slightly noisy: thinning its outer arc
// by more than the band's width cuts through the inner arc.
Coordinates CurvedBand(std::mt19937& random, int32_t n, double radius, double width)
{
    std::uniform_real_distribution<double> jitter(-width / 10, width / 10);
    Coordinates ring;
    const double sweep = 5.2; // radians
    for (int32_t i = 0; i < n; i++) {
        const double angle = sweep * i / (n - 1);
        const double r = radius + jitter(random);
        ring.emplace_back(static_cast<int32_t>(r * std::cos(angle)), static_cast<int32_t>(r * std::sin(angle)));
    }
    for (int32_t i = n - 1; i >= 0; i--) {
        const double angle = sweep * i / (n - 1);
        const double r = radius - width + jitter(random);
        ring.emplace_back(static_cast<int32_t>(r * std::cos(angle)), static_cast<int32_t>(r * std::sin(angle)));
    }
    return ring;
}

// A closed figure eight: its two middle segments cross in the source already, so no refinement can
// separate them.
const Coordinates kBowTie { { 0, 0 }, { 1000, 1000 }, { 1000, 0 }, { 0, 1000 } };

} // namespace

TEST(DouglasPeuckerSimplification, DistanceCriterionCases)
{
    struct Case {
        const char* name;
        Coordinates line;
        uint32_t accuracy;
        std::vector<int32_t> kept;
    };
    const std::vector<Case> cases {
        { "two points stay for any tolerance", { { 0, 0 }, { 10, 0 } }, 1000, { 0, 1 } },
        { "a point on the chord goes even at accuracy 0", { { 0, 0 }, { 5, 0 }, { 10, 0 } }, 0, { 0, 2 } },
        { "collinear points go", { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 9, 9 } }, 0, { 0, 4 } },
        { "a bump within the tolerance goes", { { 0, 0 }, { 50, 9 }, { 100, 0 } }, 10, { 0, 2 } },
        { "exactly the tolerance goes too", { { 0, 0 }, { 50, 10 }, { 100, 0 } }, 10, { 0, 2 } },
        { "a bump above the tolerance stays", { { 0, 0 }, { 50, 11 }, { 100, 0 } }, 10, { 0, 1, 2 } },
        // Points 1 and 3 lie 20 off the chord: point 1 splits, and point 3, 12.9 off the chord 1-4,
        // goes (a split at 3 would keep 1 instead).
        { "equal distances: the first splits", { { 0, 0 }, { 25, 20 }, { 50, 0 }, { 75, 20 }, { 100, 0 } }, 15,
            { 0, 1, 4 } },
        { "beyond the segment the distance is to its end", { { 0, 0 }, { -30, 0 }, { 10, 0 } }, 20, { 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        const std::vector<WkPolygonPoint> points = Points(c.line);
        DouglasPeuckerPolyLineSimplification simplifier;
        MapMercatorPolyLine out;
        IndexArray indices;
        simplifier.Simplify(points.data(), static_cast<uint32_t>(points.size()), out, indices, c.accuracy, true, false);
        EXPECT_EQ(Indices(indices), c.kept) << c.name;
        ASSERT_EQ(out.GetSize(), indices.GetSize()) << c.name;
        for (int32_t j = 0; j < out.GetSize(); j++)
            EXPECT_EQ(out[j].m_x, points[static_cast<size_t>(indices[j])].m_x) << c.name;
    }
}

// Points travel with their flag words; the arithmetic sees only the coordinates.
TEST(DouglasPeuckerSimplification, FlagsAreCopiedAndIgnored)
{
    std::vector<WkPolygonPoint> points = Points({ { 0, 0 }, { 50, 2 }, { 100, 0 }, { 200, 0 } });
    points[1].m_x |= WkPolygonPoint::kFlagBit; // would be a huge coordinate if it counted
    points[2].m_y |= WkPolygonPoint::kFlagBit;
    DouglasPeuckerPolyLineSimplification simplifier;
    MapMercatorPolyLine out;
    IndexArray indices;
    simplifier.Simplify(points.data(), 4, out, indices, 5, true, false);
    EXPECT_EQ(Indices(indices), (std::vector<int32_t> { 0, 3 }));
    simplifier.Simplify(points.data(), 4, out = MapMercatorPolyLine(), indices = IndexArray(), 1, true, false);
    ASSERT_EQ(Indices(indices), (std::vector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(out[1].m_x, points[1].m_x);
    EXPECT_EQ(out[2].m_y, points[2].m_y);
}

// Fewer than two points are reported and pass unchanged; nothing outside the source is read.
TEST(DouglasPeuckerSimplification, TooFewPointsPassUnchanged)
{
    AssertionRecorder assertions;
    const WkPolygonPoint one(7, 8);
    DouglasPeuckerPolyLineSimplification simplifier;
    MapMercatorPolyLine out;
    IndexArray indices;
    simplifier.Simplify(&one, 1, out, indices, 10, false, true);
    EXPECT_EQ(Indices(indices), (std::vector<int32_t> { 0 }));
    EXPECT_EQ(assertions.Count(), 1u);
    MapMercatorPolyLine none;
    IndexArray noIndices;
    simplifier.Simplify(&one, 0, none, noIndices, 10, false, true);
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(assertions.Count(), 2u);
}

TEST(DouglasPeuckerSimplification, AreaFactorThresholdChoosesTheCriterion)
{
    // A needle: 1000001 off the chord (above an accuracy of 10^6) but enclosing only 5000005 square
    // units, below 0.00001 * 10^12. A flat bump: 4 off the chord (below 5), enclosing 200.
    const Coordinates needle { { 0, 0 }, { 5, 1000001 }, { 10, 0 } };
    const Coordinates bump { { 0, 0 }, { 50, 4 }, { 100, 0 } };
    struct Case {
        const Coordinates* line;
        uint32_t accuracy;
        double areaFactor;
        std::vector<int32_t> kept;
    };
    const std::vector<Case> cases {
        { &needle, 1000000, 0.0, { 0, 1, 2 } }, // distance
        { &needle, 1000000, 0.0000099, { 0, 1, 2 } }, // still distance
        { &needle, 1000000, 0.00001, { 0, 2 } }, // area
        { &bump, 5, 0.0, { 0, 2 } }, { &bump, 5, 2.0, { 0, 1, 2 } }, // 200 above 2 * 25
        { &bump, 5, 8.0, { 0, 2 } }, // 200 is not above 8 * 25
    };
    for (const Case& c : cases) {
        const std::vector<WkPolygonPoint> points = Points(*c.line);
        DouglasPeuckerPolyLineSimplification simplifier;
        simplifier.m_areaFactor = c.areaFactor;
        MapMercatorPolyLine out;
        IndexArray indices;
        simplifier.Simplify(points.data(), 3, out, indices, c.accuracy, true, false);
        EXPECT_EQ(Indices(indices), c.kept) << c.areaFactor << " " << c.accuracy;
    }
}

// The area criterion judges a stretch by its largest single lobe, and cuts lobes where the line
// touches or crosses the chord.
TEST(DouglasPeuckerSimplification, EnclosedAreaTakesTheLargestLobe)
{
    struct Case {
        const char* name;
        Coordinates line;
        int64_t area;
        int32_t pieceStart;
        int32_t pieceEnd;
    };
    const std::vector<Case> cases {
        { "one lobe", { { 0, 0 }, { 0, 10 }, { 10, 10 }, { 10, 0 } }, 100, 0, 3 },
        // Touches the chord at point 2: lobes of 50 and 200.
        { "touch at a vertex", { { 0, 0 }, { 5, 10 }, { 10, 0 }, { 20, 20 }, { 30, 0 } }, 200, 2, 4 },
        // Crosses the chord inside segment 1-2 at (8, 0): lobes of 40 above and 40 below, the first
        // one kept on equal size.
        { "crossing", { { 0, 0 }, { 4, 10 }, { 12, -10 }, { 16, 0 } }, 40, 0, 2 },
        // Crossing at (4, 0): 20 above, then 180 below from the rest of segment 1-2 on.
        { "a bigger lobe after a crossing", { { 0, 0 }, { 2, 10 }, { 10, -30 }, { 16, 0 } }, 180, 1, 3 },
        // A crossing counts only once the piece has area: the vertical first segment adds none, so
        // the two lobes form one piece whose areas cancel.
        { "a crossing before any area", { { 0, 0 }, { 0, 10 }, { 20, -10 }, { 20, 0 } }, 0, 0, 3 },
        { "straight", { { 0, 0 }, { 5, 0 }, { 10, 0 } }, 0, 0, 2 },
    };
    for (const Case& c : cases) {
        const std::vector<WkPolygonPoint> points = Points(c.line);
        DouglasPeuckerPolyLineSimplification simplifier;
        simplifier.m_points = points.data();
        int32_t pieceStart = -1;
        int32_t pieceEnd = -1;
        EXPECT_EQ(simplifier.MaxEnclosedArea(0, static_cast<int32_t>(points.size()) - 1, pieceStart, pieceEnd), c.area)
            << c.name;
        EXPECT_EQ(pieceStart, c.pieceStart) << c.name;
        EXPECT_EQ(pieceEnd, c.pieceEnd) << c.name;
    }
}

// At most 99 evenly spaced candidates: every second index in a lobe 250 long, every index in one
// 150 long; none in a stretch of one segment.
TEST(DouglasPeuckerSimplification, SplitCandidatesAreSpaced)
{
    // A parabola-like arch whose best split is its apex at an odd index: only even candidates are
    // tried at step 2.
    for (const int32_t length : { 150, 250 }) {
        std::vector<WkPolygonPoint> points;
        const int32_t apex = 75;
        for (int32_t i = 0; i <= length; i++) {
            const int32_t y = i <= apex ? i * 100 : apex * 100 - (i - apex) * 100 * apex / (length - apex);
            points.emplace_back(i * 10, y);
        }
        DouglasPeuckerPolyLineSimplification simplifier;
        simplifier.m_points = points.data();
        const int32_t split = simplifier.FindBestSplit(0, length);
        if (length == 150)
            EXPECT_EQ(split, apex);
        else
            EXPECT_EQ(split % 2, 0) << split;
        EXPECT_GT(split, 0);
        EXPECT_LT(split, length);
    }
    std::vector<WkPolygonPoint> two = Points({ { 0, 0 }, { 10, 10 } });
    DouglasPeuckerPolyLineSimplification simplifier;
    simplifier.m_points = two.data();
    EXPECT_EQ(simplifier.FindBestSplit(0, 1), -1);
}

// The index invariant on random lines of both criteria: indices from 0 to n - 1, strictly rising,
// every output point the source point of its index; the distance criterion keeps every dropped
// point within the tolerance of its output segment.
TEST(DouglasPeuckerSimplification, IndexInvariantOnRandomLines)
{
    std::mt19937 random(42);
    std::uniform_int_distribution<int32_t> step(-500, 500);
    for (int trial = 0; trial < 40; trial++) {
        const int32_t n = 2 + trial * 37;
        std::vector<WkPolygonPoint> points;
        int32_t x = 0, y = 0;
        for (int32_t i = 0; i < n; i++) {
            x += 100 + step(random) / 5;
            y += step(random);
            points.emplace_back(x, y);
        }
        for (const double areaFactor : { 0.0, 2.0 }) {
            DouglasPeuckerPolyLineSimplification simplifier;
            simplifier.m_areaFactor = areaFactor;
            MapMercatorPolyLine out;
            IndexArray indices;
            const uint32_t accuracy = 300;
            simplifier.Simplify(points.data(), static_cast<uint32_t>(n), out, indices, accuracy, false, false);
            ASSERT_EQ(out.GetSize(), indices.GetSize());
            ASSERT_GE(out.GetSize(), 2);
            EXPECT_EQ(indices[0], 0);
            EXPECT_EQ(indices[indices.GetSize() - 1], n - 1);
            for (int32_t j = 0; j < out.GetSize(); j++) {
                EXPECT_EQ(out[j].m_x, points[static_cast<size_t>(indices[j])].m_x);
                if (j > 0) {
                    EXPECT_LT(indices[j - 1], indices[j]);
                }
                if (j > 0 && areaFactor == 0.0) {
                    for (int32_t i = indices[j - 1] + 1; i < indices[j]; i++)
                        EXPECT_LE(DouglasPeuckerPolyLineSimplification::SegmentDistanceSquared(
                                      points[static_cast<size_t>(i)], out[j - 1], out[j]),
                            static_cast<long double>(accuracy) * accuracy);
                }
            }
            MapMercatorPolyLine::IndexArray crossings;
            EXPECT_EQ(out.FindSelfIntersections(crossings, false, true), 0) << "repaired, trial " << trial;
        }
    }
}

// Coastline rings with deep bays cross themselves when thinned hard; the repair gives back source
// points on the crossing segments only, until GEOS finds the ring valid.
TEST(DouglasPeuckerSimplification, RepairedRingsAreValid)
{
    RecordingReport report;
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
    Geos geos;
    std::mt19937 random(7);
    int crossedBeforeRepair = 0;
    for (int trial = 0; trial < 60; trial++) {
        const Coordinates ring = CurvedBand(random, 40 + trial * 5, 100000, 3000);
        const std::vector<WkPolygonPoint> points = Points(ring);
        const uint32_t accuracy = 2000 + static_cast<uint32_t>(trial) * 300;
        DouglasPeuckerPolyLineSimplification simplifier;
        MapMercatorPolyLine thin;
        IndexArray thinIndices;
        simplifier.Simplify(
            points.data(), static_cast<uint32_t>(points.size()), thin, thinIndices, accuracy, true, true);
        MapMercatorPolyLine::IndexArray list;
        const bool crossed = thin.FindSelfIntersections(list, true, true) > 0;
        crossedBeforeRepair += crossed ? 1 : 0;

        MapMercatorPolyLine repaired;
        IndexArray indices;
        simplifier.Simplify(
            points.data(), static_cast<uint32_t>(points.size()), repaired, indices, accuracy, false, true);
        std::string reason;
        EXPECT_TRUE(geos.IsValidRing(repaired, &reason)) << "trial " << trial << ": " << reason;
        EXPECT_GE(repaired.GetSize(), thin.GetSize());
        if (!crossed) {
            EXPECT_EQ(Indices(indices), Indices(thinIndices)) << "nothing to repair, trial " << trial;
        }
    }
    EXPECT_GT(crossedBeforeRepair, 5) << "the fixture must make crossings";
    EXPECT_EQ(report.selfReports, 0);
    DouglasPeuckerPolyLineSimplification::SetReport(nullptr);
}

// A crossing that is in the source survives tolerance 0 and is reported with the line kept.
TEST(DouglasPeuckerSimplification, AnUnrepairableCrossingIsReported)
{
    RecordingReport report;
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
    const std::vector<WkPolygonPoint> points = Points(kBowTie);
    DouglasPeuckerPolyLineSimplification simplifier;
    MapMercatorPolyLine out;
    IndexArray indices;
    simplifier.Simplify(points.data(), 4, out, indices, 100, false, true);
    EXPECT_EQ(out.GetSize(), 4);
    EXPECT_EQ(report.selfReports, 1);
    EXPECT_EQ(report.lastSourceCount, 4);
    EXPECT_EQ(report.lastList, (std::vector<int32_t> { 0, 2 }));
    EXPECT_EQ(report.lastTolerance, 0.0);
    EXPECT_TRUE(report.lastClosed);
    DouglasPeuckerPolyLineSimplification::SetReport(nullptr);
}

// A refinement only works inside the outputs: the closing segment and a segment past the end add
// nothing and are reported.
TEST(DouglasPeuckerSimplification, RefineSegmentStaysInsideTheOutputs)
{
    AssertionRecorder assertions;
    const std::vector<WkPolygonPoint> points = Points({ { 0, 0 }, { 50, 30 }, { 100, 0 }, { 150, 30 }, { 200, 0 } });
    DouglasPeuckerPolyLineSimplification simplifier;
    MapMercatorPolyLine out;
    IndexArray indices;
    simplifier.Simplify(points.data(), 5, out, indices, 100, true, false);
    ASSERT_EQ(Indices(indices), (std::vector<int32_t> { 0, 4 }));
    EXPECT_EQ(simplifier.RefineSegment(1, out, indices, 0), 0);
    EXPECT_EQ(simplifier.RefineSegment(-1, out, indices, 0), 0);
    EXPECT_EQ(assertions.Count(), 2u);
    EXPECT_EQ(simplifier.RefineSegment(0, out, indices, 0), 3);
    EXPECT_EQ(Indices(indices), (std::vector<int32_t> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(out[2].GetX(), 100);
}

TEST(PolygonSimplification, RingCases)
{
    RecordingReport report;
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
    DouglasPeuckerPolyLineSimplification simplifier;
    WkArrayExtL<MapMercatorPolyLine> out;
    // One ring: no pair to test.
    const WkArrayExtL<WkPolygonPoint> square
        = PolygonOf({ { { 0, 0 }, { 0, 500 }, { 0, 1000 }, { 1000, 1000 }, { 1000, 0 } } });
    EXPECT_TRUE(simplifier.SimplifyPolygon(square, out, 10));
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0].GetSize(), 4);
    EXPECT_NE(out[0][3].m_y & WkPolygonPoint::kFlagBit, 0) << "the ring end keeps its flag";
    // No ring-end flag: no ring; points after the last flag belong to none.
    WkArrayExtL<WkPolygonPoint> open;
    open.Add(WkPolygonPoint(0, 0));
    open.Add(WkPolygonPoint(10, 0));
    open.Add(WkPolygonPoint(10, 10));
    EXPECT_TRUE(simplifier.SimplifyPolygon(open, out, 10));
    EXPECT_EQ(out.GetSize(), 0);
    WkArrayExtL<WkPolygonPoint> trailing = square;
    trailing.Add(WkPolygonPoint(5, 5));
    EXPECT_TRUE(simplifier.SimplifyPolygon(trailing, out, 10));
    EXPECT_EQ(out.GetSize(), 1);
    EXPECT_TRUE(report.crossReports.empty());
    DouglasPeuckerPolyLineSimplification::SetReport(nullptr);
}

// A hole close to a wavy outline: thinning the outline cuts through the hole; refining the crossing
// segments separates them again, and GEOS finds the polygon valid.
TEST(PolygonSimplification, CrossingRingsAreSeparated)
{
    RecordingReport report;
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
    Geos geos;
    // Outer boundary (clockwise) with a bulge of 90 on its top edge, within a tolerance of 100.
    Coordinates outer { { 0, 0 }, { 0, 1000 }, { 350, 1000 }, { 450, 1080 }, { 550, 1090 }, { 650, 1000 },
        { 1000, 1000 }, { 1000, 0 } };
    // A hole reaching into the bulge.
    Coordinates hole { { 400, 850 }, { 600, 850 }, { 580, 1050 }, { 500, 1060 }, { 420, 1040 } };
    const WkArrayExtL<WkPolygonPoint> polygon = PolygonOf({ outer, hole });
    DouglasPeuckerPolyLineSimplification simplifier;
    WkArrayExtL<MapMercatorPolyLine> out;
    EXPECT_TRUE(simplifier.SimplifyPolygon(polygon, out, 100));
    ASSERT_EQ(out.GetSize(), 2);
    MapMercatorPolyLine::IndexArray a, b;
    EXPECT_EQ(out[0].FindIntersections(out[1], a, b), 0);
    std::string reason;
    EXPECT_TRUE(geos.IsValidPolygon({ &out[0], &out[1] }, &reason)) << reason;
    // Without the bulge's points the outline is the plain square: the repair gave some back.
    EXPECT_GT(out[0].GetSize(), 4);
    EXPECT_TRUE(report.crossReports.empty());

    // Random holes inside random coastlines: every result valid, or the pair reported.
    std::mt19937 random(11);
    int valid = 0;
    for (int trial = 0; trial < 30; trial++) {
        std::vector<Coordinates> rings { NoisyRing(random, 200, 0, 0, 100000, 0.15) };
        for (int h = 0; h < 3; h++) {
            Coordinates ring = NoisyRing(random, 40, (h - 1) * 45000, 0, 18000, 0.3);
            std::reverse(ring.begin(), ring.end()); // holes run counter-clockwise
            rings.push_back(ring);
        }
        report.crossReports.clear();
        const bool result = simplifier.SimplifyPolygon(PolygonOf(rings), out, 12000);
        // Holes thinned to fewer than three points have no area; the map polygon drops them.
        std::vector<const MapMercatorPolyLine*> pointers;
        for (int32_t r = 0; r < out.GetSize(); r++)
            if (r == 0 || out[r].GetSize() >= 3)
                pointers.push_back(&out[r]);
        const bool isValid = geos.IsValidPolygon(pointers, &reason);
        EXPECT_TRUE(isValid || !report.crossReports.empty()) << "trial " << trial << ": " << reason;
        EXPECT_EQ(result, report.crossReports.empty());
        valid += isValid ? 1 : 0;
    }
    EXPECT_GT(valid, 20);
    DouglasPeuckerPolyLineSimplification::SetReport(nullptr);
}

// Two rings that cross in the source can never be separated: one report names both, the result is
// false and the output is complete.
TEST(PolygonSimplification, InseparableRingsAreReported)
{
    RecordingReport report;
    DouglasPeuckerPolyLineSimplification::SetReport(&report);
    const WkArrayExtL<WkPolygonPoint> polygon = PolygonOf(
        { { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } }, { { 50, 50 }, { 150, 50 }, { 150, 60 }, { 50, 60 } } });
    DouglasPeuckerPolyLineSimplification simplifier;
    WkArrayExtL<MapMercatorPolyLine> out;
    EXPECT_FALSE(simplifier.SimplifyPolygon(polygon, out, 5));
    ASSERT_EQ(report.crossReports.size(), 1u);
    EXPECT_EQ(report.crossReports[0], std::make_pair(0, 1));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[1].GetSize(), 4);
    DouglasPeuckerPolyLineSimplification::SetReport(nullptr);
}

// The stage's report: with the dump folder, CSV files and a drawing numbered by the counter, which
// advances once per drawing; without it, the log lines only, "NO" for every file.
TEST(SimplificationFailureReport, FilesAndLogLines)
{
    TempFolder dumps("simplifydump");
    g_mapDumpFolder = ZtString::FromUtf8(dumps.path().string().c_str());
    DebugExportCounter::Set(7);
    SimplificationFailureReport report;
    const SimplificationFailureReport::Installation installation(report);
    LogCapture log;
    const std::vector<WkPolygonPoint> points = Points(kBowTie);
    DouglasPeuckerPolyLineSimplification simplifier;
    for (int k = 0; k < 2; k++) {
        MapMercatorPolyLine out;
        IndexArray indices;
        simplifier.Simplify(points.data(), 4, out, indices, 100, false, true);
    }
    EXPECT_TRUE(log.Has("Could not remove self intersections in simplified polygon"));
    EXPECT_TRUE(log.Has(" -> export report, ID 7: CSV: YES, EPS: YES"));
    EXPECT_TRUE(log.Has(" -> export report, ID 8: CSV: YES, EPS: YES"));
    EXPECT_TRUE(std::filesystem::exists(dumps.file("selfIntersection-0007.eps")));
    EXPECT_TRUE(std::filesystem::exists(dumps.file("selfIntersection-0008.eps")));
    // LF line ends; the simplified line separates x and y by a comma.
    EXPECT_EQ(ReadText(dumps.file("selfIntersection-0007.csv")),
        "## selfIntersection-0007.csv\n"
        "## ------------------------------------\n"
        "## self intersections\n"
        "##   square accuracy: 0\n"
        "##   indices in output line: [0,2]\n"
        "## ------------------------------------\n"
        "<ACCSQR> 0\n"
        "<ORIGINAL_LINE>\n0; 0\n1000; 1000\n1000; 0\n0; 1000\n<END>\n"
        "## ------------------------------------\n"
        "<SIMPLIFIED_LINE>\n0, 0\n1000, 1000\n1000, 0\n0, 1000\n<END>\n");
    EXPECT_EQ(DebugExportCounter::Get(), 9u);

    const WkArrayExtL<WkPolygonPoint> polygon = PolygonOf(
        { { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 } }, { { 50, 50 }, { 150, 50 }, { 150, 60 }, { 50, 60 } } });
    WkArrayExtL<MapMercatorPolyLine> rings;
    EXPECT_FALSE(simplifier.SimplifyPolygon(polygon, rings, 5));
    EXPECT_TRUE(log.Has("Could not remove cross intersections in simplified polygon "));
    EXPECT_TRUE(log.Has(" -> accuracy = 5, lineA = 0, lineB = 1"));
    EXPECT_TRUE(log.Has(" -> export report, ID 9: source: YES, simplified: YES, eps: YES"));
    const std::string in = ReadText(dumps.file("crossIntersection-0009-in.csv"));
    EXPECT_NE(in.find("## cross intersections of lines (0,1)\n"), std::string::npos);
    EXPECT_NE(in.find("<ACC> 5\n<ORIGINAL_POLYGON>\n<START_POLYGON>\n<START_LINE>\n 0; 0\n"), std::string::npos);
    EXPECT_NE(in.find(" 100; 0\n<END_LINE>\n<START_LINE>\n 50; 50\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dumps.file("crossIntersection-0009-out.csv")));
    EXPECT_TRUE(std::filesystem::exists(dumps.file("crossIntersection-0009.eps")));

    // The folder gone: no files, the counter unchanged for the next drawing.
    g_mapDumpFolder = ZtString::FromUtf8(dumps.file("missing").c_str());
    EXPECT_FALSE(simplifier.SimplifyPolygon(polygon, rings, 5));
    EXPECT_TRUE(log.Has(" -> export report, ID 10: source: NO, simplified: NO, eps: NO"));
    EXPECT_EQ(DebugExportCounter::Get(), 10u);
    g_mapDumpFolder = ZtString();
    DebugExportCounter::Set(0);
}

} // namespace simplification_test
