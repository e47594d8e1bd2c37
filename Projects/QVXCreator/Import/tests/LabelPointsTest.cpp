// The labelling algorithms: the candidate geometry (area, inside test, boundary distance, fitness),
// the river labels across long thin polygons and the genetic search for compact ones, whose labels
// lie inside and repeat for a fixed tick source.
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPolyLabelingAlgorithm.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/RiverOrientedPolyLabelingAlgorithm.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace label_points_test {

namespace {

typedef std::vector<std::pair<int32_t, int32_t>> Ring;

// The polygon copy of the labeller: rings in order, the last point of each flagged.
MapMercatorPolyLine PolygonOf(const std::vector<Ring>& rings)
{
    MapMercatorPolyLine polygon;
    for (const Ring& ring : rings) {
        for (const auto& p : ring)
            polygon.Add(PlainPosition(p.first, p.second));
        polygon[polygon.GetSize() - 1].m_y |= WkPolygonPoint::kFlagBit;
    }
    return polygon;
}

Ring Square(int32_t left, int32_t bottom, int32_t side)
{
    return { { left, bottom }, { left + side, bottom }, { left + side, bottom + side }, { left, bottom + side } };
}

Ring Circle(int32_t cx, int32_t cy, double radius, int n)
{
    Ring ring;
    for (int i = 0; i < n; i++)
        ring.emplace_back(cx + static_cast<int32_t>(radius * std::cos(2 * M_PI * i / n)),
            cy + static_cast<int32_t>(radius * std::sin(2 * M_PI * i / n)));
    return ring;
}

uint32_t g_tick = 1000;
uint32_t FixedTick()
{
    return g_tick;
}

// Runs an algorithm as the labeller does.
bool RunAlgorithm(IterativePolyLabelingAlgorithm& algorithm, PolyLabelPointList& labels, int* steps = nullptr)
{
    algorithm.Init();
    int count = 0;
    while (algorithm.Step())
        count++;
    if (steps != nullptr)
        *steps = count;
    return algorithm.GetResult(labels);
}

std::vector<std::pair<int32_t, int32_t>> Positions(const PolyLabelPointList& labels)
{
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (int32_t i = 0; i < labels.GetSize(); i++)
        positions.emplace_back(labels[i].m_coordinate.GetX(), labels[i].m_coordinate.GetY());
    return positions;
}

// Restores the system clock after a test that fixed the ticks.
struct FixedTicks {
    FixedTicks() { SetTickCountSource(&FixedTick); }
    ~FixedTicks() { SetTickCountSource(nullptr); }
};

} // namespace

TEST(LabelGeometry, AreaInsideDistanceAndFitness)
{
    const MapMercatorPolyLine square = PolygonOf({ Square(0, 0, 10) });
    EXPECT_EQ(IterativePolyLabelingAlgorithm::PolygonArea(square), 100u);
    Ring hole = Square(10, 10, 20);
    std::reverse(hole.begin(), hole.end());
    EXPECT_EQ(IterativePolyLabelingAlgorithm::PolygonArea(PolygonOf({ Square(0, 0, 100), hole })), 10000u - 400u);

    struct InsideCase {
        int32_t x, y;
        bool inside;
    };
    // A square with a hole; half-open in y: the bottom edge's level counts, the top's does not.
    const MapMercatorPolyLine holed = PolygonOf({ Square(0, 0, 100), Square(40, 40, 20) });
    const std::vector<InsideCase> insideCases {
        { 10, 10, true },
        { 50, 50, false },
        { 150, 50, false },
        { 10, 0, true },
        { 10, 100, false },
        { -1, 50, false },
        { 50, 40, false },
        { 50, 60, true },
    };
    for (const InsideCase& c : insideCases)
        EXPECT_EQ(GeneticPoint(PlainPosition(c.x, c.y)).IsInside(holed), c.inside) << c.x << "," << c.y;

    // The centre of a square of side 100: distance 50, fitness trunc(2500 * pi * 255 / 10000) = 200.
    const MapMercatorPolyLine big = PolygonOf({ Square(0, 0, 100) });
    GeneticPoint centre(PlainPosition(50, 50));
    EXPECT_EQ(centre.ComputeFitness(big, 10000.0), 200);
    EXPECT_EQ(centre.m_distance, 50);
    GeneticPoint outside(PlainPosition(500, 50));
    EXPECT_EQ(outside.ComputeFitness(big, 10000.0), 0);
    EXPECT_EQ(outside.m_distance, 0);
    GeneticPoint tiny(PlainPosition(50, 50));
    EXPECT_EQ(tiny.ComputeFitness(big, 100.0), 255) << "capped";

    RiverOrientedPolyLabelingAlgorithm algorithm(holed);
    EXPECT_EQ(algorithm.DistanceToBoundary(PlainPosition(20, 50)), 20);
    EXPECT_EQ(algorithm.DistanceToBoundary(PlainPosition(35, 35)), 7) << "to the hole's corner (40, 40)";
    PolyLabelPointList labels;
    PolyLabelPoint label;
    label.m_coordinate = PlainPosition(3, 4);
    labels.Add(label);
    EXPECT_TRUE(IterativePolyLabelingAlgorithm::ContainsLabelPoint(labels, PlainPosition(3, 4)));
    EXPECT_FALSE(IterativePolyLabelingAlgorithm::ContainsLabelPoint(labels, PlainPosition(4, 3)));
}

// A river 60 km long and 400 m wide: labels in its middle, at least 5 km apart, the one nearest the
// centre of the box first; n points give at most n - 1 steps.
TEST(RiverLabels, LabelsAcrossALongThinPolygon)
{
    Ring river;
    for (int32_t x = 0; x <= 60000; x += 1000)
        river.emplace_back(x, 400);
    for (int32_t x = 60000; x >= 0; x -= 1000)
        river.emplace_back(x, 0);
    river.insert(river.begin() + 3, river[2]); // a segment of length 0
    const MapMercatorPolyLine polygon = PolygonOf({ river });
    RiverOrientedPolyLabelingAlgorithm algorithm(polygon);
    PolyLabelPointList labels;
    int steps = 0;
    ASSERT_TRUE(RunAlgorithm(algorithm, labels, &steps));
    EXPECT_EQ(steps, polygon.GetSize() - 1);
    ASSERT_GE(labels.GetSize(), 5);
    const double spacing = MercatorPosition::MetresToUnits(200, 5000);
    for (int32_t i = 0; i < labels.GetSize(); i++) {
        const WkPolygonPoint& p = labels[i].m_coordinate;
        EXPECT_TRUE(GeneticPoint(p).IsInside(polygon));
        EXPECT_EQ(p.GetY(), 200) << "half way across, below the upper bank";
        EXPECT_EQ(labels[i].m_circleRadius, 200);
        for (int32_t j = 0; j < i; j++)
            EXPECT_GE(GeneticPoint::Distance(p, labels[j].m_coordinate), spacing);
    }
    for (int32_t i = 1; i < labels.GetSize(); i++)
        EXPECT_LE(std::abs(labels[0].m_coordinate.GetX() - 30000), std::abs(labels[i].m_coordinate.GetX() - 30000));

    // A first point that ends its ring: no step, no label.
    MapMercatorPolyLine single;
    single.Add(PlainPosition(0, 0));
    single[0].m_y |= WkPolygonPoint::kFlagBit;
    single.Add(PlainPosition(10, 10));
    RiverOrientedPolyLabelingAlgorithm none(single);
    EXPECT_FALSE(RunAlgorithm(none, labels, &steps));
    EXPECT_EQ(steps, 0);
}

// The genetic search: the main label lies inside, far from the boundary, and the same tick source
// gives the same labels; a large polygon gets grid labels 5 km apart, all inside and distinct.
TEST(GeneticLabels, InsideFarFromTheBoundaryAndRepeatable)
{
    FixedTicks ticks;
    struct Case {
        const char* name;
        std::vector<Ring> rings;
        int32_t minRadius; // of the main label
        bool grid; // more labels than the main one
    };
    const std::vector<Case> cases {
        { "circle", { Circle(0, 0, 2000, 64) }, 1500, false },
        { "square with a hole in the middle", { Square(0, 0, 3000), Square(1000, 1000, 1000) }, 450, false },
        { "L shape", { { { 0, 0 }, { 4000, 0 }, { 4000, 1000 }, { 1000, 1000 }, { 1000, 4000 }, { 0, 4000 } } }, 400,
            false },
        { "a large square", { Square(100000, 100000, 40000) }, 15000, true },
    };
    for (const Case& c : cases) {
        const MapMercatorPolyLine polygon = PolygonOf(c.rings);
        std::vector<std::vector<std::pair<int32_t, int32_t>>> runs;
        for (int run = 0; run < 2; run++) {
            GeneticPolyLabelingAlgorithm algorithm(polygon);
            PolyLabelPointList labels;
            ASSERT_TRUE(RunAlgorithm(algorithm, labels)) << c.name;
            EXPECT_GE(labels[0].m_circleRadius, c.minRadius) << c.name;
            EXPECT_EQ(labels[0].m_circleRadius, algorithm.DistanceToBoundary(labels[0].m_coordinate)) << c.name;
            EXPECT_EQ(algorithm.GetGeneration(), 101u);
            for (int32_t i = 0; i < labels.GetSize(); i++) {
                EXPECT_TRUE(GeneticPoint(labels[i].m_coordinate).IsInside(polygon)) << c.name << " label " << i;
                for (int32_t j = 0; j < i; j++)
                    EXPECT_FALSE(labels[i].m_coordinate.m_x == labels[j].m_coordinate.m_x
                        && labels[i].m_coordinate.m_y == labels[j].m_coordinate.m_y);
            }
            EXPECT_EQ(labels.GetSize() > 1, c.grid) << c.name << ": " << labels.GetSize();
            runs.push_back(Positions(labels));
        }
        EXPECT_EQ(runs[0], runs[1]) << c.name;
    }
}

// A polygon without area has no inside grid point: no generation and no label.
TEST(GeneticLabels, NoInsidePointNoLabel)
{
    FixedTicks ticks;
    GeneticPolyLabelingAlgorithm algorithm(PolygonOf({ { { 0, 0 }, { 1000, 0 }, { 2000, 0 } } }));
    PolyLabelPointList labels;
    int steps = -1;
    EXPECT_FALSE(RunAlgorithm(algorithm, labels, &steps));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(algorithm.GetPopulation().GetSize(), 0);
}

} // namespace label_points_test
