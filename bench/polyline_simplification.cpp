// The map polygon simplification on a coastline of 10^5 points: a spiral band 1.6 turns long (outer
// shore out, inner shore back, 3 km apart) with shore noise on three scales, as one closed ring.
// "Ours" is DouglasPeuckerPolyLineSimplification::SimplifyPolygon (distance criterion, the repair of
// self-intersections included) at a tolerance of 4 km, more than the band's width, so that thinned
// stretches of one shore cut the other (6 crossings before the repair) and the repair has work. The
// reference ("Geos") is GEOS's TopologyPreservingSimplifier (GEOSTopologyPreserveSimplify) of the same
// ring as a GEOS polygon, prepared beforehand, with the same tolerance. Both report points kept.
//
// Both answers are checked alike: each simplified ring is a valid polygon and lies within the
// tolerance of the source (GEOS's Hausdorff distance of the source's points from it).
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9, medians of three repetitions): ours 13.5 ms (82 points
// kept, no crossing left), GEOS 84.4 ms (69 points kept): ours takes 0.16 times GEOS's time. The
// figures after this paragraph are those of their day.
// Pinned to two cores of a 15-core machine at a load of 11 (2026-12-28), medians of three: ours
// 11.9 ms (82 points kept, no crossing left), GEOS 94.1 ms (69 points kept): ours takes 0.13 times
// GEOS's time. The repair refines only the crossing segments, so it adds little to the thinning.
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kShorePoints = 50000; // per shore: 10^5 points in all
constexpr uint32_t kTolerance = 4000;

WkPolygonPoint Stored(double x, double y)
{
    WkPolygonPoint point;
    point.SetX(static_cast<int32_t>(x));
    point.SetY(static_cast<int32_t>(y));
    return point;
}

// The ring: the outer shore outwards, the inner shore back; the last point flagged.
const WkArrayExtL<WkPolygonPoint>& Coastline()
{
    static WkArrayExtL<WkPolygonPoint> ring;
    if (ring.GetSize() > 0)
        return ring;
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    const double p1 = phase(random), p2 = phase(random), p3 = phase(random);
    const double sweep = 1.6 * 2 * M_PI;
    const double width = 3000;
    // The shore: a spiral r = 60 km + 16 km per radian, its noise at 3 scales (up to 1.5 km).
    const auto shore = [&](double angle, double offset, double salt) {
        const double noise = 900 * std::sin(37 * angle + p1 + salt) + 400 * std::sin(311 * angle + p2 + salt)
            + 200 * std::sin(2903 * angle + p3 + salt);
        const double r = 60000 + 16000 * angle + offset + noise;
        return Stored(r * std::cos(angle), r * std::sin(angle));
    };
    ring.SetSize(0, 2 * kShorePoints);
    for (int i = 0; i < kShorePoints; i++)
        ring.Add(shore(sweep * i / (kShorePoints - 1), width, 0.0));
    for (int i = kShorePoints - 1; i >= 0; i--)
        ring.Add(shore(sweep * i / (kShorePoints - 1), 0, 1.0));
    ring[ring.GetSize() - 1].m_y |= WkPolygonPoint::kFlagBit;
    return ring;
}

// A ring of points as a GEOS polygon, closed.
template<class Point> GEOSGeometry* GeosPolygon(GEOSContextHandle_t context, const std::vector<Point>& points)
{
    const unsigned int n = static_cast<unsigned int>(points.size());
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, n + 1, 2);
    for (unsigned int i = 0; i <= n; i++)
        GEOSCoordSeq_setXY_r(context, sequence, i, points[i % n].GetX(), points[i % n].GetY());
    return GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, sequence), nullptr, 0);
}

std::vector<WkPolygonPoint> SourcePoints()
{
    const WkArrayExtL<WkPolygonPoint>& ring = Coastline();
    return std::vector<WkPolygonPoint>(ring.GetData(), ring.GetData() + ring.GetSize());
}

// The check of a simplified ring against the source: valid, and within the tolerance of it.
void CheckSimplified(benchmark::State& state, GEOSContextHandle_t context, const GEOSGeometry* simplified,
    const GEOSGeometry* source, const char* side)
{
    double distance = 0;
    GEOSHausdorffDistance_r(context, source, simplified, &distance);
    state.counters["distance_from_source"] = distance;
    benchAgree(state, GEOSisValid_r(context, simplified) == 1, std::string(side) + "'s ring is not a valid polygon");
    benchAgree(state, distance <= kTolerance,
        std::string(side) + "'s ring lies " + std::to_string(distance) + " from the source, beyond the tolerance");
}

void BM_Ours(benchmark::State& state)
{
    const WkArrayExtL<WkPolygonPoint>& ring = Coastline();
    DouglasPeuckerPolyLineSimplification simplifier;
    int32_t kept = 0;
    int32_t crossingsLeft = 0;
    for (auto _ : state) {
        WkArrayExtL<MapMercatorPolyLine> rings;
        simplifier.SimplifyPolygon(ring, rings, kTolerance);
        kept = rings[0].GetSize();
        benchmark::DoNotOptimize(kept);
    }
    WkArrayExtL<MapMercatorPolyLine> rings;
    simplifier.SimplifyPolygon(ring, rings, kTolerance);
    MapMercatorPolyLine::IndexArray list;
    crossingsLeft = rings[0].FindSelfIntersections(list, true, true);
    // Without the repair: how many crossings the thinning made.
    MapMercatorPolyLine thin;
    DouglasPeuckerPolyLineSimplification::IndexArray indices;
    simplifier.Simplify(ring.GetData(), static_cast<uint32_t>(ring.GetSize()), thin, indices, kTolerance, true, true);
    state.counters["points_kept"] = kept;
    state.counters["crossings_before_repair"] = thin.FindSelfIntersections(list, true, true);
    state.counters["crossings_left"] = crossingsLeft;
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<WkPolygonPoint> points;
    for (int32_t i = 0; i < rings[0].GetSize(); i++)
        points.push_back(rings[0].GetAt(i));
    GEOSGeometry* ours = GeosPolygon(context, points);
    GEOSGeometry* source = GeosPolygon(context, SourcePoints());
    benchAgree(state, crossingsLeft == 0, std::to_string(crossingsLeft) + " crossings left");
    CheckSimplified(state, context, ours, source, "our");
    GEOSGeom_destroy_r(context, ours);
    GEOSGeom_destroy_r(context, source);
    GEOS_finish_r(context);
}

void BM_Geos(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* polygon = GeosPolygon(context, SourcePoints());
    int kept = 0;
    for (auto _ : state) {
        GEOSGeometry* simplified = GEOSTopologyPreserveSimplify_r(context, polygon, kTolerance);
        kept = GEOSGetNumCoordinates_r(context, simplified) - 1;
        benchmark::DoNotOptimize(kept);
        GEOSGeom_destroy_r(context, simplified);
    }
    state.counters["points_kept"] = kept;
    state.counters["source_valid"] = GEOSisValid_r(context, polygon);
    GEOSGeometry* simplified = GEOSTopologyPreserveSimplify_r(context, polygon, kTolerance);
    CheckSimplified(state, context, simplified, polygon, "GEOS");
    GEOSGeom_destroy_r(context, simplified);
    GEOSGeom_destroy_r(context, polygon);
    GEOS_finish_r(context);
}

} // namespace

BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Geos)->Unit(benchmark::kMillisecond);
