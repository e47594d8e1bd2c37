#pragma once

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/LinearOperator.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

// A matrix-free operator on a grid of width x height unknowns, numbered row by row (node = column +
// row * width): a derived class gives each node's row as a stencil of (node offset, weight) pairs,
// the node itself first with the diagonal weight. Fixed nodes (prescribed values) are identity rows
// and drop out of every other row, which keeps the system symmetric.
class StencilOnRect : public LinearOperator {
public:
    int GetNumRows() const override { return m_width * m_height; }
    int GetNumCols() const override { return m_width * m_height; }
    void Apply(const LAVector& x, LAVector& y) const override;
    void Residual(const LAVector& x, const LAVector& b, LAVector& r) const override;
    // 1 for a fixed node, 0 for an empty stencil, else the weight of the node's own pair.
    double GetDiagEntry(int i) const override;

    virtual void Clear() { Resize(0, 0); }
    // The node's stencil: count pairs in offsets and weights, which stay valid until the next call.
    virtual int GetStencil(int column, int row, const int*& offsets, const double*& weights) const = 0;

    // Both dimensions; every node free again.
    void Resize(int width, int height);
    bool IsFixed(int node) const { return m_fixed[node] != 0; }
    void SetFixed(int node) { m_fixed[node] = 1; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The stencil of a node by its index.
    int GetNodeStencil(int node, const int*& offsets, const double*& weights) const
    {
        return GetStencil(node % m_width, node / m_width, offsets, weights);
    }

protected:
    int m_width = 0;
    int m_height = 0;
    WkArrayExtL<uint8_t, uint8_t> m_fixed;

private:
    // Sum of weight * x over the pairs of the node whose target is free.
    double FreeRowProduct(int node, const double* x) const;
};
