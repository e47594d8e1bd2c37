/*
 * Wires up one solve: it creates solver and preconditioner from the stored type numbers, connects
 * both to the operator and runs the solver on the right-hand side.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOSystem.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/CGSolver.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SCRSSystem.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOPreconditioner.h"

namespace {

const char* const kSLOSystemHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOSystem.h";

} // namespace

// Only forgets the operator and right-hand side, without deleting them. Solver type 0 makes the
// next Solve fail until a type is set.
void SLOSystem::Reset()
{
    m_solverType = 0;
    m_preconditionerType = 0;
    m_verbosity = 1;
    m_operator = nullptr;
    m_rhs = nullptr;
}

bool SLOSystem::Solve(LAVector& x, double tolerance)
{
    LA_ASSERT(m_operator != nullptr && m_rhs != nullptr, kSLOSystemHeader);
    if (m_operator == nullptr || m_rhs == nullptr)
        return false;
    // Both factories run before the check, so two unknown types are both logged.
    std::unique_ptr<SLOSolver> solver = SCRSSystem::CreateSolver(m_solverType);
    std::unique_ptr<SLOPreconditioner> preconditioner = SCRSSystem::CreatePreconditioner(m_preconditionerType);
    // An unknown type has been logged by its factory; there is nothing to solve with.
    if (solver == nullptr || preconditioner == nullptr)
        return false;
    preconditioner->SetOperator(m_operator);
    // The conjugate-gradient solver is the only kind the factory makes.
    CGSolver* cg = static_cast<CGSolver*>(solver.get());
    cg->SetOperator(m_operator);
    cg->SetTolerance(tolerance);
    cg->SetVerbosity(m_verbosity);
    // The solver merely borrows the preconditioner, which lives until this method returns.
    cg->SetPreconditioner(preconditioner.get());
    return solver->Solve(x, *m_rhs);
}
