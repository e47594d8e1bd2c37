// Self-intersection search of the compiler's polylines (MapMercatorPolyLine::FindSelfIntersections,
// closed, touching contacts included) beside Boost.Geometry's validity check of the same ring: a
// wavy ring of 10^5 integer points with no self-intersection, so both sides check every segment.
// Both must find the ring simple. Prints the time ratio at the end (of the medians with repetitions).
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

// The console output, and the real time per iteration of every run by its name (aggregates of
// repetitions by their name with the aggregate's: "BM_BoostIsValid_median").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0 && !run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }

    // Both benchmarks report in milliseconds; with repetitions the medians are compared.
    void PrintRatio(const std::string& ours, const std::string& reference) const
    {
        const bool medians = m_times.count(ours + "_median") != 0 && m_times.count(reference + "_median") != 0;
        const std::string a = medians ? ours + "_median" : ours;
        const std::string b = medians ? reference + "_median" : reference;
        if (m_times.count(a) == 0 || m_times.count(b) == 0)
            return;
        std::printf("%s: %.2f ms, %s: %.2f ms, ratio %.3f\n", a.c_str(), m_times.at(a), b.c_str(), m_times.at(b),
            m_times.at(a) / m_times.at(b));
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

BENCHMARK(BM_FindSelfIntersections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostIsValid)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    const int status = runCheckedBenchmarks(argc, argv, &reporter);
    std::printf("\n");
    reporter.PrintRatio("BM_FindSelfIntersections", "BM_BoostIsValid");
    return status;
}
