#pragma once

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/StencilOnRect.h"

// The mass matrix of linear triangles on a square grid of element size H, each square split by the
// diagonal from its lower-right to its upper-left corner: nine node classes (corners, edges,
// interior) of at most seven pairs, weights in units of H^2 / 12.
class DTMSurfaceStencil : public StencilOnRect {
public:
    static constexpr int kEntries = 41;

    // width x height nodes, all free; the table scaled by h^2 / 12.
    void Init(double h, int width, int height);
    void Clear() override;
    int GetStencil(int column, int row, const int*& offsets, const double*& weights) const override;

private:
    int m_offsets[kEntries] = {};
    double m_weights[kEntries] = {};
};
