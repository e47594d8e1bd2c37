/*
 * Searches for a roomy label position by evolving a population of points, then spreads further
 * labels over the polygon from the winner. Init has to run first, as it sets the area, the
 * bounding box and the starting points that the other methods share. Each full Step removes one of
 * the weakest points, shifts some at random, adds one child of two drawn parents and rates all
 * points again, so the population keeps its size. GetResult does not depend on a preceding Step,
 * because it rates the population once more itself.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/PolygonLabeling/GeneticPolyLabelingAlgorithm.h"

#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/TickCount.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Both edges belong to the box: left 0 and right 9 give 10, and a single column gives 1, which
// keeps the divisor in Init above zero. Widening before the subtraction avoids overflow when the
// edges lie far apart.
int64_t Width(const WkRect& box)
{
    return static_cast<int64_t>(box.right) - box.left + 1;
}
int64_t Height(const WkRect& box)
{
    return static_cast<int64_t>(box.top) - box.bottom + 1;
}

} // namespace

GeneticPolyLabelingAlgorithm::GeneticPolyLabelingAlgorithm(const MapMercatorPolyLine& polygon)
    : IterativePolyLabelingAlgorithm(polygon)
{
}

GeneticPolyLabelingAlgorithm::~GeneticPolyLabelingAlgorithm() = default;

void GeneticPolyLabelingAlgorithm::Init()
{
    m_random.Seed(GetTickCount());
    m_area = PolygonArea(m_polygon);
    if (!m_polygon.BoundingRect(m_bounds))
        WK_ASSERTION_FAILED();
    const int64_t w = Width(m_bounds);
    const int64_t h = Height(m_bounds);
    // With inclusive sizes even a filled box stays below 1: a square from 0 to 10 has area 100
    // against 11 * 11 = 121.
    const double ratio = static_cast<double>(m_area) / (static_cast<double>(w) * static_cast<double>(h));
    if (ratio >= 1)
        WK_ASSERTION_FAILED();
    // A fill of 5 % gives a grid of 160 per side; a full box would give 8 (at least 1 here).
    const int64_t grid = ratio > 0 ? std::max<int64_t>(1, static_cast<int64_t>(std::min(8 / ratio, 1e6))) : 1;
    const int64_t nx = w > 100 ? grid : 10;
    const int64_t ny = h > 100 ? grid : 10;
    m_population.RemoveAll();
    for (int64_t t = 0; t < nx; t++) {
        for (int64_t i = 0; i < ny; i++) {
            // Multiplying before dividing keeps the spacing even: with w = 1000 and grid = 160, t
            // = 1 lands 6 units from the left edge and t = 159 lands 993 from it.
            GeneticPoint candidate(PlainPosition(m_bounds.left + w * t / grid, m_bounds.bottom + h * i / grid));
            if (candidate.IsInside(m_polygon))
                m_population.Add(candidate);
        }
    }
}

bool GeneticPolyLabelingAlgorithm::Step()
{
    m_random.Seed(GetTickCount());
    // RemoveWorst takes one point and Breed needs at least one left to draw from, so the search
    // ends here with fewer than two.
    if (m_population.GetSize() <= 1)
        return false;
    RemoveWorst();
    Mutate();
    Breed();
    // Rating comes last so that the next step's removal and parent draw see current values. Before
    // the first pass each fitness is still 0, and RemoveWorst then picks among all points.
    for (int32_t i = 0; i < m_population.GetSize(); i++)
        m_population[i].ComputeFitness(m_polygon, static_cast<double>(m_area));
    m_generation++;
    return m_generation < 101;
}

void GeneticPolyLabelingAlgorithm::RemoveWorst()
{
    if (m_population.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    uint8_t lowest = 255;
    for (int32_t i = 0; i < m_population.GetSize(); i++)
        lowest = std::min(lowest, m_population[i].m_fitness);
    std::vector<int32_t> worst;
    for (int32_t i = 0; i < m_population.GetSize(); i++)
        if (m_population[i].m_fitness == lowest)
            worst.push_back(i);
    const size_t pick = worst.size() >= 2 ? static_cast<size_t>(m_random.Next()) % worst.size() : 0;
    m_population.RemoveAt(worst[pick]);
}

int32_t GeneticPolyLabelingAlgorithm::MutationShift(int64_t extent)
{
    // An extent below 100 gives a range of 0, and the position then stays where it is.
    const int64_t range = extent / 100;
    const int64_t r = range > 0 ? m_random.Next() % (range + 1) : 0;
    return static_cast<int32_t>(r - r / 2);
}

// A shift may carry a point out of the polygon. That is not tested here, since the rating at the
// end of Step gives such a point 0.
void GeneticPolyLabelingAlgorithm::Mutate()
{
    const int64_t w = Width(m_bounds);
    const int64_t h = Height(m_bounds);
    for (int32_t i = 0; i < m_population.GetSize(); i++) {
        WkPolygonPoint& p = m_population[i].m_position;
        if (m_random.NextUnit() <= static_cast<double>(0.05f))
            p = PlainPosition(static_cast<int64_t>(p.GetX()) + MutationShift(w), p.GetY());
        if (m_random.NextUnit() <= static_cast<double>(0.05f))
            p = PlainPosition(p.GetX(), static_cast<int64_t>(p.GetY()) + MutationShift(h));
    }
}

// Draws an index with a chance that follows its fitness, by running up the sum until it reaches r.
// With fitnesses 10, 0 and 30, r from 0 to 10 gives index 0 and r from 11 to 40 gives index 2. The
// full sum reaches any r, so -1 comes back only for an empty population.
int32_t GeneticPolyLabelingAlgorithm::DrawParent(uint64_t sum)
{
    const uint64_t r = sum >= 1 ? static_cast<uint64_t>(m_random.Next()) % (sum + 1) : 0;
    uint64_t running = 0;
    for (int32_t i = 0; i < m_population.GetSize(); i++) {
        running += m_population[i].m_fitness;
        if (running >= r)
            return i;
    }
    return -1;
}

void GeneticPolyLabelingAlgorithm::Breed()
{
    uint64_t sum = 0;
    for (int32_t i = 0; i < m_population.GetSize(); i++)
        sum += m_population[i].m_fitness;
    const int32_t a = DrawParent(sum);
    const int32_t b = DrawParent(sum);
    if (a < 0 || b < 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    const WkPolygonPoint pa = m_population[a].m_position;
    const WkPolygonPoint pb = m_population[b].m_position;
    // Separate factors per axis let the child lie off the line between its parents: (0,0) and
    // (100,200) with 0.5 and 0.25 give (50,50).
    const double u1 = m_random.NextUnit();
    const double u2 = m_random.NextUnit();
    const int64_t x = pa.GetX() + static_cast<int64_t>(u1 * (static_cast<double>(pb.GetX()) - pa.GetX()));
    const int64_t y = pa.GetY() + static_cast<int64_t>(u2 * (static_cast<double>(pb.GetY()) - pa.GetY()));
    m_population.Add(GeneticPoint(PlainPosition(x, y)));
}

bool GeneticPolyLabelingAlgorithm::GetResult(PolyLabelPointList& labels)
{
    // On this exit the caller's list is left as it was.
    if (m_population.GetSize() == 0)
        return false;
    uint8_t best = 0;
    // This pass also refreshes m_distance, which becomes the main label's radius, and covers a
    // population that no Step has rated yet.
    for (int32_t i = 0; i < m_population.GetSize(); i++)
        best = std::max(best, m_population[i].ComputeFitness(m_polygon, static_cast<double>(m_area)));
    const int64_t w = Width(m_bounds);
    const int64_t h = Height(m_bounds);
    const WkPolygonPoint centre = PlainPosition(m_bounds.left + w / 2, m_bounds.bottom + h / 2);
    double min = static_cast<double>(w + h);
    int32_t chosen = -1;
    for (int32_t i = 0; i < m_population.GetSize(); i++) {
        if (m_population[i].m_fitness != best)
            continue;
        const double distance = GeneticPoint::Distance(m_population[i].m_position, centre);
        // Among equally fit points the one nearest the box centre wins, and at equal distance the
        // later one.
        if (distance <= min) {
            min = distance;
            chosen = i;
        }
    }
    if (chosen < 0)
        chosen = 0; // every finalist farther than w + h from the centre: cannot happen inside the box
    labels.RemoveAll();
    PolyLabelPoint main;
    main.m_coordinate = m_population[chosen].m_position;
    main.m_circleRadius = m_population[chosen].m_distance;
    labels.Add(main);

    // Further labels on a 5 km grid from the main label into the four quadrants.
    const WkPolygonPoint s = main.m_coordinate;
    // Each quadrant starts at the main label itself, so neighbouring quadrants share a row or
    // column; ContainsLabelPoint keeps those positions from being added twice.
    for (const int32_t rowDirection : { -1, 1 }) {
        for (const int32_t columnDirection : { -1, 1 }) {
            for (int64_t y = s.GetY(); rowDirection < 0 ? y > m_bounds.bottom : y < m_bounds.top;) {
                // At least one unit: a step of 0 would never leave the box.
                const int64_t step
                    = std::max<uint32_t>(1, MercatorPosition::MetresToUnits(static_cast<double>(y), 5000));
                for (int64_t x = s.GetX(); columnDirection < 0 ? x > m_bounds.left : x < m_bounds.right;
                     x += columnDirection * step) {
                    const WkPolygonPoint position = PlainPosition(x, y);
                    if (GeneticPoint(position).IsInside(m_polygon) && !ContainsLabelPoint(labels, position)) {
                        PolyLabelPoint label;
                        label.m_coordinate = position;
                        label.m_circleRadius = DistanceToBoundary(position);
                        labels.Add(label);
                    }
                }
                // The step is worked out anew for each row because the units per metre in a
                // Mercator projection change with y.
                y += rowDirection * step;
            }
        }
    }
    return true;
}
