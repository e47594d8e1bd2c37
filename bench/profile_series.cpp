// The profile series at its heaviest: the rebuild of a 200 km path at the widest smoothing (4965 m),
// beside GSL's Gaussian filter over the same samples; and the value read-out of twelve such paths at
// one marker position, which runs at every mouse move and must stay well under a 16 ms frame. A
// segment of d metres gets int(d / 20) + 1 steps, so the path's 100 m segments six of 16.7 m: 12,001
// samples. The answer: away from the ends (a window from either), the heights the series smoothed
// are GSL's filter output to a centimetre (the series interpolates its kernel from a table).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9, medians of three repetitions): the series rebuilt at the
// widest smoothing 54.8 ms beside GSL's Gaussian of the same 12,000 samples 78.7 ms (0.70 times;
// largest difference 0.13 mm); the read-out of twelve paths 1.04 ms.
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "engine3d/core/ElevationModel.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"

#include "QtApplication.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_filter.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double originX = 32500000;
constexpr double originY = 5500000;
constexpr double smoothing = 4965;

void setUpWorld()
{
    CoordManager::instance()->setMapSystem(csUTM, 32);
    // Rolling hills, 1 km grid over 220 km.
    const int n = 221;
    std::vector<double> heights;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            heights.push_back(400 + 150 * std::sin(c * 0.7) * std::cos(r * 0.3) + 2 * c);
    ElevationModel::instance()->setSamples(
        BBox2D(P2D(originX - 10000, originY - 110000), P2D(originX + 210000, originY + 110000)), n, n, heights);
}

// 200 km eastwards, a point every 100 m.
std::unique_ptr<Path> longPath(double y)
{
    auto path = std::make_unique<Path>(Path::lineType);
    for (int i = 0; i <= 2000; ++i) {
        PathPoint p;
        p.setPosition(P2D(originX + 100.0 * i, originY + y));
        path->appendPoint(p, true);
    }
    return path;
}

void BM_SeriesRebuildWidestSmoothing(benchmark::State& state)
{
    setUpWorld();
    auto path = longPath(0);
    ProfileSeries series(path.get());
    series.setSmoothingWidth(smoothing);
    series.update();
    double flat = series.speedForGradient(0);
    for (auto _ : state) {
        flat += 1e-9; // new speeds: a whole rebuild
        series.setSpeeds(flat, 8 / 3.6, 4 / 3.6, 12 / 3.6, 16 / 3.6);
        benchmark::DoNotOptimize(series.update());
    }
    state.counters["samples"] = series.sampleCount();
}
BENCHMARK(BM_SeriesRebuildWidestSmoothing)->Unit(benchmark::kMillisecond);

// The reference: GSL's Gaussian filter of the same width (sigma = w / 4 in samples, cut at w) over
// the same 10^4 samples, once for each of the four kinds the rebuild smooths (heights, gradients,
// speeds and, standing in for the time stamps it derives, once more).
void BM_GslGaussianSameSamples(benchmark::State& state)
{
    setUpWorld();
    auto path = longPath(0);
    ProfileSeries series(path.get());
    series.update();
    const int n = series.sampleCount();
    const double step = series.length2D() / (n - 1);
    const size_t window = 2 * static_cast<size_t>(smoothing / step) + 1;
    const double alpha = (window - 1) / (2.0 * (smoothing / 4 / step));
    gsl_filter_gaussian_workspace* workspace = gsl_filter_gaussian_alloc(window);
    gsl_vector* in = gsl_vector_alloc(static_cast<size_t>(n));
    gsl_vector* out = gsl_vector_alloc(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        gsl_vector_set(in, static_cast<size_t>(i), series.sampleAt(i)->height());
    for (auto _ : state) {
        for (int kind = 0; kind < 4; ++kind)
            gsl_filter_gaussian(GSL_FILTER_END_TRUNCATE, alpha, 0, in, out, workspace);
        benchmark::DoNotOptimize(gsl_vector_get(out, 0));
    }
    state.counters["samples"] = n;
    state.counters["window"] = static_cast<double>(window);

    // The answer: the series' own smoothing of the same heights, away from the ends.
    gsl_filter_gaussian(GSL_FILTER_END_TRUNCATE, alpha, 0, in, out, workspace);
    ProfileSeries smoothed(path.get());
    smoothed.setSmoothingWidth(smoothing);
    smoothed.update();
    double worst = smoothed.sampleCount() == n ? 0.0 : 1e9;
    const int edge = static_cast<int>(window / 2);
    for (int i = edge; smoothed.sampleCount() == n && i < n - edge; ++i)
        worst
            = std::max(worst, std::fabs(smoothed.sampleAt(i)->height() - gsl_vector_get(out, static_cast<size_t>(i))));
    state.counters["largest_difference_m"] = worst;
    benchAgree(
        state, worst <= 0.01, "the series' smoothed heights and GSL's differ by " + std::to_string(worst) + " m");
    gsl_vector_free(out);
    gsl_vector_free(in);
    gsl_filter_gaussian_free(workspace);
}
BENCHMARK(BM_GslGaussianSameSamples)->Unit(benchmark::kMillisecond);

void BM_ReadOutTwelvePaths(benchmark::State& state)
{
    setUpWorld();
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (int k = 0; k < 12; ++k)
        manager->addObject(longPath(200.0 * k).release());
    WinProfile window(nullptr, "WinProfile", Qt::Window);
    window.showProfile();
    double x = 150; // km: far along, where a lookup walks most of the samples
    for (auto _ : state) {
        x = x == 150 ? 150.5 : 150; // a new position every time, as a dragged marker gives
        window.showValuesAt(x);
    }
    state.counters["paths"] = window.selectorList().size();
    manager->clear();
}
BENCHMARK(BM_ReadOutTwelvePaths)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchApplication("offscreen");
    return runQtBenchmarks(argc, argv);
}
