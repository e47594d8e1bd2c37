/*
 * Maps type numbers to new solver and preconditioner objects, which the caller then owns and must
 * configure before use.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SCRSSystem.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/CGSolver.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/JacobiPreconditioner.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

// Type 0, the initial choice of an SLOSystem, is no solver and gives null here.
std::unique_ptr<SLOSolver> SCRSSystem::CreateSolver(int type)
{
    if (type == 1)
        return std::unique_ptr<SLOSolver>(new CGSolver());
    GetLogger()->Print(0x10000080, "ERROR: SCRSSystem::CreateSolver");
    GetLogger()->Print(0x10000080, "  invalid solver type %d", type);
    return nullptr;
}

// Unlike for solvers, 0 is valid here, because the base class itself works as the identity. The
// object comes without an operator, which the Jacobi kind needs before its first Apply.
std::unique_ptr<SLOPreconditioner> SCRSSystem::CreatePreconditioner(int type)
{
    if (type == 0)
        return std::unique_ptr<SLOPreconditioner>(new SLOPreconditioner());
    if (type == 1)
        return std::unique_ptr<SLOPreconditioner>(new JacobiPreconditioner());
    GetLogger()->Print(0x10000080, "ERROR: SCRSSystem::CreatePreconditioner");
    GetLogger()->Print(0x10000080, "  invalid preconditioner type %d", type);
    return nullptr;
}
