// Triangulation of a polygonal domain with holes, by every method of PolygonalDomain2D: an outer
// loop of 2000 vertices (a wavy circle) around 20 round holes of 50 vertices each, 3000 vertices in
// all. Reports triangles per second.
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<PolygonalDomain2D> makeDomain()
{
    auto domain = std::make_unique<PolygonalDomain2D>();
    const int n = 2000;
    const int outer = domain->addLoop(n);
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * M_PI * k / n;
        const double r = 10.0 + 0.5 * std::sin(7.0 * t);
        domain->setLoopPoint(outer, k, P2D(r * std::cos(t), r * std::sin(t)));
    }
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int m = 50;
            const int hole = domain->addLoop(m);
            for (int k = 0; k < m; ++k) {
                const double t = -2.0 * M_PI * k / m;
                domain->setLoopPoint(hole, k, P2D(-6.0 + 3.0 * i + 0.8 * std::cos(t), -4.5 + 3.0 * j + 0.8 * std::sin(t)));
            }
        }
    }
    return domain;
}

void BM_PolygonTriangulation(benchmark::State& state)
{
    const auto domain = makeDomain();
    const int16_t method = static_cast<int16_t>(state.range(0));
    int triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulate(2, method));
        triangles = mesh ? mesh->getNumElements() : 0;
        benchmark::DoNotOptimize(triangles);
    }
    if (triangles == 0)
        state.SkipWithError("triangulation failed");
    state.counters["triangles_per_second"] =
        benchmark::Counter(static_cast<double>(triangles) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ReducedPolygonTriangulation(benchmark::State& state)
{
    const auto domain = makeDomain();
    for (auto _ : state) {
        std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulateReduced());
        benchmark::DoNotOptimize(mesh.get());
    }
}

}  // namespace

// 0 constrained Delaunay, 1 the same with the vertex quadtree, 2 advancing front over a grid,
// 3 advancing front over sorted columns and rows.
BENCHMARK(BM_PolygonTriangulation)->ArgName("method")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedPolygonTriangulation)->Unit(benchmark::kMillisecond);
