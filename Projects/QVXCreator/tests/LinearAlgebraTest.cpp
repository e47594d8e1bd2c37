// The stencil systems and the preconditioned conjugate-gradient solver: elimination of prescribed
// values, the operator's rows, convergence and its limits, and the factories.
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/CGSolver.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/JacobiPreconditioner.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SCRSSystem.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilOnRect.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilSystem.h"
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linear_algebra_test {

namespace {

// (shift + 4) u - sum of the four neighbours inside the grid, with a diagonal that varies over the
// grid so that the Jacobi preconditioner differs from the identity: symmetric positive definite.
class ScreenedLaplace : public StencilOnRect {
public:
    explicit ScreenedLaplace(int width, int height, double shift = 0.5)
        : m_shift(shift)
    {
        Resize(width, height);
    }
    // The returned pointers lead into the object's own arrays, which the next call overwrites. A
    // caller has to finish with one node's stencil before asking for another, and one operator
    // cannot serve two threads at once. The diagonal comes first, with offset 0.
    int GetStencil(int column, int row, const int*& offsets, const double*& weights) const override
    {
        int count = 0;
        m_offsets[count] = 0;
        // With the default shift the diagonal runs 4.5, 5.0, 5.5 over the columns and then
        // repeats. It is larger than the sum of the at most four neighbour weights of size 1,
        // which keeps the matrix positive definite.
        m_weights[count++] = 4.0 + m_shift * (1 + column % 3);
        // Column step, row step and the matching distance in node numbers. Nodes are numbered row
        // by row, so one row up or down is one width away.
        const int candidates[4][3] = { { -1, 0, -1 }, { 1, 0, 1 }, { 0, -1, -m_width }, { 0, 1, m_width } };
        for (const auto& c : candidates) {
            const int x = column + c[0];
            const int y = row + c[1];
            // Neighbours outside the grid are dropped and the diagonal stays the same. Without the
            // column test, the offset -1 at column 0 would reach the last node of the row before.
            if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
                m_offsets[count] = c[2];
                m_weights[count++] = -1.0;
            }
        }
        offsets = m_offsets;
        weights = m_weights;
        return count;
    }

private:
    double m_shift;
    // Five entries: the diagonal and up to four neighbours. They are mutable because GetStencil is
    // const but fills them.
    mutable int m_offsets[5];
    mutable double m_weights[5];
};

// Holds a complete system. The StencilSystem is given pointers to op and rhs, so it is declared
// last and destroyed first, and a copied Fixture would still point into the one it came from.
struct Fixture {
    Fixture(int width, int height, int preconditioner)
        : op(width, height)
        , rhs(width * height)
        , x(width * height)
    {
        rhs.Fill(0.0);
        x.Fill(0.0);
        system.Reset();
        system.SetStencilOperator(&op);
        system.SetRightHandSide(&rhs);
        system.SetSolverType(1);
        system.SetPreconditionerType(preconditioner);
    }
    ScreenedLaplace op;
    LAVector rhs;
    LAVector x;
    StencilSystem system;
};

// The largest |A x - b| over the free nodes of the original (unreduced) system.
double MaxResidual(const ScreenedLaplace& op, const LAVector& x, const LAVector& freeTerms)
{
    double worst = 0.0;
    for (int node = 0; node < op.GetNumRows(); node++) {
        // Fixed nodes have no equation of their own. Their values still enter the rows of their
        // free neighbours through x, which is why the free terms from before the elimination have
        // to be passed in.
        if (op.IsFixed(node))
            continue;
        const int* offsets = nullptr;
        const double* weights = nullptr;
        const int count = op.GetNodeStencil(node, offsets, weights);
        double sum = 0.0;
        for (int k = 0; k < count; k++)
            sum += weights[k] * x[node + offsets[k]];
        worst = std::max(worst, std::fabs(sum - freeTerms[node]));
    }
    return worst;
}

} // namespace

TEST(LinearAlgebra, VectorOperations)
{
    LAVector a(3);
    LAVector b(3);
    a.Fill(2.0);
    b[0] = 1.0;
    b[1] = 2.0;
    b[2] = 3.0;
    // 2*1 + 2*2 + 2*3 = 12. The last entry is then followed through the updates: 2 - 2*3 = -4, and
    // -4 + 3 = -1.
    EXPECT_EQ(a.Dot(b), 12.0);
    a.AddScaled(-2.0, b);
    EXPECT_EQ(a[2], -4.0);
    a.Add(b);
    EXPECT_EQ(a[2], -1.0);
    a.Assign(b);
    EXPECT_EQ(a[1], 2.0);
    AssertionRecorder assertions;
    LAVector shorter(2);
    shorter.Fill(1.0);
    // Vectors of different length raise an assertion, yet the result is still computed over the
    // shorter length: 1 + 2 = 3.
    EXPECT_EQ(a.Dot(shorter), 3.0) << "only the common part";
    EXPECT_EQ(assertions.Count(), 1u);
    EXPECT_EQ(assertions.LastFileName(), "LAVector.h");
}

TEST(LinearAlgebra, PrescribedValuesMoveToFreeNeighboursOnly)
{
    // Three nodes in a row: node 1 has two neighbours and the outer nodes have one each.
    Fixture f(3, 1, 1);
    f.rhs.Fill(1.0);
    f.system.SetValue(0, 0, 5.0);
    EXPECT_EQ(f.rhs[0], 5.0);
    // The coupling weight is -1, so moving the known value 5 to the right-hand side adds 5. Node 2
    // is no neighbour of node 0 and keeps its 1.
    EXPECT_EQ(f.rhs[1], 1.0 + 5.0);
    EXPECT_EQ(f.rhs[2], 1.0);
    EXPECT_TRUE(f.op.IsFixed(0));
    // A fixed row becomes an identity row with diagonal 1, while the free node 1 keeps 4 + 0.5 * 2
    // = 5.
    EXPECT_EQ(f.op.GetDiagEntry(0), 1.0);
    EXPECT_EQ(f.op.GetDiagEntry(1), 5.0);
    f.system.SetValue(2, 3.0);
    EXPECT_EQ(f.rhs[1], 6.0 + 3.0);
    // Node 1's neighbours are both fixed: their entries stay.
    f.system.SetValue(1, 7.0);
    EXPECT_EQ(f.rhs[0], 5.0);
    EXPECT_EQ(f.rhs[2], 3.0);
    AssertionRecorder assertions;
    f.system.SetValue(1, 7.0);
    EXPECT_EQ(assertions.Count(), 1u) << "a node prescribed twice";

    // Fixed nodes are identity rows and drop out of the other rows.
    ScreenedLaplace op(3, 1);
    // Here the node is fixed on the operator alone, without a system and so without any change to
    // a right-hand side.
    op.SetFixed(0);
    LAVector x(3);
    LAVector y(3);
    x[0] = 10.0;
    x[1] = 1.0;
    x[2] = 2.0;
    op.Apply(x, y);
    EXPECT_EQ(y[0], 10.0);
    // The 10 at the fixed node 0 does not enter this row. With it the result would be -7 instead
    // of 3.
    EXPECT_EQ(y[1], 5.0 * 1.0 - 2.0);
    // The result is written over x itself. As y is the operator applied to x, the entry of node 0
    // becomes 10 - 10 = 0.
    op.Residual(x, y, x);
    EXPECT_EQ(x[0], 0.0);
}

TEST(LinearAlgebra, ConjugateGradientsSolveDirichletProblems)
{
    const struct {
        const char* name;
        int preconditioner;
    } cases[] = { { "identity", 0 }, { "Jacobi", 1 } };
    for (const auto& c : cases) {
        Fixture f(12, 9, c.preconditioner);
        for (int node = 0; node < f.rhs.GetSize(); node++)
            f.rhs[node] = std::sin(0.3 * node);
        // Kept before SetValue changes the right-hand side, since MaxResidual checks against the
        // free terms of the full system.
        LAVector freeTerms(f.rhs.GetSize());
        freeTerms.Assign(f.rhs);
        // Prescribes the first and the last of the nine rows. The left and right edges stay free
        // apart from their corners.
        for (int column = 0; column < 12; column++) {
            f.system.SetValue(column, 0, 100.0 + column);
            f.system.SetValue(column, 8, -50.0);
        }
        ASSERT_TRUE(f.system.Solve(f.x, 1e-20)) << c.name;
        EXPECT_LT(MaxResidual(f.op, f.x, freeTerms), 1e-8) << c.name;
        // Node 3 is column 3 of row 0, prescribed as 100 + 3. Node 8 * 12 is the first one of the
        // last row. The solver has to return prescribed values along with the free ones.
        EXPECT_NEAR(f.x[3], 103.0, 1e-9) << c.name;
        EXPECT_NEAR(f.x[8 * 12], -50.0, 1e-9) << c.name;
    }
}

TEST(LinearAlgebra, ConvergenceLimitsAndReports)
{
    {
        // b = 0: solved before the first iteration, silently.
        Fixture f(4, 4, 1);
        // A start vector away from the solution shows that x is really set to zero and not just
        // left as it was.
        f.x.Fill(3.0);
        LogCapture log;
        ASSERT_TRUE(f.system.Solve(f.x, 1e-10));
        EXPECT_EQ(f.x[5], 0.0);
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        // Every node fixed: identity rows, one iteration; verbosity 2 reports the success.
        Fixture f(2, 2, 1);
        // Node 3 is prescribed as 3 + 1 = 4, the value expected after the solve.
        for (int node = 0; node < 4; node++)
            f.system.SetValue(node, node + 1.0);
        f.system.SetVerbosity(2);
        LogCapture log;
        ASSERT_TRUE(f.system.Solve(f.x, 1e-10));
        EXPECT_EQ(f.x[3], 4.0);
        EXPECT_TRUE(log.Has("CGSolver::Solve: finished solution"));
        EXPECT_TRUE(log.Has("  num CG iterations : 1"));
    }
    {
        // A tolerance no direction reaches: 100 iterations, then the failure report.
        Fixture f(30, 30, 0);
        f.rhs.Fill(1.0);
        f.op.Resize(30, 30);
        LogCapture log;
        // A residual would have to vanish completely to meet a tolerance of 0, so the solver runs
        // into its iteration limit and returns false. The size reported is 30 * 30 = 900.
        EXPECT_FALSE(f.system.Solve(f.x, 0.0));
        EXPECT_TRUE(log.Has("ERROR: CGSolver::Solve:"));
        EXPECT_TRUE(log.Has("  could not solve system of size 900 up to demanded accuracy"));
        EXPECT_TRUE(log.Has("    num CG iterations : 100"));
    }
}

TEST(LinearAlgebra, UnknownTypesFailTheSolve)
{
    const struct {
        int solver;
        int preconditioner;
        const char* message;
    } cases[] = {
        { 0, 1, "  invalid solver type 0" },
        { 1, 2, "  invalid preconditioner type 2" },
    };
    for (const auto& c : cases) {
        Fixture f(2, 2, c.preconditioner);
        // The right-hand side is not zero, so the early success for b = 0 cannot come into play.
        f.rhs.Fill(1.0);
        f.system.SetSolverType(c.solver);
        LogCapture log;
        EXPECT_FALSE(f.system.Solve(f.x, 1e-10)) << c.message;
        EXPECT_TRUE(log.Has(c.message));
    }
    EXPECT_EQ(SCRSSystem::CreatePreconditioner(1)->GetType(), 1);
    EXPECT_EQ(SCRSSystem::CreateSolver(1)->GetType(), 1);
    // The base operator cannot tell its diagonal.
    class Dense : public LinearOperator {
    public:
        // Overrides just enough to make the class usable and leaves out GetDiagEntry, so that the
        // call below reaches the base version.
        int GetNumRows() const override { return 1; }
        int GetNumCols() const override { return 1; }
        void Apply(const LAVector&, LAVector&) const override { }
        void Residual(const LAVector&, const LAVector&, LAVector&) const override { }
    } dense;
    LogCapture log;
    AssertionRecorder assertions;
    // The base version logs, raises an assertion and returns 0. An operator meant for the Jacobi
    // preconditioner needs its own version, since that method divides by the diagonal.
    EXPECT_EQ(dense.GetDiagEntry(0), 0.0);
    EXPECT_TRUE(log.Has("Invoked non implemented method LinearOperator::GetDiagEntry!"));
    EXPECT_EQ(assertions.LastFileName(), "LinearOperator.h");
}

} // namespace linear_algebra_test
