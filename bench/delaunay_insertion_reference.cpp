// Bulk Delaunay insertion side by side with a reference library's (its spatially sorted bulk
// insertion over exact predicates), on the same points in one run: the points of
// delaunay_insertion, rounded to the floats that our vertex arrays hold, so that both triangulate
// the same set. Reports both times and their ratio (ours / reference), the triangle counts, and
// the memory each side added at its peak: the growth of the process's resident set (its peak,
// reset before each build), which counts heap, pools and mappings alike. Each build starts with
// the freed heap handed back to the system (malloc_trim), so that neither side fills pages the
// other one faulted in; before that was done the reference, run second, reused our freed heap
// and looked about a third faster than alone.
// Built only when the reference library is installed (Debian package libcgal-dev).
//
// Figures now (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD
// EPYC with 24 GB, by taskset at nice 19, load 14, medians of three repetitions), ours / the
// reference's time: 10^5 92.7 / 75.4 ms (1.22), 10^6 966 / 736 ms (1.27), 10^7 11.75 / 8.25 s (1.49);
// alone in a process each 10^6 870 / 749 ms (1.16), 10^7 10.7 / 7.96 s (1.35); peak 250 against 152
// bytes a point; growth from 10^5 to 10^7 x127 (the reference x110). The figures after this paragraph
// are those of the days they name, measured with build/bench/delaunay_insertion_reference.
// Figures, ours / reference (the shared 8-core build machine, load average as `uptime` gave it;
// medians of rounds that run the three sizes in turn; peak: resident set added, MB):
//   points   before (load 12-13)        after (load 9-10)            after (load 15-21)
//   10^5     0.39 s / 0.18 s = 2.1-2.5  0.21 s / 0.15 s = 1.39       0.28 s / 0.20 s = 1.41
//   10^6     4.7 s / 1.7 s = 2.4-3.0    2.1 s / 1.5 s = 1.39         3.1 s / 2.3 s = 1.38
//   10^7     113 s / 14 s = 7.9 (alone) 23 s / 15 s = 1.58           35 s / 17 s = 2.0
//   peak     28 / 15, 276 / 145, 3000 / 1650 (alone)  28 / 15, 252 / 145, 2574 / 1450
// Growth from 10^5 to 10^7 points: before ours x580, after x110 (reference x100) at load 9-10.
// Why the cost per point grew: at 10^7 about 50 points lie within 1e-6 of two edges, and each
// sent the walk to the full scan of the triangle list, 2 s apiece (90 of the 113 s); every
// triangle was an object of the general allocator; and vertex positions, the vertex map and the
// quadtree's lists were in the caller's order, random for random points, so that nearly every
// position a walk or circle test read missed the cache once the arrays outgrew it. What is left:
// memory. Filling fresh pages is the largest cost on this machine (the kernel's page clearing is
// 40 % of our time at 10^6, more under load), and our mesh takes 252 bytes a point (two 96-byte
// triangles, whose fields are the element's contract, the element list, the vertex map, the
// quadtree, the vertices) against the reference's 145; we also run about twice its instructions.
//
// Then the changes below, beside the earlier build (taskset to one core, the builds alternating,
// medians of three rounds that run the three sizes in turn, five at 10^7; load 7-14): the earlier
// build took 1.21, 1.45 and 1.61 times the reference's time at 10^5, 10^6 and 10^7.
// Measured again 2026-12-28 in one run (taskset to two cores, medians of three repetitions, load
// 11-22; user and sys: the CPU seconds of each side in the program and in the kernel, ours over the
// reference's; peak: resident MB added, ours and the reference's):
//   points   time ours / reference   user          sys           peak
//   10^5     1.15                    1.15          1.06          27, 15
//   10^6     1.16                    1.20          0.99          241, 145
//   10^7     1.72                    1.51          5.2           2457, 1450
// Growth from 10^5 to 10^7 points: ours x167, the reference x111 (the earlier build x90 beside
// x68; the 10^5 runs repeat until half a second has passed, and their later builds find memory
// the earlier ones warmed). The spread at 10^7 is the kernel's: the system time of the same
// 2.46 GB of fresh pages varied threefold from one round to the next.
// Where the time went: page faults. On that machine bringing in a fresh small page cost about
// 20 us whatever was done with it, mostly counted as the program's time, and clearing fresh
// memory 3.5 ms a MB or more (2500 MB of huge pages alone: 8.6 s). The earlier build took
// 12,100 page faults at 10^6 (106,000 at 10^7), nearly all of small pages, for its work arrays
// (the order, the curve keys and their sort, the quadtree's tables, the first chunks of the
// pools); they then came on huge pages (LargeBlock from 2 MiB, LargeBlockAllocator) and the
// triangles from one reserved chunk: 1,300 faults (5,150). The reference takes 37,000 (371,000),
// about a third of its user time. The ranks live in the copy of the caller's vertex array, which
// gets the caller's order back at the end (no second array), the vertex map goes back to indices
// by a scatter into that block (the permutation's cycles waited for a cache miss per entry, 50 ms
// at 10^6), and the position getter, the grid's cell index and the side test of the walk are
// inline.
// What is left is memory: 241 bytes a point at 10^6 and 246 at 10^7 (two triangles of 96 bytes,
// the element list 16, the quadtree 14-17 (a 104-byte node per 7 points), the vertex map 8, the
// vertex array 8, the quadtree's next table 4, the order 4) against the reference's 145, and
// clearing those pages is our system time. In the program we spend 1.2 times the reference's
// user time at 10^6 and 1.5 times at 10^7 (at 10^7: the cavity search 13 %, the walk 11 %, the
// fan 7 %, the quadtree 7 % of the whole).
//
// Another machine, 2026-12-29: 15 cores of an AMD EPYC (L2 512 KiB a core, L3 32 MiB shared), a
// virtual machine whose kernel has transparent huge pages on "madvise" with defrag "madvise";
// taskset to one core, the builds alternating, medians of five rounds at 10^6 (load 11-14) and
// three at 10^7 (load 5-11); each side alone (Alone/...) in a process of its own. Ours and the
// reference's time, user and system time (s), page faults, peak resident bytes a point:
//                     10^6 paired  10^6 alone   10^7 paired  10^7 alone
//   before            1.47         1.45         1.56         1.65        (ratio ours / reference)
//   after             1.21         1.21         1.50         1.40
//   before: ours 1.04 s (user 0.79, sys 0.23), 1,270 faults, 253 B; at 10^7 12.6 s (10.3, 2.3), 9,000
//   after:  ours 0.86 s (user 0.76, sys 0.12), 65,800 faults, 250 B; at 10^7 10.7 s (9.2, 1.5), 677,000
//   reference:   0.71 s (user 0.64, sys 0.08), 37,400 faults, 152 B; at 10^7 7.6 s (6.8, 0.8), 372,000
// Here the huge pages cost more than they saved: each first touch of an advised 2 MiB waits for
// a free huge page, and with free ones scarce the kernel compacts memory meanwhile (system time
// 0.04-0.48 s at 10^6, 1.8-5.8 s at 10^7, from one round to the next); even asked for only while
// the kernel had them free (some 800), a build of 10^6 points spent 0.12-0.29 s in the kernel on
// them against 0.10-0.13 s on small pages.
// LargeBlock no longer asks for them and brings in the pages about to be written with one call
// (40 % less system time than a fault a page). In the program: the random passes over the points
// (the farthest point from the first, the shuffle, the copy in rank order, the curve keys, the
// vertex map's scatter) fetch a few dozen entries ahead (the two passes for the starting triangle
// alone were 3.5 % of 10^7), the cavity search and the walk fetch the triangles they will test,
// triangles start on a cache line (two lines each instead of 2.5), and the quadtree hands a point
// inside the leaf it found last that leaf without descending (87 % of the look-ups and entries at
// 10^6); the triangles, their order in the list, the vertex map and the quadtree are the same.
// What is left: the walk, the cavity search and the fan are half of our time at both sizes (two
// cache lines for each 96-byte triangle, whose fields are the element's contract), the quadtree
// 7-8 %, and the system time, 13-14 % alone and 14-20 % paired (the reference's 9-12 %), is the
// kernel bringing in 250 bytes a point against 152.
#include "RandomPlanePoints.h"
#include "bench/BenchCheck.h"
#include "geometry/base/BBox2D.h"
#include "geometry/meshes/GrVertexArray.h"
#include "geometry/meshes/MeshEl.h"
#include "geometry/triangulation/DelaunayMesh2D.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Reference = CGAL::Delaunay_triangulation_2<Kernel>;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<Kernel::Point_2> referencePointsOf(const GrVertexArray& points)
{
    std::vector<Kernel::Point_2> result;
    result.reserve(static_cast<size_t>(points.getCount()));
    for (int i = 0; i < points.getCount(); ++i) {
        const P2D p = points.getPoint2(i);
        result.emplace_back(p.x, p.y);
    }
    return result;
}

// A field of /proc/self/status in kB, or -1.
long long statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    const size_t length = std::strlen(key);
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, length, key) == 0)
            return std::atoll(line.c_str() + length);
    }
    return -1;
}

// Hands freed heap back to the system and restarts the resident set's peak; returns the
// resident set now, in kB.
long long startMeasuring()
{
    malloc_trim(0);
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
    return statusKilobytes("VmRSS:");
}

// The first line of a file, or "".
std::string firstLineOf(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The machine the figures come from (the caches are in the library's own header): the processor's
// model, and the kernel's transparent huge page settings with the huge pages it has free (free
// blocks of 2 MiB or more, /proc/buddyinfo). What fresh memory costs differs most between
// machines (see LargeBlock.h).
std::string processorModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.compare(0, 10, "model name") == 0) {
            const size_t colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown";
}

long long freeHugePages()
{
    std::ifstream buddy("/proc/buddyinfo");
    long long free = 0;
    for (std::string line; std::getline(buddy, line);) {
        const size_t zone = line.find("zone");
        if (zone == std::string::npos)
            continue;
        std::istringstream counts(line.substr(zone + 4));
        std::string name;
        counts >> name;
        long long blocks = 0;
        for (int order = 0; counts >> blocks; ++order)
            if (order >= 9)
                free += blocks << (order - 9);
    }
    return free;
}

std::string hugePageSettings()
{
    return "enabled " + firstLineOf("/sys/kernel/mm/transparent_hugepage/enabled") + "; defrag "
        + firstLineOf("/sys/kernel/mm/transparent_hugepage/defrag");
}

// The chosen word of a setting ("always [madvise] never" gives "madvise").
std::string chosen(const std::string& setting)
{
    const size_t open = setting.find('[');
    const size_t close = setting.find(']', open);
    return open == std::string::npos || close == std::string::npos ? setting
                                                                   : setting.substr(open + 1, close - open - 1);
}

// One side's figures of one build.
struct Build {
    double seconds = 0.0;
    double userSeconds = 0.0; // CPU time in the program
    double systemSeconds = 0.0; // CPU time in the kernel: mostly the clearing of fresh pages
    long long pageFaults = 0; // minor page faults: each brings in a small or a huge page
    long long triangles = 0;
    long long peakKilobytes = 0; // resident set above the start at the build's peak
    // The answers' counts, made after the build when asked for: the vertices the triangles use, the
    // hull's vertices, and (ours) the points left out.
    long long vertices = 0;
    long long hull = 0;
    std::vector<int> leftOut;
};

// The wall clock and the process's CPU times from its start to stop().
class BuildTimer {
public:
    BuildTimer()
        : start(std::chrono::steady_clock::now())
    {
        usage(user, system, faults);
    }
    void stop(Build& b) const
    {
        b.seconds = secondsSince(start);
        double u = 0.0, s = 0.0;
        long long f = 0;
        usage(u, s, f);
        b.userSeconds = u - user;
        b.systemSeconds = s - system;
        b.pageFaults = f - faults;
    }

private:
    static void usage(double& u, double& s, long long& f)
    {
        rusage r {};
        getrusage(RUSAGE_SELF, &r);
        u = static_cast<double>(r.ru_utime.tv_sec) + 1e-6 * static_cast<double>(r.ru_utime.tv_usec);
        s = static_cast<double>(r.ru_stime.tv_sec) + 1e-6 * static_cast<double>(r.ru_stime.tv_usec);
        f = r.ru_minflt;
    }
    std::chrono::steady_clock::time_point start;
    double user = 0.0;
    double system = 0.0;
    long long faults = 0;
};

// Our mesh with the vertex quadtree built beforehand, as the domain triangulations do; freeing it
// and the answers' counts are not timed.
Build buildOurs(const GrVertexArray& points, bool answers)
{
    Build b;
    const long long before = startMeasuring();
    {
        DelaunayMesh2D mesh;
        mesh.buildVertexQuadtree(BBox2D(P2D(0, 0), P2D(1, 1)), 64);
        const BuildTimer timer;
        benchmark::DoNotOptimize(mesh.insert(points));
        timer.stop(b);
        b.triangles = mesh.getNumElements();
        b.peakKilobytes = statusKilobytes("VmHWM:") - before;
        if (answers) {
            std::vector<bool> used(static_cast<size_t>(points.getCount()), false);
            b.triangles = 0;
            for (int i = 0; i < mesh.getNumElements(); ++i) {
                const MeshEl* e = mesh.getElement(i);
                if (!e || e->deleted)
                    continue;
                ++b.triangles;
                for (int k = 0; k < 3; ++k)
                    used[static_cast<size_t>(e->getVertex(k))] = true;
            }
            for (int i = 0; i < points.getCount(); ++i) {
                if (used[static_cast<size_t>(i)])
                    ++b.vertices;
                else
                    b.leftOut.push_back(i);
            }
            for (int i = 0; i < mesh.getNumBorderElements(); ++i)
                b.hull += mesh.getBorderElement(i)->getNumVertices();
        }
    }
    return b;
}

// How many of the points left out (indices into points) lie within 1e-6 of another point of the set
// in both coordinates: every point is looked up among the left-out points of its own and the
// neighbouring cells of 1e-6.
long long nearAnotherPoint(const GrVertexArray& points, const std::vector<int>& leftOut)
{
    const auto cellOf = [](double v) { return static_cast<long long>(std::floor(v / 1e-6)); };
    std::map<std::pair<long long, long long>, std::vector<int>> cells;
    for (const int i : leftOut) {
        const P2D p = points.getPoint2(i);
        cells[{ cellOf(p.x), cellOf(p.y) }].push_back(i);
    }
    std::vector<bool> near(static_cast<size_t>(points.getCount()), false);
    for (int j = 0; j < points.getCount() && !cells.empty(); ++j) {
        const P2D q = points.getPoint2(j);
        const long long cx = cellOf(q.x), cy = cellOf(q.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto found = cells.find({ cx + dx, cy + dy });
                if (found == cells.end())
                    continue;
                for (const int i : found->second)
                    if (i != j && points.getPoint2(i) == q)
                        near[static_cast<size_t>(i)] = true;
            }
    }
    return std::count(near.begin(), near.end(), true);
}

// The reference's triangulation; with answers, its counts, not timed.
Build buildReference(const std::vector<Kernel::Point_2>& points, bool answers)
{
    Build b;
    const long long before = startMeasuring();
    {
        Reference triangulation;
        const BuildTimer timer;
        triangulation.insert(points.begin(), points.end());
        timer.stop(b);
        b.triangles = static_cast<long long>(triangulation.number_of_faces());
        b.peakKilobytes = statusKilobytes("VmHWM:") - before;
        if (answers) {
            b.vertices = static_cast<long long>(triangulation.number_of_vertices());
            b.hull = static_cast<long long>(triangulation.degree(triangulation.infinite_vertex()));
        }
    }
    return b;
}

void BM_DelaunayInsertionAgainstReference(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const GrVertexArray points = makeRandomPlanePoints(n);
    const std::vector<Kernel::Point_2> referencePoints = referencePointsOf(points);
    Build ours, reference;
    for (auto _ : state) {
        const Build o = buildOurs(points, true);
        const Build r = buildReference(referencePoints, true);
        state.SetIterationTime(o.seconds);
        ours.seconds += o.seconds;
        reference.seconds += r.seconds;
        ours.userSeconds += o.userSeconds;
        reference.userSeconds += r.userSeconds;
        ours.systemSeconds += o.systemSeconds;
        reference.systemSeconds += r.systemSeconds;
        ours.pageFaults += o.pageFaults;
        reference.pageFaults += r.pageFaults;
        ours.triangles = o.triangles;
        reference.triangles = r.triangles;
        ours.vertices = o.vertices;
        reference.vertices = r.vertices;
        ours.hull = o.hull;
        reference.hull = r.hull;
        ours.leftOut = o.leftOut;
        ours.peakKilobytes = std::max(ours.peakKilobytes, o.peakKilobytes);
        reference.peakKilobytes = std::max(reference.peakKilobytes, r.peakKilobytes);
    }
    const double iterations = static_cast<double>(state.iterations());
    // Beside every row's counters: which machine they come from.
    state.SetLabel(processorModel() + ", THP " + chosen(firstLineOf("/sys/kernel/mm/transparent_hugepage/enabled"))
        + "/" + chosen(firstLineOf("/sys/kernel/mm/transparent_hugepage/defrag")) + ", "
        + std::to_string(freeHugePages()) + " huge pages free");
    state.counters["ours_ms"] = 1000.0 * ours.seconds / iterations;
    state.counters["reference_ms"] = 1000.0 * reference.seconds / iterations;
    state.counters["ours_user_ms"] = 1000.0 * ours.userSeconds / iterations;
    state.counters["ours_sys_ms"] = 1000.0 * ours.systemSeconds / iterations;
    state.counters["reference_user_ms"] = 1000.0 * reference.userSeconds / iterations;
    state.counters["reference_sys_ms"] = 1000.0 * reference.systemSeconds / iterations;
    state.counters["ours_faults"] = static_cast<double>(ours.pageFaults) / iterations;
    state.counters["reference_faults"] = static_cast<double>(reference.pageFaults) / iterations;
    state.counters["ratio"] = reference.seconds > 0.0 ? ours.seconds / reference.seconds : 0.0;
    state.counters["our_triangles"] = static_cast<double>(ours.triangles);
    state.counters["reference_triangles"] = static_cast<double>(reference.triangles);
    state.counters["ours_peak_MB"] = static_cast<double>(ours.peakKilobytes) / 1024.0;
    state.counters["reference_peak_MB"] = static_cast<double>(reference.peakKilobytes) / 1024.0;
    state.counters["ours_peak_bytes_per_point"] = 1024.0 * static_cast<double>(ours.peakKilobytes) / n;
    state.counters["reference_peak_bytes_per_point"] = 1024.0 * static_cast<double>(reference.peakKilobytes) / n;

    // The answers. Our insertion leaves out, by design, a point that its triangle's location rule
    // puts on a vertex: within 1e-6 of the vertex in both coordinates, or within 1e-6 of the lines
    // of two edges of a thin triangle at their common corner (at 10^7 points 175 and 2 of the 177
    // left out, the latter 1.7e-6 and 1.9e-6 from the corner); the reference keeps every distinct
    // point (a point given twice is one vertex). So the triangle counts are compared net of them:
    // a triangulation of v points, h of them on its hull, has 2v - 2 - h triangles, and the counts
    // differ by two a vertex the reference has and ours not and by one a hull vertex.
    const long long leftOut = static_cast<long long>(ours.leftOut.size());
    const long long notOurs = reference.vertices - ours.vertices;
    state.counters["left_out"] = static_cast<double>(leftOut);
    state.counters["left_out_near_a_point"] = static_cast<double>(nearAnotherPoint(points, ours.leftOut));
    state.counters["reference_vertices"] = static_cast<double>(reference.vertices);
    state.counters["our_hull"] = static_cast<double>(ours.hull);
    state.counters["reference_hull"] = static_cast<double>(reference.hull);
    benchAgree(state, ours.vertices + leftOut == n && notOurs >= 0 && notOurs <= leftOut,
        std::to_string(ours.vertices) + " vertices used and " + std::to_string(leftOut) + " left out of "
            + std::to_string(n) + " points, the reference " + std::to_string(reference.vertices));
    benchAgree(state, ours.triangles == reference.triangles - 2 * notOurs - (ours.hull - reference.hull),
        std::to_string(ours.triangles) + " triangles against the reference's " + std::to_string(reference.triangles)
            + " net of " + std::to_string(notOurs) + " vertices left out and hulls of " + std::to_string(ours.hull)
            + " and " + std::to_string(reference.hull) + " vertices");
}

// One side alone, for what is measured from outside the process (perf stat, /usr/bin/time -v):
// --benchmark_filter=Alone/Ours/1000000 builds only our mesh, once.
// The figures of one side's builds alone: time, CPU time in the program and in the kernel, page
// faults and the peak, as the paired run gives them.
void reportAlone(benchmark::State& state, const Build& b)
{
    state.counters["ms"] = 1000.0 * b.seconds;
    state.counters["user_ms"] = 1000.0 * b.userSeconds;
    state.counters["sys_ms"] = 1000.0 * b.systemSeconds;
    state.counters["faults"] = static_cast<double>(b.pageFaults);
    state.counters["peak_MB"] = static_cast<double>(b.peakKilobytes) / 1024.0;
}

void BM_OursAlone(benchmark::State& state)
{
    const GrVertexArray points = makeRandomPlanePoints(static_cast<int>(state.range(0)));
    Build last;
    for (auto _ : state) {
        last = buildOurs(points, false);
        state.SetIterationTime(last.seconds);
    }
    reportAlone(state, last);
}

void BM_ReferenceAlone(benchmark::State& state)
{
    const std::vector<Kernel::Point_2> points
        = referencePointsOf(makeRandomPlanePoints(static_cast<int>(state.range(0))));
    Build last;
    for (auto _ : state) {
        last = buildReference(points, false);
        state.SetIterationTime(last.seconds);
    }
    reportAlone(state, last);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::AddCustomContext("processor", processorModel());
    benchmark::AddCustomContext("transparent huge pages", hugePageSettings());
    benchmark::AddCustomContext("huge pages free at the start", std::to_string(freeHugePages()));
    return runCheckedBenchmarks(argc, argv);
}

BENCHMARK(BM_DelaunayInsertionAgainstReference)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_OursAlone)
    ->Name("Alone/Ours")
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceAlone)
    ->Name("Alone/Reference")
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
