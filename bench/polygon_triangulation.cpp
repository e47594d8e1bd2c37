// Triangulation of a polygonal domain with holes, by every method of PolygonalDomain2D, at two
// sizes: an outer loop of 2000·s vertices (a wavy circle) around 20 round holes of 50·s vertices
// each, 3000·s vertices in all, for s = 1 and 10 (s = 100 does not fit a minute: see the end of
// the file). Beside each run, in the same iteration, the
// reference library's constrained Delaunay triangulation of the same polygon with holes (its
// constraints inserted with the points, the faces inside marked by nesting level, as its manual
// does it), over the same float positions that our vertex arrays hold. Reports both times, their
// ratio (ours / reference), and fails the run when the triangle count or the area differs from the
// reference's (every triangulation of a polygon with h holes and n vertices has n + 2h - 2
// triangles). Without the reference library (Debian package libcgal-dev) our side runs alone.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 10, medians of three repetitions), ours / the reference's
// full triangulation at 3,000 and 30,000 vertices: method 0 4.47 / 2.99 ms (1.50) and 59.2 / 29.9 ms
// (1.98); method 1 4.72 ms (1.54) and 57.7 ms (1.94); method 2 19.7 ms (6.5) and 856 ms (28); method 3
// 54.4 ms (18) and 3.80 s (129); the reduced triangulation 1.29 and 27.3 ms. Earlier figures, each of
// the day and machine it names: at the end of the file.
#include "geometry/domains/PolygonalDomain2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/ConstrDelMesh2D.h"

#include "bench/BenchCheck.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef VENTORA_REFERENCE_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <list>
#endif

namespace {

std::unique_ptr<PolygonalDomain2D> makeDomain(int s)
{
    auto domain = std::make_unique<PolygonalDomain2D>();
    const int n = 2000 * s;
    const int outer = domain->addLoop(n);
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * M_PI * k / n;
        const double r = 10.0 + 0.5 * std::sin(7.0 * t);
        domain->setLoopPoint(outer, k, P2D(r * std::cos(t), r * std::sin(t)));
    }
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int m = 50 * s;
            const int hole = domain->addLoop(m);
            for (int k = 0; k < m; ++k) {
                const double t = -2.0 * M_PI * k / m;
                domain->setLoopPoint(
                    hole, k, P2D(-6.0 + 3.0 * i + 0.8 * std::cos(t), -4.5 + 3.0 * j + 0.8 * std::sin(t)));
            }
        }
    }
    return domain;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The triangles of a triangulation and their area, as both sides count them.
struct Answer {
    long long triangles = 0;
    double area = 0.0;
};

Answer answerOf(const ConstrDelMesh2D& mesh)
{
    Answer a;
    const GrVertexArray* points = mesh.getVertexArray();
    for (int i = 0; points && i < mesh.getNumElements(); ++i) {
        const MeshEl* e = mesh.getElement(i);
        if (!e || e->deleted)
            continue;
        const P2D p = points->getPoint2(e->getVertex(0));
        const P2D q = points->getPoint2(e->getVertex(1));
        const P2D r = points->getPoint2(e->getVertex(2));
        ++a.triangles;
        a.area += 0.5 * std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    }
    return a;
}

#ifdef VENTORA_REFERENCE_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Structure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Reference = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::Exact_predicates_tag>;

// The domain's points (as our vertex arrays hold them) and loop edges.
struct ReferenceInput {
    std::vector<Kernel::Point_2> points;
    std::vector<std::pair<size_t, size_t>> edges;
};

ReferenceInput referenceInputOf(PolygonalDomain2D& domain)
{
    ReferenceInput input;
    for (int loop = 0; loop < domain.getNumLoops(); ++loop) {
        const int m = domain.getElement(loop)->getNumVertices();
        const size_t first = input.points.size();
        for (int k = 0; k < m; ++k) {
            const P2D p = domain.getLoopPoint(loop, k);
            input.points.emplace_back(p.x, p.y);
            input.edges.emplace_back(first + static_cast<size_t>(k), first + static_cast<size_t>((k + 1) % m));
        }
    }
    return input;
}

// Nesting levels from the outside: a face's level goes up by one across a constrained edge; the
// faces of odd level are inside.
void markNestingLevels(Reference& cdt)
{
    for (Reference::Face_handle f : cdt.all_face_handles())
        f->info() = -1;
    std::list<Reference::Edge> border;
    auto flood = [&](Reference::Face_handle start, int level) {
        std::list<Reference::Face_handle> queue { start };
        while (!queue.empty()) {
            Reference::Face_handle f = queue.front();
            queue.pop_front();
            if (f->info() != -1)
                continue;
            f->info() = level;
            for (int i = 0; i < 3; ++i) {
                Reference::Face_handle n = f->neighbor(i);
                if (n->info() != -1)
                    continue;
                if (cdt.is_constrained(Reference::Edge(f, i)))
                    border.emplace_back(f, i);
                else
                    queue.push_back(n);
            }
        }
    };
    flood(cdt.infinite_face(), 0);
    while (!border.empty()) {
        const Reference::Edge e = border.front();
        border.pop_front();
        Reference::Face_handle n = e.first->neighbor(e.second);
        if (n->info() == -1)
            flood(n, e.first->info() + 1);
    }
}

Answer triangulateReference(const ReferenceInput& input)
{
    Reference cdt;
    cdt.insert_constraints(input.points.begin(), input.points.end(), input.edges.begin(), input.edges.end());
    markNestingLevels(cdt);
    Answer a;
    for (Reference::Face_handle f : cdt.finite_face_handles()) {
        if (f->info() % 2 != 1)
            continue;
        ++a.triangles;
        a.area += std::fabs(
            CGAL::to_double(CGAL::area(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point())));
    }
    return a;
}
#endif

// 0 constrained Delaunay, 1 the same with the vertex quadtree, 2 advancing front over a grid,
// 3 advancing front over sorted columns and rows; range(1) the number of vertices.
void BM_PolygonTriangulation(benchmark::State& state)
{
    const int16_t method = static_cast<int16_t>(state.range(0));
    const auto domain = makeDomain(static_cast<int>(state.range(1) / 3000));
#ifdef VENTORA_REFERENCE_CGAL
    const ReferenceInput input = referenceInputOf(*domain);
    double referenceSeconds = 0.0;
    Answer reference;
#endif
    double ourSeconds = 0.0;
    Answer ours;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulate(2, method));
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        ourSeconds += seconds;
        if (!benchAgree(state, mesh != nullptr, "the triangulation failed"))
            return;
        ours = answerOf(*mesh);
#ifdef VENTORA_REFERENCE_CGAL
        const auto referenceStart = std::chrono::steady_clock::now();
        reference = triangulateReference(input);
        referenceSeconds += secondsSince(referenceStart);
#endif
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1000.0 * ourSeconds / iterations;
    state.counters["triangles"] = static_cast<double>(ours.triangles);
#ifdef VENTORA_REFERENCE_CGAL
    state.counters["reference_ms"] = 1000.0 * referenceSeconds / iterations;
    state.counters["ratio"] = referenceSeconds > 0.0 ? ourSeconds / referenceSeconds : 0.0;
    state.counters["reference_triangles"] = static_cast<double>(reference.triangles);
    if (benchAgree(state, ours.triangles == reference.triangles, "the triangle count differs from the reference's"))
        benchAgree(state, std::fabs(ours.area - reference.area) <= 1e-9 * reference.area,
            "the area differs from the reference's: " + std::to_string(ours.area) + " against "
                + std::to_string(reference.area));
#endif
}

void BM_ReducedPolygonTriangulation(benchmark::State& state)
{
    const auto domain = makeDomain(static_cast<int>(state.range(0) / 3000));
    int triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<ConstrDelMesh2D> mesh(domain->triangulateReduced());
        triangles = mesh ? mesh->getNumElements() : 0;
        benchmark::DoNotOptimize(mesh.get());
    }
    benchAgree(state, triangles != 0, "the reduced triangulation failed");
    state.counters["triangles"] = triangles;
}

} // namespace

BENCHMARK(BM_PolygonTriangulation)
    ->ArgNames({ "method", "vertices" })
    ->ArgsProduct({ { 0, 1, 2, 3 }, { 3000, 30000 } })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedPolygonTriangulation)->ArgName("vertices")->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Figures (taskset to two cores, the earlier build and this one alternating, medians of three
// rounds of the whole program; load average 3.5-7 as `uptime` gave it; ms, and ours / reference
// where the reference is the constrained Delaunay triangulation; the earlier build's counts at
// 30,000 vertices were 30,402 for methods 0 and 1, measured with the count check taken out):
//   method                 3,000 before -> now         30,000 before -> now          growth now
//   0 constrained Del.     20.6 (7.8x) -> 5.2 (1.7x)    1717 (45.9x) -> 76 (2.0x)     15x
//   1 with quadtree        10.8 (3.8x) -> 6.2 (2.1x)    468 (15.8x) -> 68 (2.1x)      11x
//   2 front, grid          22.4 (8.5x) -> 20.8 (6.4x)   1256 (44.7x) -> 1019 (26.5x)  49x
//   3 front, matrix        47.1 (17.0x) -> 53.2 (17.3x) 3426 (103x) -> 3436 (118x)    65x
//   reference              2.6-3.2                      28-38                         about 11x
// The reduced triangulation (triangulateReduced: a coarser mesh, 103 and 483 triangles, without a
// reference of its own) was 15 and 70 times faster than the earlier build in that round; measured
// again 2026-12-28 (taskset to two cores, medians of three repetitions, load 11-12) beside the
// reference's full triangulation of the same domain in the same run: 1.38 ms against 3.11 ms at
// 3,000 vertices (0.44 times), 28.0 ms against 31.0 ms at 30,000 (0.90 times); growth 20x.
// Run alone (--benchmark_filter=method:[01]), methods 0 and 1 take 4.1-4.7 ms and 58-63 ms
// (1.4-1.6x and 1.8-2.0x).
// Methods 0 and 1: a ring of points kept growing the hull (each point outside replaced the border
// polygon by a copy of the rest), forcing an edge without the vertex map scanned the triangle
// list, and the sifting relinked every edge of the mesh; see triangulateLoops, insertInFrame and
// ConstrDelMesh2D::sift. What is left at 30,000 (perf, method 1, repeated in one process):
// insertion 41 % (the walks 17 %, of which a few dozen end in the scan of the triangle list where
// ring points stand within 1e-6 of the lines of a sliver's edges, 6 %), sifting 43 % (its
// relinking 19 %), forcing the loop edges 11 %; fresh pages 13 % of it all.
// Methods 2 and 3 keep a cost per triangle that grows with the vertices on these domains, whose
// vertices all lie on the loops: the grid's cells are sized for five nodes each on the mean, so a
// loop of 20,000 vertices fills its cells with about 90 edges each, and the long segments of the
// big inner triangles pass many of those cells (the sight test of method 2, 43 % of its time at
// 30,000 after the box test; the candidate search of method 3 and its sight edges, 75 %).
// 300,000 vertices do not fit a minute: 200,000 outer vertices on a radius of 10 stand, in the
// vertex arrays' floats, within 1e-6 of their neighbours' chords, and the insertion reports
// vertices as coincident and falls back to scans (stopped after 300 s; the reference 1.3 s).
