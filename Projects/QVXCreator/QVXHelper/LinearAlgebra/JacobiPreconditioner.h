#pragma once

#include "Projects/QVXCreator/QVXHelper/LinearAlgebra/SLOPreconditioner.h"

// The diagonal preconditioner: z[i] := r[i] / A(i, i). A zero diagonal entry is reported and its
// element left at 0.
class JacobiPreconditioner : public SLOPreconditioner {
public:
    int GetType() const override { return 1; }
    void Apply(LAVector& z, const LAVector& r) const override;
};
