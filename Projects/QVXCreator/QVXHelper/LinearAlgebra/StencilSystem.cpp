/*
 * Prescribes node values by moving each value's share to the right-hand sides of the free
 * neighbours and then marking the node as fixed. The column and row form computes a node index and
 * passes it on to the node form. An operator and a right-hand side of matching size must be set
 * first, or the guards return with nothing changed.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilSystem.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilOnRect.h"

namespace {

const char* const kStencilSystemHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilSystem.h";

} // namespace

// The same operator goes to m_stencil, which SetValue reads, and to the base class, so both have
// to be set together.
void StencilSystem::SetStencilOperator(StencilOnRect* op)
{
    m_stencil = op;
    SetOperator(op);
}

void StencilSystem::Reset()
{
    SLOSystem::Reset();
    m_stencil = nullptr;
}

void StencilSystem::SetValue(int column, int row, double value)
{
    LA_ASSERT(m_stencil != nullptr && m_stencil->GetWidth() > 0 && m_stencil->GetHeight() > 0, kStencilSystemHeader);
    if (m_stencil == nullptr || m_stencil->GetWidth() <= 0)
        return;
    // Nodes are numbered row by row: with a width of 5, column 2 of row 3 is node 17.
    SetValue(column + row * m_stencil->GetWidth(), value);
}

void StencilSystem::SetValue(int node, double value)
{
    LA_ASSERT(m_stencil != nullptr && m_rhs != nullptr, kStencilSystemHeader);
    if (m_stencil == nullptr || m_rhs == nullptr)
        return;
    const int n = m_stencil->GetNumRows();
    LA_ASSERT(node >= 0 && node < n && m_rhs->GetSize() == n, kStencilSystemHeader);
    if (node < 0 || node >= n || m_rhs->GetSize() != n)
        return;
    LA_ASSERT(!m_stencil->IsFixed(node), kStencilSystemHeader);
    const int* offsets = nullptr;
    const double* weights = nullptr;
    const int count = m_stencil->GetNodeStencil(node, offsets, weights);
    // Pair 0 is expected to be the node's own weight at offset 0, which is why the loops below
    // start at 1.
    LA_ASSERT(count == 0 || offsets[0] == 0, kStencilSystemHeader);
    LA_ASSERT(count <= 65, kStencilSystemHeader);
    double* rhs = m_rhs->GetData();
    // The neighbours' offsets first: GetStencil's buffers are reused by the next call.
    int neighbours[64];
    int neighbourCount = 0;
    for (int k = 1; k < count && neighbourCount < 64; k++)
        neighbours[neighbourCount++] = node + offsets[k];
    for (int j = 0; j < neighbourCount; j++) {
        const int neighbour = neighbours[j];
        // A fixed neighbour's right-hand side already holds its prescribed value and must not be
        // altered.
        if (neighbour < 0 || neighbour >= n || m_stencil->IsFixed(neighbour))
            continue;
        const int* neighbourOffsets = nullptr;
        const double* neighbourWeights = nullptr;
        const int neighbourPairs = m_stencil->GetNodeStencil(neighbour, neighbourOffsets, neighbourWeights);
        for (int k = 1; k < neighbourPairs; k++) {
            // With value 3 and weight -1 the neighbour's right-hand side grows by 3.
            if (neighbour + neighbourOffsets[k] == node)
                rhs[neighbour] -= value * neighbourWeights[k];
        }
    }
    rhs[node] = value;
    m_stencil->SetFixed(node);
}
