// Delaunay insertion of uniformly random points in the unit square, with the vertex quadtree built
// beforehand as the domain triangulations do. Reports points per second.
#include "RandomPlanePoints.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DelaunayInsertion(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const GrVertexArray points = makeRandomPlanePoints(n);
    for (auto _ : state) {
        DelaunayMesh2D mesh;
        mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 64);
        benchmark::DoNotOptimize(mesh.insert(points));
        state.PauseTiming();
        benchmark::DoNotOptimize(mesh.getNumElements());
        state.ResumeTiming();
    }
    state.counters["points_per_second"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_DelaunayInsertion)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
