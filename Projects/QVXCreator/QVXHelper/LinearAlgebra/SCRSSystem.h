#pragma once

#include <memory>

class SLOPreconditioner;
class SLOSolver;

// The factories of the solvers (1: CGSolver) and preconditioners (0: identity, 1: Jacobi). An
// unknown type is logged (0x10000080) and yields null.
class SCRSSystem {
public:
    static std::unique_ptr<SLOSolver> CreateSolver(int type);
    static std::unique_ptr<SLOPreconditioner> CreatePreconditioner(int type);
};
