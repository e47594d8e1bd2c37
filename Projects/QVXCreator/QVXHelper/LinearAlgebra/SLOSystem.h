#pragma once

class LAVector;
class LinearOperator;

// A linear system A * x = b with the choice of solver and preconditioner (SCRSSystem's type
// numbers). The operator and the right-hand side are the caller's; solver and preconditioner live
// only during Solve.
class SLOSystem {
public:
    SLOSystem() = default;
    virtual ~SLOSystem() = default;

    // Prescribes the unknown of a node (a Dirichlet value).
    virtual void SetValue(int node, double value) = 0;
    // Types 0, verbosity 1, no operator, no right-hand side.
    virtual void Reset();

    // Solves with the stored operator and right-hand side; false when the solve fails, when the
    // system has no operator or right-hand side, or when a type yields no object (reported).
    bool Solve(LAVector& x, double tolerance);

    void SetSolverType(int type) { m_solverType = type; }
    void SetPreconditionerType(int type) { m_preconditionerType = type; }
    void SetVerbosity(int verbosity) { m_verbosity = verbosity; }
    void SetOperator(LinearOperator* op) { m_operator = op; }
    void SetRightHandSide(LAVector* rhs) { m_rhs = rhs; }
    int GetSolverType() const { return m_solverType; }
    int GetPreconditionerType() const { return m_preconditionerType; }
    int GetVerbosity() const { return m_verbosity; }
    LinearOperator* GetOperator() const { return m_operator; }
    LAVector* GetRightHandSide() const { return m_rhs; }

protected:
    int m_solverType = 0;
    int m_preconditionerType = 0;
    int m_verbosity = 1;
    LinearOperator* m_operator = nullptr;
    LAVector* m_rhs = nullptr;
};
