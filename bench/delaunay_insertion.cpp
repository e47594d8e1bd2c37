// Delaunay insertion of uniformly random points in the unit square, with the vertex quadtree built
// beforehand as the domain triangulations do. Reports points per second. No other triangulation
// runs here (delaunay_insertion_reference compares ours with a reference library's where that is
// installed); the answer checked, untimed, is the mesh's own count: a triangulation of v points, h of
// them on its hull, has 2v - 2 - h triangles, and every point is a vertex but those the insertion
// leaves out by design on a vertex already there (within 1e-6: none at 10^5 points, 177 of 10^7),
// here at most one in a thousand.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions): 1.17 million points a
// second at 10^5 (85 ms), 0.98 million at 10^6 (1025 ms).
#include "RandomPlanePoints.h"
#include "bench/BenchCheck.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// "" when the mesh of the points has the triangles its vertices and hull give, else what differs.
std::string asEulerCounts(const DelaunayMesh2D& mesh, int n)
{
    std::vector<bool> used(static_cast<size_t>(n), false);
    long long triangles = 0;
    for (int i = 0; i < mesh.getNumElements(); ++i) {
        const MeshEl* e = mesh.getElement(i);
        if (!e || e->deleted)
            continue;
        ++triangles;
        for (int k = 0; k < 3; ++k)
            used[static_cast<size_t>(e->getVertex(k))] = true;
    }
    long long vertices = 0;
    for (const bool u : used)
        vertices += u;
    long long hull = 0;
    for (int i = 0; i < mesh.getNumBorderElements(); ++i)
        hull += mesh.getBorderElement(i)->getNumVertices();
    const long long leftOut = n - vertices;
    if (triangles == 2 * vertices - 2 - hull && leftOut * 1000 <= n)
        return std::string();
    return std::to_string(triangles) + " triangles over " + std::to_string(vertices) + " vertices ("
        + std::to_string(leftOut) + " of the points left out), " + std::to_string(hull) + " on the hull";
}

void BM_DelaunayInsertion(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const GrVertexArray points = makeRandomPlanePoints(n);
    std::string differs;
    for (auto _ : state) {
        DelaunayMesh2D mesh;
        mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 64);
        benchmark::DoNotOptimize(mesh.insert(points));
        state.PauseTiming();
        differs = asEulerCounts(mesh, n);
        state.ResumeTiming();
    }
    benchAgree(state, differs.empty(), differs);
    state.counters["points_per_second"]
        = benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_DelaunayInsertion)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
