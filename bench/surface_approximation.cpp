// Greedy approximation of a 1000 x 1000 height grid by a constrained Delaunay mesh over its
// rectangle, as the terrain and surface nets use it. Reports the mesh size and samples per second.
// No other approximation runs beside it; the answer checked, untimed, is the tolerance itself: at
// every sample of the grid the mesh's surface (linear over each triangle between the heights at its
// corners) lies within the tolerance of the sample's height.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): within 1 % of the range
// 1.41 s (620 vertices), within 0.2 % 2.27 s (3156 vertices).
#include "geometry/approximation/RegularApproxGrid.h"
#include "geometry/domains/RectangleDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int side = 1000;

// Rolling hills with a few sharp ridges, heights from about -1 to 1 over the unit square.
double terrain(double x, double y)
{
    return 0.4 * std::sin(7 * x) * std::cos(5 * y)
        + 0.3 * std::exp(-40 * ((x - 0.3) * (x - 0.3) + (y - 0.6) * (y - 0.6)))
        + 0.2 * std::sin(23 * (x + 0.5 * y)) * std::exp(-3 * y) + 0.1 * std::fabs(std::sin(11 * x * y));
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
    QuietStderr()
        : saved(dup(2))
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

// The largest height difference between the samples and the mesh's surface over them, every sample
// looked up in the triangles whose box holds it; -1 when a sample lies in no triangle.
double largestError(const RegularApproxGrid& grid, const GrVertexArray& heights)
{
    const ConstrDelMesh2D* mesh = grid.getMesh();
    const GrVertexArray* corners = grid.getResultVertices();
    if (!mesh || !corners)
        return -1;
    const GrVertexArray& plane = *mesh->getVertexArray();
    const double d = 1.0 / (side - 1);
    std::vector<char> covered(static_cast<std::size_t>(side) * side, 0);
    double largest = 0;
    for (int e = 0; e < mesh->getNumElements(); ++e) {
        const MeshEl* el = mesh->getElement(e);
        if (!el || el->deleted)
            continue;
        P2D p[3];
        double z[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = plane.getPoint2(el->getVertex(k));
            z[k] = corners->getPoint(el->getVertex(k)).z;
        }
        const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (area == 0)
            continue;
        const int c0 = std::max(0, static_cast<int>(std::floor(std::min({ p[0].x, p[1].x, p[2].x }) / d)));
        const int c1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({ p[0].x, p[1].x, p[2].x }) / d)));
        const int r0 = std::max(0, static_cast<int>(std::floor(std::min({ p[0].y, p[1].y, p[2].y }) / d)));
        const int r1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({ p[0].y, p[1].y, p[2].y }) / d)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const P3D s = heights.getPoint(c + r * side);
                const double b1 = ((s.x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (s.y - p[0].y)) / area;
                const double b2 = ((p[1].x - p[0].x) * (s.y - p[0].y) - (s.x - p[0].x) * (p[1].y - p[0].y)) / area;
                const double b0 = 1 - b1 - b2;
                if (b0 < -1e-9 || b1 < -1e-9 || b2 < -1e-9)
                    continue;
                covered[static_cast<std::size_t>(c + r * side)] = 1;
                largest = std::max(largest, std::fabs(b0 * z[0] + b1 * z[1] + b2 * z[2] - s.z));
            }
    }
    return std::count(covered.begin(), covered.end(), 0) == 0 ? largest : -1;
}

void BM_ApproximateHeightGrid(benchmark::State& state)
{
    const double tolerance = state.range(0) / 10000.0;
    GrVertexArray* heights = makeHeights();
    RectangleDomain2D* domain = new RectangleDomain2D(P2D(0, 0), P2D(1, 1));
    const double d = 1.0 / (side - 1);
    int vertices = 0;
    double error = -1;
    for (auto _ : state) {
        RegularApproxGrid grid(side, side, d, d, P2D(0, 0), heights, domain);
        QuietStderr quiet;
        benchmark::DoNotOptimize(grid.approximate(tolerance, 0, nullptr));
        state.PauseTiming();
        vertices = grid.getMesh()->getNumVertices();
        error = largestError(grid, *heights);
        state.ResumeTiming();
    }
    state.counters["vertices"] = vertices;
    state.counters["largest_error"] = error;
    benchAgree(state, error >= 0 && error <= tolerance * (1 + 1e-9),
        error < 0 ? "a sample lies in no triangle of the mesh"
                  : "a sample lies " + std::to_string(error) + " from the mesh, the tolerance is "
                + std::to_string(tolerance));
    state.counters["samples_per_second"]
        = benchmark::Counter(static_cast<double>(side) * side * state.iterations(), benchmark::Counter::kIsRate);
    delete domain;
    delete heights;
}

} // namespace

// Tolerances 0.01 and 0.002 of a height range of about 2.
BENCHMARK(BM_ApproximateHeightGrid)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
