/*
 * Solves A * x = b iteratively, using the operator only through its products and residuals and the
 * preconditioner only through Apply. Each step moves x along the direction p, updates the residual
 * r and bends p for the next step. The vector q serves twice per step, first as A * p and then as
 * the preconditioned residual, so the order of the statements matters.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/CGSolver.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LinearOperator.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOPreconditioner.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const char* const kHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/CGSolver.h";

} // namespace

bool CGSolver::Solve(LAVector& x, const LAVector& b)
{
    // Reset before the checks, so a refused solve does not show the count of an earlier one.
    m_iterations = 0;
    LA_ASSERT(m_operator != nullptr && m_preconditioner != nullptr, kHeader);
    if (m_operator == nullptr || m_preconditioner == nullptr)
        return false;
    const int n = m_operator->GetNumRows();
    LA_ASSERT(x.GetSize() == n && b.GetSize() == n, kHeader);
    LA_ASSERT(m_operator->GetNumCols() == n, kHeader);
    // Unequal lengths would make every vector operation work on a part only.
    if (x.GetSize() != n || b.GetSize() != n || m_operator->GetNumCols() != n)
        return false;

    LAVector r(n);
    LAVector p(n);
    LAVector q(n);
    r.Fill(0.0);
    p.Fill(0.0);
    q.Fill(0.0);
    // The start is always zero, whatever x held; the residual is then simply b, without a product.
    x.Fill(0.0);
    r.Assign(b);
    m_preconditioner->Apply(p, r);
    double rho = r.Dot(p);
    double t = p.Dot(p);
    // With b = 0 the direction is zero as well, and skipping the loop avoids dividing 0 by 0.
    bool solved = t < m_tolerance;
    int i = 0;
    while (!solved && i < kMaxIterations) {
        m_operator->Apply(p, q);
        // Step length along p. For the single equation 4 * x = 8 with the identity preconditioner,
        // r = p = 8, rho = 64 and q = 32, so alpha = 64 / 256 = 0.25, x becomes 2 and the residual
        // 0.
        const double alpha = rho / p.Dot(q);
        x.AddScaled(alpha, p);
        // Steps 0, 10, 20 and so on recompute r from the x just updated; the others subtract alpha
        // * A * p, for which q must still be intact.
        if (i % 10 == 0)
            m_operator->Residual(x, b, r);
        else
            r.AddScaled(-alpha, q);
        m_preconditioner->Apply(q, r);
        const double rhoNext = q.Dot(r);
        const double beta = rhoNext / rho;
        rho = rhoNext;
        // p := beta * p + q
        double* direction = p.GetData();
        const double* z = q.GetData();
        for (int k = 0; k < n; k++)
            direction[k] = beta * direction[k] + z[k];
        t = p.Dot(p);
        i++;
        if (t < m_tolerance) {
            // Success takes fewer than kMaxIterations steps: reaching the tolerance at i = 99
            // counts, at i = 100 it does not.
            solved = i < kMaxIterations;
            break;
        }
    }
    m_iterations = i;
    Logger* log = GetLogger();
    if (!solved && m_verbosity >= 1) {
        log->Print(0x10000080, "ERROR: CGSolver::Solve:");
        log->Print(0x10000080, "  could not solve system of size %u up to demanded accuracy", static_cast<unsigned>(n));
        log->Print(0x10000080, "    demanded accuracy : %e", m_tolerance);
        log->Print(0x10000080, "    reached  accuracy : %e", t);
        log->Print(0x10000080, "    num CG iterations : %d", i);
    } else if (solved && m_verbosity >= 2) {
        log->Print(0x10000200, "CGSolver::Solve: finished solution");
        log->Print(0x10000200, "  system size       : %u", static_cast<unsigned>(n));
        log->Print(0x10000200, "  demanded accuracy : %e", m_tolerance);
        log->Print(0x10000200, "  reached  accuracy : %e", t);
        log->Print(0x10000200, "  num CG iterations : %d", i);
    }
    return solved;
}
