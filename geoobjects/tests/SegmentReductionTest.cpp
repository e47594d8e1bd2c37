// The reduction of path segments searches the farthest point of long ranges through a tree of the
// segment's points; it must keep exactly the points that one linear pass per range keeps (the
// Douglas-Peucker selection with the first of equal maxima), on every kind of line.
#include "GeoTestSupport.h"
#include "LinearSegmentReduction.h"

#include "geoobjects/path/FarthestPointSearch.h"
#include "geoobjects/path/LinkedPathPoint.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <random>

namespace segment_reduction_test {

// A terrain of 16 km x 16 km around the scene origin, three levels deep: the paths' trees have five
// levels, tiles from 16 km (tolerance 80 m) down to 1 km (5 m).
class SegmentReductionTest : public GeoFixture {
protected:
    void SetUp() override
    {
        GeoFixture::SetUp();
        manager->setTerrainMediator(&terrain);
    }

    // Builds the path's index, reduces every segment of every level again and compares each with
    // the linear reduction of the same segment. Returns the number of segments compared; counts
    // the segments of at least `longRun` sources in `long`.
    int expectTheLinearSelection(const std::vector<PathPoint>& points, int type, const char* what, int& longOnes)
    {
        Path path(type);
        for (const PathPoint& p : points)
            path.appendPoint(p, true);
        path.updateGeometry(false);
        path.buildSegments();
        int compared = 0;
        longOnes = 0;
        path.quadtree()->forEachTile([&](PathQuadTile& tile) {
            for (const std::unique_ptr<PathSegment>& segment : tile.segments()) {
                const std::vector<PathPoint> expected = linearreduction::reduce(*segment);
                segment->reduce();
                EXPECT_EQ(linearreduction::difference(segment->reducedPoints(), expected), "")
                    << what << ", segment " << compared;
                ++compared;
                if (static_cast<int>(segment->sourcePoints().size()) >= PathSegment::searchTreeFrom)
                    ++longOnes;
            }
        });
        return compared;
    }

    MapTerrain terrain { BBox2D(at(-8000, -8000), at(8000, 8000)), 3 };
};

// A point at an offset from the fixture's scene origin.
PathPoint pointAt(double dx, double dy)
{
    PathPoint p;
    p.setPosition(P2D(32500000 + dx, 5500000 + dy));
    return p;
}

using Line = std::vector<PathPoint>;

// A walk of headings with steps of 3 to 7 m and a metre of jitter, as a phone records a tour.
Line walk(int n, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    Line line;
    double x = -3000, y = -2000, heading = 0.3;
    for (int i = 0; i < n; ++i) {
        heading += (unit(random) - 0.5) * 0.4;
        x += (3 + 4 * unit(random)) * std::cos(heading) + unit(random) - 0.5;
        y += (3 + 4 * unit(random)) * std::sin(heading) + unit(random) - 0.5;
        line.push_back(pointAt(x, y));
    }
    return line;
}

// The same lap of a circle ridden again and again; with jitter each lap a little different.
Line laps(int perLap, int count, double radius, double jitter)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, jitter > 0 ? jitter : 1);
    Line line;
    for (int lap = 0; lap < count; ++lap)
        for (int i = 0; i < perLap; ++i) {
            const double angle = 2 * M_PI * i / perLap;
            const double dx = jitter > 0 ? noise(random) : 0, dy = jitter > 0 ? noise(random) : 0;
            line.push_back(pointAt(500 + radius * std::cos(angle) + dx, 300 + radius * std::sin(angle) + dy));
        }
    return line;
}

// Outward turns of a spiral: every split peels half a turn off the range.
Line spiral(int n, double turns)
{
    Line line;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * turns * i / n;
        const double r = 50 + 2500.0 * i / n;
        line.push_back(pointAt(r * std::cos(angle), r * std::sin(angle)));
    }
    return line;
}

// Back and forth on a grid road: long runs at exactly equal distances from the chords.
Line shuttle(int n)
{
    Line line;
    for (int i = 0; i < n; ++i) {
        const int leg = i / 200, step = i % 200;
        const double x = (leg % 2 ? 199 - step : step) * 10.0 - 1000;
        line.push_back(pointAt(x, (leg % 4) * 40.0));
    }
    return line;
}

TEST_F(SegmentReductionTest, EveryLineKeepsThePointsOfTheLinearReduction)
{
    struct Case {
        const char* what;
        std::function<Line()> line;
        int type;
    };
    const Case cases[] = {
        { "a phone's walk", [] { return walk(20000, 1); }, Path::lineType },
        { "one lap ridden 40 times", [] { return laps(500, 40, 400, 0); }, Path::lineType },
        { "laps with a metre of jitter", [] { return laps(500, 30, 400, 1); }, Path::lineType },
        { "a spiral", [] { return spiral(15000, 30); }, Path::lineType },
        { "back and forth on a grid road", [] { return shuttle(12000); }, Path::lineType },
        { "standing still with jitter",
            [] {
                Line line = laps(1, 3000, 0, 2);
                for (int i = 0; i < 3000; i += 3)
                    line[static_cast<std::size_t>(i)] = pointAt(500, 300);
                return line;
            },
            Path::lineType },
        { "a straight line",
            [] {
                Line l;
                for (int i = 0; i < 5000; ++i)
                    l.push_back(pointAt(-4000 + 1.6 * i, 0.7 * i));
                return l;
            },
            Path::lineType },
        { "kept points and bridge sections",
            [] {
                Line line = walk(8000, 2);
                for (std::size_t i = 0; i < line.size(); i += 97)
                    line[i].setFlag(PathPoint::keepFlag);
                for (std::size_t i = 1000; i < 1400; ++i) {
                    line[i].setBridgeMode(i == 1000 ? PathPoint::BridgeStart
                            : i == 1399             ? PathPoint::BridgeEnd
                                                    : PathPoint::BridgeInner);
                    line[i].setBridgeHeight(20 + 0.1 * static_cast<double>(i));
                }
                return line;
            },
            Path::lineType },
        { "an area of laps", [] { return laps(700, 6, 2000, 0); }, Path::areaType },
        { "a walk that leaves the terrain and comes back",
            [] {
                Line line = walk(6000, 3);
                for (std::size_t i = 2000; i < 2100; ++i)
                    line[i] = pointAt(9000 + static_cast<double>(i), 0);
                return line;
            },
            Path::lineType },
    };
    for (const Case& c : cases) {
        int longOnes = 0;
        const int compared = expectTheLinearSelection(c.line(), c.type, c.what, longOnes);
        EXPECT_GT(compared, 0) << c.what;
        EXPECT_GT(longOnes, 0) << c.what << ": no segment long enough for the search tree";
    }
}

// The search answers every range of every kind of point set as the linear pass does: the same
// index and the same squared distance, also for repeated points, exact ties, degenerate chords and
// points that measure NaN.
TEST(FarthestPointSearch, AnswersEveryRangeAsTheLinearPass)
{
    std::mt19937 random(85);
    std::uniform_real_distribution<double> unit(0, 1);
    struct Case {
        const char* what;
        std::function<std::vector<P2D>()> points;
    };
    const double big = 32500000;
    const Case cases[] = {
        { "random",
            [&] {
                std::vector<P2D> p;
                for (int i = 0; i < 3000; ++i)
                    p.emplace_back(big + 1000 * unit(random), 5500000 + 1000 * unit(random));
                return p;
            } },
        { "a grid of small integers (exact ties)",
            [] {
                std::vector<P2D> p;
                for (int i = 0; i < 3000; ++i)
                    p.emplace_back(i % 7, (i / 7) % 5);
                return p;
            } },
        { "one lap repeated",
            [] {
                std::vector<P2D> p;
                for (int i = 0; i < 3000; ++i)
                    p.emplace_back(std::cos(i % 100 * 0.0628), std::sin(i % 100 * 0.0628));
                return p;
            } },
        { "all at one place", [] { return std::vector<P2D>(2000, P2D(3, 4)); } },
        { "a loop that ends where it starts",
            [] {
                std::vector<P2D> p;
                for (int i = 0; i <= 2000; ++i)
                    p.emplace_back(std::cos(i * 0.00314159), std::sin(i * 0.00314159));
                return p;
            } },
        { "with NaN and infinite points",
            [&] {
                std::vector<P2D> p;
                for (int i = 0; i < 2000; ++i)
                    p.emplace_back(100 * unit(random), 100 * unit(random));
                p[500] = P2D(std::nan(""), 1);
                p[900] = P2D(std::numeric_limits<double>::infinity(), 1);
                p[901] = P2D(-0.0, 0.0);
                p[902] = P2D(0.0, -0.0);
                return p;
            } },
    };
    for (const Case& c : cases) {
        const std::vector<P2D> points = c.points();
        const FarthestPointSearch search(points);
        const int n = static_cast<int>(points.size());
        for (int query = 0; query < 3000; ++query) {
            int first = static_cast<int>(random() % static_cast<unsigned>(n));
            int last = static_cast<int>(random() % static_cast<unsigned>(n));
            if (query % 10 == 0)
                first = 0, last = n - 1;
            if (first > last)
                std::swap(first, last);
            if (first == last)
                continue;
            double expected = 0, actual = 0;
            const int linear = FarthestPointSearch::scan(points, first, last, expected);
            const int found = search.farthest(first, last, actual);
            ASSERT_EQ(found, linear) << c.what << " [" << first << ", " << last << "]";
            ASSERT_TRUE(linearreduction::sameBits(actual, expected)) << c.what << " [" << first << ", " << last << "]";
        }
    }
}

} // namespace segment_reduction_test
