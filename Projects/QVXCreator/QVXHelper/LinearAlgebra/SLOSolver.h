#pragma once

class LAVector;

// A solver of A * x = b.
class SLOSolver {
public:
    virtual ~SLOSolver() = default;
    // The factory's type number (SCRSSystem::CreateSolver).
    virtual int GetType() const { return 0; }
    // x receives the solution (the last iterate when the solver fails); true on success.
    virtual bool Solve(LAVector& x, const LAVector& b) = 0;
};
