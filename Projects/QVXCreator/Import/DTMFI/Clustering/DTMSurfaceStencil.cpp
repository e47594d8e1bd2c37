/*
 * Supplies the rows of the mass matrix without storing the matrix: nodes of the same class share
 * one row of offsets and weights. Init builds the table for one element size and grid width, and
 * GetStencil picks the slice that belongs to a node's position. Offsets are relative to the node's
 * index in row-major order, so a table is valid only for the width it was built with.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMSurfaceStencil.h"

namespace {

// Start of each class in the 41 entries, with the end as a tenth value. The interior, class 4,
// spans 17 to 24, hence seven pairs.
const int kClassStart[10] = { 0, 3, 8, 12, 17, 24, 29, 33, 38, 41 };

} // namespace

void DTMSurfaceStencil::Init(double h, int width, int height)
{
    Resize(width, height);
    const int w = width;
    // Pairs per class: bottom-left, bottom, bottom-right, left, interior, right, top-left, top,
    // top-right; the node itself first.
    const int offsets[kEntries] = { 0, 1, w, //
        0, -1, 1, w - 1, w, //
        0, -1, w - 1, w, //
        0, -w, -w + 1, 1, w, //
        0, -w, -w + 1, -1, 1, w - 1, w, //
        0, -w, -1, w - 1, w, //
        0, -w, -w + 1, 1, //
        0, -w, -w + 1, -1, 1, //
        0, -w, -1 };
    // The node's own weight counts the triangles that meet there, 6 inside and 1 or 2 at corners.
    // A neighbour gets 0.5 per triangle on the shared edge, so 1 inside the grid and 0.5 along its
    // border.
    const double weights[kEntries] = { 1, 0.5, 0.5, //
        3, 0.5, 0.5, 1, 1, //
        2, 0.5, 1, 0.5, //
        3, 0.5, 1, 1, 0.5, //
        6, 1, 1, 1, 1, 1, 1, //
        3, 0.5, 1, 1, 0.5, //
        2, 0.5, 1, 0.5, //
        3, 1, 1, 0.5, 0.5, //
        1, 0.5, 0.5 };
    const double scale = h * h / 12.0;
    for (int k = 0; k < kEntries; k++) {
        m_offsets[k] = offsets[k];
        m_weights[k] = weights[k] * scale;
    }
}

void DTMSurfaceStencil::Clear()
{
    StencilOnRect::Clear();
    for (int k = 0; k < kEntries; k++) {
        m_offsets[k] = 0;
        m_weights[k] = 0.0;
    }
}

int DTMSurfaceStencil::GetStencil(int column, int row, const int*& offsets, const double*& weights) const
{
    // Expects at least two nodes per direction, as the first test wins and class 0 assumes a right
    // neighbour.
    const int columnClass = column == 0 ? 0 : (column + 1 == m_width ? 2 : 1);
    const int rowClass = row == 0 ? 0 : (row + 1 == m_height ? 2 : 1);
    const int nodeClass = 3 * rowClass + columnClass;
    offsets = m_offsets + kClassStart[nodeClass];
    weights = m_weights + kClassStart[nodeClass];
    return kClassStart[nodeClass + 1] - kClassStart[nodeClass];
}
