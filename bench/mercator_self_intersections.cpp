// Self-intersection search of the compiler's polylines (MapMercatorPolyLine::FindSelfIntersections,
// closed, touching contacts included) beside Boost.Geometry's validity check of the same ring: a
// wavy ring of 10^5 integer points with no self-intersection, so both sides check every segment.
// Both must find the ring simple. Prints the time ratio at the end, on standard error (of the medians
// with repetitions).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions): ours 5.99 ms (16.7 million
// segments a second), Boost's validity check 8.67 ms: 0.69 times its time.
#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
typedef bg::model::d2::point_xy<double> BoostPoint;
typedef bg::model::polygon<BoostPoint, false, true> BoostPolygon; // counter-clockwise, closed

const int kPoints = 100000;

// A star-shaped ring (every ray from its centre meets it once, so it is simple) of about 1000 km
// radius in Mercator metres, counter-clockwise: seven waves of 300 km and a jitter of 20 m on
// points 60 m apart, like a digitised coastline.
const MapMercatorPolyLine& Ring()
{
    static const MapMercatorPolyLine ring = [] {
        MapMercatorPolyLine line;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> noise(-0.00002, 0.00002);
        line.SetSize(0, kPoints);
        for (int k = 0; k < kPoints; ++k) {
            const double t = 2.0 * M_PI * k / kPoints;
            const double r = 1.0e6 * (1.0 + 0.3 * std::sin(7.0 * t) + noise(random));
            line.Add(WkPolygonPoint(static_cast<int32_t>(std::lround(r * std::cos(t))),
                static_cast<int32_t>(std::lround(r * std::sin(t)))));
        }
        return line;
    }();
    return ring;
}

std::vector<BoostPoint> BoostPoints()
{
    std::vector<BoostPoint> points;
    for (int32_t i = 0; i < Ring().GetSize(); ++i)
        points.emplace_back(Ring().GetAt(i).GetX(), Ring().GetAt(i).GetY());
    return points;
}

void BM_FindSelfIntersections(benchmark::State& state)
{
    MapMercatorPolyLine::IndexArray indices;
    for (auto _ : state) {
        const int32_t contacts = Ring().FindSelfIntersections(indices, true, false);
        benchmark::DoNotOptimize(contacts);
        if (!benchAgree(state, contacts == 0, std::to_string(contacts) + " contacts found in a simple ring"))
            break;
    }
    state.counters["segments_per_second"]
        = benchmark::Counter(static_cast<double>(kPoints) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BoostIsValid(benchmark::State& state)
{
    BoostPolygon polygon;
    for (const BoostPoint& p : BoostPoints())
        polygon.outer().push_back(p);
    polygon.outer().push_back(polygon.outer().front());
    for (auto _ : state) {
        const bool valid = bg::is_valid(polygon);
        benchmark::DoNotOptimize(valid);
        if (!benchAgree(state, valid, "Boost.Geometry finds the simple ring invalid"))
            break;
    }
    state.counters["segments_per_second"]
        = benchmark::Counter(static_cast<double>(kPoints) * state.iterations(), benchmark::Counter::kIsRate);
}

// The real time per iteration of every run by its name (aggregates of repetitions by their name with
// the aggregate's: "BM_BoostIsValid_median").
std::map<std::string, double> g_times;

// Both benchmarks report in milliseconds; with repetitions the medians are compared. On standard
// error: standard output holds the reporter's output alone (JSON when asked for).
void PrintRatio(const std::string& ours, const std::string& reference)
{
    const bool medians = g_times.count(ours + "_median") != 0 && g_times.count(reference + "_median") != 0;
    const std::string a = medians ? ours + "_median" : ours;
    const std::string b = medians ? reference + "_median" : reference;
    if (g_times.count(a) == 0 || g_times.count(b) == 0)
        return;
    std::fprintf(stderr, "%s: %.2f ms, %s: %.2f ms, ratio %.3f\n", a.c_str(), g_times.at(a), b.c_str(), g_times.at(b),
        g_times.at(a) / g_times.at(b));
}

} // namespace

BENCHMARK(BM_FindSelfIntersections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostIsValid)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchWatchRuns([](const benchmark::BenchmarkReporter::Run& run) {
        if (run.iterations > 0 && !run.error_occurred)
            g_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    });
    const int status = runCheckedBenchmarks(argc, argv);
    PrintRatio("BM_FindSelfIntersections", "BM_BoostIsValid");
    return status;
}
