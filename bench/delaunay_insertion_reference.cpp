// Bulk Delaunay insertion side by side with a reference library's (its spatially sorted bulk
// insertion over exact predicates), on the same points in one run: the points of
// delaunay_insertion, rounded to the floats that our vertex arrays hold, so that both triangulate
// the same set. Reports both times and their ratio (ours / reference) and the triangle counts.
// Built only when the reference library is installed (Debian package libcgal-dev).
#include "RandomPlanePoints.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Reference = CGAL::Delaunay_triangulation_2<Kernel>;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DelaunayInsertionAgainstReference(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const GrVertexArray points = makeRandomPlanePoints(n);
    std::vector<Kernel::Point_2> referencePoints;
    referencePoints.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const P2D p = points.getPoint2(i);
        referencePoints.emplace_back(p.x, p.y);
    }
    double ours = 0.0;
    double reference = 0.0;
    int ourTriangles = 0;
    long long referenceTriangles = 0;
    for (auto _ : state) {
        {
            DelaunayMesh2D mesh;
            mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 64);
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(mesh.insert(points));
            const double seconds = secondsSince(start);
            ours += seconds;
            state.SetIterationTime(seconds);
            ourTriangles = mesh.getNumElements();
        }
        {
            Reference triangulation;
            const auto start = std::chrono::steady_clock::now();
            triangulation.insert(referencePoints.begin(), referencePoints.end());
            reference += secondsSince(start);
            referenceTriangles = static_cast<long long>(triangulation.number_of_faces());
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * ours / iterations;
    state.counters["reference_ms"] = 1000.0 * reference / iterations;
    state.counters["ratio"] = reference > 0.0 ? ours / reference : 0.0;
    state.counters["our_triangles"] = ourTriangles;
    state.counters["reference_triangles"] = static_cast<double>(referenceTriangles);
}

}  // namespace

BENCHMARK(BM_DelaunayInsertionAgainstReference)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
