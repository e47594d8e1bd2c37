#pragma once

class LAVector;

// A linear operator A on vectors of doubles; square for the systems the kit solves.
class LinearOperator {
public:
    virtual ~LinearOperator() = default;
    virtual int GetNumRows() const = 0;
    virtual int GetNumCols() const = 0;
    // y := A * x
    virtual void Apply(const LAVector& x, LAVector& y) const = 0;
    // r := b - A * x
    virtual void Residual(const LAVector& x, const LAVector& b, LAVector& r) const = 0;
    // The diagonal entry of row i. Operators that cannot tell log it, report it and answer 0.
    virtual double GetDiagEntry(int i) const;
};
