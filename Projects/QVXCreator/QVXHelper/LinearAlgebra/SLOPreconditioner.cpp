/*
 * Copies the residual unchanged, so no operator is needed here.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOPreconditioner.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"

void SLOPreconditioner::Apply(LAVector& z, const LAVector& r) const
{
    z.Assign(r);
}
