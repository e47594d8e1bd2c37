#pragma once

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOSolver.h"

class LinearOperator;
class SLOPreconditioner;

// Preconditioned conjugate gradients for symmetric positive definite operators. It stops when the
// squared norm of the search direction falls below the tolerance, at most after kMaxIterations;
// the residual is recomputed exactly every tenth iteration to limit drift. Operator and
// preconditioner are the caller's.
//
// Error channel: a failed solve answers false and is logged with verbosity >= 1 (0x10000080); a
// success is logged with verbosity >= 2 (0x10000200); missing objects or unequal lengths are reported
// to the assertion handler and fail the solve.
class CGSolver : public SLOSolver {
public:
    static constexpr int kMaxIterations = 100;

    int GetType() const override { return 1; }
    bool Solve(LAVector& x, const LAVector& b) override;

    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    void SetVerbosity(int verbosity) { m_verbosity = verbosity; }
    void SetOperator(const LinearOperator* op) { m_operator = op; }
    void SetPreconditioner(const SLOPreconditioner* preconditioner) { m_preconditioner = preconditioner; }
    // Iterations of the last solve.
    int GetIterations() const { return m_iterations; }

private:
    double m_tolerance = 1e-10;
    int m_verbosity = 1;
    const LinearOperator* m_operator = nullptr;
    const SLOPreconditioner* m_preconditioner = nullptr;
    int m_iterations = 0;
};
