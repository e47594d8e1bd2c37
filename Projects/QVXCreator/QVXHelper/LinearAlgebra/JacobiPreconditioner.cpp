/*
 * Scales each residual element by the operator's diagonal entry for that row. SetOperator must
 * have been called before Apply, and the entries are fetched anew on each call, so later changes
 * to the operator take effect.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/JacobiPreconditioner.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LinearOperator.h"

namespace {

const char* const kJacobiPreconditionerHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/JacobiPreconditioner.h";

} // namespace

void JacobiPreconditioner::Apply(LAVector& z, const LAVector& r) const
{
    LA_ASSERT(m_operator != nullptr, kJacobiPreconditionerHeader);
    if (m_operator == nullptr)
        return;
    const int n = m_operator->GetNumRows();
    LA_ASSERT(z.GetSize() == r.GetSize() && r.GetSize() == n, kJacobiPreconditionerHeader);
    // A refused call leaves z as it was.
    if (z.GetSize() != n || r.GetSize() != n)
        return;
    double* out = z.GetData();
    const double* in = r.GetData();
    for (int i = 0; i < n; i++) {
        // With a diagonal of 4, a residual of 8 becomes 2; a row with diagonal 1 passes unchanged.
        const double diagonal = m_operator->GetDiagEntry(i);
        LA_ASSERT(diagonal != 0.0, kJacobiPreconditionerHeader);
        // A zero diagonal would spread infinities through the whole solve.
        out[i] = diagonal != 0.0 ? in[i] / diagonal : 0.0;
    }
}
