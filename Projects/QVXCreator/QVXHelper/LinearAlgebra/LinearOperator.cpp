/*
 * Supplies the fallback for operators without an accessible diagonal; JacobiPreconditioner treats
 * the returned 0 as a zero diagonal entry.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LinearOperator.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

double LinearOperator::GetDiagEntry(int) const
{
    GetLogger()->Print(0x10000080, "Invoked non implemented method LinearOperator::GetDiagEntry!");
    AssertionFailed("Projects/QVXCreator/QVXHelper/LinearAlgebra/LinearOperator.h", __LINE__);
    return 0.0;
}
