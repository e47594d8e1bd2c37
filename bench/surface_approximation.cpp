// Greedy approximation of a 1000 x 1000 height grid by a constrained Delaunay mesh over its
// rectangle, as the terrain and surface nets use it. Reports the mesh size and samples per second.
#include "geometry/approximation/RegularApproxGrid.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int side = 1000;

// Rolling hills with a few sharp ridges, heights from about -1 to 1 over the unit square.
double terrain(double x, double y)
{
    return 0.4 * std::sin(7 * x) * std::cos(5 * y) + 0.3 * std::exp(-40 * ((x - 0.3) * (x - 0.3) + (y - 0.6) * (y - 0.6))) +
           0.2 * std::sin(23 * (x + 0.5 * y)) * std::exp(-3 * y) + 0.1 * std::fabs(std::sin(11 * x * y));
}

GrVertexArray* makeHeights()
{
    const double d = 1.0 / (side - 1);
    GrVertexArray* grid = new GrVertexArray(side * side, GRV_MD, 3);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            grid->setPoint(c + r * side, P3D(c * d, r * d, terrain(c * d, r * d)));
            grid->setMd(c + r * side, 1);
        }
    }
    return grid;
}

// The run writes its progress lines to stderr; they are kept out of the report.
class QuietStderr {
public:
    QuietStderr() : saved(dup(2))
    {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        close(null);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
    }

private:
    int saved;
};

void BM_ApproximateHeightGrid(benchmark::State& state)
{
    const double tolerance = state.range(0) / 10000.0;
    GrVertexArray* heights = makeHeights();
    RectangleDomain2D* domain = new RectangleDomain2D(P2D(0, 0), P2D(1, 1));
    const double d = 1.0 / (side - 1);
    int vertices = 0;
    for (auto _ : state) {
        RegularApproxGrid grid(side, side, d, d, P2D(0, 0), heights, domain);
        QuietStderr quiet;
        benchmark::DoNotOptimize(grid.approximate(tolerance, 0, nullptr));
        vertices = grid.getMesh()->getNumVertices();
    }
    state.counters["vertices"] = vertices;
    state.counters["samples_per_second"] =
        benchmark::Counter(static_cast<double>(side) * side * state.iterations(), benchmark::Counter::kIsRate);
    delete domain;
    delete heights;
}

}  // namespace

// Tolerances 0.01 and 0.002 of a height range of about 2.
BENCHMARK(BM_ApproximateHeightGrid)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
