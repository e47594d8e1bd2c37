// One work patch system of the terrain compilation, 1000 x 1000 nodes (10^6 unknowns) over an
// analytic surface with its border prescribed, solved by the kit's Jacobi-preconditioned conjugate
// gradients and, on the same matrix and right-hand side, by Eigen's ConjugateGradient with its
// diagonal preconditioner. The kit stops when |p|^2 < tolerance; Eigen's relative residual bound is
// set to sqrt(tolerance) / |b| so both stop near the same absolute accuracy. The two solutions are
// compared node by node ("largest difference", in metres of height).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): the kit's
// Jacobi-preconditioned CG 827 ms (544 ms of CPU), Eigen's diagonal CG 271 ms (17 iterations; largest
// difference 4.5e-7).
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceSystem.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"

#include "bench/BenchCheck.h"

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/Sparse>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kElements = 999; // 1000 x 1000 nodes
const double kTolerance = 1e-10;
// The largest difference between the two solutions taken for the same heights: a thousandth of the
// metre in which the source heights come.
const double kSameHeight = 1e-3;

struct Patch {
    DTMRasterPatch source;
    std::unique_ptr<DTMSurfaceSystem> system;
    LAVector freeRhs;
};

double Surface(double x, double y)
{
    return 800.0 + 300.0 * std::sin(x / 97.0) * std::cos(y / 131.0) + 0.2 * x;
}

// Assembled system with the border prescribed from the surface; the right-hand side as it stands
// before solving.
std::unique_ptr<Patch> MakePatch()
{
    std::unique_ptr<Patch> patch(new Patch());
    patch->source.Resize(kElements + 1, kElements + 1);
    for (uint32_t y = 0; y <= kElements; y++)
        for (uint32_t x = 0; x <= kElements; x++)
            patch->source.At(x, y) = static_cast<int16_t>(std::lround(Surface(x + 0.5, y + 0.5)));
    // 999 elements are 333 clusters of N = 4 points (3 elements) per row.
    patch->system.reset(new DTMSurfaceSystem(4, 1.0, 0));
    patch->system->Assemble(patch->source, 0.0, 0.0, kElements, kElements);
    StencilSystem& system = patch->system->GetSystem();
    for (int i = 0; i <= kElements; i++) {
        system.SetValue(i, 0, Surface(i, 0));
        system.SetValue(i, kElements, Surface(i, kElements));
        if (i > 0 && i < kElements) {
            system.SetValue(0, i, Surface(0, i));
            system.SetValue(kElements, i, Surface(kElements, i));
        }
    }
    patch->freeRhs.SetSize(system.GetRightHandSide()->GetSize());
    patch->freeRhs.Assign(*system.GetRightHandSide());
    return patch;
}

Patch& SharedPatch()
{
    static std::unique_ptr<Patch> patch = MakePatch();
    return *patch;
}

// The kit's solution, kept for the comparison with Eigen's.
std::vector<double>& KitSolution()
{
    static std::vector<double> solution;
    return solution;
}

// The reduced operator (fixed rows identity, fixed columns removed) as an Eigen matrix.
Eigen::SparseMatrix<double> ToEigen(const StencilOnRect& op)
{
    std::vector<Eigen::Triplet<double>> entries;
    entries.reserve(static_cast<size_t>(op.GetNumRows()) * 7);
    for (int node = 0; node < op.GetNumRows(); node++) {
        if (op.IsFixed(node)) {
            entries.emplace_back(node, node, 1.0);
            continue;
        }
        const int* offsets = nullptr;
        const double* weights = nullptr;
        const int count = op.GetNodeStencil(node, offsets, weights);
        for (int k = 0; k < count; k++) {
            if (!op.IsFixed(node + offsets[k]))
                entries.emplace_back(node, node + offsets[k], weights[k]);
        }
    }
    Eigen::SparseMatrix<double> matrix(op.GetNumRows(), op.GetNumCols());
    matrix.setFromTriplets(entries.begin(), entries.end());
    return matrix;
}

void BM_KitJacobiCG(benchmark::State& state)
{
    Patch& patch = SharedPatch();
    StencilSystem& system = patch.system->GetSystem();
    LAVector& x = patch.system->GetSolution();
    bool solved = false;
    for (auto _ : state) {
        solved = system.Solve(x, kTolerance);
        benchmark::DoNotOptimize(x.GetData());
    }
    LAVector residual(x.GetSize());
    system.GetOperator()->Residual(x, *system.GetRightHandSide(), residual);
    state.counters["solved"] = solved ? 1 : 0;
    state.counters["residual"] = std::sqrt(residual.Dot(residual));
    benchAgree(state, solved, "the kit's solver did not converge");
    KitSolution().assign(x.GetData(), x.GetData() + x.GetSize());
}

void BM_EigenDiagonalCG(benchmark::State& state)
{
    Patch& patch = SharedPatch();
    StencilSystem& system = patch.system->GetSystem();
    const Eigen::SparseMatrix<double> matrix = ToEigen(*patch.system->GetSystem().GetStencilOperator());
    const LAVector& rhs = *system.GetRightHandSide();
    Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(rhs.GetData(), rhs.GetSize());
    Eigen::ConjugateGradient<Eigen::SparseMatrix<double>, Eigen::Lower | Eigen::Upper,
        Eigen::DiagonalPreconditioner<double>>
        solver;
    solver.setTolerance(std::sqrt(kTolerance) / b.norm());
    solver.compute(matrix);
    Eigen::VectorXd x;
    for (auto _ : state) {
        x = solver.solve(b);
        benchmark::DoNotOptimize(x.data());
    }
    // Not "iterations": that is the name of Google Benchmark's own field in the JSON output.
    state.counters["CG iterations"] = static_cast<double>(solver.iterations());
    state.counters["residual"] = (b - matrix * x).norm();
    benchAgree(state, solver.info() == Eigen::Success, "Eigen's solver did not converge");
    if (KitSolution().empty()) {
        LAVector& kit = patch.system->GetSolution();
        system.Solve(kit, kTolerance);
        KitSolution().assign(kit.GetData(), kit.GetData() + kit.GetSize());
    }
    double largest = KitSolution().size() == size_t(x.size()) ? 0.0 : HUGE_VAL;
    for (size_t i = 0; i < KitSolution().size() && i < size_t(x.size()); i++)
        largest = std::max(largest, std::abs(KitSolution()[i] - x[Eigen::Index(i)]));
    state.counters["largest difference"] = largest;
    benchAgree(state, largest <= kSameHeight,
        "the solutions differ by " + std::to_string(largest) + " m, more than " + std::to_string(kSameHeight));
}

} // namespace

BENCHMARK(BM_KitJacobiCG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenDiagonalCG)->Unit(benchmark::kMillisecond);
