/*
 * Applies a grid stencil as if it were a matrix, fetching each row from the derived class instead
 * of storing it. The m_fixed flags decide how a node is treated, and the product, the residual and
 * the diagonal must all read them alike, or the solver would work with inconsistent operators.
 */
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilOnRect.h"

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAAssert.h"
#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LAVector.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kStencilOnRectHeader = "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilOnRect.h";

} // namespace

void StencilOnRect::Resize(int width, int height)
{
    // Negative dimensions count as 0.
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_fixed.SetSize(m_width * m_height);
    // Flags are one byte each, so the element count is also the byte count. They are cleared
    // because a node index means another cell once the width changes.
    if (m_fixed.GetSize() > 0)
        std::memset(m_fixed.GetData(), 0, static_cast<size_t>(m_fixed.GetSize()));
}

double StencilOnRect::FreeRowProduct(int node, const double* x) const
{
    const int* offsets = nullptr;
    const double* weights = nullptr;
    const int count = GetNodeStencil(node, offsets, weights);
    const uint8_t* fixed = m_fixed.GetData();
    double sum = 0.0;
    for (int k = 0; k < count; k++) {
        // On a grid 4 wide, node 5 with offsets 0, 1 and -4 reaches nodes 5, 6 and 1. With weights
        // 4, -1, -1, x = 2 at node 5, x = 3 at node 6 and node 1 fixed, the sum is 8 - 3 = 5. The
        // derived class must keep the targets inside the grid.
        const int target = node + offsets[k];
        if (fixed[target] == 0)
            sum += weights[k] * x[target];
    }
    return sum;
}

// The two vectors must be distinct, since later rows still read neighbours from x.
void StencilOnRect::Apply(const LAVector& x, LAVector& y) const
{
    const int n = GetNumRows();
    LA_ASSERT(x.GetSize() == n && y.GetSize() == n, kStencilOnRectHeader);
    if (x.GetSize() != n || y.GetSize() != n)
        return;
    const double* in = x.GetData();
    double* out = y.GetData();
    const uint8_t* fixed = m_fixed.GetData();
    for (int i = 0; i < n; i++)
        out[i] = fixed[i] != 0 ? in[i] : FreeRowProduct(i, in);
}

void StencilOnRect::Residual(const LAVector& x, const LAVector& b, LAVector& r) const
{
    const int n = GetNumRows();
    LA_ASSERT(x.GetSize() == n && b.GetSize() == n && r.GetSize() == n, kStencilOnRectHeader);
    if (x.GetSize() != n || b.GetSize() != n || r.GetSize() != n)
        return;
    const double* in = x.GetData();
    const double* rhs = b.GetData();
    double* out = r.GetData();
    const uint8_t* fixed = m_fixed.GetData();
    // A fixed row gives b - x, which is 0 once x holds the value in b.
    for (int i = 0; i < n; i++)
        out[i] = rhs[i] - (fixed[i] != 0 ? in[i] : FreeRowProduct(i, in));
}

double StencilOnRect::GetDiagEntry(int i) const
{
    // Matches the identity row that Apply uses for fixed nodes.
    if (IsFixed(i))
        return 1.0;
    const int* offsets = nullptr;
    const double* weights = nullptr;
    if (GetNodeStencil(i, offsets, weights) == 0)
        return 0.0;
    LA_ASSERT(offsets[0] == 0, kStencilOnRectHeader);
    // Relies on the node's own pair coming first; otherwise this would be a neighbour's weight.
    return weights[0];
}
